/*
 * Turns argv into an Options. Each option is bound to a field, and most carry a check that refuses
 * bad text during the parse, so what comes after can use the values without testing them again.
 * --size is the exception: it lands in a local string and is split once the parse is over. Help,
 * version and usage errors all end in an exit code with exitNow set. sceneIndex is not used here:
 * setUp calls it later, when the build order is known and an index can be looked up.
 */
#include "app/CommandLine.h"

#include <climits>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/app/Language.h"
#include "platform/net/WebAddress.h"

namespace pc {

namespace {

// Also false when nothing is left after `from`. The limit counts leading zeros too, so 19 zeros
// are refused.
bool allDigits(const std::string& s, size_t from = 0) {
    // The size is compared first because the unsigned subtraction would wrap if `from` lay past
    // the end.
    if (s.size() <= from || s.size() - from > 18) return false;   // 18 digits always fit 64 bits
    for (size_t i = from; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// At 60 frames a second a year is 1892160000 frames, still below INT_MAX (2147483647).
constexpr double kYearSeconds = 365.0 * 24 * 3600;   // 31536000

// Seconds of game time: a finite number up to a year, so a frame count made of it fits; above 0
// unless `zeroAllowed`.
CLI::Validator secondsUpToAYear(bool zeroAllowed) {
    // Built once and captured by value, since the validator is called after this function has
    // returned.
    const std::string range = std::string(zeroAllowed ? "from 0" : "above 0") + " up to 31536000 (a year)";
    return CLI::Validator(
        [zeroAllowed, range](std::string& s) -> std::string {
            char* end = nullptr;
            const double v = std::strtod(s.c_str(), &end);
            // strtod stops at the first character it cannot use, so "5s" leaves `end` on the "s"
            // and is refused. It also reads "inf" and "nan", which isfinite turns away. Empty text
            // needs its own test: there `end` already stands on the terminator.
            const bool fits = !s.empty() && end && *end == '\0' && std::isfinite(v) && (zeroAllowed ? v >= 0 : v > 0) &&
                              v <= kYearSeconds;
            // To CLI11 an empty string means accepted; other text is the error message.
            return fits ? std::string() : "a number of seconds " + range + " is expected, got '" + s + "'";
        },
        "");
}

// A whole number from `lo` to `hi`, digits only: no sign, no fraction, no exponent.
CLI::Validator wholeNumber(unsigned long long lo, unsigned long long hi) {
    return CLI::Validator(
        [lo, hi](std::string& s) -> std::string {
            // 20 is the length of 18446744073709551615, the largest 64-bit value. The digit test
            // matters because strtoull would take "-1" and wrap it to a huge number.
            bool digits = !s.empty() && s.size() <= 20;
            for (char c : s) digits = digits && c >= '0' && c <= '9';
            // strtoull sets errno on overflow but never clears it. 99999999999999999999 has 20
            // digits and passes the length test, so only ERANGE shows that it does not fit.
            errno = 0;
            const unsigned long long v = digits ? std::strtoull(s.c_str(), nullptr, 10) : 0;
            if (digits && errno == 0 && v >= lo && v <= hi) return {};
            return "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + " is expected, got '" + s + "'";
        },
        "");
}

// The end of --help; the manual page is made from it.
constexpr const char* kExitCodes =
    "Exit codes:\n"
    "  0  done\n"
    "  1  internal error, or the report could not be written\n"
    "  2  usage: an unknown option or a bad value\n"
    "  3  content error: a broken scene file (the message names file, object, component and field)\n"
    "  4  a script line failed, or the built-in player is stuck\n"
    "  5  the data folder is in use by another copy of the game";

} // namespace

// "12" gives Index, "-1" and "2147483648" give BadIndex, "12a", "-" and empty text give Other.
// `out` is written only for Index. A scene whose name is all digits cannot be reached by that
// name.
SceneArg sceneIndex(const std::string& s, int& out) {
    const bool negative = !s.empty() && s[0] == '-';
    // Skips the sign, so a lone "-" has no digits and counts as a name.
    bool digits = s.size() > size_t(negative);
    for (size_t i = size_t(negative); i < s.size(); ++i) digits = digits && s[i] >= '0' && s[i] <= '9';
    if (!digits) return SceneArg::Other;
    // More than 18 digits fail allDigits here, which keeps stoll from throwing.
    if (negative || !allDigits(s)) return SceneArg::BadIndex;
    const long long v = std::stoll(s);
    if (v > INT_MAX) return SceneArg::BadIndex;
    out = int(v);
    return SceneArg::Index;
}

// `w` and `h` may already hold refused values when this returns false, so use them only after
// true.
bool parseSize(const std::string& s, int& w, int& h) {
    const size_t x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    // Split at the first x: "10x20x30" leaves "20x30" as the height, which is not all digits.
    const std::string a = s.substr(0, x), b = s.substr(x + 1);
    // Five digits at most keep stoi within int; the real range is tested below.
    if (!allDigits(a) || a.size() > 5 || !allDigits(b) || b.size() > 5) return false;
    w = std::stoi(a), h = std::stoi(b);
    return w >= 16 && h >= 16 && w <= 16384 && h <= 16384;
}

// The caller must test `exitNow`, not the code: 0 is returned both to go on and after --help.
int parseCommandLine(int argc, char** argv, Options& o, bool& exitNow) {
    exitNow = false;
    CLI::App app{"Puppy Care: look after a puppy and its dog house, and play mini games.", "puppy-care"};
    // An empty value would quietly mean the default (the user's own data folder, no report), which
    // is not what a caller who named the option asked for.
    const auto something = [](const char* what) {
        return CLI::Validator([what](const std::string& s) { return s.empty() ? std::string(what) + ", not nothing" : std::string(); },
                              "", "not empty");
    };
    app.add_flag("--headless", o.headless, "run without a window: fixed 60 frames a second of game time, as fast as the machine runs");
    app.add_option("--data-dir", o.dataDir, "folder for settings and the log (default: the user's data folder)")->check(something("a folder"));
    app.add_option("--content", o.contentDir, "folder of the game's content (scenes, art, audio)")->check(something("a folder"));
    app.add_option("--scene", o.scene, "start in this scene: a build-order index, a scene name, or a scene file")
        ->check(something("an index, a scene name or a scene file"));
    app.add_option("--frames", o.frames, "stop after this many frames (1 to 2147483647)")
        ->type_name("N")
        ->check(wholeNumber(1, INT_MAX));
    // Given together with --frames, the seconds win in setUp: 2.5 becomes a limit of 150 frames.
    app.add_option("--seconds", o.seconds, "stop after this many seconds of game time (above 0, up to 31536000: a year)")
        ->type_name("S")
        ->check(secondsUpToAYear(false));
    app.add_option("--seed", o.seed, "seed of the random numbers (0 to 18446744073709551615; same seed and script, same frames)")
        ->type_name("N")
        ->check(wholeNumber(0, ULLONG_MAX));
    std::string size;
    auto* sizeOption = app.add_option("--size", size, "screen size WxH in pixels (headless default 1920x1280, window default 1280x853)");
    app.add_flag("--fullscreen", o.fullscreen, "start in full screen (F11 switches)");
    app.add_flag("--mute", o.mute, "no sound");
    auto* shot = app.add_option("--screenshot", o.screenshot, "write the last frame (or the one at --screenshot-at) as PNG")
                     ->check(something("a file"));
    // Without --screenshot there is no file to write, so `needs` makes the time alone a usage
    // error.
    app.add_option("--screenshot-at", o.screenshotAt, "seconds of game time of the frame --screenshot writes (0 to 31536000)")
        ->type_name("S")
        ->check(secondsUpToAYear(true))
        ->needs(shot);
    app.add_flag("--offline", o.offline, "treat the internet as not reachable");
    app.add_option("--script", o.script, "scripted input, one command a line")->check(something("a file"));
    app.add_option("--report", o.report, "write a JSON report of the run at exit")->check(something("a file"));
    app.add_option("--record-scene-check", o.recordCheck,
                   "check every scene of the build order, write the record of the passing check to this file and exit (3 when a scene is broken)")
        ->check(something("a file"));
    app.add_option("--log-level", o.logLevel, "debug, info or error")->check(CLI::IsMember({"debug", "info", "error"}));
    app.add_option("--app-id", o.appId, "the app identifier used for its store page")->check(something("an identifier"));
    app.add_option("--ads", o.ads, "what the simulated ad networks do: fill (default), nofill, offline or slow")
        ->check(CLI::IsMember({"fill", "nofill", "offline", "slow"}));
    const auto webAddress = [](const std::string& a) { return isWebAddress(a) ? std::string() : "not an http or https address: " + a; };
    app.add_option("--store-url", o.storeUrl, "the app store's web address (its details pages hang from it)")->check(webAddress);
    app.add_option("--promo-url", o.promoUrl, "the base address of the cross-promotion resources")->check(webAddress);
    auto* autoplay = app.add_flag("--autoplay", o.autoplay, "the built-in player plays the whole game (exit 4 when it is stuck)");
    app.add_option("--loops", o.loops, "with --autoplay: play the game this many times in one process (1 to 1000000), the store cleared between")
        ->type_name("N")
        ->check(wholeNumber(1, 1000000))
        ->needs(autoplay);
    // A code outside this list ends as a usage error, so setUp passes only listed ones to
    // languageOfCode.
    std::vector<std::string> codes(kLanguageCodes.begin(), kLanguageCodes.end());
    app.add_option("--lang", o.lang, "the language of this run, stored nowhere: " + languageCodeList() + " (default: a parent's choice, else the locale's)")
        ->check(CLI::IsMember(codes));
    app.set_version_flag("--version", std::string("puppy-care ") + PUPPY_VERSION, "print the program's name and version and exit");
    app.footer(kExitCodes);
    // Help and version requests derive from ParseError, so their handlers must come first;
    // otherwise both would exit with 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        exitNow = true;
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << "\n";
        exitNow = true;
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "usage: puppy-care [options]; %s (see --help)\n", e.what());
        exitNow = true;
        return 2;
    }
    // Asks whether the option was given, so the defaults in Options stay when it was not.
    if (sizeOption->count() > 0) {
        int w = 0, h = 0;
        if (!parseSize(size, w, h)) {
            std::fprintf(stderr, "usage: puppy-care [options]; --size takes WxH, e.g. 1920x1280\n");
            exitNow = true;
            return 2;
        }
        // setUp opens a window at 1280x853 unless sizeGiven says that width and height were
        // chosen.
        o.width = w, o.height = h, o.sizeGiven = true;
    }
    return 0;
}

} // namespace pc
