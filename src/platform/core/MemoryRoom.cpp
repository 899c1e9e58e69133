#include "platform/core/MemoryRoom.h"

#include <new>

#ifdef __EMSCRIPTEN__
#include <emscripten/heap.h>
#include <malloc.h>
#endif

namespace pc {

bool memoryRoomFor(size_t bytes) {
#ifdef __EMSCRIPTEN__
    // What the heap may still grow by, and else what it holds free now (mallinfo walks the heap).
    const size_t growable = emscripten_get_heap_max() - emscripten_get_heap_size();
    return growable >= bytes || growable + size_t(mallinfo().fordblks) >= bytes;
#else
    char* volatile room = new (std::nothrow) char[bytes];   // volatile: the trial is not optimised away
    const bool ok = room != nullptr;
    delete[] room;
    return ok;
#endif
}

} // namespace pc
