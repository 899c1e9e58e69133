#pragma once
// Whether this build may start threads. The browser build has none: work that runs on a thread
// on the desktop (the art rasteriser's strips, the simulated ad network's report) runs on the
// calling thread there, within the same frame.
namespace pc {

#ifdef PUPPY_NO_THREADS
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

} // namespace pc
