/*
 * Feeds the film's pictures and the music's samples into one video file. startRecording opens the
 * file and registers the callbacks, which write to it and hand any failure to fatalError, and
 * finishRecording completes it. The file and the progress line are shared globals, so one
 * recording runs at a time.
 */
#include "app/recording.h"

#include "app/capture.h"
#include "app/progress_line.h"
#include "app/video_file.h"
#include "platform/errors.h"
#include "timing/music.h"

namespace {

// At exit, its destruction removes a file the show did not finish (a fatal report mid-show).
VideoFile g_video;
ProgressLine g_progress;

// A film that cannot be written stops at once, saying why.
void stopOnFailure(bool written) {
    if (written) return;
    g_progress.breakOff();
    fatalError(g_video.error().c_str());
}

void recordPicture(int64_t, const uint8_t* rgb) {
    stopOnFailure(g_video.writePicture(rgb));
    g_progress.update(g_video.pictures());
}

void beginSound(int channels, int rate) { stopOnFailure(g_video.addSound(channels, rate)); }

void recordSound(const uint8_t* samples, int64_t frames) {
    stopOnFailure(g_video.writeSound(samples, frames));
}

} // namespace

bool recordingBuiltIn() { return true; }

bool startRecording(const RecordRequest& request, std::string& error) {
    VideoSettings settings;
    settings.width = request.layout.frameWidth;
    settings.height = request.layout.frameHeight;
    settings.fps = request.fps;
    settings.crf = request.crf;
    settings.preset = request.preset;
    // Opening comes first, so a failure returns before the sink, the film or the progress line is
    // set up.
    if (!g_video.open(request.path, settings)) {
        error = g_video.error();
        return false;
    }
    // Without sound the callbacks are not registered, so addSound is not called.
    if (request.sound) setMusicSink({beginSound, recordSound});
    startFilm(request.fps, request.layout, recordPicture);
    g_progress.start("recording", request.frames);
    return true;
}

bool recording() { return g_video.isOpen(); }

bool finishRecording(std::string& error) {
    g_progress.finish(g_video.pictures());
    setMusicOutput(MusicOutput::Device);
    if (g_video.finish()) return true;
    // The reason is copied before abandon is called on the same object.
    error = g_video.error();
    g_video.abandon();
    return false;
}
