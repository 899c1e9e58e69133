/*
 * Asks glibc's malloc to trim its free memory; elsewhere it does nothing.
 */
#include "platform/core/HeapRelease.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pc {

void returnFreedHeapPages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace pc
