#include "platform/core/HeapTuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pc {

void returnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);   // a fixed threshold: glibc no longer raises it
    mallopt(M_ARENA_MAX, 2);
#endif
}

} // namespace pc
