#pragma once
#include <cstddef>

namespace pc {

// Whether `bytes` more could be allocated now. On the desktop a trial allocation answers it; in
// the browser the heap's own limit does, since a trial would grow the WebAssembly memory (which
// never shrinks) by the whole amount just to ask.
bool memoryRoomFor(size_t bytes);

} // namespace pc
