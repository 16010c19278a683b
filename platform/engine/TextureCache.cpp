#include "platform/engine/TextureCache.h"

#include "platform/engine/Console.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Image.h"
#include "platform/engine/Renderer.h"

namespace engine {
namespace {
int g_headlessMaxTextureSize = 16384;
}

int TextureCache::getMaxTextureSize() {
  Renderer* renderer = Director::getInstance()->getRenderer();
  return renderer->isGL() ? renderer->getMaxTextureSize() : g_headlessMaxTextureSize;
}

void TextureCache::setHeadlessMaxTextureSize(int size) { g_headlessMaxTextureSize = size > 0 ? size : 16384; }

TextureCache::~TextureCache() {
  // Decoding threads finish before the cache goes (a future of std::async waits).
  m_decoding.clear();
}

void TextureCache::prefetchImage(const std::string& path) {
  if (path.empty() || !Director::getInstance()->getRenderer()->isGL()) return;
  const std::string key = FileUtils::normalizePath(path);
  if (m_textures.count(key) != 0 || m_decoding.count(key) != 0) return;
  const int maxSize = getMaxTextureSize();
  m_decoding[key] = std::async(std::launch::async, [key, maxSize]() -> std::unique_ptr<Image> {
    auto image = std::make_unique<Image>();
    if (!image->initWithImageFileQuietly(key, maxSize)) return nullptr;
    return image;
  });
}

bool TextureCache::isPrefetching(const std::string& path) const {
  return m_decoding.count(FileUtils::normalizePath(path)) != 0;
}

Texture2D* TextureCache::takePrefetched(const std::string& key) {
  const auto pending = m_decoding.find(key);
  if (pending == m_decoding.end()) return nullptr;
  const std::unique_ptr<Image> image = pending->second.get();
  m_decoding.erase(pending);
  return image ? addImage(image.get(), key) : nullptr;
}

Texture2D* TextureCache::addImage(const std::string& path) {
  const std::string key = FileUtils::normalizePath(path);
  if (auto it = m_textures.find(key); it != m_textures.end()) return it->second.get();
  if (Texture2D* prefetched = takePrefetched(key)) return prefetched;
  if (!FileUtils::getInstance()->isFileExist(key)) {
    log("engine: texture file missing: %s", key.c_str());
    return nullptr;
  }
  const int maxSize = getMaxTextureSize();
  int width = 0, height = 0;
  const bool hasHeader = Image::readPngSize(key, width, height);
  if (hasHeader && (width > maxSize || height > maxSize)) {
    log("engine: texture %s is %dx%d, larger than the maximum %d", key.c_str(), width, height, maxSize);
    return nullptr;
  }
  if (hasHeader && width > 0 && height > 0) {
    // The picture's header gives its size without decoding millions of
    // pixels: headless a texture is only its size, and in a window its pixels
    // wait for the first draw (a hidden window's picture for its opening).
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release();
    if (Director::getInstance()->getRenderer()->isGL()) {
      texture->initFromFileWhenDrawn(key, width, height, maxSize);
    } else {
      texture->initEmpty(width, height);
    }
    texture->setPath(key);
    m_textures[key] = texture;
    return texture.get();
  }
  RefPtr<Image> image(new Image());
  image->release();  // the RefPtr owns it
  if (!image->initWithImageFile(key, maxSize)) return nullptr;
  RefPtr<Texture2D> texture(new Texture2D());
  texture->release();
  if (!texture->initWithImage(image.get())) {
    log("engine: could not create texture for %s", key.c_str());
    return nullptr;
  }
  texture->setPath(key);
  m_textures[key] = texture;
  return texture.get();
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
  if (!image) return nullptr;
  const std::string normalized = FileUtils::normalizePath(key);
  if (auto it = m_textures.find(normalized); it != m_textures.end()) return it->second.get();
  const int maxSize = getMaxTextureSize();
  if (image->getWidth() > maxSize || image->getHeight() > maxSize) {
    log("engine: texture %s is %dx%d, larger than the maximum %d", normalized.c_str(), image->getWidth(),
        image->getHeight(), maxSize);
    return nullptr;
  }
  RefPtr<Texture2D> texture(new Texture2D());
  texture->release();
  if (!texture->initWithImage(image)) return nullptr;
  texture->setPath(normalized);
  m_textures[normalized] = texture;
  return texture.get();
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
  auto it = m_textures.find(FileUtils::normalizePath(path));
  return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
  for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
    if (it->second.get() == texture) {
      m_textures.erase(it);
      return;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& path) {
  const std::string key = FileUtils::normalizePath(path);
  m_textures.erase(key);
  m_decoding.erase(key);
}

void TextureCache::removeAllTextures() {
  m_textures.clear();
  m_decoding.clear();
}

}  // namespace engine
