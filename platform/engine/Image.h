#pragma once
// Decoded pictures: PNG through libpng. Palette and grey images expand to
// RGB(A), 16-bit channels drop to 8 bits; rows are tightly packed, top row first.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace engine {

// Bytes a decoder writes whole: made without being cleared first (a city
// picture is tens of megabytes, and clearing them was a pass of its own).
template <class T>
struct UnclearedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UnclearedAllocator<U>;
  };
  UnclearedAllocator() = default;
  template <class U>
  explicit UnclearedAllocator(const UnclearedAllocator<U>&) {}
  template <class U>
  void construct(U* at) {
    ::new (static_cast<void*>(at)) U;
  }
  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};
using PixelBytes = std::vector<unsigned char, UnclearedAllocator<unsigned char>>;

class Image : public Ref {
 public:
  // How a decoded picture's pixels are laid out: as the file holds them
  // (three bytes a pixel without alpha), or always four, an opaque picture
  // with its alpha at 255 (a texture takes four bytes a pixel the fastest),
  // or, for a picture of a palette, its palette and one byte a pixel (others
  // in four): a quarter of the memory to write for a large picture that goes
  // to the GPU a part at a time.
  enum class Channels { kAsStored, kFour, kPaletteOrFour };

  Image() = default;
  // maxSize > 0 refuses pictures wider or higher than that (logged).
  bool initWithImageFile(const std::string& path, int maxSize = 0, Channels channels = Channels::kAsStored);
  // The same, logging nothing: for decoding on another thread.
  bool initWithImageFileQuietly(const std::string& path, int maxSize, Channels channels = Channels::kAsStored);
  bool initWithImageData(const unsigned char* data, std::size_t length, int maxSize = 0);
  // 8-bit RGBA (hasAlpha) or RGB pixels, top row first.
  bool initWithRawData(const unsigned char* data, std::size_t length, int width, int height, bool hasAlpha);
  // The same, taking the pixels over rather than copying them.
  bool initWithPixels(PixelBytes&& pixels, int width, int height, bool hasAlpha);

  // The pixels: four bytes (hasAlpha) or three, or one, an index into the
  // palette, when it has one.
  unsigned char* getData() { return m_data.data(); }
  const unsigned char* getData() const { return m_data.data(); }
  bool hasPalette() const { return !m_palette.empty(); }
  // 256 straight-alpha RGBA entries; empty without a palette.
  const std::vector<unsigned char>& getPalette() const { return m_palette; }
  std::size_t getDataLen() const { return m_data.size(); }
  int getWidth() const { return m_width; }
  int getHeight() const { return m_height; }
  bool hasAlpha() const { return m_hasAlpha; }
  // Every pixel is opaque: a picture without alpha, held in four bytes a pixel or three.
  bool isOpaque() const { return m_opaque; }
  int getBitPerPixel() const { return hasPalette() ? 8 : m_hasAlpha ? 32 : 24; }
  // Three bytes a pixel whatever the source (alpha dropped, colours kept).
  std::vector<unsigned char> getDataRGB8() const;
  // The same in place: afterwards getData() holds three bytes a pixel.
  void convertToRGB8();
  // Four bytes a pixel (opaque when the image has no alpha).
  std::vector<unsigned char> getDataRGBA8() const;
  // (x, y) from the top-left; transparent black outside.
  Color4B getPixel(int x, int y) const;
  // Writes a PNG.
  bool saveToFile(const std::string& path) const;

  // A picture's rows as a streaming decode hands them over: four bytes a
  // pixel (straight alpha; opaque pictures with an alpha of 255), or one, an
  // index into the palette (256 straight-alpha RGBA entries).
  struct RowStream {
    int width = 0, height = 0;
    const unsigned char* palette = nullptr;  // null for four bytes a pixel
    bool opaque = false;
  };
  // Decodes a PNG file a row at a time, top row first, without holding the
  // picture (an interlaced one is held, its rows only whole at the end):
  // `start` learns its size and palette first and may decline, `row` may
  // stop it early. Logs nothing (for other threads); false when the file
  // cannot be read or decoded, or is wider or higher than maxSize (> 0).
  static bool streamRowsOfFile(const std::string& path, int maxSize, const std::function<bool(const RowStream&)>& start,
                               const std::function<bool(int y, const unsigned char* row)>& row);

  // Reads only a PNG's header.
  static bool readPngSize(const std::string& path, int& width, int& height);

 private:
  bool decodePng(const unsigned char* data, std::size_t length, int maxSize, const std::string& what,
                 bool quiet = false, Channels channels = Channels::kAsStored);
  // Four bytes (or three) a pixel, or one with a palette.
  const unsigned char* pixelAt(int x, int y) const;
  PixelBytes m_data;
  std::vector<unsigned char> m_palette;
  int m_width = 0, m_height = 0;
  bool m_hasAlpha = false;
  bool m_opaque = false;
};

}  // namespace engine
