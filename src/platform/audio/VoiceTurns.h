#pragma once
// Voice lines speak one at a time, so a child hears one sentence at a time. A voice line
// started in a later frame than one still speaking cuts that one short, which keeps the newest
// line on time; lines started in the same frame (a greeting and its task line, which waits out
// the greeting in its own lead-in) play together. At debug level each start is logged as
// "voice CLIP started at S" and each line ended early as "voice CLIP stopped at S", S in game
// seconds (unscaled, as sound runs).
#include <string>
#include <vector>

namespace pc {

class AudioMixer;

class VoiceTurns {
public:
    // A voice line of `length` seconds starting at `now` on the mixer's voice `voice` (-1
    // without a device); every line from an earlier frame still speaking is cut short first.
    // Returns the line's ticket.
    int begin(const std::string& clip, double length, double now, AudioMixer* mixer);
    // Ties the device's voice to the line (the device starts it after the cut).
    void attach(int ticket, int voice);
    // The line is still being said (not ended, not cut).
    bool speaking(int ticket, double now) const;
    // Ends a line early (its source was stopped); a line that has ended is left alone.
    void end(int ticket, double now, AudioMixer* mixer);

private:
    struct Line {
        int ticket;
        std::string clip;
        double start, end;
        int voice;
    };
    void cut(const Line& line, double now, AudioMixer* mixer);
    std::vector<Line> lines_;   // lines that may still be speaking
    int next_ = 0;
};

} // namespace pc
