#include "app/recording.h"

// The program built without FFmpeg's libraries: the command line refuses --record, so no film
// is ever asked of these.

bool recordingBuiltIn() { return false; }

bool startRecording(const RecordRequest&, std::string& error) {
    error = "Recording video is not built into this program";
    return false;
}

bool recording() { return false; }

bool finishRecording(std::string&) { return true; }
