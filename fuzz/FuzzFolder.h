#pragma once
// A scratch folder for one fuzz target's files, made once per process and written each input.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace pc::fuzz {

inline const std::string& scratchFolder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "puppy-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return folder;
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
}

} // namespace pc::fuzz
