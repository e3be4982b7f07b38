/*
 * Manages the paired input and output buffers of a stream form and the input driver that feeds
 * them. Initialising allocates both and opens the source, refills top up the input side as the
 * reader advances readPointer and lowers available, and uninitialising releases everything. Apart
 * from initialising, these calls do nothing to a form that fails the validity check.
 */
#include "sound/drivers/file_input.h"
#include "sound/drivers/memory_input.h"
#include "sound/failure.h"
#include "sound/orvalis.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMinBufferSize = 5000;
constexpr int kOutputReserve = 5000; // room above the high-water mark for one decoded frame
constexpr int kRefillThreshold = 2500;
// Zero bytes after the input data, so a decoder reading a little past a frame stays inside.
constexpr int kInputPadding = 4096;

const InputDriver* const inputDrivers[] = {&orvlFileInput, &orvlMemoryInput};
constexpr int kInputTypes = sizeof inputDrivers / sizeof inputDrivers[0];

} // namespace

extern "C" {

int ORVL_CheckForm(const StreamForm* form) {
    return form && form->bufferSize && form->outputBuffer && form->inputBuffer &&
                   form->readPointer && form->inputDriver
               ? 1
               : 0;
}

int ORVL_InitForm(StreamForm* form, const char* source, int positionOrSize, int bufferSize,
                  int inputType) {
    if (!form) return ORVL_FAILED;
    // The record's fields are read here before they are cleared, so it must arrive zeroed or
    // previously initialised.
    if (ORVL_CheckForm(form)) ORVL_UninitForm(form);
    // A negative size is refused too: it would end as a huge allocation.
    if (bufferSize < kMinBufferSize) {
        return orvlFail(ORVL_NO_MEMORY, "Buffer size too small (%d)", bufferSize);
    }
    if (inputType < 0 || inputType >= kInputTypes) {
        return orvlFail(ORVL_FAILED, "Invalid input type (%d)", inputType);
    }
    std::memset(form, 0, sizeof *form);
    form->bufferSize = bufferSize;
    // A bufferSize of 20000 gives a mark of 15000; the minimum of 5000 gives 0.
    form->highWaterMark = bufferSize - kOutputReserve;
    form->refillThreshold = kRefillThreshold;
    form->outputBuffer = static_cast<unsigned char*>(ORVL_malloc(bufferSize));
    form->inputBuffer = static_cast<unsigned char*>(ORVL_malloc(bufferSize + kInputPadding));
    form->readPointer = form->inputBuffer;
    form->inputDriver = inputDrivers[inputType];
    // A failed open shows at the first refill.
    form->inputDriver->open(form, source, positionOrSize);
    return ORVL_OK;
}

int ORVL_RefillForm(StreamForm* form) {
    if (!ORVL_CheckForm(form)) return ORVL_FAILED;
    if (form->available < 0) form->available = 0;
    if (form->available >= form->refillThreshold) return ORVL_OK;
    // Unread bytes slide to the front, possibly overlapping their old place, hence memmove. With a
    // bufferSize of 8192 and 2000 bytes unread, the read may then add up to 6192.
    std::memmove(form->inputBuffer, form->readPointer, form->available);
    form->readPointer = form->inputBuffer;
    int count = form->inputDriver->read(form, form->inputBuffer + form->available,
                                        form->bufferSize - form->available);
    if (count < 0) {
        // With a threshold of 0 later refills return ORVL_OK at once, so only this call reports
        // the end; the unread bytes remain usable.
        form->refillThreshold = 0;
        return ORVL_FAILED;
    }
    form->available += count;
    return ORVL_OK;
}

int ORVL_GetSizeForm(StreamForm* form) {
    return ORVL_CheckForm(form) ? form->inputDriver->size(form) : 0;
}

int ORVL_UninitForm(StreamForm* form) {
    if (!ORVL_CheckForm(form)) return ORVL_FAILED;
    std::free(form->inputBuffer);
    std::free(form->outputBuffer);
    form->inputDriver->close(form);
    // Clearing comes after close, which is given the form's input state; a second call then fails
    // the check instead of freeing twice.
    std::memset(form, 0, sizeof *form);
    return ORVL_OK;
}

} // extern "C"
