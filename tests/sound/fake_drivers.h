#pragma once

#include "sound/orvalis.h"

#include <vector>

// An output driver whose answers the test sets and whose calls it counts.
struct FakeDriverState {
    int detectResult = 0;
    int initSamplePlayResult = 0;
    int takeAtMost = 1 << 30; // bytes sendData takes per call
    int streamStat = 0;
    int detects = 0, inits = 0, uninits = 0, getStatusCalls = 0, sends = 0;
    std::vector<unsigned char> received;
};

// Three independent fake drivers.
constexpr int kFakeDrivers = 3;
extern FakeDriverState fakeState[kFakeDrivers];
extern OutputDriver fakeDriver[kFakeDrivers];

void resetFakeDrivers();
