#pragma once
// Textures by normalised path, kept for the program's life. A missing,
// undecodable or too large picture gives null and is not cached. Headless, a
// picture's size is read from its header and its pixels are never decoded.
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Types.h"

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
  // Queues a picture to be decoded on the cache's decoding threads, in the
  // order asked, so that the texture (or the parts) that later need it only
  // upload it (the GL context is this thread's). Nothing headless, where
  // pictures are never decoded, nor for a picture loaded or asked for
  // already. A picture that cannot be decoded there is loaded again here,
  // which says why.
  void prefetchImage(const std::string& path);
  bool isPrefetching(const std::string& path) const;
  // Whether a part of the picture can be made without waiting: it is not
  // being decoded ahead (decoded, or to be read when asked).
  bool isImageReady(const std::string& path) const;

  // The texture of a part of a picture, made the first time it is asked for
  // (Texture2D::initWithImagePart): part is in the picture's pixels, (x, y)
  // its top-left corner. The decoded picture is kept for its other parts
  // until releaseImage; a decode asked for ahead is waited for, otherwise
  // the picture is read now. Null when the picture cannot be read or the
  // part does not lie inside it. Headless, the part's texture is only its size.
  Texture2D* addImagePart(const std::string& path, const Rect& part);
  // Whether the part's texture can be had without waiting: it was made
  // already, or its picture is decoded (always, headless). Otherwise the
  // picture's decoding is asked for, once.
  bool prepareImagePart(const std::string& path, const Rect& part);
  // Lets go of the decoded picture kept for parts (its parts stay).
  void releaseImage(const std::string& path);

  // GL: GL_MAX_TEXTURE_SIZE. Headless: configurable, 16384 by default.
  static int getMaxTextureSize();
  static void setHeadlessMaxTextureSize(int size);

 private:
  // The decoded picture of a key (waited for, or read now); null when it
  // cannot be read.
  Image* decodedImage(const std::string& key);
  Texture2D* addLoadedTexture(const RefPtr<Texture2D>& texture, const std::string& key);
  void decodeQueued();
  void stopDecoding();

  std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
  std::unordered_map<std::string, std::future<std::unique_ptr<Image>>> m_decoding;
  std::unordered_map<std::string, std::unique_ptr<Image>> m_decodedImages;

  // The decoding threads and what waits for them, first asked first decoded.
  struct DecodeJob {
    std::string key;
    int maxSize = 0;
    int askerCore = -1;  // the core of the thread that asked, -1 unknown
    std::promise<std::unique_ptr<Image>> result;
  };
  std::mutex m_queueMutex;
  std::condition_variable m_queueReady;
  std::deque<DecodeJob> m_queue;
  bool m_stopping = false;
  // A city's picture and its largest edge decode side by side while the
  // main thread sets the game up, when the program has the cores for both
  // besides the main thread's: on two cores, one decoder.
  static int decodersFor(int usableCores);
  std::vector<std::thread> m_decoders;
};

}  // namespace engine
