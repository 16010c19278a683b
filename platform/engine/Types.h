/*
 * Plain value types for points, sizes, rectangles, colours, alignments and 2D and 4x4 transforms.
 * Default member values make a default-constructed one zero, white or the identity. The defaulted
 * operator== is member-wise and exact on the types that declare it.
 */
#pragma once
// Value types shared by the engine and the game.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

using GLubyte = std::uint8_t;

struct Vec2 {
  float x = 0.0f, y = 0.0f;
  constexpr Vec2() = default;
  constexpr Vec2(float px, float py) : x(px), y(py) {}
  // Defined as inline constexpr below the struct, once Vec2 is complete.
  static const Vec2 ZERO;
  static const Vec2 ANCHOR_MIDDLE;
  constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Example: (3, 4) has length 5.
  float length() const { return std::sqrt(x * x + y * y); }
  float distance(const Vec2& o) const { return (*this - o).length(); }
  // Exact float comparison: values that differ by rounding are unequal.
  friend constexpr bool operator==(const Vec2&, const Vec2&) = default;
};
inline constexpr Vec2 Vec2::ZERO{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
// Lets the scalar come first: 2.0f * v equals v * 2.0f.
constexpr Vec2 operator*(float s, const Vec2& v) { return {v.x * s, v.y * s}; }

struct Vec3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  constexpr Vec3() = default;
  constexpr Vec3(float px, float py, float pz) : x(px), y(py), z(pz) {}
  static const Vec3 ZERO;
  friend constexpr bool operator==(const Vec3&, const Vec3&) = default;
};
inline constexpr Vec3 Vec3::ZERO{0.0f, 0.0f, 0.0f};

struct Size {
  float width = 0.0f, height = 0.0f;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  static const Size ZERO;
  // Only the size-times-scalar order is defined.
  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  friend constexpr bool operator==(const Size&, const Size&) = default;
};
inline constexpr Size Size::ZERO{0.0f, 0.0f};

struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}
  static const Rect ZERO;
  float getMinX() const { return origin.x; }
  float getMidX() const { return origin.x + size.width * 0.5f; }
  // Max edges are origin plus size, so a negative size puts them left of or below the origin.
  float getMaxX() const { return origin.x + size.width; }
  float getMinY() const { return origin.y; }
  float getMidY() const { return origin.y + size.height * 0.5f; }
  float getMaxY() const { return origin.y + size.height; }
  bool equals(const Rect& o) const { return *this == o; }
  // Borders included.
  bool containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  // Edges that only touch count as intersecting: Rect(0,0,10,10) and Rect(10,0,5,5) share x = 10,
  // and 10 < 10 is false.
  bool intersectsRect(const Rect& o) const {
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
             o.getMaxY() < getMinY());
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};
inline constexpr Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

struct Color3B {
  // Defaults to white.
  GLubyte r = 255, g = 255, b = 255;
  constexpr Color3B() = default;
  constexpr Color3B(GLubyte red, GLubyte green, GLubyte blue) : r(red), g(green), b(blue) {}
  static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, GRAY;
  friend constexpr bool operator==(const Color3B&, const Color3B&) = default;
};
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};

struct Color4B {
  GLubyte r = 255, g = 255, b = 255, a = 255;
  constexpr Color4B() = default;
  constexpr Color4B(GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha) : r(red), g(green), b(blue), a(alpha) {}
  constexpr Color4B(const Color3B& c, GLubyte alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
  static const Color4B WHITE, BLACK;
  friend constexpr bool operator==(const Color4B&, const Color4B&) = default;
};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
// Black here is opaque, alpha 255.
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};

struct Color4F {
  // Defaults to opaque white, each channel in the 0 to 1 range.
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  constexpr Color4F() = default;
  constexpr Color4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
  friend constexpr bool operator==(const Color4F&, const Color4F&) = default;
};

// Control points and end of a cubic Bezier move.
struct BezierConfig {
  Vec2 endPosition;
  Vec2 controlPoint_1;
  Vec2 controlPoint_2;
};

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH, UNKNOWN };

// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
  // The default members make the identity.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static const AffineTransform IDENTITY;
  Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The upright box that holds the rectangle once transformed.
  Rect applyToRect(const Rect& r) const {
    // Example: a quarter turn (a 0, b 1, c -1, d 0) takes Rect(0,0,2,1) to corners (0,0), (0,2),
    // (-1,0), (-1,2), so the box is Rect(-1,0,1,2).
    const Vec2 corners[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                             apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& corner : corners) {
      minX = std::min(minX, corner.x);
      maxX = std::max(maxX, corner.x);
      minY = std::min(minY, corner.y);
      maxY = std::max(maxY, corner.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
  }
  // this ∘ inner: apply inner first.
  AffineTransform operator*(const AffineTransform& m) const {
    // Example: this a scale by 2 (a = d = 2) times m a shift by tx 3 gives tx 6, so point 0 lands
    // on 6: shifted first, then scaled.
    return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d,
            a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
  }
  AffineTransform inverse() const {
    const float det = a * d - b * c;
    // A singular transform returns the identity rather than dividing by zero.
    if (det == 0.0f) return {};
    const float id = 1.0f / det;
    // Example: a = d = 2, tx = 4 (x' = 2x + 4) gives a = 0.5 and tx = (0 - 8) / 4 = -2, so x =
    // 0.5x' - 2.
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
  }
};
inline constexpr AffineTransform AffineTransform::IDENTITY{};

// 4x4 matrix, column-major as OpenGL reads it.
struct Mat4 {
  // Identity; m[12], m[13] and m[14] hold the translation.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Mat4 identity() { return {}; }
  static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 r;
    // Example: left 0, right 100 give m[0] 0.02 and m[12] -1, taking x 0 to -1 and x 100 to 1.
    r.m[0] = 2.0f / (right - left);
    r.m[5] = 2.0f / (top - bottom);
    // Eye-space z of -nearZ maps to -1 and -farZ to 1.
    r.m[10] = -2.0f / (farZ - nearZ);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(farZ + nearZ) / (farZ - nearZ);
    return r;
  }
  static Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    // The vertical field of view is in degrees; f is the cotangent of half of it, 1 for 90
    // degrees.
    const float f = 1.0f / std::tan(fovYDegrees * 0.5f * 3.14159265358979f / 180.0f);
    Mat4 r;
    r.m[0] = f / aspect;
    r.m[5] = f;
    r.m[10] = (farZ + nearZ) / (nearZ - farZ);
    // m[11] -1 and m[15] 0 make w = -z, the divide that project applies.
    r.m[11] = -1.0f;
    r.m[14] = 2.0f * farZ * nearZ / (nearZ - farZ);
    r.m[15] = 0.0f;
    return r;
  }
  static Mat4 translation(float x, float y, float z) {
    Mat4 r;
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
  }
  // The result is this times o, so o transforms a point first.
  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col) {
      for (int row = 0; row < 4; ++row) {
        float s = 0.0f;
        // Column-major: element (row, col) lives at m[col * 4 + row].
        for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[col * 4 + k];
        r.m[col * 4 + row] = s;
      }
    }
    return r;
  }
  // Transforms a point and divides by w.
  Vec3 project(const Vec3& p) const {
    const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // A w of 0 leaves the point undivided rather than dividing by zero.
    if (w == 0.0f) return {x, y, z};
    return {x / w, y / w, z / w};
  }
};

}  // namespace engine
