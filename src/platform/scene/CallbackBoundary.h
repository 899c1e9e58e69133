#pragma once
// The boundary around every script callback: a failed lookup (Missing) ends just that
// callback, is logged at debug level and counted for the report; any other exception ends it
// too and is logged as an error. It also knows which component's callback is running (tweens
// made there belong to it), and calls operations by name.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Missing.h"

namespace pc {

class Component;
struct OpArg;

class CallbackBoundary {
public:
    // Runs f as the callback `operation` of component c. Returns false if it ended early.
    template <class F>
    bool invoke(Component& c, const char* operation, F&& f) noexcept {
        Component* previous = caller_;
        caller_ = &c;
        bool ok = true;
        try {
            f();
        } catch (const Missing& m) {
            ok = false;
            recordMissing(c, operation, m.missing());
        } catch (const std::exception& e) {
            ok = false;
            recordFailure(c, operation, e.what());
        }
        caller_ = previous;
        return ok;
    }
    // A run of callbacks under one guard (the world's update): `step(i)` runs callbacks from
    // item i on, naming each one's component with setCaller() before it runs and advancing i
    // past what it ran, until i reaches n. A callback that fails ends only itself, is recorded
    // as invoke() records it, and the run goes on after it.
    template <class Step>
    void runGuarded(size_t& i, size_t n, const char* operation, Step&& step) noexcept {
        Component* const previous = caller_;
        while (i < n) {
            try {
                step(i);
            } catch (const Missing& m) {
                if (caller_) recordMissing(*caller_, operation, m.missing());
                ++i;
            } catch (const std::exception& e) {
                if (caller_) recordFailure(*caller_, operation, e.what());
                ++i;
            }
            caller_ = previous;
        }
    }
    void setCaller(Component* c) { caller_ = c; }
    // Calls a component's operation by name through its class description (delayed calls,
    // bindings); an int argument reaches a float operation and the other way round.
    bool callOperation(Component& c, std::string_view op, const OpArg& arg);
    // The component whose callback is running, if any.
    Component* caller() const { return caller_; }

    struct MissingEntry {
        std::string object, className, operation;
        uint64_t count = 0;
    };
    const std::vector<MissingEntry>& missing() const { return missing_; }
    uint64_t missingCount() const;

private:
    void recordMissing(Component& c, const char* operation, const std::string& what);
    void recordFailure(Component& c, const char* operation, const char* what);

    Component* caller_ = nullptr;
    std::vector<MissingEntry> missing_;
};

} // namespace pc
