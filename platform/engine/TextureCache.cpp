/*
 * Keeps textures by normalised path and fills them from pictures decoded ahead on a small pool of
 * decoding threads, plus one low-priority thread that makes parts' full-resolution pixels. The
 * calling thread queues work (prefetchImage, startAskedParts, makeWholeParts) and later collects
 * the results. It waits on futures in m_decoding, swaps out m_finishedParts and m_failedParts, and
 * pops m_wholeMade one part at a time. The workers touch only what m_queueMutex guards, never the
 * texture, image or part maps. For parts, the order is prepareImagePart for each part, then
 * startAskedParts, then addImagePart once prepareImagePart returns true.
 */
#include "platform/engine/TextureCache.h"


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
// Read by getMaxTextureSize when the renderer is not GL; setHeadlessMaxTextureSize puts a
// non-positive value back to this default.
int g_headlessMaxTextureSize = 16384;

// Keeps the calling thread off one core, when there is another to run on.
// A decoder woken by the main thread is put on the main thread's core, at a
// lower priority, and stays there while another core stands idle: it then
// decodes only in the gaps the set-up and the uploads leave, and the first
// view waited up to 60 ms longer for its pictures.
void KeepOffCore(const cpu_set_t& usable, int core) {
  // Example: usable cores {0,1,2,3} and core 2 leave {0,1,3}. A core outside 0..CPU_SETSIZE-1,
  // such as the -1 sched_getcpu gives on failure, removes nothing.
  cpu_set_t others = usable;
  if (core >= 0 && core < CPU_SETSIZE) CPU_CLR(core, &others);
  // With the asker's core the only usable one, the thread stays on it rather than on no core; an
  // empty usable set leaves the affinity as it was.
  if (CPU_COUNT(&others) == 0) others = usable;
  if (CPU_COUNT(&others) == 0) return;
  // Pid 0 sets the calling thread's own affinity.
  sched_setaffinity(0, sizeof(others), &others);
}

// The key of a part's texture: the picture's, then the part in whole pixels.
std::string PartKey(const std::string& key, const Rect& part) {
  // Example: key "a.png" and part (10.4, 20.6, 100, 50) give "a.png#10,21,100,50", so parts that
  // round to the same pixels share one texture.
  char text[64];
  std::snprintf(text, sizeof text, "#%ld,%ld,%ld,%ld", std::lround(part.origin.x), std::lround(part.origin.y),
                std::lround(part.size.width), std::lround(part.size.height));
  return key + text;
}
}  // namespace

int TextureCache::decodersFor(int usableCores) {
  constexpr int kMostDecoders = 4;
  // Example: 0 usable cores give 1 decoder, 2 give 2, 8 give 4.
  return std::clamp(usableCores, 1, kMostDecoders);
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
    // Set under the lock so each waiting thread sees it in its wait predicate; queued jobs and
    // whole parts are dropped, so the threads exit without running them.
    m_stopping = true;
    m_queue.clear();
    m_wholeToMake.clear();
  }
  m_queueReady.notify_all();
  m_wholeChanged.notify_all();
  // Each decoder returns once woken with m_stopping set, finishing a job it is running first.
  for (std::thread& decoder : m_decoders) decoder.join();
  m_decoders.clear();
  if (m_wholeMaker.joinable()) m_wholeMaker.join();
  // Cleared after the joins, when no job is left to set a value into these futures.
  m_decoding.clear();
  const std::lock_guard<std::mutex> lock(m_queueMutex);
  // Reset so decoders can be started again; results posted before the stop are dropped.
  m_stopping = false;
  m_wholeMade.clear();
  m_finishedParts.clear();
  m_failedParts.clear();
}

void TextureCache::runOnDecoders(std::function<void()> job) {
  {
    const std::lock_guard<std::mutex> lock(m_queueMutex);
    // Queued before any thread is added, so a new thread finds the job in its first wait.
    m_queue.push_back(std::move(job));
  }
  const cpu_set_t usable = UsableCores();
  // The pool only grows: it is topped up to the current count on each call and never shrunk.
  const auto decoders = static_cast<std::size_t>(decodersFor(CPU_COUNT(&usable)));
  while (m_decoders.size() < decoders) m_decoders.emplace_back([this] { decodeQueued(); });
  m_queueReady.notify_one();
}

void TextureCache::decodeQueued() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(m_queueMutex);
      // The predicate covers spurious wakeups and a job queued before this thread first waited.
      m_queueReady.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
      if (m_stopping) return;
      job = std::move(m_queue.front());
      m_queue.pop_front();
    }
    // Run outside the lock so other decoders and the calling thread can queue and take work
    // meanwhile.
    job();
  }
}

void TextureCache::prefetchImage(const std::string& path) {
  if (path.empty() || !Director::getInstance()->getRenderer()->isGL()) return;
  const std::string key = FileUtils::normalizePath(path);
  // Nothing is queued twice: a decode in flight or a kept picture already serves the key.
  if (m_decoding.count(key) != 0 || m_decodedImages.count(key) != 0) return;
  // A texture that has its pixels needs no decode; one waiting for its first draw still gets its
  // picture decoded ahead.
  if (const auto made = m_textures.find(key); made != m_textures.end() && !made->second->isWaitingForDraw()) return;
  // Shared, because std::function needs a copyable callable and a promise can only be moved.
  auto result = std::make_shared<std::promise<std::unique_ptr<Image>>>();
  m_decoding[key] = result->get_future();
  // Read here and captured, so the job does not ask the renderer.
  const int maxSize = getMaxTextureSize();
  runOnDecoders([key, maxSize, result] {
    // A palette picture keeps its palette: a quarter of the bytes to write.
    auto image = std::make_unique<Image>();
    // A failure sets a null image rather than an exception; decodedImage then reads the file again
    // with the logging form.
    if (!image->initWithImageFileQuietly(key, maxSize, Image::Channels::kPaletteOrFour)) image.reset();
    result->set_value(std::move(image));
  });
}

bool TextureCache::isPrefetching(const std::string& path) const {
  return m_decoding.count(FileUtils::normalizePath(path)) != 0;
}

std::unique_ptr<Image> TextureCache::takePrefetched(const std::string& path) {
  const auto pending = m_decoding.find(FileUtils::normalizePath(path));
  if (pending == m_decoding.end()) return nullptr;
  // get blocks until the decoder has set the value; the entry is erased because a future gives its
  // value once.
  std::unique_ptr<Image> image = pending->second.get();
  m_decoding.erase(pending);
  return image;
}

Image* TextureCache::decodedImage(const std::string& key) {
  // Order: a kept picture, then one decoded ahead (waited for), then a read on this thread. The
  // pointer stays owned by m_decodedImages until releaseImage or removeAllTextures.
  if (const auto kept = m_decodedImages.find(key); kept != m_decodedImages.end()) return kept->second.get();
  if (const auto pending = m_decoding.find(key); pending != m_decoding.end()) {
    std::unique_ptr<Image> image = pending->second.get();
    m_decoding.erase(pending);
    // A null from the decoder falls through to the read below.
    if (image) return m_decodedImages.emplace(key, std::move(image)).first->second.get();
  }
  // Not asked for ahead, or it failed there: read here, saying why it cannot be.
  auto image = std::make_unique<Image>();
  if (!image->initWithImageFile(key, getMaxTextureSize(), Image::Channels::kPaletteOrFour)) return nullptr;
  return m_decodedImages.emplace(key, std::move(image)).first->second.get();
}

void TextureCache::releaseImage(const std::string& path) {
  const std::string key = FileUtils::normalizePath(path);
  // Also drops a decode still in flight for the key; part textures made from the picture stay in
  // m_textures.
  m_decodedImages.erase(key);
  m_decoding.erase(key);
}

Texture2D* TextureCache::addLoadedTexture(const RefPtr<Texture2D>& texture, const std::string& key) {
  texture->setPath(key);
  m_textures[key] = texture;
  return texture.get();
}

namespace {

// The part in whole pixels, and whether it lies inside a picture of that size.
struct WholePixels {
  int x = 0, y = 0, width = 0, height = 0;
  explicit WholePixels(const Rect& part)
      : x(static_cast<int>(std::lround(part.origin.x))),
        y(static_cast<int>(std::lround(part.origin.y))),
        width(static_cast<int>(std::lround(part.size.width))),
        height(static_cast<int>(std::lround(part.size.height))) {}
  bool liesInside(int pictureWidth, int pictureHeight) const {
    // Example: in a 512x256 picture, x 400 with width 112 fits (400 <= 400), width 113 does not.
    // Comparing with pictureWidth - width never forms x + width; a zero or negative size never
    // fits.
    return width > 0 && height > 0 && x >= 0 && y >= 0 && x <= pictureWidth - width && y <= pictureHeight - height;
  }
};

// One pass over a picture's rows, making each part's first pixels: a
// builder for every part, each let go of once its last row has passed.
bool StreamParts(const std::string& key, int maxSize, const std::vector<std::pair<std::string, PartLayout>>& parts,
                 const std::vector<int>& levels, std::vector<PixelBytes>& storage,
                 std::vector<std::pair<std::string, PartPixels>>& made) {
  // One slot per part, filled once the picture's header is known and emptied as each part
  // completes.
  std::vector<std::unique_ptr<PartLevelBuilder>> builders(parts.size());
  int lastRow = -1;
  const auto start = [&](const Image::RowStream& picture) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
      // Each builder takes its part's storage, reserved by startAskedParts.
      builders[i] = std::make_unique<PartLevelBuilder>(parts[i].second, levels[i], picture, std::move(storage[i]));
      // The deepest row any part needs; the read stops there.
      lastRow = std::max(lastRow, builders[i]->lastRowNeeded());
    }
    return true;
  };
  const auto row = [&](int y, const unsigned char* pixels) {
    for (std::size_t i = 0; i < builders.size(); ++i) {
      if (!builders[i]) continue;
      builders[i]->addPictureRow(y, pixels);
      if (builders[i]->isDone()) {
        made.emplace_back(parts[i].first, builders[i]->take());
        builders[i].reset();
      }
    }
    // Example: parts ending on rows 99 and 299 give lastRow 299; once row 299 is fed, false stops
    // the read.
    return y < lastRow;  // the rows below every part are not read
  };
  // Success needs a complete read up to the stop and every part made; one unfinished part fails
  // the call.
  return Image::streamRowsOfFile(key, maxSize, start, row) && made.size() == parts.size();
}

}  // namespace

bool TextureCache::prepareImagePart(const std::string& path, const Rect& part, int firstLevel) {
  // Headless a part's texture is only its size, made at once by addImagePart.
  if (!Director::getInstance()->getRenderer()->isGL()) return true;
  const std::string key = FileUtils::normalizePath(path);
  const std::string partKey = PartKey(key, part);
  // A made texture, or a picture kept whole, means addImagePart will not wait.
  if (m_textures.count(partKey) != 0 || m_decodedImages.count(key) != 0) return true;
  // Pulled in first so pixels finished since the last call count as ready.
  collectFinishedParts();
  if (m_readyParts.count(partKey) != 0) return true;
  Part& state = m_parts[partKey];
  if (state.failed) return true;  // made on the main thread, which says why
  // Recorded once: later calls for the same part return false without asking again, until its
  // pixels arrive.
  if (!state.asked) {
    state.pictureKey = key;
    state.rect = part;
    const WholePixels pixels(part);
    state.layout = LayoutOfPart(pixels.x, pixels.y, pixels.width, pixels.height);
    state.asked = true;
    // Example: firstLevel -1 becomes 0, and anything above kCoarsestFirstLevel becomes that level.
    // Nothing is decoded until startAskedParts.
    m_askedParts[key].emplace_back(partKey, std::clamp(firstLevel, 0, kCoarsestFirstLevel));
  }
  // False on each call until the pixels are collected or the part is marked failed.
  return false;
}

void TextureCache::startAskedParts() {
  const int maxSize = getMaxTextureSize();
  for (auto& [key, asked] : m_askedParts) {
    std::vector<std::pair<std::string, PartLayout>> parts;
    std::vector<int> levels;
    // The parts' room is made here, on the main thread's heap, and filled
    // there: the heap reserve keeps that heap's free pages in.
    std::vector<PixelBytes> storage(asked.size());
    for (const auto& [partKey, level] : asked) {
      const PartLayout& layout = m_parts[partKey].layout;
      // parts.size() is the index of the part being added, so storage[i] lines up with parts[i]
      // and levels[i].
      storage[parts.size()].reserve(PartBytesFrom(layout, level));
      parts.emplace_back(partKey, layout);
      levels.push_back(level);
    }
    // Mutable because StreamParts moves the storage out of the captured vector; the job touches
    // only m_finishedParts and m_failedParts, under the lock.
    runOnDecoders([this, key = key, maxSize, parts = std::move(parts), levels = std::move(levels),
                   storage = std::move(storage)]() mutable {
      std::vector<std::pair<std::string, PartPixels>> made;
      const bool ok = StreamParts(key, maxSize, parts, levels, storage, made);
      const std::lock_guard<std::mutex> lock(m_queueMutex);
      for (auto& entry : made) m_finishedParts.push_back(std::move(entry));
      if (ok) return;
      // On failure every part of the picture is listed failed, those already made included;
      // prepareImagePart checks m_readyParts before the failed flag, so a made part is still used.
      for (const auto& [partKey, layout] : parts) m_failedParts.push_back(partKey);
    });
  }
  m_askedParts.clear();
}

void TextureCache::collectFinishedParts() {
  std::vector<std::pair<std::string, PartPixels>> finished;
  std::vector<std::string> failed;
  {
    const std::lock_guard<std::mutex> lock(m_queueMutex);
    // Swapped out under the lock and handled after it, so the decoders are never held up while the
    // maps change.
    finished.swap(m_finishedParts);
    failed.swap(m_failedParts);
  }
  for (auto& [partKey, pixels] : finished) {
    // Pixels are dropped for a part no longer known (after removeAllTextures) or whose texture
    // exists already.
    if (m_parts.count(partKey) != 0 && m_textures.count(partKey) == 0) m_readyParts[partKey] = std::move(pixels);
  }
  for (const std::string& partKey : failed) {
    if (const auto found = m_parts.find(partKey); found != m_parts.end()) found->second.failed = true;
  }
}

Texture2D* TextureCache::addImagePart(const std::string& path, const Rect& part) {
  const std::string key = FileUtils::normalizePath(path);
  const std::string partKey = PartKey(key, part);
  // Any texture already made for the part, coarse or whole, is returned.
  if (auto it = m_textures.find(partKey); it != m_textures.end()) return it->second.get();
  const WholePixels pixels(part);
  const PartLayout layout = LayoutOfPart(pixels.x, pixels.y, pixels.width, pixels.height);
  RefPtr<Texture2D> texture(new Texture2D());
  texture->release();
  if (!Director::getInstance()->getRenderer()->isGL()) {
    int pictureWidth = 0, pictureHeight = 0;
    // Headless only the PNG header is read, to check that the part lies inside.
    if (!Image::readPngSize(key, pictureWidth, pictureHeight) || !pixels.liesInside(pictureWidth, pictureHeight)) {
      return nullptr;
    }
    PartPixels size;
    size.width = layout.width;
    size.height = layout.height;
    // One empty level: a texture with the part's size and no pixels.
    size.levels.emplace_back();
    texture->initWithPartPixels(size);
    return addLoadedTexture(texture, partKey);
  }
  collectFinishedParts();
  if (auto ready = m_readyParts.find(partKey); ready != m_readyParts.end()) {
    const bool made = texture->initWithPartPixels(ready->second);
    // A part started from level 0 already holds the picture's own pixels, so makeWholeParts skips
    // it.
    m_parts[partKey].whole = ready->second.firstLevel == 0;
    m_readyParts.erase(ready);
    // If that upload fails, the part is made below from the whole picture instead.
    if (made) return addLoadedTexture(texture, partKey);
  }
  // Decoded whole and kept, so the picture's other parts are cut from it without reading the file
  // again.
  const Image* image = decodedImage(key);
  if (!image) return nullptr;
  PartPixels whole;
  // Any of the three failing gives null.
  if (!pixels.liesInside(image->getWidth(), image->getHeight()) || !MakePartPixels(*image, layout, whole) ||
      !texture->initWithPartPixels(whole)) {
    log("engine: part %d,%d,%d,%d lies outside the picture %s", pixels.x, pixels.y, pixels.width, pixels.height,
        key.c_str());
    return nullptr;
  }
  // Cut from the full picture, so makeWholeParts has nothing left to do for it.
  m_parts[partKey].whole = true;
  return addLoadedTexture(texture, partKey);
}

void TextureCache::makeWholeParts(const std::vector<std::pair<std::string, Rect>>& parts) {
  // A new list that replaces whatever was still waiting from an earlier call.
  std::deque<WholePart> toMake;
  for (const auto& [path, part] : parts) {
    const std::string key = FileUtils::normalizePath(path);
    const std::string partKey = PartKey(key, part);
    Part& state = m_parts[partKey];
    // Duplicates within this call are found by a linear scan of the list so far; the first
    // occurrence keeps its place.
    if (state.whole || std::any_of(toMake.begin(), toMake.end(), [&](const WholePart& queued) {
          return queued.partKey == partKey;
        })) {
      continue;  // made already, or asked for by another sprite showing it
    }
    const WholePixels pixels(part);
    state.pictureKey = key;
    state.rect = part;
    state.layout = LayoutOfPart(pixels.x, pixels.y, pixels.width, pixels.height);
    // The layout is copied into the entry, so the thread never reads m_parts.
    toMake.push_back(WholePart{partKey, key, part, state.layout});
  }
  if (!Director::getInstance()->getRenderer()->isGL()) {
    // Headless a part is only its size: each is made as it is taken.
    m_wholeToMake = std::move(toMake);
    return;
  }
  {
    const std::lock_guard<std::mutex> lock(m_queueMutex);
    // A new generation, set with the list under one lock, makes the thread drop a part it was
    // making from the old list; parts made from it and not yet uploaded are cleared too.
    ++m_wholeGeneration;
    m_wholeToMake = std::move(toMake);
    m_wholeMade.clear();
  }
  m_wholeChanged.notify_all();
  if (!m_wholeMaker.joinable()) {
    // The thread is started once and lives until stopDecoding; the asker's core is read here,
    // before the new thread runs.
    const int askerCore = sched_getcpu();
    m_wholeMaker = std::thread([this, askerCore] { makeWholePartsQueued(askerCore); });
  }
}

void TextureCache::makeWholePartsQueued(int askerCore) {
  // Behind the frame: the main thread and the rasterizer's threads come
  // first, and this thread keeps off the core of the one that started it.
  RunAtLowestPriority();
  KeepOffCore(UsableCores(), askerCore);
  // At most two made parts wait for upload at once, which bounds the memory held in m_wholeMade.
  constexpr std::size_t kMostMadeWaiting = 2;
  const int maxSize = getMaxTextureSize();
  // The one picture kept decoded, reused while consecutive parts share it.
  std::string decodedKey;
  std::unique_ptr<Image> decoded;
  for (;;) {
    WholePart next;
    unsigned generation = 0;
    {
      std::unique_lock<std::mutex> lock(m_queueMutex);
      m_wholeChanged.wait(lock, [this] {
        // Sleeps while the list is empty or two made parts still wait; uploadNextWholePart wakes
        // it after taking one.
        return m_stopping || (!m_wholeToMake.empty() && m_wholeMade.size() < kMostMadeWaiting);
      });
      if (m_stopping) return;
      next = m_wholeToMake.front();
      m_wholeToMake.pop_front();
      generation = m_wholeGeneration;
    }
    // A picture at a time, decoded whole (its palette kept) for its parts.
    if (next.pictureKey != decodedKey) {
      decoded = std::make_unique<Image>();
      // On failure decodedKey is still set, so the picture's following parts are skipped without
      // another read.
      if (!decoded->initWithImageFileQuietly(next.pictureKey, maxSize, Image::Channels::kPaletteOrFour)) decoded.reset();
      decodedKey = next.pictureKey;
    }
    PartPixels pixels;
    // A part that cannot be made is skipped silently; its texture keeps what it had.
    if (!decoded || !MakePartPixels(*decoded, next.layout, pixels)) continue;
    const std::lock_guard<std::mutex> lock(m_queueMutex);
    // Pixels made from a list replaced meanwhile are dropped.
    if (generation == m_wholeGeneration) m_wholeMade.emplace_back(next.partKey, std::move(pixels));
    if (m_wholeToMake.empty()) {
      // Once the list is done the decoded picture is let go; a later list decodes afresh.
      decoded.reset();
      decodedKey.clear();
    }
  }
}

bool TextureCache::uploadNextWholePart(std::string& path, Rect& part) {
  if (!Director::getInstance()->getRenderer()->isGL()) {
    // Headless parts are made here, one per call, since only their size is needed.
    if (m_wholeToMake.empty()) return false;
    const WholePart next = m_wholeToMake.front();
    m_wholeToMake.pop_front();
    // Marked whole before addImagePart, which then makes or returns the size-only texture.
    m_parts[next.partKey].whole = true;
    path = next.pictureKey;
    part = next.rect;
    return addImagePart(path, part) != nullptr;
  }
  // The upload's memory is the heap reserve's, its pages found in by then.
  HeapReserve& reserve = Director::getInstance()->getHeapReserve();
  if (!reserve.isReady()) return false;
  std::pair<std::string, PartPixels> made;
  {
    const std::lock_guard<std::mutex> lock(m_queueMutex);
    if (m_wholeMade.empty()) return false;
    made = std::move(m_wholeMade.front());
    m_wholeMade.pop_front();
  }
  // Room has opened in m_wholeMade, so the thread may make the next part.
  m_wholeChanged.notify_all();
  const auto found = m_parts.find(made.first);
  // A part dropped by removeAllTextures is ignored.
  if (found == m_parts.end()) return false;
  Part& state = found->second;
  RefPtr<Texture2D>& texture = m_textures[made.first];
  // An existing texture is filled in place, so whoever holds its pointer sees the whole pixels;
  // otherwise one is made under the part key.
  if (!texture) {
    texture = RefPtr<Texture2D>(new Texture2D());
    texture->release();
    texture->setPath(made.first);
  }
  // Coarse pixels still waiting for the part are superseded.
  m_readyParts.erase(made.first);
  if (!texture->initWithPartPixels(made.second)) return false;
  state.whole = true;
  // Only a successful upload marks the reserve.
  reserve.markDue();
  path = state.pictureKey;
  part = state.rect;
  return true;
}

bool TextureCache::isMakingWholeParts() const {
  const std::lock_guard<std::mutex> lock(m_queueMutex);
  return !m_wholeToMake.empty() || !m_wholeMade.empty();
}

Texture2D* TextureCache::addImage(const std::string& path) {
  const std::string key = FileUtils::normalizePath(path);
  if (auto it = m_textures.find(key); it != m_textures.end()) return it->second.get();
  // A picture decoded ahead or kept for parts is uploaded whole and then let go; if that fails,
  // the file is loaded below as usual.
  if (m_decoding.count(key) != 0 || m_decodedImages.count(key) != 0) {
    // Decoded ahead (or kept for parts): uploaded whole, and let go.
    Image* image = decodedImage(key);
    Texture2D* texture = image ? addImage(image, key) : nullptr;
    releaseImage(key);
    if (texture) return texture;
  }
  // A missing file is logged and not cached, so a later call checks again.
  if (!FileUtils::getInstance()->isFileExist(key)) {
    log("engine: texture file missing: %s", key.c_str());
    return nullptr;
  }
  const int maxSize = getMaxTextureSize();
  int width = 0, height = 0;
  const bool hasHeader = Image::readPngSize(key, width, height);
  // Rejected by its header size, before anything is decoded.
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
  // Reached with no readable PNG header or a zero size: the picture is decoded in full on this
  // thread.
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
  // Normalised like the path overload, so both find the same entry.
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
  // A linear search by pointer; it returns right after erasing, so the invalidated iterator is
  // never advanced.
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
  // Also drops the decoded picture and any pending decode; part textures, under keys with a "#"
  // suffix, stay.
  releaseImage(key);
}

void TextureCache::removeAllTextures() {
  {
    // What the decoders are making is dropped as it comes.
    const std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.clear();
    m_wholeToMake.clear();
    m_wholeMade.clear();
    // Bumped so a whole part being made now is dropped when it finishes.
    ++m_wholeGeneration;
  }
  m_textures.clear();
  m_decodedImages.clear();
  m_decoding.clear();
  m_parts.clear();
  m_askedParts.clear();
  m_readyParts.clear();
  // Drains what decoders posted meanwhile; with m_parts empty it is all dropped, as later results
  // of jobs still running will be unless their parts are asked for again.
  collectFinishedParts();
}

}  // namespace engine
