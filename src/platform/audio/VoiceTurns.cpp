/*
 * Keeps the voice lines that may still be speaking, with their start and end times. begin drops
 * the finished ones, cuts those from earlier frames and adds the new line, whose device voice
 * arrives later through attach. Time comes only from the caller's now, so one clock must serve
 * every call.
 */
#include "platform/audio/VoiceTurns.h"

#include <algorithm>
#include <cstdio>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace pc {

namespace {
std::string seconds(double t) {
    char s[32];
    std::snprintf(s, sizeof s, "%.3f", t);
    return s;
}
} // namespace

int VoiceTurns::begin(const std::string& clip, double length, double now, AudioMixer* mixer) {
    // Finished lines leave without a stop or a log entry: one ending at 5.0 is already gone at now
    // 5.0.
    std::erase_if(lines_, [&](const Line& l) { return l.end <= now; });
    std::erase_if(lines_, [&](const Line& l) {
        if (l.start >= now) return false;   // started this frame: a pair that belongs together
        cut(l, now, mixer);
        return true;
    });
    lines_.push_back({++next_, clip, now, now + length, -1});
    Log::debug("voice " + clip + " started at " + seconds(now));
    return next_;
}

void VoiceTurns::attach(int ticket, int voice) {
    for (Line& l : lines_)
        if (l.ticket == ticket) l.voice = voice;
}

bool VoiceTurns::speaking(int ticket, double now) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return l.ticket == ticket && l.end > now; });
}

void VoiceTurns::end(int ticket, double now, AudioMixer* mixer) {
    std::erase_if(lines_, [&](const Line& l) {
        if (l.ticket != ticket) return false;
        if (l.end > now) cut(l, now, mixer);
        return true;
    });
}

void VoiceTurns::cut(const Line& l, double now, AudioMixer* mixer) {
    if (mixer && l.voice >= 0) mixer->stop(l.voice);
    Log::debug("voice " + l.clip + " stopped at " + seconds(now));
}

} // namespace pc
