/*
 * Fixes glibc's mmap threshold at kOwnMappingBytes through mallopt(), which also stops the
 * allocator from adjusting it by itself.
 */
#include "platform/backend/sdl/PictureMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/Log.h"

namespace pc {

bool mapLargePicturesApart() {
#if defined(__GLIBC__)
    if (mallopt(M_MMAP_THRESHOLD, int(kOwnMappingBytes)) == 1) return true;
    Log::debug("the allocator kept its own mmap threshold");
#endif
    return false;
}

} // namespace pc
