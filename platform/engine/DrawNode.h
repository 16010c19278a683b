#pragma once
// Lines, segments, polygons and dots in the node's own space, for charts and
// outlines. Colours are straight-alpha Color4F and blend with what lies
// below; the node's displayed colour and opacity multiply in. The GL back end
// draws everything as triangles (the core profile has no wide lines);
// headless, the primitives are only recorded. clear() forgets them all.
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Renderer.h"

namespace engine {

class DrawNode : public Node {
 public:
  // What was asked for, in call order.
  struct Primitive {
    enum class Kind { LINE, SEGMENT, POLY, POLYGON, DOT, POINT };
    Kind kind;
    std::vector<Vec2> points;
    Color4F color;        // line, segment, outline, dot or fill colour
    float width = 0.0f;   // line width, segment radius, border width, dot radius, point size
    Color4F borderColor;  // polygons
    bool closed = false;  // outlines
  };
  // A filled triangle in the node's space; colour premultiplied, before the
  // node's own colour and opacity.
  struct Triangle {
    Vec2 a, b, c;
    Color4F color;
  };

  static DrawNode* create(float defaultLineWidth = 1.0f);

  void setLineWidth(float width) { m_lineWidth = width; }
  float getLineWidth() const { return m_lineWidth; }

  // A straight line of the line width, square ends.
  void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
  // A line 2 × radius wide with round ends.
  void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
  // Outlines of the line width.
  void drawPoly(const Vec2* points, unsigned int count, bool closePolygon, const Color4F& color);
  void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  // A filled simple polygon (either winding; concave allowed) with an
  // optional border centred on its edges.
  void drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
                   const Color4F& borderColor);
  void drawSolidPoly(const Vec2* points, unsigned int count, const Color4F& color);
  void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  // A filled circle.
  void drawDot(const Vec2& position, float radius, const Color4F& color);
  // A filled square of pointSize.
  void drawPoint(const Vec2& point, float pointSize, const Color4F& color);
  void clear();

  const std::vector<Primitive>& getPrimitives() const { return m_primitives; }
  const std::vector<Triangle>& getTriangles() const { return m_triangles; }

  void draw(Renderer& renderer) override;

 protected:
  DrawNode() = default;

 private:
  void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
  void addQuadAlong(const Vec2& from, const Vec2& to, float halfWidth, const Color4F& color);
  void addFan(const Vec2& centre, float radius, float startAngle, float sweep, int steps, const Color4F& color);
  void fillPolygon(const Vec2* points, int count, const Color4F& color);
  float m_lineWidth = 1.0f;
  std::vector<Primitive> m_primitives;
  std::vector<Triangle> m_triangles;
  std::vector<V3F_C4B_T2F> m_vertices;  // reused every frame
};

}  // namespace engine
