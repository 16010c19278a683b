#pragma once
// Reading the colours of a picture drawn in a real window, for the GL tests
// (which run under Xvfb only, where QM_REQUIRE_GL is 1).
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/engine/Image.h"
#include "platform/engine/Types.h"

inline bool GLRequired() {
  const char* required = std::getenv("QM_REQUIRE_GL");
  return required && std::string(required) == "1";
}

struct Colour {
  double r = 0, g = 0, b = 0;
};

// The mean colour of a (2n+1)-pixel square around a point given from the
// bottom left (the picture's rows run from the top).
inline Colour MeanAround(const engine::Image& image, engine::Vec2 at, int n = 3) {
  Colour mean;
  int count = 0;
  const int cx = static_cast<int>(at.x);
  const int cy = image.getHeight() - 1 - static_cast<int>(at.y);
  for (int y = cy - n; y <= cy + n; ++y) {
    for (int x = cx - n; x <= cx + n; ++x) {
      const engine::Color4B p = image.getPixel(x, y);
      mean.r += p.r;
      mean.g += p.g;
      mean.b += p.b;
      ++count;
    }
  }
  mean.r /= count;
  mean.g /= count;
  mean.b /= count;
  return mean;
}

inline double Difference(const Colour& a, const Colour& b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}
