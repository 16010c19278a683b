#include "platform/engine/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/engine/Console.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLHeaders.h"
#include "platform/engine/Image.h"
#include "platform/engine/PictureParts.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/TextureCache.h"

namespace engine {

Texture2D::~Texture2D() {
  Renderer* renderer = Director::getInstance()->getRenderer();
  if (m_name != 0 && renderer->isGL() && renderer->getContextGeneration() == m_contextGeneration) {
    glDeleteTextures(1, &m_name);
  }
}

namespace {

// Straight-alpha RGBA8 to premultiplied, in place. Opaque and clear pixels,
// most of a picture, need no arithmetic.
void Premultiply(unsigned char* pixels, std::size_t count) {
  for (unsigned char* p = pixels; p != pixels + count * 4; p += 4) {
    const unsigned a = p[3];
    if (a == 255) continue;
    p[0] = static_cast<unsigned char>(p[0] * a / 255);
    p[1] = static_cast<unsigned char>(p[1] * a / 255);
    p[2] = static_cast<unsigned char>(p[2] * a / 255);
  }
}

}  // namespace

bool Texture2D::initWithImage(Image* image) {
  if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
  m_width = image->getWidth();
  m_height = image->getHeight();
  if (!Director::getInstance()->getRenderer()->isGL()) return true;
  // City pictures run to millions of pixels, and every pass over them shows
  // in the time a new game takes to set up: an opaque picture goes to the GPU
  // as it is (its colours need no premultiplying), one with alpha is
  // premultiplied in a single copy.
  if (image->hasPalette()) return initWithPixelsOf(*image);
  if (image->isOpaque()) {
    noteAllOpaque();
    return upload(image->getData(), image->hasAlpha() ? GL_RGBA : GL_RGB);
  }
  const std::size_t count = static_cast<std::size_t>(m_width) * m_height;
  const std::unique_ptr<unsigned char[]> premultiplied(new unsigned char[count * 4]);
  std::copy(image->getData(), image->getData() + count * 4, premultiplied.get());
  Premultiply(premultiplied.get(), count);
  noteOpaqueBlocks(premultiplied.get());
  return upload(premultiplied.get(), GL_RGBA);
}

bool Texture2D::initWithRGBA(const unsigned char* rgba, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  m_width = width;
  m_height = height;
  if (!Director::getInstance()->getRenderer()->isGL()) return true;
  const std::size_t count = static_cast<std::size_t>(width) * height;
  std::vector<unsigned char> premultiplied(rgba, rgba + count * 4);
  Premultiply(premultiplied.data(), count);
  noteOpaqueBlocks(premultiplied.data());
  return upload(premultiplied.data(), GL_RGBA);
}

namespace {

// A palette picture's pixels in four bytes a pixel; kept between pictures,
// whose pages then need not be found afresh each time.
PixelBytes& PaletteScratch() {
  static PixelBytes scratch;
  return scratch;
}

// Four bytes a pixel of the picture's pixels [x0, x0 + width) x [y0, y0 + height),
// rows and columns outside it repeating its edge, into out.
void CopyPixels(const Image& image, int x0, int y0, int width, int height, unsigned char* out) {
  const int imageWidth = image.getWidth(), imageHeight = image.getHeight();
  const int bpp = image.hasPalette() ? 1 : image.hasAlpha() ? 4 : 3;
  std::uint32_t palette[256];
  if (image.hasPalette()) std::memcpy(palette, image.getPalette().data(), sizeof palette);
  // One pixel of the row; the columns inside the picture run without a clamp.
  const auto copy = [&](const unsigned char* row, int x, unsigned char* to) {
    if (bpp == 1) {
      std::memcpy(to, &palette[row[x]], 4);
    } else if (bpp == 4) {
      std::memcpy(to, row + static_cast<std::size_t>(x) * 4, 4);
    } else {
      std::memcpy(to, row + static_cast<std::size_t>(x) * 3, 3);
      to[3] = 255;
    }
  };
  const int inFirst = std::max(0, -x0), inEnd = std::min(width, imageWidth - x0);  // columns inside
  for (int row = 0; row < height; ++row, out += static_cast<std::size_t>(width) * 4) {
    const int sourceRow = std::clamp(y0 + row, 0, imageHeight - 1);
    const unsigned char* source = image.getData() + static_cast<std::size_t>(sourceRow) * imageWidth * bpp;
    for (int column = 0; column < inFirst; ++column) copy(source, 0, out + column * 4);
    if (bpp == 1) {
      for (int column = inFirst; column < inEnd; ++column) std::memcpy(out + column * 4, &palette[source[x0 + column]], 4);
    } else if (bpp == 4) {
      std::memcpy(out + static_cast<std::size_t>(inFirst) * 4, source + static_cast<std::size_t>(x0 + inFirst) * 4,
                  static_cast<std::size_t>(inEnd - inFirst) * 4);
    } else {
      for (int column = inFirst; column < inEnd; ++column) copy(source, x0 + column, out + column * 4);
    }
    for (int column = std::max(inEnd, inFirst); column < width; ++column) copy(source, imageWidth - 1, out + column * 4);
  }
}

}  // namespace

bool Texture2D::initWithPixelsOf(const Image& image) {
  PixelBytes& pixels = PaletteScratch();
  pixels.resize(static_cast<std::size_t>(m_width) * m_height * 4);
  CopyPixels(image, 0, 0, m_width, m_height, pixels.data());
  return uploadStraight(pixels.data(), image.isOpaque());
}

bool Texture2D::uploadStraight(unsigned char* rgba, bool opaque) {
  if (opaque) {
    noteAllOpaque();
  } else {
    Premultiply(rgba, static_cast<std::size_t>(m_width) * m_height);
    noteOpaqueBlocks(rgba);
  }
  return upload(rgba, GL_RGBA);
}

namespace {

// The bound texture sampled smoothly, its edge pixels held past its edges;
// minifying with `minFilter`.
void SetSampling(GLint minFilter) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

bool Texture2D::initWithPartPixels(const PartPixels& pixels) {
  if (pixels.width <= 0 || pixels.height <= 0 || pixels.levels.empty()) return false;
  m_width = pixels.width;
  m_height = pixels.height;
  m_finestLevel = pixels.firstLevel;
  Renderer* renderer = Director::getInstance()->getRenderer();
  if (!renderer->isGL()) return true;
  // A texture of its own, its every copy given before it is first drawn:
  // GL makes the room for all of them at once, and a part whose finer
  // copies come later is never respecified in place.
  unsigned int name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  SetSampling(GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(pixels.levels.size()) - 1);
  for (std::size_t level = 0; level < pixels.levels.size(); ++level) {
    const PartPixels::Level& copy = pixels.levels[level];
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, copy.width, copy.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.levelData(level));
  }
  const bool ok = glGetError() == GL_NO_ERROR;
  if (m_name != 0 && renderer->getContextGeneration() == m_contextGeneration) glDeleteTextures(1, &m_name);
  m_name = name;
  m_contextGeneration = renderer->getContextGeneration();
  m_hasMipmaps = true;
  renderer->invalidateTextureBinding();
  if (pixels.opaque) {
    noteAllOpaque();
  } else if (pixels.firstLevel == 0) {
    // A part is drawn whole under the map's sprites, its clear pixels at
    // the picture's edges only: no note of them, which would grow every
    // part's memory for quads never left out.
    noteOpaqueBlocks(pixels.levelData(0), false);
  } else {
    forgetOpacity();  // known at the picture's own pixels only
  }
  noteContentChanged();
  return ok;
}

bool Texture2D::initEmpty(int width, int height, bool zeroed) {
  if (width <= 0 || height <= 0) return false;
  m_width = width;
  m_height = height;
  if (!Director::getInstance()->getRenderer()->isGL()) return true;
  forgetOpacity();
  return upload(nullptr, GL_RGBA, zeroed);
}

void Texture2D::initFromFileWhenDrawn(const std::string& path, int width, int height, int maxSize) {
  m_width = width;
  m_height = height;
  m_path = path;
  m_waitingMaxSize = maxSize;
  m_waiting = true;
}

void Texture2D::loadIfWaiting() {
  if (!m_waiting) return;
  m_waiting = false;
  // Decoded ahead on the cache's threads when a scene asked for the pictures
  // it shows; otherwise here.
  if (std::unique_ptr<Image> ahead = Director::getInstance()->getTextureCache()->takePrefetched(m_path)) {
    if (!initWithImage(ahead.get())) log("engine: could not create texture for %s", m_path.c_str());
    return;
  }
  RefPtr<Image> image(new Image());
  image->release();  // the RefPtr owns it
  // A file whose header read well but whose pixels do not draws nothing, as
  // it would headless; the game goes on.
  if (!image->initWithImageFile(m_path, m_waitingMaxSize, Image::Channels::kFour)) {
    log("engine: could not decode %s", m_path.c_str());
    return;
  }
  if (!initWithImage(image.get())) log("engine: could not create texture for %s", m_path.c_str());
}

bool Texture2D::upload(const unsigned char* premultiplied, unsigned int format, bool zeroed) {
  Renderer* renderer = Director::getInstance()->getRenderer();
  if (m_name == 0) {
    glGenTextures(1, &m_name);
    m_contextGeneration = renderer->getContextGeneration();
  }
  glBindTexture(GL_TEXTURE_2D, m_name);
  SetSampling(GL_LINEAR);
  m_hasMipmaps = false;
  std::vector<unsigned char> zeros;
  if (!premultiplied && zeroed) {
    zeros.assign(static_cast<std::size_t>(m_width) * m_height * 4, 0);
    premultiplied = zeros.data();
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, format, GL_UNSIGNED_BYTE, premultiplied);
  renderer->invalidateTextureBinding();
  noteContentChanged();
  return glGetError() == GL_NO_ERROR;
}

void Texture2D::updatePremultiplied(const unsigned char* rgba) {
  if (m_name == 0 || !Director::getInstance()->getRenderer()->isGL()) return;
  glBindTexture(GL_TEXTURE_2D, m_name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  if (m_hasMipmaps) uploadSmallerCopies(rgba);  // the smaller copies follow the picture
  Director::getInstance()->getRenderer()->invalidateTextureBinding();
  forgetOpacity();
  noteContentChanged();
}

void Texture2D::addPremultipliedRows(const unsigned char* rgba, int firstRow, int rowCount) {
  if (m_name == 0 || !Director::getInstance()->getRenderer()->isGL()) return;
  firstRow = std::clamp(firstRow, 0, m_height);
  rowCount = std::clamp(rowCount, 0, m_height - firstRow);
  if (rowCount == 0) return;
  forgetOpacity();
  glBindTexture(GL_TEXTURE_2D, m_name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, m_width, rowCount, GL_RGBA, GL_UNSIGNED_BYTE,
                  rgba + static_cast<std::size_t>(firstRow) * m_width * 4);
  if (m_hasMipmaps) uploadSmallerCopies(rgba);
  Director::getInstance()->getRenderer()->invalidateTextureBinding();
}

void Texture2D::noteAllOpaque() {
  forgetOpacity();
  m_allOpaque = true;
}

void Texture2D::forgetOpacity() {
  m_allOpaque = false;
  m_opaqueBlockSums.clear();
  m_clearBlockSums.clear();
  m_blocksWide = m_blocksHigh = 0;
}

namespace {

// Each block's count over the blocks above and left of it (one more row and
// column of zeros), from a flag a block.
std::vector<int> BlockSums(const std::vector<unsigned char>& flags, int wide, int high) {
  std::vector<int> sums(static_cast<std::size_t>(wide + 1) * (high + 1), 0);
  for (int by = 0; by < high; ++by) {
    int rowSum = 0;
    for (int bx = 0; bx < wide; ++bx) {
      rowSum += flags[static_cast<std::size_t>(by) * wide + bx];
      sums[static_cast<std::size_t>(by + 1) * (wide + 1) + bx + 1] =
          sums[static_cast<std::size_t>(by) * (wide + 1) + bx + 1] + rowSum;
    }
  }
  return sums;
}

}  // namespace

void Texture2D::noteOpaqueBlocks(const unsigned char* rgba, bool noteClear) {
  forgetOpacity();
  const int wide = (m_width + kOpaqueBlock - 1) / kOpaqueBlock, high = (m_height + kOpaqueBlock - 1) / kOpaqueBlock;
  // First every block opaque and clear, then each pixel that is not unmarks its block.
  std::vector<unsigned char> opaque(static_cast<std::size_t>(wide) * high, 1);
  std::vector<unsigned char> clear(noteClear ? opaque.size() : 0, 1);
  bool allOpaque = true;
  for (int y = 0; y < m_height; ++y) {
    const unsigned char* row = rgba + static_cast<std::size_t>(y) * m_width * 4;
    const std::size_t firstBlock = static_cast<std::size_t>(y / kOpaqueBlock) * wide;
    for (int x = 0; x < m_width; ++x) {
      const unsigned char alpha = row[x * 4 + 3];
      if (alpha != 255) {
        opaque[firstBlock + x / kOpaqueBlock] = 0;
        allOpaque = false;
      }
      // Premultiplied: a pixel adds nothing only when all four are zero.
      if (noteClear && (alpha != 0 || row[x * 4] != 0 || row[x * 4 + 1] != 0 || row[x * 4 + 2] != 0)) {
        clear[firstBlock + x / kOpaqueBlock] = 0;
      }
    }
  }
  if (allOpaque) {
    m_allOpaque = true;
    return;
  }
  m_blocksWide = wide;
  m_blocksHigh = high;
  m_opaqueBlockSums = BlockSums(opaque, wide, high);
  if (std::find(clear.begin(), clear.end(), 1) != clear.end()) m_clearBlockSums = BlockSums(clear, wide, high);
}

namespace {

// How many blocks of the area [u0, u1] x [v0, v1] the sums count, edges held
// (the sampling clamps to the picture's edge), and the blocks it holds.
int CountBlocks(const std::vector<int>& sums, int blocksWide, int block, int width, int height, float u0, float v0,
                float u1, float v1, int& blocks) {
  const auto toPixel = [](float t, int size) {
    return static_cast<int>(std::clamp(std::floor(t * static_cast<float>(size)), 0.0f, static_cast<float>(size - 1)));
  };
  const int bx0 = toPixel(u0, width) / block, bx1 = toPixel(u1, width) / block + 1;
  const int by0 = toPixel(v0, height) / block, by1 = toPixel(v1, height) / block + 1;
  const auto sum = [&](int bx, int by) { return sums[static_cast<std::size_t>(by) * (blocksWide + 1) + bx]; };
  blocks = (bx1 - bx0) * (by1 - by0);
  return sum(bx1, by1) - sum(bx0, by1) - sum(bx1, by0) + sum(bx0, by0);
}

bool IsAreaGiven(float u0, float v0, float u1, float v1) { return std::isfinite(u0 + v0 + u1 + v1) && u0 <= u1 && v0 <= v1; }

}  // namespace

bool Texture2D::isOpaqueArea(float u0, float v0, float u1, float v1) const {
  if (m_allOpaque) return true;
  if (m_opaqueBlockSums.empty() || !IsAreaGiven(u0, v0, u1, v1)) return false;
  int blocks = 0;
  return CountBlocks(m_opaqueBlockSums, m_blocksWide, kOpaqueBlock, m_width, m_height, u0, v0, u1, v1, blocks) ==
         blocks;
}

bool Texture2D::isClearArea(float u0, float v0, float u1, float v1) const {
  if (m_clearBlockSums.empty() || !IsAreaGiven(u0, v0, u1, v1)) return false;
  int blocks = 0;
  return CountBlocks(m_clearBlockSums, m_blocksWide, kOpaqueBlock, m_width, m_height, u0, v0, u1, v1, blocks) ==
         blocks;
}

bool Texture2D::trimClearEdges(float& u0, float& v0, float& u1, float& v1) const {
  if (m_clearBlockSums.empty() || !IsAreaGiven(u0, v0, u1, v1)) return false;
  const auto toBlock = [](float t, int size) {
    return static_cast<int>(std::clamp(std::floor(t * static_cast<float>(size)), 0.0f, static_cast<float>(size - 1))) /
           kOpaqueBlock;
  };
  int bx0 = toBlock(u0, m_width), bx1 = toBlock(u1, m_width) + 1;
  int by0 = toBlock(v0, m_height), by1 = toBlock(v1, m_height) + 1;
  const auto clearBlocks = [this](int x0, int y0, int x1, int y1) {
    const auto sum = [this](int bx, int by) {
      return m_clearBlockSums[static_cast<std::size_t>(by) * (m_blocksWide + 1) + bx];
    };
    return sum(x1, y1) - sum(x0, y1) - sum(x1, y0) + sum(x0, y0);
  };
  // Each side steps in over its columns or rows of clear blocks: at most the
  // blocks across the area, each step four reads.
  while (bx0 < bx1 && clearBlocks(bx0, by0, bx0 + 1, by1) == by1 - by0) ++bx0;
  while (bx1 > bx0 && clearBlocks(bx1 - 1, by0, bx1, by1) == by1 - by0) --bx1;
  if (bx0 >= bx1) return false;
  while (by0 < by1 && clearBlocks(bx0, by0, bx1, by0 + 1) == bx1 - bx0) ++by0;
  while (by1 > by0 && clearBlocks(bx0, by1 - 1, bx1, by1) == bx1 - bx0) --by1;
  if (by0 >= by1) return false;
  u0 = std::max(u0, static_cast<float>(bx0 * kOpaqueBlock) / static_cast<float>(m_width));
  u1 = std::min(u1, static_cast<float>(bx1 * kOpaqueBlock) / static_cast<float>(m_width));
  v0 = std::max(v0, static_cast<float>(by0 * kOpaqueBlock) / static_cast<float>(m_height));
  v1 = std::min(v1, static_cast<float>(by1 * kOpaqueBlock) / static_cast<float>(m_height));
  return true;
}

void Texture2D::generateMipmaps() {
  loadIfWaiting();  // the parameters belong to the uploaded picture
  if (m_hasMipmaps || m_name == 0 || !Director::getInstance()->getRenderer()->isGL()) return;
  // Read back and halved here rather than by glGenerateMipmap: Mesa's
  // software rasterizer compiles its pipeline for that on first use, a
  // frame of 50 ms.
  std::vector<unsigned char> picture(static_cast<std::size_t>(m_width) * m_height * 4);
  glBindTexture(GL_TEXTURE_2D, m_name);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
  uploadSmallerCopies(picture.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  m_hasMipmaps = true;
  Director::getInstance()->getRenderer()->invalidateTextureBinding();
  noteContentChanged();
}

void Texture2D::uploadSmallerCopies(const unsigned char* picture) {
  // Each copy half the one before, down to a pixel (premultiplied, so the
  // mean of four is the right blend).
  const unsigned char* larger = picture;
  std::vector<unsigned char> smaller, kept;
  int width = m_width, height = m_height;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int level = 1; width > 1 || height > 1; ++level) {
    const int halfWidth = std::max(1, width / 2), halfHeight = std::max(1, height / 2);
    smaller.resize(static_cast<std::size_t>(halfWidth) * halfHeight * 4);
    for (int y = 0; y < halfHeight; ++y) {
      const unsigned char* top = larger + static_cast<std::size_t>(std::min(2 * y, height - 1)) * width * 4;
      const unsigned char* bottom = larger + static_cast<std::size_t>(std::min(2 * y + 1, height - 1)) * width * 4;
      HalveRow(top, bottom, width, smaller.data() + static_cast<std::size_t>(y) * halfWidth * 4);
    }
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, halfWidth, halfHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, smaller.data());
    kept.swap(smaller);
    larger = kept.data();
    width = halfWidth;
    height = halfHeight;
  }
}

void Texture2D::setAliasTexParameters() {
  loadIfWaiting();  // the parameters belong to the uploaded picture
  if (m_name == 0) return;
  glBindTexture(GL_TEXTURE_2D, m_name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  m_hasMipmaps = false;
  Director::getInstance()->getRenderer()->invalidateTextureBinding();
  noteContentChanged();
}

void Texture2D::setAntiAliasTexParameters() {
  loadIfWaiting();  // the parameters belong to the uploaded picture
  if (m_name == 0) return;
  glBindTexture(GL_TEXTURE_2D, m_name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  m_hasMipmaps = false;
  Director::getInstance()->getRenderer()->invalidateTextureBinding();
  noteContentChanged();
}

}  // namespace engine
