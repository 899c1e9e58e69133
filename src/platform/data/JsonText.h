#pragma once
// Parses JSON from content and data files with limits, so that no file can exhaust the stack
// or memory: a size cap, a nesting cap (checked before parsing, since copying, printing and
// freeing a document recurse into it), and every failure of the parser reported as text.
// Engine-internal: game code never includes the JSON library.
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace pc {

struct JsonLimits {
    static constexpr size_t kMaxFileBytes = 16u << 20;
    static constexpr int kMaxDepth = 64;
};

// The deepest nesting of arrays and objects in `text` (strings are skipped); stops counting
// once it passes `stopAt`.
int jsonNestingDepth(const std::string& text, int stopAt);

// Parses `text`; false with `error` ("not valid JSON: ...", "nested deeper than 64 levels").
bool parseJsonText(const std::string& text, nlohmann::json& out, std::string& error);

// Reads and parses a regular file; `error` starts with the file's path.
bool readJsonFile(const std::string& file, nlohmann::json& out, std::string& error);

} // namespace pc
