/*
 * Fires delayed calls and sequence steps in due order from a heap whose entries point at slots in
 * pending_. Delayed calls and the timed waits of sequences both enter through push(), and
 * advanceTo() pops them, moves the clock to each due time and runs them. A sequence that waits 0
 * goes to nextFrame_ instead and joins the heap at the next later advance. Cancelling only clears
 * a slot's owner; the slot is reused once its entry has been popped.
 */
#include "platform/time/Scheduler.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackBoundary.h"
#include "platform/scene/ClassDescription.h"
#include "platform/scene/SceneHost.h"
#include "platform/scene/SceneObject.h"

namespace pc {

void Scheduler::push(double due, Pending p) {
    uint32_t slot;
    if (!freePending_.empty()) {
        slot = freePending_.back();
        freePending_.pop_back();
    } else {
        slot = uint32_t(pending_.size());
        pending_.emplace_back();
    }
    pending_[slot] = std::move(p);
    // order_ grows with each push, so events due at the same time fire in the order they were
    // scheduled.
    heap_.push_back({due, order_++, slot});
    std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
}

void Scheduler::callLater(Behaviour& owner, std::string_view op, float seconds) {
    // Found now, not when due: a class's operations never change. An unknown name is kept and
    // reported when the call falls due, by the engine's call by name.
    const ClassDescription* d = owner.descriptor();
    const OpDesc* resolved = d ? d->op(op) : nullptr;
    push(now_ + (seconds < 0 ? 0 : seconds), {&owner, resolved, resolved ? std::string() : std::string(op), -1});
}

void Scheduler::cancelCalls(Behaviour& owner, const std::string& op) {
    // The heap entry still points at this slot, so the slot cannot be handed out again yet;
    // advanceTo frees it when the entry comes up.
    for (auto& p : pending_)
        if (p.owner == &owner && p.sequence < 0 && (p.resolved ? p.resolved->name : p.op) == op) p.owner = nullptr;
}

void Scheduler::start(Behaviour& owner, Sequence sequence, std::string name) {
    int index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<int>(sequences_.size());
        sequences_.emplace_back();
    }
    Running& r = sequences_[static_cast<size_t>(index)];
    r.owner = &owner;
    r.body = std::move(sequence);
    r.name = std::move(name);
    r.live = true;
    runSequence(index);  // the first step runs at once
}

void Scheduler::runSequence(int index) {
    Running& r = sequences_[static_cast<size_t>(index)];
    // Stays -1 unless resume() returns a wait, so a step that ends in an exception is cleaned up
    // below like a body that has finished.
    float seconds = -1;
    Behaviour* owner = r.owner;
    // A step may start another sequence, whose first step runs nested in this one; the outer index
    // is put back afterwards.
    const int outer = runningIndex_;
    runningIndex_ = index;
    host_.callbacks().invoke(*owner, r.name.empty() ? "sequence" : r.name.c_str(), [&] { seconds = r.body.resume(); });
    runningIndex_ = outer;
    if (!r.live) {  // stopped from inside its own step: its frame could only be freed now
        r.body = Sequence();
        freeSlots_.push_back(index);
        return;
    }
    if (seconds < 0) {
        r.live = false;
        r.body = Sequence();
        r.owner = nullptr;
        freeSlots_.push_back(index);
        return;
    }
    // Pushed at now_, a zero wait would fall due again inside the running advanceTo loop, and a
    // body that keeps waiting 0 would never let it end.
    if (seconds == 0) nextFrame_.push_back(index);
    else push(now_ + seconds, {owner, nullptr, {}, index});
}

void Scheduler::stopSequences(Behaviour& owner) {
    std::erase_if(nextFrame_, [&](int i) { return sequences_[static_cast<size_t>(i)].owner == &owner; });
    for (size_t i = 0; i < sequences_.size(); ++i) {
        Running& r = sequences_[i];
        if (r.live && r.owner == &owner) {
            r.live = false;
            r.owner = nullptr;
            if (static_cast<int>(i) != runningIndex_) {
                r.body = Sequence();
                freeSlots_.push_back(static_cast<int>(i));
            }
        }
    }
    for (auto& p : pending_)
        if (p.owner == &owner && p.sequence >= 0) p.owner = nullptr;
}

void Scheduler::forget(Behaviour& owner) {
    stopSequences(owner);
    for (auto& p : pending_)
        if (p.owner == &owner) p.owner = nullptr;
}

void Scheduler::advanceTo(double until) {
    static const OpArg kNoArgument;
    // A second advance to the same time releases nothing, so zero waits go on once per step of the
    // clock.
    if (until > releasedAt_) {
        releasedAt_ = until;
        // The list is emptied first and its sequences fall due at now_, the time already reached,
        // ahead of events that fall due later in this advance.
        for (int index : std::exchange(nextFrame_, {})) {
            Running& r = sequences_[static_cast<size_t>(index)];
            push(now_, {r.owner, nullptr, {}, index});
        }
    }
    while (!heap_.empty() && heap_.front().due <= until) {
        std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
        const Entry e = heap_.back();
        heap_.pop_back();
        // Read out of its slot before anything runs: what runs may schedule more and move the slots.
        Pending& slot = pending_[e.slot];
        Behaviour* const owner = slot.owner;
        const OpDesc* const resolved = slot.resolved;
        const int sequence = slot.sequence;
        std::string name;
        if (owner && !resolved && sequence < 0) name = std::move(slot.op);
        slot.owner = nullptr;
        freePending_.push_back(e.slot);
        if (!owner) continue;  // cancelled
        // An event counts its own delays from here: advancing from 1.0 to 2.0, a call due at 1.2
        // that schedules another 0.5 later has it fire at 1.7 in the same loop. The max keeps an
        // overdue entry from turning the clock back.
        now_ = std::max(now_, e.due);
        if (sequence >= 0) {
            Running& r = sequences_[static_cast<size_t>(sequence)];
            if (r.live && r.owner == owner) runSequence(sequence);
        } else if (resolved) {
            host_.callbacks().invoke(*owner, resolved->name.c_str(), [&] { resolved->call(*owner, kNoArgument); });
        } else {
            host_.callbacks().callOperation(*owner, name, kNoArgument);
        }
    }
    now_ = std::max(now_, until);
}

size_t Scheduler::runningSequences() const {
    return static_cast<size_t>(std::count_if(sequences_.begin(), sequences_.end(), [](const Running& r) { return r.live; }));
}

} // namespace pc
