/*
 * Pixel loops that make, filter and combine masks and pictures held as linear floats. The noise
 * functions return a fresh mask; the functions taking `left` and `top` lay a mask over a picture
 * or another mask, visiting only the pixels both share. Each random function builds its own Rng
 * from the seed it is given, so the same arguments draw the same values whatever ran before. Sums
 * are not clamped here, so overlapping glows may exceed 1.
 */
#include "tools/mediagen/kit/paint.h"

#include "engine/math3d.h"
#include "tools/mediagen/kit/rng.h"

#include <algorithm>
#include <cmath>

namespace mediagen {

namespace {

// The slope is 0 at t = 0 and t = 1, so neighbouring noise cells meet without a crease. 0.25 maps
// to about 0.16, while 0.5 stays 0.5.
float smoothstep01(float t) { return t * t * (3.0f - 2.0f * t); }

// One octave of wrapping value noise: a lattice of `cells` × `cells` random values, sampled
// with a smooth cubic between lattice points; indices wrap so the field tiles.
void addNoiseOctave(Mask& out, int cells, float weight, Rng& rng) {
    // The lattice is filled before any pixel is sampled, so the number of draws depends on `cells`
    // alone and not on the picture's size.
    std::vector<float> lattice(size_t(cells) * cells);
    for (float& v : lattice)
        v = rng.unit();
    for (int y = 0; y < out.height; ++y) {
        // With height 256 and 8 cells, row 255 gives fy = 7.97: y0 is 7 and y1 wraps to 0, so the
        // last row leads back into the first.
        float fy = float(y) * cells / out.height;
        int y0 = int(fy) % cells, y1 = (y0 + 1) % cells;
        float ty = smoothstep01(fy - std::floor(fy));
        for (int x = 0; x < out.width; ++x) {
            float fx = float(x) * cells / out.width;
            int x0 = int(fx) % cells, x1 = (x0 + 1) % cells;
            float tx = smoothstep01(fx - std::floor(fx));
            float a = lattice[size_t(y0) * cells + x0], b = lattice[size_t(y0) * cells + x1];
            float c = lattice[size_t(y1) * cells + x0], d = lattice[size_t(y1) * cells + x1];
            float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
            out.at(x, y) += weight * (top + (bottom - top) * ty);
        }
    }
}

} // namespace

void fillVerticalGradient(Picture& pic, Colour top, Colour bottom) {
    for (int y = 0; y < pic.height; ++y) {
        // A picture one row high has no span to divide by and takes `top`.
        float t = pic.height > 1 ? float(y) / float(pic.height - 1) : 0.0f;
        Colour c = mix(top, bottom, t);
        for (int x = 0; x < pic.width; ++x)
            pic.at(x, y) = c;
    }
}

void addGlow(Picture& pic, float cx, float cy, float radius, Colour colour, float sharpness) {
    // The box only limits the work and may be slightly larger than the circle; the distance test
    // below decides which pixels are lit.
    int x0 = std::max(0, int(cx - radius)), x1 = std::min(pic.width - 1, int(cx + radius) + 1);
    int y0 = std::max(0, int(cy - radius)), y1 = std::min(pic.height - 1, int(cy + radius) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy) / radius;
            // Past the radius 1 − d turns negative, and pow of a negative base with a fractional
            // exponent is NaN.
            if (d >= 1.0f) continue;
            pic.at(x, y) = pic.at(x, y) + colour * std::pow(1.0f - d, sharpness);
        }
    }
}

void addStarRays(Picture& pic, float cx, float cy, float length, int rays, Colour colour,
                 uint64_t seed) {
    Rng rng(seed);
    // Every ray is drawn once, before the pixel loops, so all pixels see the same set. Angle comes
    // before length for each ray; swapping the draws would change the picture for a given seed.
    std::vector<float> angles(rays), lengths(rays);
    for (int i = 0; i < rays; ++i) {
        angles[i] = rng.unit() * kTwoPi;
        lengths[i] = length * rng.range(0.4f, 1.0f);
    }
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::atan2(dy, dx);
            float sum = 0;
            for (int i = 0; i < rays; ++i) {
                if (d >= lengths[i]) continue;
                // Takes the short way round the circle. A pixel at angle −0.1 and a ray at 6.2
                // differ by −6.3, which becomes about −0.02, so rays near 2π still match atan2's
                // negative angles.
                float da = std::remainder(a - angles[i], kTwoPi);
                float across = std::fabs(da) * std::max(d, 1.0f); // distance from the spike
                // Spikes widen outwards, from 1.2 at the centre to 3.2 at 100 pixels. Beyond three
                // widths the Gaussian below is under exp(−9), about 0.0001, so the next line skips
                // it.
                float width = 1.2f + 0.02f * d;
                if (across > width * 3) continue;
                float along = 1.0f - d / lengths[i];
                sum += std::exp(-across * across / (width * width)) * along * along;
            }
            pic.at(x, y) = pic.at(x, y) + colour * sum;
        }
    }
}

Mask tileableNoise(int width, int height, int cells, int octaves, uint64_t seed) {
    Mask out(width, height);
    Rng rng(seed);
    float weight = 1.0f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // 4 cells and 3 octaves give lattices of 4, 8 and 16. One Rng runs through them all, so an
        // added octave leaves the earlier lattices as they were.
        addNoiseOctave(out, cells << o, weight, rng);
        total += weight;
        weight *= 0.5f;
    }
    // Dividing by the sum of the weights (1 + 0.5 + 0.25 = 1.75 for three octaves) brings the
    // field back to 0..1. It needs at least one octave.
    for (float& v : out.values)
        v /= total;
    return out;
}

Mask whiteNoise(int width, int height, uint64_t seed) {
    Mask out(width, height);
    Rng rng(seed);
    for (float& v : out.values)
        v = rng.unit();
    return out;
}

void addMask(Picture& pic, const Mask& mask, int left, int top, Colour colour) {
    // A negative offset skips the part of the mask that hangs over the edge: with top = −3 the
    // loop starts at mask row 3, which lands on picture row 0.
    for (int y = std::max(0, -top); y < mask.height && y + top < pic.height; ++y)
        for (int x = std::max(0, -left); x < mask.width && x + left < pic.width; ++x)
            pic.at(x + left, y + top) = pic.at(x + left, y + top) + colour * mask.at(x, y);
}

void paintMask(Picture& pic, const Mask& mask, int left, int top, Colour colour) {
    for (int y = std::max(0, -top); y < mask.height && y + top < pic.height; ++y)
        for (int x = std::max(0, -left); x < mask.width && x + left < pic.width; ++x) {
            Colour& p = pic.at(x + left, y + top);
            // Without the clamp a mask value above 1 would give the old pixel a negative weight in
            // mix.
            p = mix(p, colour, std::clamp(mask.at(x, y), 0.0f, 1.0f));
        }
}

void addInto(Mask& into, const Mask& mask, int left, int top) {
    for (int y = std::max(0, -top); y < mask.height && y + top < into.height; ++y)
        for (int x = std::max(0, -left); x < mask.width && x + left < into.width; ++x) {
            float& v = into.at(x + left, y + top);
            v = std::max(v, mask.at(x, y));
        }
}

void fillRect(Mask& mask, int x0, int y0, int x1, int y1, float value) {
    for (int y = std::max(0, y0); y < std::min(mask.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(mask.width, x1); ++x)
            mask.at(x, y) = value;
}

Mask blur(const Mask& mask, int radius) {
    // `a` holds the input and the result of each pass, `b` the rows-only result in between. The
    // two must stay separate, since a pixel's window reads neighbours that would already be
    // overwritten.
    Mask a = mask, b(mask.width, mask.height);
    float norm = 1.0f / float(2 * radius + 1);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                float s = 0;
                // Clamping the index repeats the border pixel, so the window always has 2 × radius
                // + 1 samples and an even mask keeps its value right up to the edge.
                for (int k = -radius; k <= radius; ++k)
                    s += a.at(std::clamp(x + k, 0, a.width - 1), y);
                b.at(x, y) = s * norm;
            }
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                float s = 0;
                for (int k = -radius; k <= radius; ++k)
                    s += b.at(x, std::clamp(y + k, 0, a.height - 1));
                a.at(x, y) = s * norm;
            }
    }
    return a;
}

void fadeBorder(Mask& mask, int width) {
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            // Counts pixels to the nearest border, 0 on the outermost ones. A width of 4 scales by
            // 0, 0.25, 0.5 and 0.75 going inwards; a width of 0 changes nothing.
            int d = std::min(std::min(x, mask.width - 1 - x), std::min(y, mask.height - 1 - y));
            if (d < width) mask.at(x, y) *= float(d) / float(width);
        }
}

// Unlike the mask functions this does not clip: the rectangle must lie inside the picture, because
// at() does not check its indices.
Picture crop(const Picture& pic, int x, int y, int w, int h) {
    Picture out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            out.at(i, j) = pic.at(x + i, y + j);
    return out;
}

} // namespace mediagen
