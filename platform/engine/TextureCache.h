#pragma once
// Textures by normalised path, kept for the program's life. A missing,
// undecodable or too large picture gives null and is not cached. Headless, a
// picture's size is read from its header and its pixels are never decoded.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/engine/PictureParts.h"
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
  // order asked, so that the texture that later needs it only uploads it
  // (the GL context is this thread's). Nothing headless, where pictures are
  // never decoded, nor for a picture loaded or asked for already. A picture
  // that cannot be decoded there is loaded again here, which says why.
  // A texture waiting for its first draw is asked for too: its draw then
  // only uploads (takePrefetched).
  void prefetchImage(const std::string& path);
  bool isPrefetching(const std::string& path) const;
  // The picture decoded ahead for a texture waiting for its first draw,
  // waited for if still decoding; null when none was asked for or it could
  // not be decoded there.
  std::unique_ptr<Image> takePrefetched(const std::string& path);

  // Parts of large pictures, each a texture of its own (PictureParts.h):
  // part is in the picture's pixels, (x, y) its top-left corner.
  //
  // Whether the part's texture can be had without waiting: it was made, or
  // its pixels are ready (always, headless). Otherwise it is asked for, made
  // from its copy at firstLevel (halvings) down, which is all a view that
  // far out samples: the decoding threads stream the picture's rows past
  // every part asked for (startAskedParts) and hold no more than a few rows.
  bool prepareImagePart(const std::string& path, const Rect& part, int firstLevel);
  // Starts decoding the parts asked for since, one pass over each picture.
  void startAskedParts();
  // The texture of the part: made from the pixels ready for it, or now from
  // the picture decoded whole (kept for its other parts until releaseImage).
  // Null when the picture cannot be read or the part does not lie inside it.
  // Headless, the part's texture is only its size.
  Texture2D* addImagePart(const std::string& path, const Rect& part);
  // Lets go of the decoded picture kept for parts (its parts stay).
  void releaseImage(const std::string& path);
  // The parts (path and part), in this order, whose textures hold less than
  // their picture's own pixels or are not made yet get them on a background
  // thread that gives way to the frame: decoded a picture at a time, ready a
  // part at a time for uploadNextWholePart.
  void makeWholeParts(const std::vector<std::pair<std::string, Rect>>& parts);
  // Uploads one part's whole pixels made by then (the part's texture made or
  // its smaller copy replaced), paced by the heap reserve so that its memory
  // is found in; the part's path and rect, or false when none was uploaded.
  bool uploadNextWholePart(std::string& path, Rect& part);
  // Whether parts wait to be made whole.
  bool isMakingWholeParts() const;

  // GL: GL_MAX_TEXTURE_SIZE. Headless: configurable, 16384 by default.
  static int getMaxTextureSize();
  static void setHeadlessMaxTextureSize(int size);

 private:
  // The decoded picture of a key (waited for, or read now); null when it
  // cannot be read.
  Image* decodedImage(const std::string& key);
  Texture2D* addLoadedTexture(const RefPtr<Texture2D>& texture, const std::string& key);
  void stopDecoding();
  // Runs a job on the decoding threads, which run at the program's priority
  // on every core it may use: the first view waits for what they do.
  void runOnDecoders(std::function<void()> job);
  void decodeQueued();
  // The part jobs' pixels made since the last call, kept for their parts.
  void collectFinishedParts();
  void makeWholePartsQueued(int askerCore);

  std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
  std::unordered_map<std::string, std::future<std::unique_ptr<Image>>> m_decoding;
  std::unordered_map<std::string, std::unique_ptr<Image>> m_decodedImages;

  // A part of a picture asked for.
  struct Part {
    std::string pictureKey;
    Rect rect;
    PartLayout layout;
    bool asked = false;   // its first pixels are being made
    bool failed = false;  // they could not be: made here, which says why
    bool whole = false;   // its texture holds the picture's own pixels
  };
  std::unordered_map<std::string, Part> m_parts;  // by part key
  // Parts asked for and not yet sent to the decoders, by picture, with the copy each starts from.
  std::unordered_map<std::string, std::vector<std::pair<std::string, int>>> m_askedParts;
  std::unordered_map<std::string, PartPixels> m_readyParts;  // by part key

  // Shared with the decoding threads.
  mutable std::mutex m_queueMutex;
  std::condition_variable m_queueReady;
  std::deque<std::function<void()>> m_queue;
  std::vector<std::pair<std::string, PartPixels>> m_finishedParts;
  std::vector<std::string> m_failedParts;
  bool m_stopping = false;
  // As many decoders as the program may use cores, up to a few: a city's
  // picture and its edges decode side by side.
  static int decodersFor(int usableCores);
  std::vector<std::thread> m_decoders;

  // The whole parts' thread and what it shares: the parts to make, in order,
  // and those made, a few at a time.
  struct WholePart {
    std::string partKey, pictureKey;
    Rect rect;
    PartLayout layout;
  };
  std::condition_variable m_wholeChanged;
  std::deque<WholePart> m_wholeToMake;
  std::deque<std::pair<std::string, PartPixels>> m_wholeMade;
  unsigned m_wholeGeneration = 0;  // a new one drops what the thread was making
  std::thread m_wholeMaker;
};

}  // namespace engine
