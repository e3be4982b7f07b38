#pragma once

#include "data/texture.h"

#include <memory>
#include <string>
#include <vector>

struct TextureCacheEntry {
    std::unique_ptr<Texture> texture;
    std::string name;     // as the loader was given it, without the base path
    std::string maskName; // set by loadAlphaMask
};

// Every texture decoded so far, under the name it was loaded by. The most recently
// registered entry comes first in every search and upload (a list that inserts at its head).
class TextureCache {
  public:
    Texture* registerTexture(std::unique_ptr<Texture> texture, const std::string& name);
    // The most recently registered texture of exactly this name (case-sensitive) with one
    // more reference, or null.
    Texture* acquire(const std::string& name);
    // Releases one reference; a texture freed by that leaves the cache.
    void release(Texture* texture);
    // Uploads every texture still on the CPU. Needs a current OpenGL context.
    void uploadAll();
    TextureCacheEntry* findEntry(const Texture* texture);
    // Frees every texture whatever its references.
    void clear();
    size_t size() const { return entries_.size(); }

  private:
    std::vector<std::unique_ptr<TextureCacheEntry>> entries_; // registration order
};

// The one cache of the program.
TextureCache& textureCache();
