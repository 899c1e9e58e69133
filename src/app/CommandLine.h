#pragma once
// The program's options, as the command line gives them.
#include <optional>
#include <string>

namespace pc {

struct Options {
    bool headless = false;
    std::string dataDir;
    std::string contentDir;
    std::string scene;            // index, name, or a scene file
    std::optional<long long> frames;
    std::optional<double> seconds;
    unsigned long long seed = 1;
    int width = 1920, height = 1280;
    bool sizeGiven = false;
    bool offline = false;
    bool mute = false;
    bool fullscreen = false;
    std::string screenshot;
    std::optional<double> screenshotAt;
    std::string script;
    std::string report;
    std::string recordCheck;      // check every scene, write the record of the passing check here, exit
    std::string logLevel = "info";
    std::string appId = "com.puppycare.game";
    std::string storeUrl = "https://store.example";
    std::string promoUrl = "http://127.0.0.1:8765/";
    bool autoplay = false;
    int loops = 1;                // --autoplay plays the game this many times in one process
    std::string ads = "fill";     // what the simulated ad networks do: fill, nofill, offline, slow
    std::string lang;             // the language of this run (a code of kLanguageCodes), else the stored or the locale's
};

// --scene's text: a build-order index (0 to INT_MAX), a number that cannot be one (negative,
// too large), or something else (a scene name or file).
enum class SceneArg { Index, BadIndex, Other };
SceneArg sceneIndex(const std::string& s, int& out);
// "WxH" with each side 16..16384 and nothing else.
bool parseSize(const std::string& s, int& w, int& h);

// Parses argv. Returns 0 to go on, or an exit code (0 after --help, 2 on a usage error, with
// a "usage:" line on stderr) with `exitNow` set.
int parseCommandLine(int argc, char** argv, Options& out, bool& exitNow);

} // namespace pc
