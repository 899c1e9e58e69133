#pragma once
// How the C library's heap treats large blocks (decoded pictures, textures of a software
// renderer, frame buffers). By default glibc raises its mapping threshold to the largest block
// freed (up to 32 MB), so later pictures come from the heap and their pages stay with the process
// after they are freed, in every thread's own arena; a window that makes art on a worker thread
// then holds tens of megabytes it no longer uses.
namespace pc {

// Blocks of 256 kB and more are mapped on their own and returned to the system when freed, and
// the threads share at most two arenas. Does nothing where the C library is not glibc.
void returnLargeBlocksToTheSystem();

} // namespace pc
