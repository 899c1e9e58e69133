/*
 * Drives a test engine through frames of chosen length and checks when delayed calls, asked for by
 * operation name, are delivered. Each fired call writes a line to a log shared by the test's
 * objects, so one comparison covers the receiver, the order and the time. A test spawns its
 * callers, awakens the scene, schedules, and only then lets time pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/TestEngine.h"

namespace pc {
namespace {

// Delayed calls by name: each records "<object>.<op>@<scaled time>".
class Caller : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    // Scaled time is written in whole hundredths of a second, rounded, so the float sum 0.1f +
    // 0.25f still reads as 35.
    void note(const char* op) { log->push_back(object().name() + "." + op + "@" + std::to_string(int(world().host().scheduler().now() * 100 + 0.5))); }
    void A() { note("A"); }
    void B() { note("B"); }
    void Chain() {
        note("Chain");
        callLater("A", 0.25f);   // counts from Chain's own due time
    }
    static void describe(ClassInfo<Caller>& c) { c.op("A", &Caller::A).op("B", &Caller::B).op("Chain", &Caller::Chain); }
};

class SchedulerTest : public ::testing::Test {
protected:
    SchedulerTest() { t.registry.add<Caller>("Caller"); }
    Caller& caller(const std::string& name) {
        auto& c = t.spawn(name).add<Caller>();
        // Set before any call can fire, because note() uses the pointer without a check.
        c.log = &log;
        return c;
    }
    void later(Caller& c, const char* op, float s) { t.engine->scheduler().callLater(c, op, s); }
    void cancel(Caller& c, const char* op) { t.engine->scheduler().cancelCalls(c, op); }
    static void collect(void* self, LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) static_cast<SchedulerTest*>(self)->errors.emplace_back(line);
    }
    test::TestEngine t;
    std::vector<std::string> log, errors;
};

TEST_F(SchedulerTest, CallsFireInDueOrderTiesInOrderMadeAndChainsCountFromTheirDueTime) {
    Caller& x = caller("x");
    Caller& y = caller("y");
    t.awaken();
    later(x, "B", 0.5f);
    later(y, "A", 0.25f);
    later(x, "A", 0.5f);   // due with x.B: after it
    // Chain runs at 0.1 and asks for A 0.25 later, so that A is due at 0.35, between y's own A at
    // 0.25 and x's calls at 0.5, though all fall in one frame.
    later(y, "Chain", 0.1f);
    t.engine->frame(1.0f);    // one long frame delivers all of them, in time order
    EXPECT_EQ(log, (std::vector<std::string>{"y.Chain@10", "y.A@25", "y.A@35", "x.B@50", "x.A@50"}));
}

TEST_F(SchedulerTest, CancelledAndForgottenCallsNeverFireAndTheirPlacesAreReused) {
    Caller& x = caller("x");
    Caller& y = caller("y");
    t.awaken();
    later(x, "A", 0.2f);
    later(x, "B", 0.2f);
    later(y, "A", 0.2f);
    cancel(x, "A");       // only x's A
    t.world().destroy(y.object());
    // Completes the destruction without letting time pass, so y is gone before its call is due at
    // 0.2.
    t.engine->endOfFrame();   // y goes: its call with it
    t.seconds(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"x.B@20"}));
    // Many rounds of calls made, cancelled and fired: every live one still fires once.
    log.clear();
    for (int round = 0; round < 50; ++round) {
        // Due in 0.01 s, less than one frame of 1/60 s, so each round's A fires in that round's
        // only frame.
        later(x, "A", 0.01f);
        later(x, "B", 0.01f);
        cancel(x, "B");
        t.frames(1);
    }
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& l) { return l.rfind("x.A@", 0) == 0; }), 50);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& l) { return l.rfind("x.B@", 0) == 0; }), 0);
}

TEST_F(SchedulerTest, AnUnknownOperationIsReportedWhenDueAndTheGameGoesOn) {
    Caller& x = caller("x");
    t.awaken();
    Log::setSink(&SchedulerTest::collect, this);
    later(x, "Missing", 0.1f);
    later(x, "A", 0.2f);
    t.seconds(0.05f);
    EXPECT_TRUE(errors.empty()) << "reported when due, not when made";
    t.seconds(0.5f);
    // The sink holds a pointer to this fixture, so it is taken away before the ASSERT below, which
    // could leave the test early.
    Log::setSink(nullptr, nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no operation 'Missing'"), std::string::npos) << errors[0];
    EXPECT_EQ(log, (std::vector<std::string>{"x.A@20"}));
}

} // namespace
} // namespace pc
