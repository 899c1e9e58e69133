#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/MemoryRoom.h"

#if defined(__SANITIZE_ADDRESS__)
#define PUPPY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PUPPY_ASAN 1
#endif
#endif

namespace pc {
namespace {

TEST(MemoryRoomTest, AMegabyteIsThere) { EXPECT_TRUE(memoryRoomFor(1u << 20)); }

// More than the address space can hold is not there, and asking does not throw.
TEST(MemoryRoomTest, MoreThanTheAddressSpaceIsNot) {
#ifdef PUPPY_ASAN
    GTEST_SKIP() << "AddressSanitizer ends the process on an allocation this large instead of failing it";
#else
    EXPECT_FALSE(memoryRoomFor(SIZE_MAX / 2));
#endif
}

} // namespace
} // namespace pc
