#include "sound/orvalis.h"

namespace {

float volume = 1.0f;
int panning;

int nothing() {
    return 0;
}
int getCaps() {
    return ORVL_CAN_PLAY | ORVL_CAN_16BIT | ORVL_CAN_STEREO;
}
int initSamplePlay(int, int, int, int) {
    return 0;
}
int write(int* accepted, const void*, int length) {
    *accepted = length;
    return 0;
}
int sendData(void*, int) {
    return 0;
}
float getVolume() {
    return volume;
}
int setVolume(float value) {
    volume = value;
    return 0;
}
int getPanning() {
    return panning;
}
int setPanning(int value) {
    panning = value;
    return 0;
}
int streamStat() {
    return ORVL_STREAM_FINISHED;
}

} // namespace

extern "C" {

OutputDriver ORVL_NoSound = {"NoSound Driver v0.70",
                             nothing,
                             nothing,
                             nothing,
                             getCaps,
                             initSamplePlay,
                             nothing,
                             write,
                             sendData,
                             nothing,
                             getVolume,
                             setVolume,
                             getPanning,
                             setPanning,
                             nothing,
                             streamStat,
                             0};

} // extern "C"
