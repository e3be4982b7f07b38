/*
 * Holds a pair of sample buffers and hands the block at the current index to the current driver.
 * Initialising allocates the pair, two fills complete it, and only then will a start write. With a
 * callback set, each start also refills the buffer it wrote.
 */
#include "sound/orvalis.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kBufferCount = 2;

// The size each sample buffer was allocated with: a longer block is cut to fit.
int capacity;

void copyInto(SampleBuffer& buffer, const void* data, int length) {
    // With a capacity of 100, a length of 150 stores 100 bytes and a negative one stores 0.
    // Without allocated buffers the capacity is 0, so nothing is copied through a null pointer.
    int count = std::clamp(length, 0, capacity);
    if (count > 0) std::memcpy(buffer.data, data, count);
    buffer.length = count;
}

} // namespace

extern "C" {

SampleBuffer ORVL_Buffering[2];
uint8_t ORVL_CurrentBuffer;
uint8_t ORVL_AllBufferFilled;
ORVL_CallBack ORVL_CallBackFct;

int ORVL_InitSamplePlay(int bits, int channels, int rate, int bufferSize) {
    if (!ORVL_CurrentDriver) return ORVL_FAILED;
    for (SampleBuffer& buffer : ORVL_Buffering) {
        std::free(buffer.data);
        // At least one byte is requested, so null means a failed allocation and not a size of 0.
        buffer = {static_cast<unsigned char*>(std::malloc(bufferSize > 0 ? bufferSize : 1)), 0};
    }
    if (!ORVL_Buffering[0].data || !ORVL_Buffering[1].data) {
        for (SampleBuffer& buffer : ORVL_Buffering) {
            std::free(buffer.data);
            buffer = {};
        }
        capacity = 0;
        return ORVL_NO_MEMORY;
    }
    capacity = std::max(bufferSize, 0);
    ORVL_CurrentBuffer = 0;
    ORVL_AllBufferFilled = 0;
    return ORVL_CurrentDriver->initSamplePlay(bits, channels, rate, bufferSize);
}

int ORVL_UninitSamplePlay(void) {
    if (!ORVL_CurrentDriver) return ORVL_FAILED;
    for (SampleBuffer& buffer : ORVL_Buffering) {
        std::free(buffer.data);
        buffer = {};
    }
    capacity = 0;
    return ORVL_CurrentDriver->uninitSamplePlay();
}

int ORVL_SetCallBack(ORVL_CallBack callback) {
    ORVL_CallBackFct = callback;
    return ORVL_OK;
}

int ORVL_FillBuffers(const void* data, int length) {
    copyInto(ORVL_Buffering[ORVL_CurrentBuffer], data, length);
    // The first fill moves the index from 0 to 1; the second wraps it to 0 and sets the flag.
    if (++ORVL_CurrentBuffer < kBufferCount) return ORVL_NOT_FILLED;
    ORVL_CurrentBuffer = 0;
    ORVL_AllBufferFilled = 1;
    return ORVL_OK;
}

int ORVL_StartSamplePlay(void) {
    if (!ORVL_CurrentDriver) return ORVL_FAILED;
    if (!ORVL_AllBufferFilled) return ORVL_NOT_FILLED;
    // A third fill leaves the index at 1, which blocks starting until a fourth wraps it.
    if (ORVL_CurrentBuffer != 0) return ORVL_FAILED;
    int accepted = 0;
    SampleBuffer& buffer = ORVL_Buffering[ORVL_CurrentBuffer];
    if (!ORVL_CallBackFct) {
        ORVL_CurrentDriver->write(&accepted, buffer.data, buffer.length);
        return ORVL_OK;
    }
    const SampleBuffer* next = ORVL_CallBackFct();
    ORVL_CurrentDriver->write(&accepted, buffer.data, buffer.length);
    if (next) copyInto(buffer, next->data, next->length);
    return ORVL_OK;
}

} // extern "C"
