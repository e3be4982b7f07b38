/*
 * Stands in for an output device by accepting the whole stream and dropping it. Feeding code
 * therefore advances at once, and the stream always reports itself finished.
 */
#include "sound/drivers/stored_levels.h"
#include "sound/orvalis.h"

namespace {

// A tag that is never defined; it gives this driver its own volume and panning.
struct NoSound;
using Levels = StoredLevels<NoSound>;

int initSamplePlay(int, int, int, int) { return 0; }
// Reports the full length as taken, so the caller sees no remainder.
int write(int* accepted, const void*, int length) {
    *accepted = length;
    return 0;
}
// The result is the count of bytes left over, so 0 means everything was taken.
int sendData(void*, int) { return 0; }

} // namespace

extern "C" {

OutputDriver ORVL_NoSound = {"NoSound Driver v0.70",
                             doNothing,
                             doNothing,
                             doNothing,
                             canPlayEverything,
                             initSamplePlay,
                             doNothing,
                             write,
                             sendData,
                             doNothing,
                             Levels::getVolume,
                             Levels::setVolume,
                             Levels::getPanning,
                             Levels::setPanning,
                             doNothing,
                             alwaysFinished,
                             0};

} // extern "C"
