/*
 * Owns the textures and hands out plain pointers to them. New entries go to the back and lookups
 * by name run from the back, so a repeated name hides the older texture without replacing it.
 */
#include "data/texture_cache.h"

#include <algorithm>

TextureCache& textureCache() {
    static TextureCache cache;
    return cache;
}

// The raw pointer is taken before the move and stays valid as the vector grows, since the texture
// itself stays where it is on the heap.
Texture* TextureCache::registerTexture(std::unique_ptr<Texture> texture, const std::string& name) {
    Texture* registered = texture.get();
    entries_.push_back(std::make_unique<TextureCacheEntry>(
        TextureCacheEntry{std::move(texture), name, std::string()}));
    return registered;
}

Texture* TextureCache::acquire(const std::string& name) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if ((*it)->name == name) {
            (*it)->texture->addReference();
            return (*it)->texture.get();
        }
    }
    return nullptr;
}

TextureCacheEntry* TextureCache::findEntry(const Texture* texture) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if ((*it)->texture.get() == texture) return it->get();
    }
    return nullptr;
}

void TextureCache::release(Texture* texture) {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [texture](const auto& entry) {
        return entry->texture.get() == texture;
    });
    // The search comes first, so a pointer the cache does not hold is never dereferenced.
    if (it == entries_.end() || !texture->release()) return;
    entries_.erase(it);
}

void TextureCache::uploadAll() {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        (*it)->texture->upload();
}

void TextureCache::clear() { entries_.clear(); }
