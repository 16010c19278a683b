#pragma once
// Decoded pictures: PNG through libpng. Palette and grey images expand to
// RGB(A), 16-bit channels drop to 8 bits; rows are tightly packed, top row first.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace engine {

class Image : public Ref {
 public:
  Image() = default;
  // maxSize > 0 refuses pictures wider or higher than that (logged).
  bool initWithImageFile(const std::string& path, int maxSize = 0);
  // The same, logging nothing: for decoding on another thread.
  bool initWithImageFileQuietly(const std::string& path, int maxSize);
  bool initWithImageData(const unsigned char* data, std::size_t length, int maxSize = 0);
  // 8-bit RGBA (hasAlpha) or RGB pixels, top row first.
  bool initWithRawData(const unsigned char* data, std::size_t length, int width, int height, bool hasAlpha);

  unsigned char* getData() { return m_data.data(); }
  const unsigned char* getData() const { return m_data.data(); }
  std::size_t getDataLen() const { return m_data.size(); }
  int getWidth() const { return m_width; }
  int getHeight() const { return m_height; }
  bool hasAlpha() const { return m_hasAlpha; }
  int getBitPerPixel() const { return m_hasAlpha ? 32 : 24; }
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

  // Reads only a PNG's header.
  static bool readPngSize(const std::string& path, int& width, int& height);

 private:
  bool decodePng(const unsigned char* data, std::size_t length, int maxSize, const std::string& what,
                 bool quiet = false);
  std::vector<unsigned char> m_data;
  int m_width = 0, m_height = 0;
  bool m_hasAlpha = false;
};

}  // namespace engine
