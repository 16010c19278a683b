#pragma once
// Textures by normalised path, kept for the program's life. A missing,
// undecodable or too large picture gives null and is not cached. Headless, a
// picture's size is read from its header and its pixels are never decoded.
#include <string>
#include <unordered_map>

#include "platform/engine/Ref.h"
#include "platform/engine/Texture2D.h"

namespace engine {

class Image;

class TextureCache {
 public:
  Texture2D* addImage(const std::string& path);
  // Adds a decoded picture under a key (or returns the texture already there).
  Texture2D* addImage(Image* image, const std::string& key);
  Texture2D* getTextureForKey(const std::string& path) const;
  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& path);
  void removeAllTextures();
  std::size_t getTextureCount() const { return m_textures.size(); }

  // GL: GL_MAX_TEXTURE_SIZE. Headless: configurable, 16384 by default.
  static int getMaxTextureSize();
  static void setHeadlessMaxTextureSize(int size);

 private:
  std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
};

}  // namespace engine
