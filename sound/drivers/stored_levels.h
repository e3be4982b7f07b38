#pragma once

#include "sound/orvalis.h"

// Volume and panning of a driver that keeps them as plain values, one pair per `Driver` tag.
template <typename Driver> struct StoredLevels {
    static inline float volume = 1.0f;
    static inline int panning = 0;

    static float getVolume() { return volume; }
    static int setVolume(float value) {
        volume = value;
        return 0;
    }
    static int getPanning() { return panning; }
    static int setPanning(int value) {
        panning = value;
        return 0;
    }
};

// Operations the drivers without a device share.
inline int doNothing() { return 0; }
inline int canPlayEverything() { return ORVL_CAN_PLAY | ORVL_CAN_16BIT | ORVL_CAN_STEREO; }
inline int alwaysFinished() { return ORVL_STREAM_FINISHED; }
