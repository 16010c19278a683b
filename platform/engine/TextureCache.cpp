#include "platform/engine/TextureCache.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/Console.h"
#include "platform/engine/Cores.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Image.h"
#include "platform/engine/Renderer.h"

namespace engine {
namespace {
int g_headlessMaxTextureSize = 16384;
constexpr int kDecoderNice = 10;

// Keeps the calling thread off one core, when there is another to run on.
// A decoder woken by the main thread is put on the main thread's core, at a
// lower priority, and stays there while another core stands idle: it then
// decodes only in the gaps the set-up and the uploads leave, and the first
// view waited up to 60 ms longer for its pictures.
void KeepOffCore(const cpu_set_t& usable, int core) {
  cpu_set_t others = usable;
  if (core >= 0 && core < CPU_SETSIZE) CPU_CLR(core, &others);
  if (CPU_COUNT(&others) == 0) others = usable;
  if (CPU_COUNT(&others) == 0) return;
  sched_setaffinity(0, sizeof(others), &others);
}

// The key of a part's texture: the picture's, then the part in whole pixels.
std::string PartKey(const std::string& key, const Rect& part) {
  char text[64];
  std::snprintf(text, sizeof text, "#%ld,%ld,%ld,%ld", std::lround(part.origin.x), std::lround(part.origin.y),
                std::lround(part.size.width), std::lround(part.size.height));
  return key + text;
}
}  // namespace

int TextureCache::decodersFor(int usableCores) {
  constexpr int kMostDecoders = 2;
  return std::clamp(usableCores - 1, 1, kMostDecoders);
}

int TextureCache::getMaxTextureSize() {
  Renderer* renderer = Director::getInstance()->getRenderer();
  return renderer->isGL() ? renderer->getMaxTextureSize() : g_headlessMaxTextureSize;
}

void TextureCache::setHeadlessMaxTextureSize(int size) { g_headlessMaxTextureSize = size > 0 ? size : 16384; }

TextureCache::~TextureCache() { stopDecoding(); }

void TextureCache::stopDecoding() {
  {
    const std::lock_guard<std::mutex> lock(m_queueMutex);
    m_stopping = true;
    m_queue.clear();
  }
  m_queueReady.notify_all();
  for (std::thread& decoder : m_decoders) decoder.join();
  m_decoders.clear();
  m_decoding.clear();
}

void TextureCache::prefetchImage(const std::string& path) {
  if (path.empty() || !Director::getInstance()->getRenderer()->isGL()) return;
  const std::string key = FileUtils::normalizePath(path);
  if (m_textures.count(key) != 0 || m_decoding.count(key) != 0 || m_decodedImages.count(key) != 0) return;
  DecodeJob job;
  job.key = key;
  job.maxSize = getMaxTextureSize();
  job.askerCore = sched_getcpu();
  m_decoding[key] = job.result.get_future();
  {
    const std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.push_back(std::move(job));
    m_stopping = false;
  }
  const cpu_set_t usable = UsableCores();
  const auto decoders = static_cast<std::size_t>(decodersFor(CPU_COUNT(&usable)));
  while (m_decoders.size() < decoders) m_decoders.emplace_back([this] { decodeQueued(); });
  m_queueReady.notify_one();
}

void TextureCache::decodeQueued() {
  // Decoding gives way to the frame: the main thread and the rasterizer's
  // threads come first, the pictures fill the time they leave.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kDecoderNice);
  const cpu_set_t usable = UsableCores();
  for (;;) {
    DecodeJob job;
    {
      std::unique_lock<std::mutex> lock(m_queueMutex);
      m_queueReady.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
      if (m_stopping) return;
      job = std::move(m_queue.front());
      m_queue.pop_front();
    }
    KeepOffCore(usable, job.askerCore);
    // A palette picture keeps its palette: a quarter of the bytes to write.
    auto image = std::make_unique<Image>();
    if (!image->initWithImageFileQuietly(job.key, job.maxSize, Image::Channels::kPaletteOrFour)) image.reset();
    job.result.set_value(std::move(image));
  }
}

bool TextureCache::isPrefetching(const std::string& path) const {
  return m_decoding.count(FileUtils::normalizePath(path)) != 0;
}

bool TextureCache::isImageReady(const std::string& path) const {
  const auto pending = m_decoding.find(FileUtils::normalizePath(path));
  return pending == m_decoding.end() ||
         pending->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

Image* TextureCache::decodedImage(const std::string& key) {
  if (const auto kept = m_decodedImages.find(key); kept != m_decodedImages.end()) return kept->second.get();
  if (const auto pending = m_decoding.find(key); pending != m_decoding.end()) {
    std::unique_ptr<Image> image = pending->second.get();
    m_decoding.erase(pending);
    if (image) return m_decodedImages.emplace(key, std::move(image)).first->second.get();
  }
  // Not asked for ahead, or it failed there: read here, saying why it cannot be.
  auto image = std::make_unique<Image>();
  if (!image->initWithImageFile(key, getMaxTextureSize(), Image::Channels::kPaletteOrFour)) return nullptr;
  return m_decodedImages.emplace(key, std::move(image)).first->second.get();
}

void TextureCache::releaseImage(const std::string& path) {
  const std::string key = FileUtils::normalizePath(path);
  m_decodedImages.erase(key);
  m_decoding.erase(key);
}

Texture2D* TextureCache::addLoadedTexture(const RefPtr<Texture2D>& texture, const std::string& key) {
  texture->setPath(key);
  m_textures[key] = texture;
  return texture.get();
}

bool TextureCache::prepareImagePart(const std::string& path, const Rect& part) {
  if (!Director::getInstance()->getRenderer()->isGL()) return true;
  const std::string key = FileUtils::normalizePath(path);
  if (m_textures.count(PartKey(key, part)) != 0 || m_decodedImages.count(key) != 0) return true;
  if (m_decoding.count(key) == 0) prefetchImage(key);
  return isImageReady(key);
}

Texture2D* TextureCache::addImagePart(const std::string& path, const Rect& part) {
  const std::string key = FileUtils::normalizePath(path);
  const int x = static_cast<int>(std::lround(part.origin.x)), y = static_cast<int>(std::lround(part.origin.y));
  const int width = static_cast<int>(std::lround(part.size.width));
  const int height = static_cast<int>(std::lround(part.size.height));
  const std::string partKey = PartKey(key, part);
  if (auto it = m_textures.find(partKey); it != m_textures.end()) return it->second.get();
  RefPtr<Texture2D> texture(new Texture2D());
  texture->release();
  if (!Director::getInstance()->getRenderer()->isGL()) {
    int pictureWidth = 0, pictureHeight = 0;
    if (!Image::readPngSize(key, pictureWidth, pictureHeight) || width <= 0 || height <= 0 || x < 0 || y < 0 ||
        x > pictureWidth - width || y > pictureHeight - height) {
      return nullptr;
    }
    texture->initEmpty(width + 2 * Texture2D::kPartBorder, height + 2 * Texture2D::kPartBorder);
    return addLoadedTexture(texture, partKey);
  }
  const Image* image = decodedImage(key);
  if (!image) return nullptr;
  if (!texture->initWithImagePart(*image, x, y, width, height)) {
    log("engine: part %d,%d,%d,%d lies outside the picture %s", x, y, width, height, key.c_str());
    return nullptr;
  }
  return addLoadedTexture(texture, partKey);
}

Texture2D* TextureCache::addImage(const std::string& path) {
  const std::string key = FileUtils::normalizePath(path);
  if (auto it = m_textures.find(key); it != m_textures.end()) return it->second.get();
  if (m_decoding.count(key) != 0 || m_decodedImages.count(key) != 0) {
    // Decoded ahead (or kept for parts): uploaded whole, and let go.
    Image* image = decodedImage(key);
    Texture2D* texture = image ? addImage(image, key) : nullptr;
    releaseImage(key);
    if (texture) return texture;
  }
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
    return addLoadedTexture(texture, key);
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
  return addLoadedTexture(texture, key);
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
  return addLoadedTexture(texture, normalized);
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
  releaseImage(key);
  const std::lock_guard<std::mutex> lock(m_queueMutex);
  for (auto job = m_queue.begin(); job != m_queue.end(); ++job) {
    if (job->key == key) {
      m_queue.erase(job);
      break;
    }
  }
}

void TextureCache::removeAllTextures() {
  m_textures.clear();
  m_decodedImages.clear();
  {
    const std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.clear();
  }
  m_decoding.clear();
}

}  // namespace engine
