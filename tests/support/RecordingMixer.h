#pragma once
// A sound device for tests: hands out voice handles 0, 1, 2, ... and records which were stopped.
#include <set>

#include "platform/audio/AudioMixer.h"

namespace pc::test {

class RecordingMixer : public AudioMixer {
public:
    int play(const AudioClip&, bool, float) override { return next++; }
    void stop(int voice) override { stopped.insert(voice); }
    void setMuted(bool) override {}
    void setSilenced(SoundKind, bool) override {}
    int next = 0;
    std::set<int> stopped;
};

} // namespace pc::test
