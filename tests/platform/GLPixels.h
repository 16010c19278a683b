#pragma once
// The window the engine's GL tests draw into, and its pixels read back.
#include <gtest/gtest.h>

#include "platform/engine/Image.h"

namespace enginetest {

inline constexpr int kW = 200, kH = 150;

// Design (x, y) from the bottom-left, as read back top row first.
inline engine::Color4B At(engine::Image* image, int x, int y) { return image->getPixel(x, kH - 1 - y); }

inline void ExpectColorAt(const engine::Color4B& got, int r, int g, int b, int tolerance = 3) {
  EXPECT_NEAR(got.r, r, tolerance);
  EXPECT_NEAR(got.g, g, tolerance);
  EXPECT_NEAR(got.b, b, tolerance);
}

}  // namespace enginetest

#define ExpectColor(...)                    \
  do {                                      \
    SCOPED_TRACE(#__VA_ARGS__);             \
    enginetest::ExpectColorAt(__VA_ARGS__); \
  } while (0)
