// The script reader: any text either reads as lines of known commands or fails with "line N:";
// every message it gives is valid UTF-8 once escaped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "driver/Script.h"
#include "platform/core/FileText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    pc::Script script;
    std::string error;
    if (!script.parse(text, error)) {
        if (error.rfind("line ", 0) != 0) std::abort();
    } else {
        for (auto& line : script.lines()) {
            if (line.words.empty() || line.number < 1) std::abort();
            if (!pc::isValidUtf8(line.problem)) std::abort();
        }
    }
    if (!pc::isValidUtf8(pc::escapeInvalidUtf8(text))) std::abort();
    if (pc::isValidUtf8(text) && pc::escapeInvalidUtf8(text) != text) std::abort();
    float seconds;
    if (pc::Script::readSeconds(text, seconds) && !(seconds >= 0 && seconds <= pc::Script::kMaxSeconds)) std::abort();
    return 0;
}
