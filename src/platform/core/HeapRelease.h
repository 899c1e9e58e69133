#pragma once
// Gives the pages of freed heap blocks back to the system. glibc keeps what a freed picture or
// texture used (in every thread's arena, and below any block still live) as part of the
// process; a window that has just freed a scene's textures asks for it to be returned, so the
// next scene's art reuses fresh pages instead of adding to the peak.
namespace pc {

void returnFreedHeapPages();

} // namespace pc
