#pragma once
// Runs the built puppy-care program as a child process, for tests of the command line and of
// whole runs. Output goes to files so a test can read what the program said.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace pc::test {

struct RunResult {
    int code = -1;
    std::string out, err;
};

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// `args` is appended to the program path as shell words (tests pass fixed, quoted text);
// `wrapper` runs the program through another one (shell words before the program's path).
inline RunResult runProgram(const std::string& args, const std::filesystem::path& scratch, const std::string& wrapper = "") {
    std::filesystem::create_directories(scratch);
    const auto out = scratch / "stdout.txt", err = scratch / "stderr.txt";
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + wrapper + " '" + PUPPY_PROGRAM + "' " + args +
                            " >'" + out.string() + "' 2>'" + err.string() + "' </dev/null";
    const int status = std::system(cmd.c_str());
    RunResult r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(out);
    r.err = readFile(err);
    return r;
}

// A fresh folder under the system's temporary folder, removed with the object.
struct ScratchDir {
    std::filesystem::path path;
    explicit ScratchDir(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchDir() { std::filesystem::remove_all(path); }
    std::string str() const { return path.string(); }
};

// A headless run on the data folder "d" of the scratch folder, with its report ("r.json") read
// back; `stored` (JSON text), when given, is the settings file the run starts from.
struct ReportedRun {
    RunResult run;
    nlohmann::json report;   // null when the run wrote none
};
inline ReportedRun runReported(const ScratchDir& s, const std::string& args, const std::string& stored = {}) {
    if (!stored.empty()) {
        std::filesystem::create_directories(s.path / "d");
        std::ofstream(s.path / "d" / "settings.json") << stored;
    }
    ReportedRun r;
    r.run = runProgram("--headless --data-dir '" + s.str() + "/d' --report '" + s.str() + "/r.json' " + args, s.path);
    const std::string text = readFile(s.path / "r.json");
    r.report = text.empty() ? nlohmann::json() : nlohmann::json::parse(text, nullptr, false);
    return r;
}
// The same with a script written out from `text`, the other options in `args`.
inline ReportedRun runScriptText(const ScratchDir& s, const std::string& text, const std::string& args, const std::string& stored = {}) {
    const std::string file = s.str() + "/play.txt";
    std::ofstream(file) << text;
    return runReported(s, args + " --script '" + file + "'", stored);
}
inline std::string fixtureScript(const std::string& name) { return std::string("--script '") + PUPPY_TEST_FIXTURES + "/scripts/" + name + "'"; }

} // namespace pc::test
