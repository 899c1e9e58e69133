#pragma once
// The puppy-care program: parses the command line and runs the game.
namespace pc {
// Returns the process exit code.
int runProgram(int argc, char** argv);
} // namespace pc
