// The command line's value parsing: the input is argv, one argument per line. Whatever it
// holds, accepted options have values the program can use.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

// Turns the bytes into an argument list, runs parseCommandLine on it and aborts when a result
// breaks a rule, which libFuzzer reports as a crash. The same words then go straight to sceneIndex
// and parseSize, whatever the options made of them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words{"puppy-care"};
    size_t at = 0;
    // "a\n\nb\n" gives "a", "" and "b": empty lines count, a final newline adds nothing.
    while (at < input.size() && words.size() < 64) {
        size_t end = input.find('\n', at);
        if (end == std::string::npos) end = input.size();
        words.push_back(input.substr(at, end - at));
        at = end + 1;
    }
    // These pointers aim into the strings of words, so words must not change while argv is in use.
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    pc::Options o;
    bool exitNow = false;
    const int code = pc::parseCommandLine(int(words.size()), argv.data(), o, exitNow);
    if (exitNow && code != 0 && code != 2) std::abort();
    if (!exitNow) {
        if (o.seconds && !(std::isfinite(*o.seconds) && *o.seconds > 0)) std::abort();
        if (o.screenshotAt && !(std::isfinite(*o.screenshotAt) && *o.screenshotAt >= 0)) std::abort();
        if (o.frames && *o.frames <= 0) std::abort();
        if (o.width < 16 || o.height < 16 || o.width > 16384 || o.height > 16384) std::abort();
    }
    for (auto& w : words) {
        // Out-of-range starting values make a success that leaves its outputs unset abort too.
        int n = -1, width = 0, height = 0;
        if (pc::sceneIndex(w, n) == pc::SceneArg::Index && n < 0) std::abort();
        if (pc::parseSize(w, width, height) && (width < 16 || height < 16 || width > 16384 || height > 16384)) std::abort();
    }
    return 0;
}
