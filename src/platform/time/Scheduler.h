#pragma once
// Delayed calls by operation name and timed sequences, on one timeline of scaled game time.
// Events fire in the order they fall due, also within one long frame: while an event runs,
// now() is its due time, so a call or wait it schedules counts from that moment. A sequence
// that waits 0 seconds goes on at the first advance to a later time (the next frame), never
// within this one.
#include <cstdint>
#include <string>
#include <string_view>
#include <deque>
#include <vector>

#include "platform/time/Sequence.h"

namespace pc {

class Behaviour;
class SceneHost;
struct OpDesc;

class Scheduler {
public:
    explicit Scheduler(SceneHost& host) : host_(host) {}

    double now() const { return now_; }
    // Advances the timeline to `until`, firing everything due on the way.
    void advanceTo(double until);
    // Moves the timeline (tween completions run at the moment their tween ended).
    void setNow(double t) { now_ = t; }

    void callLater(Behaviour& owner, std::string_view op, float seconds);
    void cancelCalls(Behaviour& owner, const std::string& op);
    void start(Behaviour& owner, Sequence sequence, std::string name);
    void stopSequences(Behaviour& owner);
    // Drops everything that belongs to the behaviour (it is being destroyed).
    void forget(Behaviour& owner);

    bool hasDue(double until) const { return !heap_.empty() && heap_.front().due <= until; }
    size_t runningSequences() const;

private:
    // The timeline is a heap of small entries (time, order, slot); what is due sits in its slot,
    // so reordering the heap never moves names around.
    struct Entry {
        double due;
        uint64_t order;
        uint32_t slot;
        bool operator>(const Entry& o) const { return due != o.due ? due > o.due : order > o.order; }
    };
    struct Pending {
        Behaviour* owner = nullptr;         // null: cancelled, or the slot is free
        const OpDesc* resolved = nullptr;   // delayed call: the operation, found when it was scheduled
        std::string op;                     // or only its name, when the class has no such operation
        int sequence = -1;                  // or: index into sequences_
    };
    struct Running {
        Behaviour* owner = nullptr;
        Sequence body;
        std::string name;
        bool live = false;
    };
    void push(double due, Pending p);
    void runSequence(int index);

    SceneHost& host_;
    double now_ = 0;
    uint64_t order_ = 0;
    std::vector<Entry> heap_;
    std::vector<Pending> pending_;
    std::vector<uint32_t> freePending_;
    std::deque<Running> sequences_;  // a deque: a running step may start another sequence
    std::vector<int> freeSlots_;
    std::vector<int> nextFrame_;     // sequences that waited 0: resumed once the timeline moves on
    double releasedAt_ = -1;         // the time up to which they were last resumed
    int runningIndex_ = -1;
};

} // namespace pc
