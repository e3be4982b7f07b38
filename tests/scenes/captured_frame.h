#pragma once

// The program's own capture of a stretch of the show, read back frame by frame: a scene test
// looks at what the viewer would see.

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

struct CapturedFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // rows top first

    bool read(const std::string& path) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
        image.format = PNG_FORMAT_RGB;
        rgb.resize(PNG_IMAGE_SIZE(image));
        width = static_cast<int>(image.width);
        height = static_cast<int>(image.height);
        return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
    }

    // Mean value (0 ... 255) of one channel (0 red, 1 green, 2 blue) or of all three (-1) over
    // the part [left, right) x [top, bottom) of the frame, given in fractions of its size.
    double mean(double left = 0, double right = 1, double top = 0, double bottom = 1,
                int channel = -1) const {
        const int x0 = static_cast<int>(left * width), x1 = static_cast<int>(right * width);
        const int y0 = static_cast<int>(top * height), y1 = static_cast<int>(bottom * height);
        double sum = 0;
        long count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                for (int c = 0; c < 3; ++c) {
                    if (channel >= 0 && c != channel) continue;
                    sum += rgb[(static_cast<size_t>(y) * width + x) * 3 + c];
                    ++count;
                }
        return count ? sum / static_cast<double>(count) : 0.0;
    }
};

// Runs the program from the archive's directory: a silent 640 x 480 capture of show time
// [start, until) at `fps` into `dir`. True when it ended well.
inline bool captureShow(const std::string& dir, double start, double until, int fps) {
    const std::string archiveDir =
        std::string(ZUMARO_ARCHIVE).substr(0, std::string(ZUMARO_ARCHIVE).find_last_of('/'));
    std::string command = "cd '" + archiveDir +
                          "' && '" ZUMARO_PROGRAM "' --size 640x480 --silent --capture '" + dir +
                          "' --fps " + std::to_string(fps);
    if (start > 0) command += " --start " + std::to_string(start);
    command += " --until " + std::to_string(until) + " > /dev/null";
    return std::system(command.c_str()) == 0;
}

// The file of the captured frame at show time `seconds`.
inline std::string capturedFramePath(const std::string& dir, double seconds, int fps) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06d.png", static_cast<int>(seconds * fps + 0.5));
    return dir + name;
}
