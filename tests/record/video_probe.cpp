// Prints what a video file holds, for the scripts of the suite:
//   video=h264 pixels=yuv420p size=320x240 fps=10.000 pictures=20 seconds=2.000
//   audio=aac channels=2 rate=44100 seconds=2.000
#include "video_reader.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: video_probe FILE\n");
        return 2;
    }
    VideoContents contents;
    std::string error;
    if (!readVideo(argv[1], contents, error)) {
        std::fprintf(stderr, "video_probe: %s\n", error.c_str());
        return 1;
    }
    std::printf("video=%s pixels=%s size=%dx%d fps=%.3f pictures=%lld seconds=%.3f\n",
                contents.videoCodec.c_str(), contents.pixelFormat.c_str(), contents.width,
                contents.height, contents.fps, static_cast<long long>(contents.pictures),
                contents.videoSeconds);
    std::printf("audio=%s channels=%d rate=%d seconds=%.3f\n", contents.audioCodec.c_str(),
                contents.channels, contents.rate, contents.audioSeconds);
    return 0;
}
