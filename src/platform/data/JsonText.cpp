/*
 * Loads JSON in steps, each guarding the next: the file is read under a size cap, its nesting is
 * counted on the raw text, and only then does the parser run.
 */
#include "platform/data/JsonText.h"

#include "platform/core/FileText.h"

namespace pc {

int jsonNestingDepth(const std::string& text, int stopAt) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Depth rises at each opening bracket, `deepest` only on a new maximum: "[[1],{}]"
            // gives 2. With a limit of 64 the 65th level returns 65 at once.
            if (++depth > deepest && (deepest = depth) > stopAt) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Stray closing brackets are ignored here and left to the parser to reject.
            --depth;
        }
    }
    return deepest;
}

bool parseJsonText(const std::string& text, nlohmann::json& out, std::string& error) {
    if (jsonNestingDepth(text, JsonLimits::kMaxDepth) > JsonLimits::kMaxDepth) {
        error = "nested deeper than " + std::to_string(JsonLimits::kMaxDepth) + " levels";
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // parse_error, and out_of_range for a number beyond double range (1e400).
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }
    return true;
}

bool readJsonFile(const std::string& file, nlohmann::json& out, std::string& error) {
    std::string text;
    FileTextError fe;
    if (!readFileText(file, JsonLimits::kMaxFileBytes, text, fe)) {
        error = fe.message;
        return false;
    }
    if (!parseJsonText(text, out, error)) {
        error = file + ": " + error;
        return false;
    }
    return true;
}

} // namespace pc
