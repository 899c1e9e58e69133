/*
 * Turns the build order file into a list of scene entries, checking each entry before it is added.
 * Reading stops at the first bad entry with one message that quotes it. Entries keep the order of
 * the file, which need not be the order of their indices.
 */
#include "platform/data/BuildOrder.h"

#include <climits>
#include <set>

#include "platform/data/JsonText.h"

namespace pc {

namespace {
// The JSON library stores parsed non-negative integers as unsigned and negative ones as signed, so
// both are handled. 2147483647 passes; 2147483648, -1 and 1.0 do not.
bool isIndex(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(INT_MAX);
    return v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= INT_MAX;
}

// A scene file name relative to the scenes folder: not empty, no folder above it, no folder itself.
bool isSceneFileName(const std::string& f) {
    return !f.empty() && f.front() != '/' && f.back() != '/' && f.find("..") == std::string::npos &&
           f.find('\0') == std::string::npos;
}
} // namespace

bool readBuildOrder(const std::string& file, std::vector<SceneEntry>& out, std::string& error) {
    nlohmann::json j;
    if (!readJsonFile(file, j, error)) return false;
    if (!j.is_array()) {
        error = file + ": the build order is a list of {\"index\", \"name\", \"file\"}";
        return false;
    }
    std::set<int> seen;
    // Cleared only once the file has parsed as a list; a later bad entry leaves the entries before
    // it in `out`.
    out.clear();
    for (auto& e : j) {
        auto entry = [&] { return e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).substr(0, 200); };
        if (!e.is_object() || !e.contains("index") || !isIndex(e["index"]) || !e.contains("name") || !e["name"].is_string() ||
            e["name"].get_ref<const std::string&>().empty() || !e.contains("file") || !e["file"].is_string()) {
            error = file + ": entry " + entry() + " needs an \"index\" from 0 to " + std::to_string(INT_MAX) +
                    ", a \"name\" and a \"file\"";
            return false;
        }
        SceneEntry s{int(e["index"].get<int64_t>()), e["name"].get<std::string>(), e["file"].get<std::string>()};
        if (!isSceneFileName(s.file)) {
            error = file + ": entry " + entry() + ": \"file\" must name a scene file in the scenes folder";
            return false;
        }
        // insert().second is false when the index was already there. Gaps between indices are
        // accepted.
        if (!seen.insert(s.index).second) {
            error = file + ": index " + std::to_string(s.index) + " appears twice";
            return false;
        }
        out.push_back(std::move(s));
    }
    return true;
}

} // namespace pc
