// The settings file: whatever settings.json holds, opening the store never fails to start, keeps
// what it loads, and leaves a file that opens again to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzFolder.h"
#include "platform/app/SettingsStore.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        pc::Log::setEcho(false);
        return true;
    }();
    (void)quiet;
    const std::string folder = pc::fuzz::scratchFolder() + "/data";
    fs::remove_all(folder);
    fs::create_directories(folder);
    pc::fuzz::writeFile(folder + "/settings.json", std::string(reinterpret_cast<const char*>(data), size));

    pc::SettingsStore store;
    if (!store.open(folder)) std::abort();
    const auto loaded = store.values();
    store.setInt("Button1", 1);
    pc::SettingsStore again;
    if (!again.open(folder)) std::abort();
    auto expected = loaded;
    expected["Button1"] = 1;
    if (again.values() != expected) std::abort();   // what was kept and stored survives a restart
    return 0;
}
