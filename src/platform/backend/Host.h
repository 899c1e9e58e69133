#pragma once
// The desktop's hosts (the interface is engine/Host.h).
#include <memory>

#include "platform/engine/Host.h"

namespace pc {

// No window and a fixed clock of 1/60 s a frame; draws only for a screenshot (SDL's software
// renderer, dummy drivers).
std::unique_ptr<Host> makeHeadlessHost();
// A resizable window (SDL): real clock, mouse, touch and keys, sound when there is a device.
std::unique_ptr<Host> makeWindowHost();

} // namespace pc
