#pragma once
// The pixels of a part of a large picture (a city map, an edge around it),
// which goes to the GPU as a texture of its own, ready to upload: premultiplied
// RGBA8, with its smaller copies.
//
// A part's texture holds the part with a border of one pixel all round (the
// picture's pixels beside it, its edge repeated past the picture's edge), so
// it samples as the whole picture would there, and is padded on its right and
// bottom with the picture's further pixels to a multiple of kPartAlign. Each
// of its first smaller copies is then exactly half the one before and covers
// the same part of the picture, so a texture made first from a smaller copy
// alone (what a view zoomed out samples) is drawn with the same texture
// coordinates as the whole one that replaces it later.
#include <cstddef>
#include <vector>

#include "platform/engine/Image.h"

namespace engine {

// Where a part's texture lies in its picture: (x0, y0) the picture pixel of
// its top-left (one up and left of the part's), and its size.
struct PartLayout {
  int x0 = 0, y0 = 0;
  int width = 0, height = 0;
};

// The level, by halvings, of the finest smaller copy a part may be made from
// first; its size is a multiple of this level's scale.
constexpr int kCoarsestFirstLevel = 3;
constexpr int kPartAlign = 1 << kCoarsestFirstLevel;

// The texture layout of the part (x, y) .. (x + width, y + height) of a picture.
PartLayout LayoutOfPart(int x, int y, int width, int height);

// The copy a texture sampled smoothly from its nearest copy shows when drawn
// with this many texels to a screen pixel: 0, the picture itself, for one or
// fewer.
int LevelSampledAt(float texelsPerPixel);

struct PartPixels {
  struct Level {
    int width = 0, height = 0;
    std::size_t offset = 0;  // into bytes
  };
  int width = 0, height = 0;  // the whole texture's (its level 0)
  int firstLevel = 0;         // the finest level held
  bool opaque = false;        // every pixel
  std::vector<Level> levels;  // firstLevel, firstLevel + 1, ... down to a pixel
  PixelBytes bytes;

  const unsigned char* levelData(std::size_t index) const { return bytes.data() + levels[index].offset; }
  std::size_t byteCount() const { return bytes.size(); }
};

// Level 0 and every smaller copy of a part of a decoded picture.
bool MakePartPixels(const Image& picture, const PartLayout& layout, PartPixels& out);

// The bytes of a part's texture made from `firstLevel` down: what a
// PartLevelBuilder fills.
std::size_t PartBytesFrom(const PartLayout& layout, int firstLevel);

// The picture's rows as a streaming decode hands them over.
using PictureRows = Image::RowStream;

// Makes a part's texture from one of its smaller copies down, as the
// picture's rows stream by: a row of each level waits for the next to be
// halved with it, so no more than a few rows of the part are ever held.
class PartLevelBuilder {
 public:
  // `storage`, when its room holds PartBytesFrom(layout, firstLevel), takes
  // the pixels: room the main thread made, from the heap whose free pages it
  // keeps in, where a decoder thread's own heap finds its pages afresh.
  PartLevelBuilder(const PartLayout& layout, int firstLevel, const PictureRows& picture, PixelBytes storage = {});
  // Takes a picture row (rows must come in order from 0).
  void addPictureRow(int y, const unsigned char* row);
  // The last picture row the part needs.
  int lastRowNeeded() const;
  bool isDone() const { return m_nextLayoutRow >= m_layout.height; }
  // The pixels, once done (the smaller copies below the first level added).
  PartPixels take();

 private:
  void addLayoutRow(const unsigned char* pictureRow);
  void addRow(int level, const unsigned char* row);

  PartLayout m_layout;
  PictureRows m_picture;
  unsigned char m_premultipliedPalette[256 * 4] = {};
  int m_nextLayoutRow = 0;
  // Per level below the first: the row waiting for its pair, and whether one waits.
  std::vector<PixelBytes> m_pending;
  std::vector<bool> m_hasPending;
  std::vector<PixelBytes> m_halves;  // per level below the first: the row made of two
  PixelBytes m_row;  // a level-0 row
  PartPixels m_out;
  std::size_t m_outRows = 0;
};

// Halves a premultiplied RGBA8 picture (width x height): each pixel the mean
// of the four it stands for, an odd last row or column left out as GL sizes
// the levels. One row of the half from the two rows it is made of.
void HalveRow(const unsigned char* top, const unsigned char* bottom, int width, unsigned char* out);
// Appends to out the smaller copies of its last level, down to a pixel.
void AddSmallerLevels(PartPixels& out);

}  // namespace engine
