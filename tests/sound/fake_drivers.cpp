/*
 * Builds output drivers that play nothing, answer from fakeState and record there what the library
 * asked of them. The driver functions get no context argument, so each driver is its own instance
 * of the Ops template, whose number picks its state. A test resets the states, sets the answers,
 * calls the library and then reads the counts and received bytes.
 */
#include "tests/sound/fake_drivers.h"

#include <algorithm>

FakeDriverState fakeState[kFakeDrivers];

namespace {

template <int N> struct Ops {
    static FakeDriverState& s() { return fakeState[N]; }
    static int detect() {
        ++s().detects;
        return s().detectResult;
    }
    static int init() {
        ++s().inits;
        return 0;
    }
    static int uninit() {
        ++s().uninits;
        return 0;
    }
    static int zero() { return 0; }
    static int initSamplePlay(int, int, int, int) { return s().initSamplePlayResult; }
    static int sendData(void* data, int length) {
        ++s().sends;
        int taken = std::min(length, s().takeAtMost);
        auto* bytes = static_cast<unsigned char*>(data);
        s().received.insert(s().received.end(), bytes, bytes + taken);
        // Returns the bytes left over, which write() turns into the bytes accepted.
        return length - taken;
    }
    static int write(int* accepted, const void* data, int length) {
        *accepted = length - sendData(const_cast<void*>(data), length);
        return 0;
    }
    static int getStatus() {
        ++s().getStatusCalls;
        return 1;
    }
    static float getVolume() { return 0.5f; }
    static int setVolume(float) { return 0; }
    static int setPanning(int) { return 0; }
    static int streamStat() { return s().streamStat; }
    static OutputDriver driver() {
        // Positional, so the order must match the fields of OutputDriver.
        return {"Fake", detect,     init,     uninit,     zero,      initSamplePlay,
                zero,   write,      sendData, getStatus,  getVolume, setVolume,
                zero,   setPanning, zero,     streamStat, 0};
    }
};

} // namespace

OutputDriver fakeDriver[kFakeDrivers] = {Ops<0>::driver(), Ops<1>::driver(), Ops<2>::driver()};

// Leaves the fakeDriver table alone, including each available field.
void resetFakeDrivers() {
    for (FakeDriverState& state : fakeState)
        state = FakeDriverState{};
}
