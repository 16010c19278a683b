/*
 * Builds premultiplied RGBA8 textures, with their halved copies, for parts of a large picture.
 * MakePartPixels works from a whole decoded Image, and PartLevelBuilder works from rows as a
 * decode streams them. Both copy a layout's columns through CopyLayoutColumns, which clamps
 * columns to repeat the edge and premultiplies either the palette once or each four-byte pixel.
 * The builder feeds each level-0 row into a cascade where every level holds one row until its pair
 * arrives, halves the two, and passes the result down to the first kept level, which fills the
 * output. When every row is in, take() adds the levels below that first level.
 */
#include "platform/engine/PictureParts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Rounds up to the next multiple. With kPartAlign 8, 13 becomes (13 + 7) / 8 * 8 = 16.
int RoundUpToAlign(int size) { return (size + kPartAlign - 1) / kPartAlign * kPartAlign; }

void PremultiplyPixel(const unsigned char* in, unsigned char* out) {
  const unsigned a = in[3];
  if (a == 255) {
    std::memcpy(out, in, 4);
    return;
  }
  // Each colour is scaled by alpha/255 and truncated, so 200 at alpha 128 gives 200 * 128 / 255 =
  // 100.
  out[0] = static_cast<unsigned char>(in[0] * a / 255);
  out[1] = static_cast<unsigned char>(in[1] * a / 255);
  out[2] = static_cast<unsigned char>(in[2] * a / 255);
  out[3] = static_cast<unsigned char>(a);
}

void PremultiplyPalette(const unsigned char* palette, unsigned char* out) {
  for (int i = 0; i < 256; ++i) PremultiplyPixel(palette + i * 4, out + i * 4);
}

// The layout's columns of a picture row (palette indices or four bytes),
// edges repeated, premultiplied into out.
void CopyLayoutColumns(const unsigned char* row, int pictureWidth, const unsigned char* premultipliedPalette,
                       const PartLayout& layout, unsigned char* out) {
  for (int column = 0; column < layout.width; ++column) {
    // The clamp repeats the edge column, so x0 = -1 reads column 0 and columns past the right edge
    // read the last one.
    const int x = std::clamp(layout.x0 + column, 0, pictureWidth - 1);
    if (premultipliedPalette) {
      std::memcpy(out + column * 4, premultipliedPalette + row[x] * 4, 4);
    } else {
      PremultiplyPixel(row + static_cast<std::size_t>(x) * 4, out + column * 4);
    }
  }
}

// Room for a level of this size and every smaller copy below it, made once:
// grown level by level, the bytes would be copied and found afresh each time.
std::size_t LevelsBytes(int width, int height) {
  // Sums every level down to 1x1. For 16x8 that is 512 + 128 + 32 + 8 + 4 = 684 bytes, for 16x8,
  // 8x4, 4x2, 2x1 and 1x1.
  std::size_t bytes = 0;
  for (;;) {
    bytes += static_cast<std::size_t>(width) * height * 4;
    if (width <= 1 && height <= 1) break;
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
  }
  return bytes;
}

void ReserveLevels(PartPixels& out, int width, int height) { out.bytes.reserve(LevelsBytes(width, height)); }

PartPixels::Level AddLevel(PartPixels& out, int width, int height) {
  PartPixels::Level level;
  level.width = width;
  level.height = height;
  level.offset = out.bytes.size();
  // With the room ReserveLevels made, this resize does not move the bytes. Callers keep the offset
  // rather than a pointer in any case.
  out.bytes.resize(level.offset + static_cast<std::size_t>(width) * height * 4);
  out.levels.push_back(level);
  return level;
}

}  // namespace

PartLayout LayoutOfPart(int x, int y, int width, int height) {
  PartLayout layout;
  // The one-pixel border goes up and left here and adds 2 to each size. A part at x = 10 with
  // width 100 gets x0 = 9 and width RoundUpToAlign(102) = 104.
  layout.x0 = x - 1;
  layout.y0 = y - 1;
  layout.width = RoundUpToAlign(width + 2);
  layout.height = RoundUpToAlign(height + 2);
  return layout;
}

int LevelSampledAt(float texelsPerPixel) {
  // GL_LINEAR_MIPMAP_NEAREST: the level nearest log2 of the texels a pixel.
  if (!(texelsPerPixel > 1.0f)) return 0;
  const float lambda = std::log2(texelsPerPixel);
  if (lambda <= 0.5f) return 0;
  // Rounds lambda to the nearest level, with a half rounding down. Lambda 1.2 gives ceil(1.7) - 1
  // = 1, 1.5 gives 1, and 1.6 gives 2.
  return static_cast<int>(std::ceil(lambda + 0.5f)) - 1;
}

void HalveRow(const unsigned char* top, const unsigned char* bottom, int width, unsigned char* out) {
  // An odd width drops its last column: width 5 gives 2 pixels. Width 1 gives 1 pixel, with left
  // and right both column 0.
  const int half = std::max(1, width / 2);
  for (int x = 0; x < half; ++x) {
    const std::size_t left = static_cast<std::size_t>(std::min(2 * x, width - 1)) * 4;
    const std::size_t right = static_cast<std::size_t>(std::min(2 * x + 1, width - 1)) * 4;
    for (int c = 0; c < 4; ++c) {
      // The +2 rounds the mean of the four to the nearest value instead of truncating it.
      out[x * 4 + c] = static_cast<unsigned char>((top[left + c] + top[right + c] + bottom[left + c] +
                                                   bottom[right + c] + 2) / 4);
    }
  }
}

void AddSmallerLevels(PartPixels& out) {
  if (out.levels.empty()) return;
  for (;;) {
    const PartPixels::Level larger = out.levels.back();
    // Every chain ends at 1x1. A side already at 1 stays 1 while the other keeps halving.
    if (larger.width <= 1 && larger.height <= 1) return;
    const PartPixels::Level smaller = AddLevel(out, std::max(1, larger.width / 2), std::max(1, larger.height / 2));
    const std::size_t rowBytes = static_cast<std::size_t>(larger.width) * 4;
    for (int y = 0; y < smaller.height; ++y) {
      // When the larger level has height 1, the min makes top and bottom the same row.
      const unsigned char* top = out.bytes.data() + larger.offset + std::min(2 * y, larger.height - 1) * rowBytes;
      const unsigned char* bottom = out.bytes.data() + larger.offset + std::min(2 * y + 1, larger.height - 1) * rowBytes;
      HalveRow(top, bottom, larger.width, out.bytes.data() + smaller.offset + static_cast<std::size_t>(y) * smaller.width * 4);
    }
  }
}

bool MakePartPixels(const Image& picture, const PartLayout& layout, PartPixels& out) {
  const int width = picture.getWidth(), height = picture.getHeight();
  if (width <= 0 || height <= 0 || layout.width <= 0 || layout.height <= 0) return false;
  const bool palette = picture.hasPalette();
  // A non-palette picture must hold exactly four bytes for each pixel with alpha, or nothing is
  // made.
  if (!palette && (!picture.hasAlpha() || picture.getDataLen() != static_cast<std::size_t>(width) * height * 4)) {
    return false;  // four bytes a pixel or a palette only
  }
  unsigned char premultipliedPalette[256 * 4];
  if (palette) PremultiplyPalette(picture.getPalette().data(), premultipliedPalette);
  out = PartPixels{};
  out.width = layout.width;
  out.height = layout.height;
  out.opaque = picture.isOpaque();
  const std::size_t bytesPerPixel = palette ? 1 : 4;
  ReserveLevels(out, layout.width, layout.height);
  const PartPixels::Level first = AddLevel(out, layout.width, layout.height);
  for (int row = 0; row < layout.height; ++row) {
    // Layout rows above or below the picture repeat its first or last row.
    const int y = std::clamp(layout.y0 + row, 0, height - 1);
    CopyLayoutColumns(picture.getData() + static_cast<std::size_t>(y) * width * bytesPerPixel, width,
                      palette ? premultipliedPalette : nullptr, layout,
                      out.bytes.data() + first.offset + static_cast<std::size_t>(row) * layout.width * 4);
  }
  AddSmallerLevels(out);
  return true;
}

std::size_t PartBytesFrom(const PartLayout& layout, int firstLevel) {
  // Every layout size is a multiple of kPartAlign, so shifting by at most kCoarsestFirstLevel
  // divides it exactly.
  firstLevel = std::clamp(firstLevel, 0, kCoarsestFirstLevel);
  return LevelsBytes(layout.width >> firstLevel, layout.height >> firstLevel);
}

PartLevelBuilder::PartLevelBuilder(const PartLayout& layout, int firstLevel, const PictureRows& picture,
                                   PixelBytes storage)
    : m_layout(layout), m_picture(picture) {
  if (picture.palette) PremultiplyPalette(picture.palette, m_premultipliedPalette);
  firstLevel = std::clamp(firstLevel, 0, kCoarsestFirstLevel);
  // There is one slot per level below firstLevel. At firstLevel 0 there are none, and each row
  // goes straight to the output.
  m_pending.resize(static_cast<std::size_t>(firstLevel));
  m_hasPending.assign(static_cast<std::size_t>(firstLevel), false);
  m_halves.resize(static_cast<std::size_t>(firstLevel));
  for (int level = 0; level < firstLevel; ++level) {
    m_pending[static_cast<std::size_t>(level)].resize(static_cast<std::size_t>(layout.width >> level) * 4);
    m_halves[static_cast<std::size_t>(level)].resize(static_cast<std::size_t>(layout.width >> (level + 1)) * 4);
  }
  m_row.resize(static_cast<std::size_t>(layout.width) * 4);
  m_out.width = layout.width;
  m_out.height = layout.height;
  m_out.firstLevel = firstLevel;
  m_out.opaque = picture.opaque;
  // Clearing keeps the storage's capacity, so the reserve below finds room already made when it
  // holds PartBytesFrom.
  storage.clear();
  m_out.bytes = std::move(storage);
  ReserveLevels(m_out, layout.width >> firstLevel, layout.height >> firstLevel);
  AddLevel(m_out, layout.width >> firstLevel, layout.height >> firstLevel);
}

int PartLevelBuilder::lastRowNeeded() const {
  return std::clamp(m_layout.y0 + m_layout.height - 1, 0, m_picture.height - 1);
}

void PartLevelBuilder::addPictureRow(int y, const unsigned char* row) {
  // A picture row stands for every layout row clamped to it (the edge repeated).
  while (!isDone() && std::clamp(m_layout.y0 + m_nextLayoutRow, 0, m_picture.height - 1) == y) {
    addLayoutRow(row);
    ++m_nextLayoutRow;
  }
}

void PartLevelBuilder::addLayoutRow(const unsigned char* pictureRow) {
  CopyLayoutColumns(pictureRow, m_picture.width, m_picture.palette ? m_premultipliedPalette : nullptr, m_layout,
                    m_row.data());
  addRow(0, m_row.data());
}

void PartLevelBuilder::addRow(int level, const unsigned char* row) {
  const auto index = static_cast<std::size_t>(level);
  const int width = m_layout.width >> level;
  // Reaching the end of m_pending means level equals firstLevel.
  if (index == m_pending.size()) {
    // A row of the first level held: it goes to the texture.
    const PartPixels::Level& first = m_out.levels.front();
    // Stops rows beyond the first level's height from writing past it.
    if (m_outRows < static_cast<std::size_t>(first.height)) {
      std::memcpy(m_out.bytes.data() + first.offset + m_outRows * first.width * 4, row,
                  static_cast<std::size_t>(width) * 4);
      ++m_outRows;
    }
    return;
  }
  // A first row waits, and the second is halved with it. With firstLevel 2 and height 16, 16 rows
  // become 8, then 4, which is 16 >> 2.
  if (!m_hasPending[index]) {
    std::memcpy(m_pending[index].data(), row, static_cast<std::size_t>(width) * 4);
    m_hasPending[index] = true;
    return;
  }
  m_hasPending[index] = false;
  HalveRow(m_pending[index].data(), row, width, m_halves[index].data());
  addRow(level + 1, m_halves[index].data());
}

PartPixels PartLevelBuilder::take() {
  // The first level is complete only once isDone() holds. Its smaller copies are made from it
  // here.
  AddSmallerLevels(m_out);
  return std::move(m_out);
}

}  // namespace engine
