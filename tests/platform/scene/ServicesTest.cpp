#include <gtest/gtest.h>

#include "platform/scene/Services.h"

namespace pc {
namespace {

struct Sound {
    int volume = 0;
};
struct Picture {
    int width = 0;
};
// Two interfaces one object implements, as the physics world is a fixed-step system and the
// colliders' observer.
struct Stepped {
    virtual ~Stepped() = default;
    int steps = 0;
};
struct Observer {
    virtual ~Observer() = default;
    int told = 0;
};
struct Both : Stepped, Observer {};

TEST(ServicesTest, EachTypeFindsWhatWasProvidedForItAndNothingElse) {
    Services s;
    Sound sound;
    Picture picture;
    EXPECT_EQ(s.find<Sound>(), nullptr);
    s.provide<Sound>(&sound);
    EXPECT_EQ(s.find<Sound>(), &sound);
    EXPECT_EQ(s.find<Picture>(), nullptr) << "a type nobody provided finds nothing, whatever else is there";
    s.provide<Picture>(&picture);
    EXPECT_EQ(s.find<Sound>(), &sound);
    EXPECT_EQ(s.find<Picture>(), &picture);
}

TEST(ServicesTest, ProvidingAgainReplacesAndNullWithdraws) {
    Services s;
    Sound first, second;
    s.provide<Sound>(&first);
    s.provide<Sound>(&second);
    EXPECT_EQ(s.find<Sound>(), &second);
    s.provide<Sound>(nullptr);
    EXPECT_EQ(s.find<Sound>(), nullptr);
    EXPECT_THROW(s.need<Sound>(), Missing) << "a withdrawn service ends the callback that needs it";
}

// An object provided as two of its bases is found as each, at that base's own address.
TEST(ServicesTest, OneObjectServesAsEachOfItsInterfaces) {
    Services s;
    Both both;
    s.provide<Stepped>(&both);
    s.provide<Observer>(&both);
    ASSERT_NE(s.find<Observer>(), nullptr);
    s.need<Observer>().told = 2;
    s.need<Stepped>().steps = 3;
    EXPECT_EQ(both.told, 2);
    EXPECT_EQ(both.steps, 3);
    EXPECT_EQ(s.find<Observer>(), static_cast<Observer*>(&both));
}

} // namespace
} // namespace pc
