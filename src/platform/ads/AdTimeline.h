#pragma once
// The simulated networks' own clock, in unscaled seconds: deliveries due later run, in the
// order they fall due, when the clock passes them. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

namespace pc {

class AdTimeline {
public:
    void after(double seconds, std::function<void()> action);
    // Moves the clock on and runs what fell due (an action may schedule more).
    void advance(double seconds);
    double now() const { return now_; }
    size_t pending() const { return items_.size(); }

private:
    struct Item {
        double due;
        uint64_t seq;
        std::function<void()> action;
    };
    std::vector<Item> items_;
    double now_ = 0;
    uint64_t seq_ = 0;
};

} // namespace pc
