#pragma once

#include <cstdint>

// Where the show's picture sits in a written frame. The show is 4:3: a frame of another shape
// shows it as large as it fits, centred between black bars. With supersampling the picture is
// drawn at `supersample` times its size and filtered down into the frame.
struct FrameLayout {
    int frameWidth = 0;
    int frameHeight = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
    int left = 0; // the picture's place in the frame, from its top-left corner
    int top = 0;
    int supersample = 1;

    // The size the show draws at.
    int drawnWidth() const { return pictureWidth * supersample; }
    int drawnHeight() const { return pictureHeight * supersample; }
    // The drawn picture is the frame itself: nothing to filter, no bars.
    bool direct() const {
        return supersample == 1 && pictureWidth == frameWidth && pictureHeight == frameHeight;
    }
};

// The 4:3 picture that fits a width x height frame, drawn `supersample` times larger.
FrameLayout layoutFrame(int width, int height, int supersample);
// The whole frame is the picture: a show on screen draws the size chosen, whatever its shape.
FrameLayout wholeFrame(int width, int height);

// Writes the drawn picture (RGB, rows top first, drawnWidth x drawnHeight) into its place in
// `frame` (RGB, frameWidth x frameHeight): each picture pixel is the rounded mean of its
// supersample x supersample block. The bars are left as they are (black once cleared).
void composeFrame(const FrameLayout& layout, const uint8_t* drawn, uint8_t* frame);
