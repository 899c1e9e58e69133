#pragma once
// A tool held by the pointer that makes new contacts with its target one at a time: each touch
// moves it onto the target, stays there a few physics steps and moves it well away, so a test
// can look at the scene after each single contact.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/GameRun.h"

namespace pc::test {

class HeldTool {
public:
    // Presses `tool` and keeps it pressed; `away` is a screen point clear of the target.
    HeldTool(GameRun& g, const std::string& tool, const std::string& target, Vec2 away) : g_(g), target_(target), away_(away) {
        EXPECT_EQ(g_.play().press(tool), "");
        EXPECT_EQ(g_.play().moveTo(away_), "");
        g_.seconds(0.1f);
    }
    ~HeldTool() { g_.play().release(); }

    // One new contact (however long it stays on the target, `seconds`).
    void touch(float seconds = 0.1f) {
        Vec2 on;
        ASSERT_EQ(g_.play().screenPoint(target_, on), "");
        ASSERT_EQ(g_.play().moveTo(on), "");
        g_.seconds(seconds);
        ASSERT_EQ(g_.play().moveTo(away_), "");
        g_.seconds(0.1f);
    }

    // The first ten contacts of a shower, each checked on its own: the drops (`alpha`) rise by
    // 0.1 a contact, the first lasting `firstStay` seconds, and `stillWorking` holds after each.
    void raiseDropsTenTimes(const std::function<float()>& alpha, const std::function<void()>& stillWorking, float firstStay = 0.1f) {
        float raised = 0;
        for (int contact = 1; contact <= 10; ++contact) {
            SCOPED_TRACE("contact " + std::to_string(contact));
            touch(contact == 1 ? firstStay : 0.1f);
            raised += 0.1f;
            EXPECT_NEAR(alpha(), raised, 1e-5);
            stillWorking();
        }
    }

private:
    GameRun& g_;
    std::string target_;
    Vec2 away_;
};

} // namespace pc::test
