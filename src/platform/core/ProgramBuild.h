#pragma once
// What tells this build of the program from any other: its GNU build ID (a hash the linker
// writes into the program), else the program file's size and modification time; "" when
// neither can be read.
#include <string>

namespace pc {

std::string programBuild();

} // namespace pc
