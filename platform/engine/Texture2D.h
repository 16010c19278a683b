#pragma once
// A picture on the GPU (GL back end) or just its size (headless). Pixels are
// kept premultiplied; row 0 is the picture's top row, except in render
// textures, whose row 0 is the bottom.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace engine {

class Image;
struct PartPixels;

class Texture2D : public Ref {
 public:
  enum class PixelFormat { AUTO = 0, BGRA8888 = 1, RGBA8888 = 2, RGB888 = 3, RGB565 = 4, A8 = 5, I8 = 6, AI88 = 7 };

  Texture2D() = default;
  ~Texture2D() override;
  bool initWithImage(Image* image);
  // Straight-alpha RGBA8 pixels, top row first.
  bool initWithRGBA(const unsigned char* rgba, int width, int height);
  // A part of a large picture as a texture of its own, so the picture goes
  // to the GPU a part at a time as its parts are needed (PictureParts.h).
  // The part is held with a border of kPartBorder pixels all round: it shows
  // as the rect (1, 1, width, height). The texture may hold only a smaller
  // copy of the part and those below it (what a view zoomed out samples);
  // its size is the whole part's all the same, so a sprite's rect means the
  // same when the pixels of the whole part replace it.
  static constexpr int kPartBorder = 1;
  bool initWithPartPixels(const PartPixels& pixels);
  // The finest copy held: 0 when the texture holds the picture's own pixels.
  int getFinestLevel() const { return m_finestLevel; }
  // An empty (transparent) texture, for render textures and glyph atlases.
  // A texture that is cleared before it is shown (a render texture) need
  // not be zeroed: a map sheet's is megabytes, written twice for nothing.
  bool initEmpty(int width, int height, bool zeroed = true);
  // A picture file of a known size, decoded and sent to the GPU only when it
  // is first drawn: most windows of a game start hidden, and their pictures
  // would be most of a new game's set-up.
  void initFromFileWhenDrawn(const std::string& path, int width, int height, int maxSize);
  // Decodes and uploads a picture waiting for its first draw (see above).
  void loadIfWaiting();
  // Replaces all pixels with premultiplied RGBA8 data (same size).
  void updatePremultiplied(const unsigned char* rgba);
  // Replaces whole rows [firstRow, firstRow + rowCount) from premultiplied
  // RGBA8 data of the full picture (top row first), so a few new glyphs do
  // not send a whole atlas page. The picture may only gain pixels in room
  // nothing was drawn from yet (glyphs added to an atlas page): every pixel
  // drawn before is sent again as it was, so the content version is kept
  // and the labels on screen need not be drawn again for another's letters.
  void addPremultipliedRows(const unsigned char* rgba, int firstRow, int rowCount);

  int getPixelsWide() const { return m_width; }
  int getPixelsHigh() const { return m_height; }
  Size getContentSize() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
  Size getContentSizeInPixels() const { return getContentSize(); }
  bool hasPremultipliedAlpha() const { return true; }
  PixelFormat getPixelFormat() const { return PixelFormat::RGBA8888; }
  // Smaller copies of the picture, sampled when it is drawn smaller than its
  // pixels, so thin lines do not fall between the sampled pixels, and the
  // rasterizer reads a few texels a pixel instead of striding across the
  // whole picture. The copy nearest the size drawn is sampled smoothly; no
  // blend between two copies, which would read twice the texels for a
  // difference the eye does not see.
  void generateMipmaps();
  bool hasMipmaps() const { return m_hasMipmaps; }
  // Nearest-pixel or smooth sampling.
  void setAliasTexParameters();
  void setAntiAliasTexParameters();
  // The GL texture name, 0 headless or while the picture waits for its first draw.
  unsigned int getName() const { return m_name; }
  bool isWaitingForDraw() const { return m_waiting; }
  const std::string& getPath() const { return m_path; }
  void setPath(const std::string& path) { m_path = path; }
  // Changes whenever the pixels or their sampling may have changed (an
  // upload, a render texture drawn into), so a frame knows what it shows.
  unsigned int getContentVersion() const { return m_contentVersion; }
  void noteContentChanged() { ++m_contentVersion; }
  // Whether every pixel the texture coordinates [u0, u1] x [v0, v1] reach is
  // opaque (v from the picture's top row, as drawn): the renderer leaves out
  // what an opaque quad covers. Known only for pictures read or made from
  // pixels; a render texture or an atlas filled later never is.
  bool isOpaqueArea(float u0, float v0, float u1, float v1) const;
  // Whether every pixel those coordinates reach is wholly transparent: a
  // quad drawing only them adds nothing (the hollow middle of a frame
  // stretched over half the window), and the renderer leaves it out. Known
  // for the same pictures as opacity, but for a large picture's parts.
  bool isClearArea(float u0, float v0, float u1, float v1) const;
  bool hasClearBlocks() const { return !m_clearBlockSums.empty(); }
  // Narrows the area to the blocks of pixels in it that are not wholly
  // transparent; false when there are none (or they are not known).
  bool trimClearEdges(float& u0, float& v0, float& u1, float& v1) const;

 private:
  // Premultiplied pixels in the GL format (GL_RGBA, or GL_RGB for opaque
  // ones); null uploads a transparent picture, or leaves the pixels
  // undefined unless zeroed.
  bool upload(const unsigned char* premultiplied, unsigned int format, bool zeroed = true);
  // A picture of a palette, in four bytes a pixel.
  bool initWithPixelsOf(const Image& image);
  // Straight-alpha RGBA8 pixels (premultiplied in place unless opaque).
  bool uploadStraight(unsigned char* rgba, bool opaque);
  // Notes which blocks of the picture are wholly opaque (see isOpaqueArea)
  // and, when asked, which are wholly transparent (see isClearArea).
  void noteOpaqueBlocks(const unsigned char* rgba, bool noteClear = true);
  void noteAllOpaque();
  void forgetOpacity();
  int m_width = 0, m_height = 0;
  unsigned int m_name = 0;
  unsigned int m_contextGeneration = 0;
  unsigned int m_contentVersion = 0;
  std::string m_path;
  bool m_waiting = false;  // the file at m_path is read at the first draw
  int m_waitingMaxSize = 0;
  // Opaque blocks of kOpaqueBlock x kOpaqueBlock pixels, counted over the
  // blocks above and left of each (one more row and column of zeros), so an
  // area's count is four reads; a block is opaque when all its pixels are.
  static constexpr int kOpaqueBlock = 4;
  std::vector<int> m_opaqueBlockSums;
  // Wholly transparent blocks, counted the same way; empty when none is.
  std::vector<int> m_clearBlockSums;
  int m_blocksWide = 0, m_blocksHigh = 0;
  bool m_allOpaque = false;
  bool m_hasMipmaps = false;
  int m_finestLevel = 0;
  // The smaller copies of the picture bound, made from its pixels.
  void uploadSmallerCopies(const unsigned char* picture);
};

}  // namespace engine
