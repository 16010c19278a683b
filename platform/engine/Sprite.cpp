/*
 * Builds textured sprites and turns each into at most nine screen quads for the renderer. The
 * texture rect sets the content size. buildQuads maps that rect into texture coordinates, applies
 * flips and the opacity-scaled draw colour, and emits either one quad or, when a normalized centre
 * rect is set, a three-by-three grid whose borders keep their texture-pixel size while the middle
 * stretches. draw feeds those quads from a stack buffer to the renderer. Two free functions walk
 * the visible part of a tree to prefetch or load, within a deadline, textures that are still
 * waiting to be drawn.
 */
#include "platform/engine/Sprite.h"

#include <algorithm>

#include "platform/engine/Console.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
  auto* sprite = new Sprite();
  sprite->init();
  sprite->autorelease();
  return sprite;
}

// Returns null when the texture cache gives no texture for the file.
Sprite* Sprite::create(const std::string& filename) {
  Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
  if (!texture) return nullptr;
  return createWithTexture(texture);
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
  Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
  if (!texture) return nullptr;
  return createWithTexture(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  // create always succeeds here, so sprite is never null.
  Sprite* sprite = create();
  sprite->setTexture(texture);
  return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
  Sprite* sprite = create();
  sprite->setTexture(texture);
  sprite->setTextureRect(rect);
  return sprite;
}

bool Sprite::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setGLProgramState(
      GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
  return true;
}

void Sprite::setTexture(Texture2D* texture) {
  m_texture = texture;
  // Only a rect that is still empty in both dimensions is replaced by the whole texture, so a rect
  // set before the texture is kept.
  if (texture && m_rect.size.width <= 0.0f && m_rect.size.height <= 0.0f) {
    setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
  }
}

void Sprite::setTexture(const std::string& filename) {
  setTexture(Director::getInstance()->getTextureCache()->addImage(filename));
}

void Sprite::setTextureRect(const Rect& rect) {
  m_rect = rect;
  setContentSize(rect.size);
}

void Sprite::setCenterRectNormalized(const Rect& rect) {
  m_centerRect = rect;
  // The full unit rect means no centre region, so only other rects turn on nine-slice drawing.
  m_nineSlice = !(rect == Rect(0.0f, 0.0f, 1.0f, 1.0f));
}

namespace {
void EmitQuad(V3F_C4B_T2F* q, const AffineTransform& t, float x0, float y0, float x1, float y1, float u0, float v0,
              float u1, float v1, const Color4B& c) {
  // Bottom-left, bottom-right, top-left, top-right; v0 is the bottom row's v.
  const Vec2 p[4] = {t.apply({x0, y0}), t.apply({x1, y0}), t.apply({x0, y1}), t.apply({x1, y1})};
  const float u[4] = {u0, u1, u0, u1};
  const float v[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) q[i] = V3F_C4B_T2F{p[i].x, p[i].y, 0.0f, c.r, c.g, c.b, c.a, u[i], v[i]};
}

// Splits a length into three spans: fixed borders a and b, the middle stretched;
// borders shrink together when the length is smaller than both.
void Spans(float length, float a, float b, float out[4]) {
  // Example: length 30 with borders 20 and 20 scales both by 0.75 to 15, giving edges 0, 15, 15,
  // 30. The middle span is then empty, and buildQuads skips it.
  if (a + b > length && a + b > 0.0f) {
    const float k = length / (a + b);
    a *= k;
    b *= k;
  }
  out[0] = 0.0f;
  out[1] = a;
  out[2] = length - b;
  out[3] = length;
}
}  // namespace

// Writes four vertices per quad into out and returns how many quads it wrote, zero when there is
// no texture, no room, or an empty content size or rect.
int Sprite::buildQuads(V3F_C4B_T2F* out, int maxQuads) const {
  if (!m_texture || maxQuads <= 0) return 0;
  const float tw = static_cast<float>(m_texture->getPixelsWide());
  const float th = static_cast<float>(m_texture->getPixelsHigh());
  const Size& size = m_contentSize;
  if (size.width == 0.0f || size.height == 0.0f || m_rect.size.width <= 0.0f || m_rect.size.height <= 0.0f) return 0;
  // Colour channels are scaled by opacity, so red 200 at opacity 128 becomes 200*128/255 = 100.
  const unsigned a = m_drawOpacity;
  const Color4B color(static_cast<GLubyte>(m_drawColor.r * a / 255), static_cast<GLubyte>(m_drawColor.g * a / 255),
                      static_cast<GLubyte>(m_drawColor.b * a / 255), static_cast<GLubyte>(a));
  // Texture coordinates: u left to right, v from the picture's top row.
  float uLeft = m_rect.origin.x / tw, uRight = (m_rect.origin.x + m_rect.size.width) / tw;
  float vTop = m_rect.origin.y / th, vBottom = (m_rect.origin.y + m_rect.size.height) / th;
  if (m_flippedX) std::swap(uLeft, uRight);
  if (m_flippedY) std::swap(vTop, vBottom);
  const AffineTransform& t = m_drawTransform;
  if (!m_nineSlice) {
    // v0 is the bottom row, so vBottom goes to the node's bottom edge and the picture shows
    // upright.
    EmitQuad(out, t, 0.0f, 0.0f, size.width, size.height, uLeft, vBottom, uRight, vTop, color);
    return 1;
  }
  // Borders in texture pixels.
  const float left = m_centerRect.origin.x * m_rect.size.width;
  // Borders come from the centre rect's margins times the rect size. Top is measured from the
  // picture's top row, matching v running downward.
  const float right = (1.0f - m_centerRect.origin.x - m_centerRect.size.width) * m_rect.size.width;
  const float top = m_centerRect.origin.y * m_rect.size.height;
  const float bottom = (1.0f - m_centerRect.origin.y - m_centerRect.size.height) * m_rect.size.height;
  float xs[4], ys[4];
  // Borders are used as node-space lengths directly, so they keep their texture-pixel size
  // whatever the content size. Negative margins are clamped to zero.
  Spans(size.width, std::max(0.0f, left), std::max(0.0f, right), xs);
  // Rows run bottom to top, so the bottom border comes first and top last.
  Spans(size.height, std::max(0.0f, bottom), std::max(0.0f, top), ys);
  // Matching texture edges (u from the left, v from the bottom edge upward).
  const float us[4] = {uLeft, uLeft + (uRight - uLeft) * (left / m_rect.size.width),
                       uRight - (uRight - uLeft) * (right / m_rect.size.width), uRight};
  // Texture edges follow the same fractions as the borders. With flips, the swapped ends make the
  // fractions run from the other side.
  const float vs[4] = {vBottom, vBottom + (vTop - vBottom) * (bottom / m_rect.size.height),
                       vTop - (vTop - vBottom) * (top / m_rect.size.height), vTop};
  int count = 0;
  for (int row = 0; row < 3; ++row) {
    // Rows and columns squeezed to nothing are skipped. Once maxQuads quads are written, the rest
    // are dropped.
    if (ys[row + 1] - ys[row] <= 0.0f) continue;
    for (int col = 0; col < 3; ++col) {
      if (xs[col + 1] - xs[col] <= 0.0f || count >= maxQuads) continue;
      EmitQuad(out + count * 4, t, xs[col], ys[row], xs[col + 1], ys[row + 1], us[col], vs[row], us[col + 1],
               vs[row + 1], color);
      ++count;
    }
  }
  return count;
}

void Sprite::draw(Renderer& renderer) {
  if (!m_texture || !renderer.isGL()) return;
  // A nine-slice sprite needs at most nine quads of four vertices, which fits this buffer.
  V3F_C4B_T2F quads[9 * 4];
  const int count = buildQuads(quads, 9);
  if (count > 0) renderer.addQuads(m_texture.get(), m_glProgramState.get(), quads, count);
}

// Walks visible nodes only; an invisible node hides its whole subtree. Each sprite's texture that
// is still waiting is handed to the cache's prefetch by path.
void AskForShownPictures(Node* root) {
  if (!root || !root->isVisible()) return;
  if (auto* sprite = dynamic_cast<Sprite*>(root)) {
    Texture2D* texture = sprite->getTexture();
    if (texture && texture->isWaitingForDraw()) Director::getInstance()->getTextureCache()->prefetchImage(texture->getPath());
  }
  for (Node* child : root->getChildren()) AskForShownPictures(child);
}

// Returns true once every waiting texture in the visible tree is loaded. The deadline is checked
// before each load, so a load begun just before it may finish after it.
bool LoadShownPictures(Node* root, std::chrono::steady_clock::time_point deadline) {
  if (!root || !root->isVisible()) return true;
  if (auto* sprite = dynamic_cast<Sprite*>(root)) {
    Texture2D* texture = sprite->getTexture();
    if (texture && texture->isWaitingForDraw()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      texture->loadIfWaiting();
    }
  }
  bool done = true;
  // The recursive call comes first, so every child is still visited after one returns false.
  for (Node* child : root->getChildren()) done = LoadShownPictures(child, deadline) && done;
  return done;
}

}  // namespace engine
