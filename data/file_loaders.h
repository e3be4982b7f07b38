#pragma once

#include "data/byte_source.h"
#include "data/texture.h"

#include <functional>
#include <string>
#include <vector>

// Archive first, then disk. Each of the four loaders reads basePath + name; a file found
// in neither place, or that cannot be read, is fatal:
// " It's pas possible to ouvrir le fichier <full path> !!!".

// width × height × bytesPerPixel bytes of a RAW file, owned by the caller.
std::vector<uint8_t> loadRawBytes(const std::string& name, uint32_t width, uint32_t height,
                                  uint32_t bytesPerPixel);
// A new texture registered in the cache under `name` (without basePath), not uploaded.
Texture* loadJpegTexture(const std::string& name, uint32_t flags);
// RGBA pixels (A = 255), owned by the caller.
std::vector<uint8_t> loadJpegPixels(const std::string& name, uint32_t& width, uint32_t& height);
// Applies a RAW alpha mask to a registered texture with the Alpha flag; returns 1 if done,
// 0 (silently) when the flag is missing, the texture is not registered or the mask's size
// is not width × height.
int loadAlphaMask(Texture* texture, const std::string& name);

// Runs `reader` over the bytes of `path` exactly as given (no basePath): the archive's copy
// when it holds one, else the disk file. Returns false when neither has it (a folder of that
// name on the disk is no file). `length` is
// the archive entry's size or the disk file's length.
bool readDataFile(const std::string& path,
                  const std::function<void(ByteSource& stream, uint64_t length)>& reader);
