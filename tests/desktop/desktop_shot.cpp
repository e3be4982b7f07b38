// Reads the X display's whole screen for the desktop tests: writes it as a PNG file, or
// prints one pixel as RRGGBB.
//   desktop_shot OUT.png
//   desktop_shot --pixel X Y
#include "app/png_file.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kRgbBytes = 3;

// These three expect 8 bits per channel with red on top: 0x336699 splits into 33, 66 and 99.
unsigned long redOf(unsigned long pixel) { return pixel >> 16 & 0xFF; }
unsigned long greenOf(unsigned long pixel) { return pixel >> 8 & 0xFF; }
unsigned long blueOf(unsigned long pixel) { return pixel & 0xFF; }

} // namespace

// Exits with 2 for wrong arguments, 1 when the display, the image or the PNG fails, and 0 on
// success.
int main(int argc, char** argv) {
    const bool pixel = argc == 4 && std::strcmp(argv[1], "--pixel") == 0;
    if (argc != 2 && !pixel) {
        std::fprintf(stderr, "usage: desktop_shot OUT.png | desktop_shot --pixel X Y\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "desktop_shot: no X display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    // Reading the root window takes in the windows visible on top of it. ZPixmap with all planes
    // lets XGetPixel return whole pixel values.
    XImage* image =
        XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return 1;
    if (pixel) {
        // X and Y count from the top-left corner and have to lie inside the screen; atoi turns
        // text that is not a number into 0.
        const unsigned long value = XGetPixel(image, std::atoi(argv[2]), std::atoi(argv[3]));
        std::printf("%02lx%02lx%02lx\n", redOf(value), greenOf(value), blueOf(value));
        return 0;
    }
    // Rows run from top to bottom without padding, so out advances exactly three bytes per pixel
    // and ends at the buffer's end.
    std::vector<uint8_t> rgb(static_cast<size_t>(attributes.width) * attributes.height * kRgbBytes);
    uint8_t* out = rgb.data();
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long value = XGetPixel(image, x, y);
            *out++ = static_cast<uint8_t>(redOf(value));
            *out++ = static_cast<uint8_t>(greenOf(value));
            *out++ = static_cast<uint8_t>(blueOf(value));
        }
    }
    return writePng(argv[1], rgb.data(), attributes.width, attributes.height) ? 0 : 1;
}
