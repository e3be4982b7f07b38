/*
 * The library's front: it picks an output driver and forwards the public calls to it through
 * ORVL_CurrentDriver. ORVL_Init or ORVL_SetDriver must succeed first; without a driver most calls
 * answer with a failure value. Errors go through orvlFail, which either returns a status or, in
 * fatal mode, hands the message to ORVL_SysError, which ends the process.
 */
#include "sound/failure.h"
#include "sound/orvalis.h"

#include "platform/message_box.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMessageSize = 512;
constexpr const char* kErrorCaption = "Orvalis v0.61.000";
// Leaves out the null entry that closes ORVL_SoundDrivers.
constexpr int kDetectableDrivers = 3;
// A fatal error ends the process as a failure, like the program's own fatal errors.
constexpr int kFatalExitStatus = 255;

// The library's state belongs to the one thread that calls it.
float initialVolume;
int initialPanning;
ORVL_ErrorHandler errorHandler;
char message[kMessageSize];

} // namespace

extern "C" {

// The order is the order of preference: ORVL_Init takes the first driver that is available.
OutputDriver* ORVL_SoundDrivers[4] = {&ORVL_WSS, &ORVL_NoSound, &ORVL_Disk, nullptr};
OutputDriver* ORVL_CurrentDriver;
int32_t ORVL_Flags;

int ORVL_Init(int flags) {
    ORVL_Flags = flags | ORVL_FLAG_QUIET;
    // Every driver is probed before the choice, so each `available` mark is up to date, including
    // those of drivers not chosen.
    for (int i = 0; i < kDetectableDrivers; ++i) {
        OutputDriver* driver = ORVL_SoundDrivers[i];
        driver->available = driver->detect() == 0 ? 1 : 0;
    }
    OutputDriver* chosen = nullptr;
    for (int i = 0; i < kDetectableDrivers && !chosen; ++i) {
        if (ORVL_SoundDrivers[i]->available) chosen = ORVL_SoundDrivers[i];
    }
    // When no probe succeeds, a driver set earlier stays in use.
    if (chosen) ORVL_CurrentDriver = chosen;
    if (!ORVL_CurrentDriver) return orvlFail(ORVL_FAILED, "Can't find usable driver.");
    ORVL_CurrentDriver->init();
    // Kept so that ORVL_Uninit can put the levels back before it shuts the driver down.
    initialVolume = ORVL_CurrentDriver->getVolume();
    initialPanning = ORVL_CurrentDriver->getPanning();
    return ORVL_OK;
}

int ORVL_Uninit(void) {
    if (!ORVL_CurrentDriver) return ORVL_FAILED;
    ORVL_SetVolume(initialVolume);
    ORVL_SetPanning(initialPanning);
    return ORVL_CurrentDriver->uninit();
}

int ORVL_SetDriver(OutputDriver* driver) {
    if (!driver) return ORVL_FAILED;
    OutputDriver* previous = ORVL_CurrentDriver;
    // The old driver is shut down before the new one is probed, so the two are not active
    // together.
    if (previous) previous->uninit();
    if (driver->detect() == 0) {
        driver->init();
        ORVL_CurrentDriver = driver;
        return ORVL_OK;
    }
    // The new driver is not usable: the old one is started again, and ORVL_CurrentDriver still
    // points to it. The call reports failure all the same.
    if (previous) {
        previous->detect();
        previous->init();
    }
    return ORVL_FAILED;
}

ORVL_ErrorHandler ORVL_SetErrorHandler(ORVL_ErrorHandler handler) {
    errorHandler = handler;
    return handler;
}

void ORVL_SysError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 511 characters and the terminator.
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    // The output is shut down before the message appears, since the handler or the box may hold
    // the program for a while.
    if (ORVL_CurrentDriver) ORVL_CurrentDriver->uninit();
    if (errorHandler) {
        errorHandler(message);
    } else {
        platform::messageBox(kErrorCaption, message);
    }
    // Reached after the handler too, so a handler that returns does not keep the process alive.
    std::exit(kFatalExitStatus);
}

// The block comes zeroed. Callers need no null check, since running out of memory ends the
// process.
void* ORVL_malloc(unsigned size) {
    // calloc(0) may answer null, which is no failure: hand out one byte instead.
    void* block = std::calloc(size ? size : 1, 1);
    if (!block) ORVL_SysError("ORVL_malloc() : insufficient memory! (%d bytes were needed)", size);
    return block;
}

int ORVL_GetCaps(void) { return ORVL_CurrentDriver ? ORVL_CurrentDriver->getCaps() : ORVL_FAILED; }

int ORVL_Write(int* accepted, const void* data, int length) {
    return ORVL_CurrentDriver ? ORVL_CurrentDriver->write(accepted, data, length) : ORVL_FAILED;
}

// With no driver the answer is -1, outside the normal volume range.
float ORVL_GetVolume(void) { return ORVL_CurrentDriver ? ORVL_CurrentDriver->getVolume() : -1.0f; }

int ORVL_SetVolume(float volume) {
    return ORVL_CurrentDriver ? ORVL_CurrentDriver->setVolume(volume) : ORVL_FAILED;
}

int ORVL_GetPanning(void) {
    return ORVL_CurrentDriver ? ORVL_CurrentDriver->getPanning() : ORVL_FAILED;
}

int ORVL_SetPanning(int panning) {
    return ORVL_CurrentDriver ? ORVL_CurrentDriver->setPanning(panning) : ORVL_FAILED;
}

int ORVL_StreamStat(void) {
    return ORVL_CurrentDriver ? ORVL_CurrentDriver->streamStat() : ORVL_FAILED;
}

int ORVL_GetStatus(void) {
    // Until this flag is set the answer is 0 without asking the driver, so a loop that waits while
    // the status is 1 ends at once.
    if (!ORVL_AllBufferFilled) return 0;
    return ORVL_CurrentDriver ? ORVL_CurrentDriver->getStatus() : ORVL_FAILED;
}

int ORVL_SendData(void* data, int length) {
    if (!ORVL_CurrentDriver) return ORVL_FAILED;
    int left = ORVL_CurrentDriver->sendData(data, length);
    // The caller's buffer then holds exactly what the driver did not take, from its start.
    if (left > 0 && left < length) {
        auto* bytes = static_cast<unsigned char*>(data);
        // With length 1000 and 300 left, bytes 700 to 999 move to the front. Source and target
        // overlap when more than half is left, hence memmove.
        std::memmove(bytes, bytes + (length - left), left);
    }
    return left;
}

int ORVL_Poll(void) {
    if (!ORVL_CurrentDriver) return ORVL_FAILED;
    int status = ORVL_PollMPG();
    // A decoder status other than 0 goes straight to the caller, and the driver's own poll is
    // skipped.
    if (status != 0) return status;
    ORVL_CurrentDriver->poll();
    return ORVL_OK;
}

} // extern "C"

int orvlFail(int status, const char* format, ...) {
    if (!(ORVL_Flags & ORVL_FLAG_FATAL)) return status;
    // A local buffer, because ORVL_SysError formats into `message` and its source must not overlap
    // that.
    char text[kMessageSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // The finished text goes in as an argument, so a percent sign in it, from a file name for
    // instance, is not read as a format.
    ORVL_SysError("%s", text);
}
