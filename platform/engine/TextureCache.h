#pragma once
// Textures by normalised path, kept for the program's life. A missing,
// undecodable or too large picture gives null and is not cached. Headless, a
// picture's size is read from its header and its pixels are never decoded.
#include <future>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/Ref.h"
#include "platform/engine/Texture2D.h"

namespace engine {

class Image;

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // A picture being decoded by prefetchImage is waited for and only uploaded.
  Texture2D* addImage(const std::string& path);
  // Adds a decoded picture under a key (or returns the texture already there).
  Texture2D* addImage(Image* image, const std::string& key);
  Texture2D* getTextureForKey(const std::string& path) const;
  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& path);
  void removeAllTextures();
  std::size_t getTextureCount() const { return m_textures.size(); }
  // Starts decoding a picture on a thread of its own, so that the addImage
  // that later needs it only uploads it (the GL context is this thread's).
  // Nothing headless, where pictures are never decoded, nor for a picture
  // loaded or being decoded already. A picture that cannot be decoded there
  // is loaded again by addImage, which says why.
  void prefetchImage(const std::string& path);
  bool isPrefetching(const std::string& path) const;

  // GL: GL_MAX_TEXTURE_SIZE. Headless: configurable, 16384 by default.
  static int getMaxTextureSize();
  static void setHeadlessMaxTextureSize(int size);

 private:
  // The texture of a picture decoded ahead, null when that failed.
  Texture2D* takePrefetched(const std::string& key);

  std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
  std::unordered_map<std::string, std::future<std::unique_ptr<Image>>> m_decoding;
};

}  // namespace engine
