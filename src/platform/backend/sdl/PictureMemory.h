#pragma once
// Where the window's pictures live in memory. A picture and its texture are large blocks (a
// full-screen one at 1920x1280 is 9.8 MB) made and freed as scenes come and go. glibc's
// allocator raises its mmap threshold to the largest block freed so far, and after a few
// pictures every later one comes from the heap and the threads' arenas, whose holes between
// blocks still in use stay resident long after the pictures are gone. A fixed threshold keeps
// every block of kOwnMappingBytes or more in a mapping of its own, returned when freed.
#include <cstddef>

namespace pc {

constexpr size_t kOwnMappingBytes = size_t(1) << 20;

// Called once, before the window makes its first picture. False where the allocator is not
// glibc's (a browser's, a sanitizer's) or did not take it.
bool mapLargePicturesApart();

} // namespace pc
