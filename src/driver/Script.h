#pragma once
// Scripted input: one command a line, run through a Driver. '#' starts a comment; a NAME that
// holds a space is written in double quotes; a line that begins with "? " may fail without
// ending the run.
//   wait S | tap NAME | press NAME | press X Y | move NAME | move X Y | release
//   drag NAME TARGET [S] | rub NAME TARGET S | back | hold-back S | until NAME [S]
//   expect-scene N | quit
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/time/FrameTask.h"

namespace pc {

class Driver;
class Moves;

struct ScriptLine {
    int number = 0;
    bool mayFail = false;
    std::vector<std::string> words;
    std::string problem;   // a bad value found when reading: the line fails with it when it runs
};

class Script {
public:
    static constexpr size_t kMaxBytes = 1u << 20;
    static constexpr double kMaxSeconds = 24 * 3600;

    // Parses the text; false with `error` ("line N: ...") on a line it cannot read. A line whose
    // words are there but whose values are not (a wait of "inf", a name that is not UTF-8) is
    // kept and fails when it runs, so "? " can still let it pass.
    bool parse(const std::string& text, std::string& error);
    // Reads a regular file of at most kMaxBytes; a folder, a FIFO or a device is refused.
    bool load(const std::string& file, std::string& error);
    // Seconds as a script or an option writes them: a finite number from 0 to kMaxSeconds.
    static bool readSeconds(const std::string& s, float& out);

    enum class Outcome { Done, Quit, Failed, Stopped };
    // Runs every line, as a task the frame loop resumes once a frame; `error` holds
    // "line N: ..." when it fails. The script and `error` must outlive the task.
    FrameTask<Outcome> play(Moves& moves, std::string& error) const;
    // The same, run to its end through the driver's step function.
    Outcome run(Driver& driver, std::string& error) const;

    // Extra commands ("autoplay"), given the words after the command name: a move of the script.
    using Command = std::function<FrameTask<std::string>(Moves&, std::vector<std::string> words)>;
    void addCommand(const std::string& name, Command c) { extra_[name] = std::move(c); }

    const std::vector<ScriptLine>& lines() const { return lines_; }

private:
    FrameTask<std::string> runLine(Moves& d, const ScriptLine& l, bool& quit) const;
    std::vector<ScriptLine> lines_;
    std::map<std::string, Command> extra_;
};

} // namespace pc
