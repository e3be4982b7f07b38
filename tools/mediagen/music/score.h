#pragma once

#include "tools/mediagen/music/bus.h"

namespace mediagen {

// Length of the music (the last chord rings on after the show's end).
constexpr double kMusicSeconds = 200.5;

// The whole soundtrack, dry and reverb sends mixed and mastered: section by section, with its
// hits on the show's cue times (scene cuts, beats, word steps, camera cuts, letter cues).
Bus composeSoundtrack();

} // namespace mediagen
