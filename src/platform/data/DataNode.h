#pragma once
// A read-only view of one value of scene data (a JSON document underneath). Game code binds
// fields through it without seeing the JSON library.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

class DataNode {
public:
    enum class Kind { Null, Bool, Int, Float, String, Array, Object };

    explicit DataNode(const void* json) : j_(json) {}

    Kind kind() const;
    bool isNumber() const { return kind() == Kind::Int || kind() == Kind::Float; }
    bool asBool() const;
    double asDouble() const;
    int64_t asInt() const;
    std::string asString() const;
    size_t size() const;
    DataNode at(size_t i) const;
    std::optional<DataNode> get(std::string_view key) const;
    std::vector<std::string> keys() const;
    // The value as compact JSON text, for messages.
    std::string dump() const;
    static const char* kindName(Kind k);

    const void* raw() const { return j_; }

private:
    const void* j_;
};

} // namespace pc
