/*
 * Runs the program and turns an escaping standard exception into exit code 1.
 */
#include <cstdio>
#include <exception>

#include "app/Program.h"

int main(int argc, char** argv) {
    try {
        return pc::runProgram(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "puppy-care: internal error: %s\n", e.what());
        return 1;
    }
}
