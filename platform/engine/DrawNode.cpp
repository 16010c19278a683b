/*
 * Turns each draw call into a recorded Primitive plus the filled triangles that paint it. Each
 * draw method first appends a Primitive holding the straight colour and the width in effect at
 * that moment. It then builds triangles from addQuadAlong (a rectangle around a segment) and
 * addFan (an arc of triangles around a centre), always with the colour premultiplied; fillPolygon
 * triangulates polygons by ear clipping. draw() runs only on the GL renderer: it passes every
 * triangle through the node's transform, colour and opacity and hands them all to the renderer in
 * one addQuads call. clear() empties both lists.
 */
#include "platform/engine/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Director.h"
#include "platform/engine/GLProgram.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979323846f;

// Clamps every channel to 0..1 and multiplies rgb by alpha, e.g. (1, 0.5, 0, 0.5) becomes (0.5,
// 0.25, 0, 0.5); every stored triangle uses this form.
Color4F Premultiplied(const Color4F& c) {
  const float a = std::clamp(c.a, 0.0f, 1.0f);
  return Color4F(std::clamp(c.r, 0.0f, 1.0f) * a, std::clamp(c.g, 0.0f, 1.0f) * a, std::clamp(c.b, 0.0f, 1.0f) * a,
                 a);
}

// Twice the signed area of triangle o, a, b: positive when o→a→b turns counter-clockwise, zero
// when the points are collinear.
float Cross(const Vec2& o, const Vec2& a, const Vec2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Circle steps for a radius: smooth enough without wasting triangles.
int StepsFor(float radius, float sweep) {
  // A full circle gets four steps per unit of radius, clamped to 16..64, and the sweep takes its
  // share, never fewer than 2; e.g. radius 10 over a half circle gives full = 40 and ceil(40 · π /
  // 2π) = 20, while radius 2 gives 8, which is raised to 16.
  const int full = std::clamp(static_cast<int>(radius * 4.0f), 16, 64);
  return std::max(2, static_cast<int>(std::ceil(static_cast<float>(full) * sweep / (2.0f * kPi))));
}

// Inside or on an edge when the three cross products never have mixed signs, which holds for
// either winding of a, b, c.
bool PointInTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
  const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
  const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
  const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}
}  // namespace

DrawNode* DrawNode::create(float defaultLineWidth) {
  auto* node = new DrawNode();
  node->init();
  node->m_lineWidth = defaultLineWidth;
  // draw() applies m_drawTransform to every vertex itself before handing them to the renderer.
  node->setGLProgramState(
      GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
  node->autorelease();
  return node;
}

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
  m_triangles.push_back(Triangle{a, b, c, color});
}

void DrawNode::addQuadAlong(const Vec2& from, const Vec2& to, float halfWidth, const Color4F& color) {
  const Vec2 d = to - from;
  const float length = d.length();
  if (length <= 0.0f || halfWidth <= 0.0f) return;
  // n is the left-hand normal of from→to scaled to halfWidth, so the two triangles fill from-n,
  // to-n, to+n, from+n; e.g. (0,0)→(10,0) with half width 1 gives n = (0,1) and a band from y = -1
  // to y = 1. Zero length is rejected above, before the division.
  const Vec2 n(-d.y / length * halfWidth, d.x / length * halfWidth);
  addTriangle(from - n, to - n, to + n, color);
  addTriangle(from - n, to + n, from + n, color);
}

void DrawNode::addFan(const Vec2& centre, float radius, float startAngle, float sweep, int steps,
                      const Color4F& color) {
  if (radius <= 0.0f) return;
  // Each step adds one triangle from the centre to two neighbouring arc points; at i == steps the
  // angle reaches startAngle + sweep exactly. A steps value of 0 or less adds nothing.
  Vec2 previous = centre + Vec2(std::cos(startAngle), std::sin(startAngle)) * radius;
  for (int i = 1; i <= steps; ++i) {
    const float angle = startAngle + sweep * static_cast<float>(i) / static_cast<float>(steps);
    const Vec2 next = centre + Vec2(std::cos(angle), std::sin(angle)) * radius;
    addTriangle(centre, previous, next, color);
    previous = next;
  }
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
  m_primitives.push_back(Primitive{Primitive::Kind::LINE, {from, to}, color, m_lineWidth, {}, false});
  // The quad extends half the line width on each side of the line, so its full thickness is
  // m_lineWidth.
  addQuadAlong(from, to, m_lineWidth * 0.5f, Premultiplied(color));
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
  m_primitives.push_back(Primitive{Primitive::Kind::SEGMENT, {from, to}, color, radius, {}, false});
  const Color4F c = Premultiplied(color);
  const Vec2 d = to - from;
  // A zero-length segment becomes a full dot of the radius, since it has no direction to build a
  // band along.
  if (d.length() <= 0.0f) {
    addFan(from, radius, 0.0f, 2.0f * kPi, StepsFor(radius, 2.0f * kPi), c);
    return;
  }
  addQuadAlong(from, to, radius, c);
  // Half circles on the outer side of each end.
  const float angle = std::atan2(d.y, d.x);
  addFan(to, radius, angle - kPi * 0.5f, kPi, StepsFor(radius, kPi), c);
  addFan(from, radius, angle + kPi * 0.5f, kPi, StepsFor(radius, kPi), c);
}

void DrawNode::drawPoly(const Vec2* points, unsigned int count, bool closePolygon, const Color4F& color) {
  // Null or empty input records nothing; a single point is recorded but produces no triangles.
  if (!points || count == 0) return;
  m_primitives.push_back(
      Primitive{Primitive::Kind::POLY, std::vector<Vec2>(points, points + count), color, m_lineWidth, {}, closePolygon});
  const Color4F c = Premultiplied(color);
  // One separate square-ended quad per edge; the closing edge is added only for three or more
  // points, so a two-point closed outline is not drawn twice.
  for (unsigned int i = 0; i + 1 < count; ++i) addQuadAlong(points[i], points[i + 1], m_lineWidth * 0.5f, c);
  if (closePolygon && count > 2) addQuadAlong(points[count - 1], points[0], m_lineWidth * 0.5f, c);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  // Corners run origin, (destination.x, origin.y), destination, (origin.x, destination.y), drawn
  // as a closed outline.
  const Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
  drawPoly(corners, 4, true, color);
}

void DrawNode::fillPolygon(const Vec2* points, int count, const Color4F& color) {
  if (count < 3) return;
  // Ear clipping over a counter-clockwise copy.
  std::vector<Vec2> poly(points, points + count);
  // Shoelace sum: twice the signed area, positive for counter-clockwise. Zero (e.g. all points on
  // one line) draws nothing; clockwise input is reversed so that ears are the corners with a
  // positive cross product.
  float area = 0.0f;
  for (int i = 0; i < count; ++i) {
    const Vec2& p = poly[static_cast<std::size_t>(i)];
    const Vec2& q = poly[static_cast<std::size_t>((i + 1) % count)];
    area += p.x * q.y - q.x * p.y;
  }
  if (area == 0.0f) return;
  if (area < 0.0f) std::reverse(poly.begin(), poly.end());
  // Positions in poly of the vertices still left; each clipped ear removes one entry.
  std::vector<int> index(poly.size());
  for (std::size_t i = 0; i < poly.size(); ++i) index[i] = static_cast<int>(i);
  std::size_t guard = 0;
  // Each pass clips at most one ear; the guard caps the number of passes at n² so the loop always
  // ends.
  while (index.size() > 3 && guard < poly.size() * poly.size()) {
    ++guard;
    bool clipped = false;
    const std::size_t n = index.size();
    for (std::size_t i = 0; i < n; ++i) {
      const Vec2& a = poly[static_cast<std::size_t>(index[(i + n - 1) % n])];
      const Vec2& b = poly[static_cast<std::size_t>(index[i])];
      const Vec2& c = poly[static_cast<std::size_t>(index[(i + 1) % n])];
      if (Cross(a, b, c) <= 0.0f) continue;  // reflex or flat corner
      bool empty = true;
      // An ear may contain no other remaining vertex; the corner's own three vertices are skipped.
      for (std::size_t j = 0; j < n && empty; ++j) {
        if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
        if (PointInTriangle(poly[static_cast<std::size_t>(index[j])], a, b, c)) empty = false;
      }
      if (!empty) continue;
      addTriangle(a, b, c, color);
      // Removing b makes a and c neighbours; the next pass scans from the start again.
      index.erase(index.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not a simple polygon: what is left stays unfilled
  }
  // The last three vertices form the final triangle; e.g. a counter-clockwise square clips one ear
  // and sends the remaining three here, giving two triangles.
  if (index.size() == 3) {
    addTriangle(poly[static_cast<std::size_t>(index[0])], poly[static_cast<std::size_t>(index[1])],
                poly[static_cast<std::size_t>(index[2])], color);
  }
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
  if (!points || count <= 0) return;
  m_primitives.push_back(Primitive{Primitive::Kind::POLYGON, std::vector<Vec2>(points, points + count), fillColor,
                                   borderWidth, borderColor, true});
  fillPolygon(points, count, Premultiplied(fillColor));
  // The border is added only when both its width and its alpha are positive; it is centred on each
  // edge, with a disc of half the width at each vertex to round the joins.
  if (borderWidth > 0.0f && borderColor.a > 0.0f) {
    const Color4F c = Premultiplied(borderColor);
    for (int i = 0; i < count; ++i) {
      const Vec2& p = points[i];
      addQuadAlong(p, points[(i + 1) % count], borderWidth * 0.5f, c);
      addFan(p, borderWidth * 0.5f, 0.0f, 2.0f * kPi, StepsFor(borderWidth * 0.5f, 2.0f * kPi), c);  // round joins
    }
  }
}

void DrawNode::drawSolidPoly(const Vec2* points, unsigned int count, const Color4F& color) {
  // Zero border width with a transparent border colour means fill only.
  drawPolygon(points, static_cast<int>(count), color, 0.0f, Color4F(0, 0, 0, 0));
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  const Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
  drawSolidPoly(corners, 4, color);
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
  m_primitives.push_back(Primitive{Primitive::Kind::DOT, {position}, color, radius, {}, false});
  addFan(position, radius, 0.0f, 2.0f * kPi, StepsFor(radius, 2.0f * kPi), Premultiplied(color));
}

void DrawNode::drawPoint(const Vec2& point, float pointSize, const Color4F& color) {
  m_primitives.push_back(Primitive{Primitive::Kind::POINT, {point}, color, pointSize, {}, false});
  // A square of side pointSize centred on the point, split along its diagonal into two triangles.
  const float h = pointSize * 0.5f;
  const Color4F c = Premultiplied(color);
  addTriangle(point + Vec2(-h, -h), point + Vec2(h, -h), point + Vec2(h, h), c);
  addTriangle(point + Vec2(-h, -h), point + Vec2(h, h), point + Vec2(-h, h), c);
}

void DrawNode::clear() {
  m_primitives.clear();
  m_triangles.clear();
}

void DrawNode::draw(Renderer& renderer) {
  // Nothing is sent when there are no triangles, when the renderer is not GL, or when it has no
  // white texture.
  if (m_triangles.empty() || !renderer.isGL()) return;
  Texture2D* white = renderer.getWhiteTexture();
  if (!white) return;
  const float kr = m_drawColor.r / 255.0f, kg = m_drawColor.g / 255.0f, kb = m_drawColor.b / 255.0f;
  // Opacity scales all four channels, because the triangle colours are premultiplied; e.g. (0.5,
  // 0.25, 0, 0.5) at opacity 128 gives an alpha byte of lround(0.5 · 0.502 · 255) = 64.
  const float ka = m_drawOpacity / 255.0f;
  const AffineTransform& t = m_drawTransform;
  m_vertices.clear();
  m_vertices.reserve(m_triangles.size() * 4);
  // Clamps to 0..1, then rounds to the nearest 0..255 value.
  auto byte = [](float v) { return static_cast<GLubyte>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (const Triangle& tri : m_triangles) {
    const Color4B c(byte(tri.color.r * kr * ka), byte(tri.color.g * kg * ka), byte(tri.color.b * kb * ka),
                    byte(tri.color.a * ka));
    const Vec2 p[4] = {t.apply(tri.a), t.apply(tri.b), t.apply(tri.c), t.apply(tri.c)};
    // Each triangle goes as a quad whose second half is empty (c repeated).
    for (const Vec2& v : p) m_vertices.push_back(V3F_C4B_T2F{v.x, v.y, 0.0f, c.r, c.g, c.b, c.a, 0.5f, 0.5f});
  }
  // One quad per triangle, four vertices each; texture coordinate (0.5, 0.5) samples the middle of
  // the white texture, so the vertex colour alone shows.
  renderer.addQuads(white, m_glProgramState.get(), m_vertices.data(), static_cast<int>(m_triangles.size()));
}

}  // namespace engine
