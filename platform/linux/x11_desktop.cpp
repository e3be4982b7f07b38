/*
 * Copies the X root window into a DesktopPhoto of 0xRRGGBB pixels. readRootWindow takes the
 * display from the SDL window, fetches the whole root as one XImage and gives it to copyPixels,
 * which copies rows directly when the layout already matches and otherwise scales each channel by
 * its mask.
 */
#include "platform/linux/x11_desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

namespace platform {

namespace {

constexpr int kTrueColourBits = 32;
constexpr unsigned long kRedMask = 0xFF0000;
constexpr unsigned long kGreenMask = 0x00FF00;
constexpr unsigned long kBlueMask = 0x0000FF;
constexpr uint32_t kColourBytes = 0xFFFFFF;

Display* displayOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the structure, so it must be set first.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    return info.info.x11.display;
}

// Where one colour channel sits in an X pixel, to scale it to 0 ... 255.
struct ChannelScale {
    unsigned long mask;
    int shift = 0;
    unsigned long maximum = 1;

    explicit ChannelScale(unsigned long channelMask) : mask(channelMask) {
        // A visual without this mask would make the shift loop endless; shift 0 and maximum 1 make
        // the channel read as 0.
        if (mask == 0) return;
        while (!((mask >> shift) & 1))
            ++shift;
        // For mask 0xF800 the shift is 11 and the maximum 31, so a channel value of 16 becomes 16
        // * 255 / 31 = 131.
        maximum = mask >> shift;
    }
    uint32_t operator()(unsigned long pixel) const {
        return static_cast<uint32_t>(((pixel & mask) >> shift) * 255 / maximum);
    }
};

// The usual 24-bit visual: rows are copied as they are, the padding byte cleared.
bool isDesktopOrder(const XImage& image) {
    return image.bits_per_pixel == kTrueColourBits && image.byte_order == LSBFirst &&
           image.red_mask == kRedMask && image.green_mask == kGreenMask &&
           image.blue_mask == kBlueMask;
}

void copyPixels(XImage& image, DesktopPhoto& photo) {
    const bool direct = isDesktopOrder(image);
    const ChannelScale red(image.red_mask), green(image.green_mask), blue(image.blue_mask);
    for (int y = 0; y < photo.height; ++y) {
        uint32_t* row = photo.pixels.data() + static_cast<size_t>(y) * photo.width;
        if (direct) {
            // bytes_per_line may include padding, so source rows are stepped by it, while photo
            // rows are packed.
            std::memcpy(row, image.data + static_cast<size_t>(y) * image.bytes_per_line,
                        static_cast<size_t>(photo.width) * sizeof(uint32_t));
            for (int x = 0; x < photo.width; ++x)
                row[x] &= kColourBytes;
            continue;
        }
        for (int x = 0; x < photo.width; ++x) {
            // XGetPixel handles the image's own depth and byte order, at the cost of a call per
            // pixel.
            const unsigned long pixel = XGetPixel(&image, x, y);
            row[x] = red(pixel) << 16 | green(pixel) << 8 | blue(pixel);
        }
    }
}

} // namespace

bool readRootWindow(SDL_Window* window, DesktopPhoto& photo) {
    Display* display = displayOf(window);
    if (!display) return false;
    // Everything asked of the server so far (the launcher's unmapping) is done first.
    XSync(display, False);
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, root, &attributes)) return false;
    XImage* image =
        XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return false;
    const size_t count = static_cast<size_t>(attributes.width) * attributes.height;
    if (photo.pixels.size() != count) photo.pixels.assign(count, 0);
    photo.width = attributes.width;
    photo.height = attributes.height;
    copyPixels(*image, photo);
    // The image and its pixel data belong to the client and are freed together.
    XDestroyImage(image);
    return true;
}

} // namespace platform
