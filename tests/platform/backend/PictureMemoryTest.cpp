#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/backend/sdl/PictureMemory.h"

namespace pc {
namespace {

#if defined(__GLIBC__)
void* volatile block;   // volatile: the allocations are not optimised away

// A block the size of a picture, touched as a picture is, and whether it lives in a mapping of
// its own (returned to the system when freed) rather than in the heap.
bool inItsOwnMapping(size_t bytes) {
    const size_t before = mallinfo2().hblkhd;
    block = std::malloc(bytes);
    std::memset(block, 1, bytes);
    const bool own = mallinfo2().hblkhd >= before + bytes;
    std::free(block);
    return own;
}
#endif

// Once a full-screen picture has been freed, glibc on its own serves every smaller picture from
// the heap, where the holes it leaves stay resident; with the window's threshold a picture of a
// megabyte or more still gets a mapping of its own.
TEST(PictureMemoryTest, APictureOfAMegabyteOrMoreGetsAMappingOfItsOwnAfterALargerOneWasFreed) {
#if defined(__GLIBC__)
    if (!mapLargePicturesApart()) GTEST_SKIP() << "the allocator is not glibc's own";
    block = std::malloc(size_t(1920) * 1280 * 4);
    std::free(block);
    EXPECT_TRUE(inItsOwnMapping(kOwnMappingBytes));
    EXPECT_TRUE(inItsOwnMapping(size_t(600) * 600 * 4));
    EXPECT_FALSE(inItsOwnMapping(kOwnMappingBytes / 4)) << "small blocks stay in the heap";
#else
    GTEST_SKIP() << "not glibc";
#endif
}

} // namespace
} // namespace pc
