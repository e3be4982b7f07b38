#pragma once

// Nineteen fragments of a text, cut out of three pictures, that fade in one after another at
// the beat and drift slowly while they fade out.

#include <array>

class Layer2D;
struct Texture;

constexpr int kNebulaWordCount = 19;
constexpr int kNebulaWordPictures = 3;

class NebulaWords {
  public:
    NebulaWords();
    ~NebulaWords();
    NebulaWords(const NebulaWords&) = delete;
    NebulaWords& operator=(const NebulaWords&) = delete;

    // The cue of fragment `word` (0 ... 18): it shows, fades in and starts drifting.
    void start(int word);
    // Every fragment drawn; a fragment that has faded in starts fading out, one that has
    // faded out disappears.
    void update(float seconds);

    std::array<Texture*, kNebulaWordPictures> pictures{}; // one reference each
    std::array<Layer2D*, kNebulaWordCount> fragments{};   // owned
};
