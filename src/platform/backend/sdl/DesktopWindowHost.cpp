/*
 * Builds the window host by handing desktop frame pacing to the SDL host.
 */
#include "platform/backend/Host.h"
#include "platform/backend/sdl/FramePacing.h"
#include "platform/backend/sdl/SdlHost.h"

namespace pc {

std::unique_ptr<Host> makeWindowHost() { return makeSdlHost(makeDesktopPacing()); }

} // namespace pc
