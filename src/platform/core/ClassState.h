#pragma once
// Class-wide (static) state of scripts lives for the process. Each class registers how to put
// its statics back to their initial values, so a test can simulate a fresh launch in one call.
#include <functional>

namespace pc {

class ClassState {
public:
    // Registers a reset; usually called from the class's describe(). Registering the same
    // function twice is harmless.
    static void add(void (*reset)());
    // Resets every registered class to its start-of-process values.
    static void resetAll();
};

} // namespace pc
