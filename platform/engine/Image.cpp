/*
 * Decodes PNG files and in-memory bytes with libpng into an Image's pixels: three or four bytes a
 * pixel, or one palette index a pixel beside a 256-entry RGBA palette. It can also stream a file's
 * rows to callbacks, read only the header size, convert between layouts and write 8-bit RGB or
 * RGBA files. Each libpng sequence that can fail runs in a plain function holding a setjmp point,
 * because the error handler longjmps back to it; the public methods create and destroy the libpng
 * structs around those functions. DecodeState carries settings in and results out, and decodePng
 * moves the results into the members only on success. Channels pick the layout: kAsStored gives
 * RGB or RGBA, kPaletteOrFour keeps palette pictures as indices and expands the rest to four
 * bytes, and any other value expands everything to four bytes.
 */
#include "platform/engine/Image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/Console.h"
#include "platform/engine/FileUtils.h"

namespace engine {
namespace {
// The bytes a decode reads from; offset grows with each read and is checked against length before
// every copy.
struct ReadSource {
  const unsigned char* data;
  std::size_t length;
  std::size_t offset;
};

// libpng's read callback: a request past the end raises a libpng error, which lands at the
// decoder's setjmp, so a truncated file fails instead of reading beyond the buffer.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* src = static_cast<ReadSource*>(png_get_io_ptr(png));
  if (src->offset + count > src->length) png_error(png, "read past the end");
  std::memcpy(out, src->data + src->offset, count);
  src->offset += count;
}

void SilentWarning(png_structp, png_const_charp) {}
// Errors are reported by the caller's log line; libpng's own text is dropped.
[[noreturn]] void QuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
}  // namespace

// The path is normalized once for the log lines and as the name handed to decodePng, which logs
// its own failures.
bool Image::initWithImageFile(const std::string& path, int maxSize, Channels channels) {
  const std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(path);
  if (bytes.empty()) {
    log("engine: image file missing or empty: %s", FileUtils::normalizePath(path).c_str());
    return false;
  }
  return decodePng(bytes.data(), bytes.size(), maxSize, FileUtils::normalizePath(path), false, channels);
}

bool Image::initWithImageFileQuietly(const std::string& path, int maxSize, Channels channels) {
  // The file as named, read without the file helper, whose lookups without
  // case keep listings that only the main thread may touch; a picture not
  // found this way is loaded again on the main thread.
  std::FILE* file = std::fopen(FileUtils::normalizePath(path).c_str(), "rb");
  if (!file) return false;
  std::vector<unsigned char> bytes;
  unsigned char chunk[65536];
  // Read in 64 KB pieces until fread returns nothing; a read error ends the loop just as the end
  // of the file does.
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  std::fclose(file);
  // An empty file fails without a log line, and quiet keeps decodePng silent too.
  return !bytes.empty() && decodePng(bytes.data(), bytes.size(), maxSize, path, true, channels);
}

// The arguments left out take decodePng's declared defaults; failures are logged under the name
// "image data".
bool Image::initWithImageData(const unsigned char* data, std::size_t length, int maxSize) {
  return decodePng(data, length, maxSize, "image data");
}

// Copies exactly width * height * 3 (or 4) bytes and ignores the rest: a 2x2 picture with alpha
// takes the first 16 bytes. Short data and negative sizes are refused; a zero size gives an empty
// picture.
bool Image::initWithRawData(const unsigned char* data, std::size_t length, int width, int height, bool hasAlpha) {
  if (width < 0 || height < 0) return false;
  const std::size_t need = static_cast<std::size_t>(width) * height * (hasAlpha ? 4 : 3);
  if (length < need) return false;
  return initWithPixels(PixelBytes(data, data + need), width, height, hasAlpha);
}

// Trims surplus bytes and drops any palette. Opacity follows hasAlpha alone, not the alpha values
// themselves.
bool Image::initWithPixels(PixelBytes&& pixels, int width, int height, bool hasAlpha) {
  if (width < 0 || height < 0) return false;
  const std::size_t need = static_cast<std::size_t>(width) * height * (hasAlpha ? 4 : 3);
  if (pixels.size() < need) return false;
  pixels.resize(need);
  m_data = std::move(pixels);
  m_palette.clear();
  m_width = width;
  m_height = height;
  m_hasAlpha = hasAlpha;
  m_opaque = !hasAlpha;
  return true;
}

namespace {
// Lives in the caller's frame, so the vectors it owns are not skipped when libpng longjmps out of
// the decode function. maxSize, fourChannels and keepPalette are inputs; the rest are results.
struct DecodeState {
  PixelBytes pixels;
  std::vector<unsigned char> palette;  // 256 RGBA entries when the palette is kept
  std::vector<png_bytep> rows;
  png_uint_32 width = 0, height = 0;
  bool alpha = false;
  bool opaque = false;
  bool fourChannels = false;  // an opaque picture is given an alpha of 255
  bool keepPalette = false;
  bool tooLarge = false;
  int maxSize = 0;
};

// The row size check catches transforms that did not produce the layout the caller expects: a
// 100-pixel RGBA row must be 400 bytes. All rows point into one contiguous buffer, and
// png_read_image reads every interlace pass.
void ReadRows(png_structp png, png_infop info, DecodeState* st, std::size_t bytesPerPixel) {
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  if (rowBytes != static_cast<std::size_t>(st->width) * bytesPerPixel) png_error(png, "unexpected row size");
  st->pixels.resize(rowBytes * st->height);
  st->rows.resize(st->height);
  for (png_uint_32 y = 0; y < st->height; ++y) st->rows[y] = st->pixels.data() + y * rowBytes;
  png_read_image(png, st->rows.data());
  png_read_end(png, nullptr);
}

// A palette picture's palette: every entry of 256 opaque black unless the file gives it.
void ReadPalette(png_structp png, png_infop info, DecodeState* st) {
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  png_bytep alphas = nullptr;
  int alphaCount = 0;
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_get_tRNS(png, info, &alphas, &alphaCount, nullptr);
  // Entries past the file's palette stay black; each entry's alpha comes from tRNS where the file
  // gives one, else 255.
  st->palette.assign(256 * 4, 0);
  st->opaque = true;
  for (int i = 0; i < 256; ++i) {
    unsigned char* entry = st->palette.data() + i * 4;
    if (i < count) {
      entry[0] = colours[i].red;
      entry[1] = colours[i].green;
      entry[2] = colours[i].blue;
    }
    entry[3] = i < alphaCount ? alphas[i] : 255;
    // An entry no pixel can use (past the palette) does not count.
    if (i < count && entry[3] != 255) st->opaque = false;
  }
  // This replaces the earlier guess from tRNS being present: a tRNS whose used entries are all 255
  // leaves the picture opaque.
  st->alpha = !st->opaque;
}

// A palette picture as its palette and one index a pixel.
bool ReadPaletteIndices(png_structp png, png_infop info, DecodeState* st, int bitDepth) {
  ReadPalette(png, info, st);
  // Packing spreads 1-, 2- and 4-bit indices to a byte each, so a row is exactly width bytes.
  if (bitDepth < 8) png_set_packing(png);
  ReadRows(png, info, st, 1);
  return true;
}

// Eight-bit RGB, with alpha when the picture has any.
void ExpandToRGB(png_structp png, png_infop info, DecodeState* st, int colorType, int bitDepth) {
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  // For grey and RGB pictures tRNS names a transparent colour, which becomes a real alpha channel;
  // this is why the caller already counts tRNS as alpha.
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (bitDepth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // Relies on alpha having been set by the caller from the colour type and tRNS.
  st->opaque = !st->alpha;
}

// Every picture but a palette one in four bytes a pixel (opaque ones with an
// alpha of 255).
void ExpandToFourChannels(png_structp png, png_infop info, DecodeState* st, int colorType, int bitDepth) {
  ExpandToRGB(png, info, st, colorType, bitDepth);
  // Only pictures without alpha get the 255 filler; those with alpha already come out as four
  // bytes.
  if (st->opaque) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  st->alpha = true;
}

// The row buffer is reused for every row, and start and onRow point at the caller's functions.
struct StreamState {
  DecodeState decode;
  PixelBytes row;
  const std::function<bool(const Image::RowStream&)>* start = nullptr;
  const std::function<bool(int, const unsigned char*)>* onRow = nullptr;
  bool interlaced = false;
};

// Kept apart from C++ objects with destructors: libpng reports errors by longjmp.
bool StreamWithLibpng(png_structp png, png_infop info, std::FILE* file, StreamState* st) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_read_info(png, info);
  DecodeState* header = &st->decode;
  header->width = png_get_image_width(png, info);
  header->height = png_get_image_height(png, info);
  // Unlike DecodeWithLibpng, a picture over maxSize here simply fails the stream.
  if (header->maxSize > 0 && (header->width > static_cast<png_uint_32>(header->maxSize) ||
                              header->height > static_cast<png_uint_32>(header->maxSize))) {
    header->tooLarge = true;
    return false;
  }
  const int colorType = png_get_color_type(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  header->alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
  const bool palette = colorType == PNG_COLOR_TYPE_PALETTE;
  if (palette) {
    ReadPalette(png, info, header);
    if (bitDepth < 8) png_set_packing(png);
  } else {
    ExpandToFourChannels(png, info, header, colorType, bitDepth);
  }
  // An interlaced picture's rows are only whole once every pass is read.
  if (png_set_interlace_handling(png) > 1) {
    st->interlaced = true;
    return true;
  }
  png_read_update_info(png, info);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  if (rowBytes != static_cast<std::size_t>(header->width) * (palette ? 1 : 4)) png_error(png, "unexpected row size");
  st->row.resize(rowBytes);
  Image::RowStream stream;
  stream.width = static_cast<int>(header->width);
  stream.height = static_cast<int>(header->height);
  stream.palette = palette ? header->palette.data() : nullptr;
  stream.opaque = header->opaque;
  // A false from start ends the stream without counting as a failure.
  if (!(*st->start)(stream)) return true;
  for (png_uint_32 y = 0; y < header->height; ++y) {
    png_read_row(png, st->row.data(), nullptr);
    // The buffer is overwritten by the next row, so onRow must copy anything it keeps.
    if (!(*st->onRow)(static_cast<int>(y), st->row.data())) return true;
  }
  return true;
}

// Kept apart from C++ objects with destructors: libpng reports errors by longjmp.
bool DecodeWithLibpng(png_structp png, png_infop info, ReadSource* source, DecodeState* st) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, source, ReadFromMemory);
  png_read_info(png, info);
  st->width = png_get_image_width(png, info);
  st->height = png_get_image_height(png, info);
  if (st->maxSize > 0 &&
      (st->width > static_cast<png_uint_32>(st->maxSize) || st->height > static_cast<png_uint_32>(st->maxSize))) {
    st->tooLarge = true;
    return true;
  }
  const int colorType = png_get_color_type(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  st->alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
  if (colorType == PNG_COLOR_TYPE_PALETTE && st->keepPalette) return ReadPaletteIndices(png, info, st, bitDepth);
  if (st->fourChannels) {
    ExpandToFourChannels(png, info, st, colorType, bitDepth);
    ReadRows(png, info, st, 4);
    return true;
  }
  ExpandToRGB(png, info, st, colorType, bitDepth);
  ReadRows(png, info, st, st->alpha ? 4 : 3);
  return true;
}
}  // namespace

bool Image::streamRowsOfFile(const std::string& path, int maxSize, const std::function<bool(const RowStream&)>& start,
                             const std::function<bool(int, const unsigned char*)>& row) {
  std::FILE* file = std::fopen(FileUtils::normalizePath(path).c_str(), "rb");
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, SilentWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  StreamState state;
  state.decode.maxSize = maxSize;
  state.start = &start;
  state.onRow = &row;
  const bool ok = info && StreamWithLibpng(png, info, file, &state);
  // Destroyed before the file is closed, since libpng has read through it.
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  std::fclose(file);
  if (!ok || !state.interlaced) return ok;
  // Interlaced: decoded whole, then handed over a row at a time.
  Image whole;
  // The file is read a second time through the quiet path with kPaletteOrFour, so each row has the
  // layout the streamed path gives: one index or four bytes a pixel.
  if (!whole.initWithImageFileQuietly(path, maxSize, Channels::kPaletteOrFour)) return false;
  RowStream stream;
  stream.width = whole.getWidth();
  stream.height = whole.getHeight();
  stream.palette = whole.hasPalette() ? whole.getPalette().data() : nullptr;
  stream.opaque = whole.isOpaque();
  if (!start(stream)) return true;
  const std::size_t rowBytes = static_cast<std::size_t>(stream.width) * (stream.palette ? 1 : 4);
  for (int y = 0; y < stream.height; ++y) {
    if (!row(y, whole.getData() + static_cast<std::size_t>(y) * rowBytes)) break;
  }
  return true;
}

bool Image::decodePng(const unsigned char* data, std::size_t length, int maxSize, const std::string& what,
                      bool quiet, Channels channels) {
  // The signature check needs at least the 8 signature bytes.
  if (length < 8 || png_sig_cmp(data, 0, 8) != 0) {
    if (!quiet) log("engine: not a PNG file: %s", what.c_str());
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, SilentWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  ReadSource source{data, length, 0};
  DecodeState state;
  state.maxSize = maxSize;
  // Any value but kAsStored expands to four bytes, and only kPaletteOrFour keeps palette indices.
  state.fourChannels = channels != Channels::kAsStored;
  state.keepPalette = channels == Channels::kPaletteOrFour;
  const bool ok = DecodeWithLibpng(png, info, &source, &state);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    if (!quiet) log("engine: could not decode PNG: %s", what.c_str());
    return false;
  }
  // An oversized picture decodes as ok with tooLarge set, so this is where its size can be logged;
  // quiet callers get false silently.
  if (state.tooLarge) {
    if (quiet) return false;
    log("engine: image %s is %ux%u, larger than the maximum %d", what.c_str(), state.width, state.height, maxSize);
    return false;
  }
  // The members change only here, so a failed decode leaves the Image as it was.
  m_data = std::move(state.pixels);
  m_palette = std::move(state.palette);
  m_width = static_cast<int>(state.width);
  m_height = static_cast<int>(state.height);
  m_hasAlpha = state.alpha;
  m_opaque = state.opaque;
  return true;
}

// Only the first 24 bytes are read: the 8-byte signature, the first chunk's length and its type
// (which must be IHDR), then width and height as big-endian words at offsets 16 and 20.
bool Image::readPngSize(const std::string& path, int& width, int& height) {
  std::FILE* file = std::fopen(FileUtils::normalizePath(path).c_str(), "rb");
  if (!file) return false;
  unsigned char header[24] = {};
  const std::size_t got = std::fread(header, 1, sizeof(header), file);
  std::fclose(file);
  if (got < 24 || png_sig_cmp(header, 0, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) return false;
  auto be32 = [](const unsigned char* p) {
    return (static_cast<unsigned>(p[0]) << 24) | (static_cast<unsigned>(p[1]) << 16) |
           (static_cast<unsigned>(p[2]) << 8) | static_cast<unsigned>(p[3]);
  };
  width = static_cast<int>(be32(header + 16));
  height = static_cast<int>(be32(header + 20));
  return true;
}

// No bounds check; getPixel checks its coordinates before calling. For a palette picture the
// stored index picks a four-byte palette entry.
const unsigned char* Image::pixelAt(int x, int y) const {
  const std::size_t at = static_cast<std::size_t>(y) * m_width + x;
  if (hasPalette()) return m_palette.data() + static_cast<std::size_t>(m_data[at]) * 4;
  return m_data.data() + at * (m_hasAlpha ? 4 : 3);
}

std::vector<unsigned char> Image::getDataRGB8() const {
  // Already three bytes a pixel with no palette: a plain copy.
  if (!m_hasAlpha && !hasPalette()) return std::vector<unsigned char>(m_data.begin(), m_data.end());
  std::vector<unsigned char> out(static_cast<std::size_t>(m_width) * m_height * 3);
  for (int y = 0, i = 0; y < m_height; ++y) {
    for (int x = 0; x < m_width; ++x, i += 3) std::memcpy(out.data() + i, pixelAt(x, y), 3);
  }
  return out;
}

void Image::convertToRGB8() {
  // No change when already RGB; once alpha is dropped the picture counts as opaque.
  if (!m_hasAlpha && !hasPalette()) return;
  const std::vector<unsigned char> rgb = getDataRGB8();
  m_data.assign(rgb.begin(), rgb.end());
  m_palette.clear();
  m_hasAlpha = false;
  m_opaque = true;
}

std::vector<unsigned char> Image::getDataRGBA8() const {
  // Already RGBA: a plain copy. Otherwise RGB pixels get alpha 255 and palette pixels take their
  // entry's alpha.
  if (m_hasAlpha && !hasPalette()) return std::vector<unsigned char>(m_data.begin(), m_data.end());
  std::vector<unsigned char> out(static_cast<std::size_t>(m_width) * m_height * 4);
  for (int y = 0, i = 0; y < m_height; ++y) {
    for (int x = 0; x < m_width; ++x, i += 4) {
      const unsigned char* p = pixelAt(x, y);
      out[i] = p[0];
      out[i + 1] = p[1];
      out[i + 2] = p[2];
      out[i + 3] = hasPalette() ? p[3] : 255;
    }
  }
  return out;
}

Color4B Image::getPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color4B(0, 0, 0, 0);
  const unsigned char* p = pixelAt(x, y);
  // The fourth byte exists only for RGBA data and palette entries.
  return Color4B(p[0], p[1], p[2], m_hasAlpha || hasPalette() ? p[3] : 255);
}

namespace {
// Writes 8-bit RGB or RGBA, not interlaced, row by row straight from the pixel buffer at a stride
// of width * 3 or 4.
bool WriteWithLibpng(png_structp png, png_infop info, std::FILE* file, const Image* image) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image->getWidth()), static_cast<png_uint_32>(image->getHeight()), 8,
               image->hasAlpha() ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // A picture is written while its maker waits (a screenshot; the layout
  // check writes hundreds): the fastest deflate and one filter take a third
  // of the default's time for files an eighth larger.
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(png, info);
  const std::size_t rowBytes = static_cast<std::size_t>(image->getWidth()) * (image->hasAlpha() ? 4 : 3);
  for (int y = 0; y < image->getHeight(); ++y) {
    png_write_row(png, const_cast<png_bytep>(image->getData() + rowBytes * y));
  }
  png_write_end(png, nullptr);
  return true;
}
}  // namespace

bool Image::saveToFile(const std::string& path) const {
  // A picture with no pixels is not written.
  if (m_width <= 0 || m_height <= 0) return false;
  if (hasPalette()) {
    // Written in four bytes a pixel, as the palette gives them.
    Image expanded;
    const std::vector<unsigned char> rgba = getDataRGBA8();
    return expanded.initWithRawData(rgba.data(), rgba.size(), m_width, m_height, true) && expanded.saveToFile(path);
  }
  std::FILE* file = std::fopen(FileUtils::normalizePath(path).c_str(), "wb");
  if (!file) {
    log("engine: cannot write %s", path.c_str());
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, SilentWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info && WriteWithLibpng(png, info, file, this);
  if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
  // A failed close counts as a failed write, since buffered bytes may never have reached the file.
  if (std::fclose(file) != 0) ok = false;
  return ok;
}

}  // namespace engine
