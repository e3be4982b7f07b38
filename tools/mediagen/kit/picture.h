#pragma once

#include <cstddef>
#include <vector>

namespace mediagen {

struct Colour {
    float r = 0, g = 0, b = 0;
};

inline Colour operator*(Colour c, float k) { return {c.r * k, c.g * k, c.b * k}; }
inline Colour operator+(Colour a, Colour b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Colour mix(Colour a, Colour b, float t) { return a * (1.0f - t) + b * t; }

// An RGB picture in linear 0..1 floats, rows top to bottom (row 0 is texture v = 0).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;

    Picture() = default;
    Picture(int w, int h, Colour fill = {}) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    Colour& at(int x, int y) { return pixels[size_t(y) * width + x]; }
    const Colour& at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// One value per pixel in 0..1: coverage, alpha masks, noise fields.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<float> values;

    Mask() = default;
    Mask(int w, int h, float fill = 0) : width(w), height(h), values(size_t(w) * h, fill) {}
    float& at(int x, int y) { return values[size_t(y) * width + x]; }
    float at(int x, int y) const { return values[size_t(y) * width + x]; }
};

inline bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

} // namespace mediagen
