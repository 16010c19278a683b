#pragma once
// Helpers for the engine tests: PNG fixtures written with libpng in any
// colour type and depth, and the font the tests measure.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace enginetest {

inline const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const char* const kMonoFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// True in the Xvfb run of the GL tests (run-gl-tests.sh).
inline bool GLRequired() {
  const char* v = std::getenv("QM_REQUIRE_GL");
  return v && std::string(v) == "1";
}

// In the headless test runs GL tests are skipped; under the Xvfb entry a
// window must open.
#define REQUIRE_WINDOW(runner)                                                                \
  do {                                                                                        \
    if (!enginetest::GLRequired() && engine::IsHeadlessRequested()) GTEST_SKIP() << "headless run"; \
    if (!(runner).ok()) {                                                                     \
      if (enginetest::GLRequired()) FAIL() << "no window could be opened";                   \
      GTEST_SKIP() << "no display";                                                           \
    }                                                                                         \
  } while (0)

// Writes a PNG of the given libpng colour type and bit depth. `samples` holds
// one value per channel per pixel (palette: indexes), row by row, top first.
inline bool WritePng(const std::string& path, int width, int height, int colorType, int bitDepth,
                     const std::vector<unsigned>& samples, const std::vector<png_color>& palette = {},
                     const std::vector<png_byte>& paletteAlpha = {}) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, bitDepth, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!paletteAlpha.empty()) {
    png_set_tRNS(png, info, paletteAlpha.data(), static_cast<int>(paletteAlpha.size()), nullptr);
  }
  png_write_info(png, info);
  int channels = 1;
  if (colorType == PNG_COLOR_TYPE_RGB) channels = 3;
  if (colorType == PNG_COLOR_TYPE_RGBA) channels = 4;
  if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA) channels = 2;
  const std::size_t perRow = static_cast<std::size_t>(width) * channels;
  std::vector<png_byte> row((perRow * bitDepth + 7) / 8);
  for (int y = 0; y < height; ++y) {
    std::fill(row.begin(), row.end(), 0);
    for (std::size_t i = 0; i < perRow; ++i) {
      const unsigned v = samples[y * perRow + i];
      if (bitDepth == 16) {
        row[i * 2] = static_cast<png_byte>(v >> 8);
        row[i * 2 + 1] = static_cast<png_byte>(v & 0xFF);
      } else if (bitDepth == 8) {
        row[i] = static_cast<png_byte>(v);
      } else {
        const std::size_t bit = i * bitDepth;
        row[bit / 8] |= static_cast<png_byte>(v << (8 - bitDepth - bit % 8));
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

// A solid RGBA picture.
inline bool WriteSolidPng(const std::string& path, int width, int height, unsigned r, unsigned g, unsigned b,
                          unsigned a = 255) {
  std::vector<unsigned> samples;
  samples.reserve(static_cast<std::size_t>(width) * height * 4);
  for (int i = 0; i < width * height; ++i) samples.insert(samples.end(), {r, g, b, a});
  return WritePng(path, width, height, PNG_COLOR_TYPE_RGBA, 8, samples);
}

}  // namespace enginetest
