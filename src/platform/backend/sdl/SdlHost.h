#pragma once
// The SDL window host, paced by the desktop's clock (makeWindowHost) or by the browser's page.
#include <memory>

#include "platform/engine/Host.h"

namespace pc {

class FramePacing;

std::unique_ptr<Host> makeSdlHost(std::unique_ptr<FramePacing> pacing);

} // namespace pc
