/*
 * Implements the view over a JSON value by casting the untyped pointer back to the library's type,
 * which keeps that type out of the header. Child nodes point into the same document, so the
 * document must outlive each node and stay unmodified. The as... readers convert without checking
 * first, so callers test kind() before them.
 */
#include "platform/data/DataNode.h"

#include <nlohmann/json.hpp>

namespace pc {
namespace {
const nlohmann::json& J(const void* p) { return *static_cast<const nlohmann::json*>(p); }
} // namespace

DataNode::Kind DataNode::kind() const {
    const auto& j = J(j_);
    switch (j.type()) {
    case nlohmann::json::value_t::boolean: return Kind::Bool;
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return Kind::Int;
    case nlohmann::json::value_t::number_float: return Kind::Float;
    case nlohmann::json::value_t::string: return Kind::String;
    case nlohmann::json::value_t::array: return Kind::Array;
    case nlohmann::json::value_t::object: return Kind::Object;
    // Besides null, this takes in the library's binary and discarded types.
    default: return Kind::Null;
    }
}

bool DataNode::asBool() const { return J(j_).get<bool>(); }
double DataNode::asDouble() const { return J(j_).get<double>(); }
int64_t DataNode::asInt() const {
    const auto& j = J(j_);
    // Values above INT64_MAX are clamped, not wrapped: 18446744073709551615 would otherwise become
    // -1 and pass the 32-bit check of the int codec.
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        return u > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(u);
    }
    return j.get<int64_t>();
}
std::string DataNode::asString() const { return J(j_).get<std::string>(); }
size_t DataNode::size() const { return J(j_).size(); }
DataNode DataNode::at(size_t i) const { return DataNode(&J(j_)[i]); }

std::optional<DataNode> DataNode::get(std::string_view key) const {
    const auto& j = J(j_);
    if (!j.is_object()) return std::nullopt;
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    return DataNode(&*it);
}

std::vector<std::string> DataNode::keys() const {
    std::vector<std::string> k;
    const auto& j = J(j_);
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) k.push_back(it.key());
    return k;
}

std::string DataNode::dump() const {
    // The replace handler substitutes invalid UTF-8; the default one would throw while an error
    // message is being built.
    std::string s = J(j_).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (s.size() > 60) {
        s.resize(57);
        while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();  // whole characters only
        // The loop above stops at the lead byte of a multi-byte character, which goes here. A
        // character that ended exactly at byte 57 is dropped too. With the dots the text is at
        // most 60 bytes.
        if (!s.empty() && static_cast<unsigned char>(s.back()) >= 0xC0) s.pop_back();
        s += "...";
    }
    return s;
}

const char* DataNode::kindName(Kind k) {
    switch (k) {
    case Kind::Null: return "null";
    case Kind::Bool: return "a boolean";
    case Kind::Int: return "an integer";
    case Kind::Float: return "a number";
    case Kind::String: return "a string";
    case Kind::Array: return "an array";
    case Kind::Object: return "an object";
    }
    return "?";
}

} // namespace pc
