#pragma once

// A fixed set of captions (pictures with alpha masks, alpha-blended) that slide and fade in and
// out on cues, drawn in an order of their own. A caption that has faded out hides itself.

#include <cstddef>
#include <vector>

class Layer2D;

struct Caption {
    Layer2D* layer = nullptr; // owned
    bool hideWhenFaded = false;
};

class CaptionSet {
  public:
    // `order` lists every slot once, in drawing order.
    explicit CaptionSet(std::vector<int> order);
    ~CaptionSet();
    CaptionSet(const CaptionSet&) = delete;
    CaptionSet& operator=(const CaptionSet&) = delete;

    // The slot's picture at its own size with its RAW mask, alpha-blended, hidden.
    void load(int slot, const char* picture, const char* mask);

    // Fades in while gliding to its place from `offset` away.
    void show(int slot, float offset, float seconds);
    // Fades out while gliding `offset` away; hidden once faded.
    void hide(int slot, float offset, float seconds);
    // Every slot drawn in order.
    void update(float seconds);

    Layer2D& layer(int slot) { return *captions[static_cast<size_t>(slot)].layer; }

    std::vector<Caption> captions;
    std::vector<int> order;
};
