#pragma once
// Reads a whole file that must be a regular file no larger than a cap. A FIFO, a device or a
// folder under the expected name is refused at once instead of blocking or reading forever.
#include <cstddef>
#include <string>

namespace pc {

struct FileTextError {
    enum class Kind { None, Missing, Unreadable, NotRegular, TooLarge } kind = Kind::None;
    std::string message;   // "cannot read FILE: Permission denied", "FILE is not a regular file"...
};

// True with the whole content in `text`; false with `error` saying why.
bool readFileText(const std::string& path, size_t maxBytes, std::string& text, FileTextError& error);
// The same, but a larger file gives its first `maxBytes` bytes (what a salvage can still read).
bool readFileHead(const std::string& path, size_t maxBytes, std::string& text, FileTextError& error);

// True when `s` is valid UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isValidUtf8(const std::string& s);
// `s` with each byte that is not part of valid UTF-8 written as "\xNN".
std::string escapeInvalidUtf8(const std::string& s);

} // namespace pc
