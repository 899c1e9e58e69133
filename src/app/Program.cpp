#include "app/Program.h"
namespace pc { int runProgram(int, char**) { return 0; } }
