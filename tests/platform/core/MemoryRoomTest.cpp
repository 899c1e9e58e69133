#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/MemoryRoom.h"

namespace pc {
namespace {

// A megabyte is there; more than the address space can hold is not (and asking does not throw).
TEST(MemoryRoomTest, AnswersForWhatFitsAndWhatCannot) {
    EXPECT_TRUE(memoryRoomFor(1u << 20));
    EXPECT_FALSE(memoryRoomFor(SIZE_MAX / 2));
}

} // namespace
} // namespace pc
