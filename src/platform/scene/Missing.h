#pragma once
// A lookup that finds nothing ends the calling operation: must() throws Missing, the engine
// catches it at the callback boundary, logs it at debug level and counts it for the report.
#include <exception>
#include <string>

namespace pc {

class Missing : public std::exception {
public:
    explicit Missing(std::string what) : what_(std::move(what)) {}
    const char* what() const noexcept override { return what_.c_str(); }
    const std::string& missing() const { return what_; }

private:
    std::string what_;
};

// A pointer that must be set: returns the object, or ends the operation naming `what`.
template <class T>
T& must(T* p, const char* what = "unset field") {
    if (!p) throw Missing(what);
    return *p;
}

} // namespace pc
