#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/Program.h"

int main(int argc, char** argv) {
    int code = 1;
    try {
        code = pc::runProgram(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "puppy-care: internal error: %s\n", e.what());
    }
    // exit() rather than return, as the browser's main loop ends the program too (there
    // runProgram does not return).
    std::exit(code);
}
