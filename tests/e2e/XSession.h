#pragma once
// A private X display for window tests: Xvfb on a display number it picks itself (-displayfd),
// child processes started on it with their own environment, and xdotool commands run there.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace pc::test {

inline bool onPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts `argv` with the current environment changed by `env` ("NAME=value"; "NAME=" removes
// the variable); output goes to `logFile`. Returns the pid, or -1.
inline pid_t spawnWith(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& logFile) {
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        bool replaced = false;
        for (auto& s : env) replaced = replaced || v.compare(0, s.find('=') + 1, s, 0, s.find('=') + 1) == 0;
        if (!replaced) vars.push_back(v);
    }
    for (auto& s : env)
        if (s.back() != '=') vars.push_back(s);
    std::vector<char*> args, envp;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (auto& v : vars) envp.push_back(const_cast<char*>(v.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

// Waits up to `seconds` for the child to end; its exit code, or -1 (still running or killed).
inline int waitFor(pid_t pid, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (std::chrono::steady_clock::now() > until) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

class XSession {
public:
    explicit XSession(const std::string& logFile) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        // The pipe's write end is inherited (no close-on-exec): Xvfb writes its display number there.
        pid_ = spawnWith({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x900x24", "-nolisten", "tcp"}, {},
                         logFile);
        ::close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (pid_ > 0 && ::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~XSession() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            if (waitFor(pid_, 5) < 0) ::kill(pid_, SIGKILL), waitFor(pid_, 5);
        }
    }
    bool ok() const { return !display_.empty(); }
    const std::string& display() const { return display_; }

    // Starts the game with `args` on this display (sound off; Mesa and D-Bus keep allocations of
    // their own to the end, so no leak report) and waits for its window, whose id goes to
    // `window` ("" when it never showed). `env` adds to the environment ("NAME=value").
    pid_t startGame(std::vector<std::string> args, const std::string& logFile, std::string& window,
                    const std::vector<std::string>& env = {}) const {
        args.insert(args.begin(), PUPPY_PROGRAM);
        std::vector<std::string> vars{"DISPLAY=" + display_, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"};
        vars.insert(vars.end(), env.begin(), env.end());
        const pid_t pid = spawnWith(args, vars, logFile);
        window = pid > 0 ? xdotool("search --sync --name 'Puppy Care'") : "";
        return pid;
    }

    // Runs an xdotool command on this display; its first line of output.
    std::string xdotool(const std::string& args) const {
        const std::string cmd = "DISPLAY=" + display_ + " timeout 20 xdotool " + args + " 2>/dev/null";
        FILE* f = ::popen(cmd.c_str(), "r");
        if (!f) return {};
        char line[256] = {0};
        const bool got = std::fgets(line, sizeof line, f) != nullptr;
        ::pclose(f);
        std::string s = got ? line : "";
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        return s;
    }

private:
    pid_t pid_ = -1;
    std::string display_;
};

} // namespace pc::test
