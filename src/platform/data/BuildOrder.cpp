#include "platform/data/BuildOrder.h"

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

namespace pc {

bool readBuildOrder(const std::string& file, std::vector<SceneEntry>& out, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot open the build order";
        return false;
    }
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        error = file + ": not valid JSON: " + e.what();
        return false;
    }
    if (!j.is_array()) {
        error = file + ": the build order is a list of {\"index\", \"name\", \"file\"}";
        return false;
    }
    std::set<int> seen;
    out.clear();
    for (auto& e : j) {
        if (!e.is_object() || !e.contains("index") || !e["index"].is_number_integer() || !e.contains("name") ||
            !e["name"].is_string() || !e.contains("file") || !e["file"].is_string()) {
            error = file + ": entry " + e.dump() + " needs an integer \"index\", a \"name\" and a \"file\"";
            return false;
        }
        SceneEntry s{e["index"].get<int>(), e["name"].get<std::string>(), e["file"].get<std::string>()};
        if (!seen.insert(s.index).second) {
            error = file + ": index " + std::to_string(s.index) + " appears twice";
            return false;
        }
        out.push_back(std::move(s));
    }
    return true;
}

} // namespace pc
