#include "platform/engine/Renderer.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/GLHeaders.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Texture2D.h"

namespace engine {
namespace {
bool NeedsGlobalZSort(const std::vector<DrawItem>& items) {
  for (const DrawItem& item : items) {
    if (item.globalZ != 0.0f) return true;
  }
  return false;
}

void SortByGlobalZ(std::vector<DrawItem>& items) {
  if (!NeedsGlobalZSort(items)) return;
  std::stable_sort(items.begin(), items.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.globalZ < b.globalZ; });
}
}  // namespace

void Renderer::initGL() {
  if (m_gl) shutdownGL();
  m_gl = true;
  ++m_generation;
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  m_maxTextureSize = maxSize > 0 ? maxSize : 4096;
  glGenVertexArrays(1, &m_vao);
  glBindVertexArray(m_vao);
  glGenBuffers(1, &m_vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
  const GLsizei stride = sizeof(V3F_C4B_T2F);
  glEnableVertexAttribArray(kAttribPosition);
  glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(kAttribColor);
  glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(V3F_C4B_T2F, r)));
  glEnableVertexAttribArray(kAttribTexCoord);
  glVertexAttribPointer(kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(V3F_C4B_T2F, u)));
  glGenBuffers(1, &m_ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
  m_indexCapacity = 0;
  ensureIndexCapacity(4096);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  m_boundTexture = 0;
}

Texture2D* Renderer::getWhiteTexture() {
  if (!m_gl) return nullptr;
  if (!m_white) {
    const unsigned char white[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                     255, 255, 255, 255, 255, 255, 255, 255};
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release();
    texture->initWithRGBA(white, 2, 2);
    m_white = texture;
  }
  return m_white.get();
}

void Renderer::shutdownGL() {
  m_white.reset();
  if (m_gl) {
    glDeleteBuffers(1, &m_vbo);
    glDeleteBuffers(1, &m_ibo);
    glDeleteVertexArrays(1, &m_vao);
  }
  m_vao = m_vbo = m_ibo = 0;
  m_indexCapacity = 0;
  m_gl = false;
  ++m_generation;
  m_vertices.clear();
  m_batches.clear();
  m_targets.clear();
  m_record.clear();
}

void Renderer::ensureIndexCapacity(int quads) {
  if (quads <= m_indexCapacity) return;
  const int capacity = std::max({quads, m_indexCapacity * 2, 1024});
  std::vector<std::uint32_t> indices(static_cast<std::size_t>(capacity) * 6);
  for (int q = 0; q < capacity; ++q) {
    const std::uint32_t v = static_cast<std::uint32_t>(q) * 4;
    std::uint32_t* out = &indices[static_cast<std::size_t>(q) * 6];
    out[0] = v;
    out[1] = v + 1;
    out[2] = v + 2;
    out[3] = v + 2;
    out[4] = v + 1;
    out[5] = v + 3;
  }
  glBindVertexArray(m_vao);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  m_indexCapacity = capacity;
}

void Renderer::clearFrame(int framebufferWidth, int framebufferHeight, const Rect& viewport) {
  m_framebufferWidth = framebufferWidth;
  m_framebufferHeight = framebufferHeight;
  m_viewport = viewport;
  m_record.clear();
  m_drawCalls = m_quads = m_culledQuads = 0;
  if (!m_gl) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, framebufferWidth, framebufferHeight);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glViewport(static_cast<GLint>(viewport.origin.x), static_cast<GLint>(viewport.origin.y),
             static_cast<GLsizei>(viewport.size.width), static_cast<GLsizei>(viewport.size.height));
}

std::vector<unsigned char> Renderer::readFramebuffer(int width, int height) const {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4, 0);
  if (!m_gl || width <= 0 || height <= 0) return pixels;
  std::vector<unsigned char> raw(pixels.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) std::copy_n(raw.data() + row * (height - 1 - y), row, pixels.data() + row * y);
  return pixels;
}

void Renderer::renderScene(Scene* scene) {
  if (scene) {
    for (Camera* camera : scene->getCamerasInDrawOrder()) {
      m_items.clear();
      scene->collectDraw(m_items, AffineTransform::IDENTITY, 255, Color3B::WHITE, 0.0f, camera->getCameraFlagMask());
      if (m_gl) beginPass(camera->getViewProjectionMatrix());
      drawList(m_items, camera);
      if (m_gl) flush();
    }
  }
  m_lastDrawCalls = m_drawCalls;
  m_lastQuads = m_quads;
  m_lastCulledQuads = m_culledQuads;
}

void Renderer::renderOverlay(Node* node, Camera* camera) {
  if (!m_gl || !node || !camera) return;
  m_items.clear();
  node->collectDraw(m_items, AffineTransform::IDENTITY, 255, Color3B::WHITE, 0.0f, 0);
  beginPass(camera->getViewProjectionMatrix());
  for (const DrawItem& item : m_items) item.node->draw(*this);
  flush();
}

void Renderer::drawList(std::vector<DrawItem>& items, Camera* camera) {
  SortByGlobalZ(items);
  if (m_recording) {
    for (const DrawItem& item : items) m_record.push_back(DrawRecordEntry{item.node, camera});
  }
  if (!m_gl) return;
  for (const DrawItem& item : items) item.node->draw(*this);
}

void Renderer::beginPass(const Mat4& viewProj) { m_viewProj = viewProj; }

void Renderer::addQuads(Texture2D* texture, GLProgramState* state, const V3F_C4B_T2F* vertices, int quadCount) {
  if (!m_gl || !texture || quadCount <= 0) return;
  if (!state) {
    state = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
  }
  // Quads wholly outside the view cost the rasterizer their set-up and
  // nothing they show: they are left out, runs of the others go on whole.
  for (int at = 0; at < quadCount;) {
    if (IsQuadOutsideView(vertices + static_cast<std::size_t>(at) * 4)) {
      ++m_culledQuads;
      ++at;
      continue;
    }
    int end = at + 1;
    while (end < quadCount && !IsQuadOutsideView(vertices + static_cast<std::size_t>(end) * 4)) ++end;
    appendQuads(texture, state, vertices + static_cast<std::size_t>(at) * 4, end - at);
    at = end;
  }
}

bool Renderer::IsQuadOutsideView(const V3F_C4B_T2F* quad) const {
  const float* m = m_viewProj.m;
  // Outside when all four corners lie beyond one side of the clip volume;
  // a corner behind the eye (w not above 0) keeps the quad.
  int left = 0, right = 0, below = 0, above = 0;
  for (int i = 0; i < 4; ++i) {
    const V3F_C4B_T2F& v = quad[i];
    const float x = m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12];
    const float y = m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13];
    const float w = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15];
    if (!(w > 0.0f)) return false;
    left += x < -w;
    right += x > w;
    below += y < -w;
    above += y > w;
  }
  return left == 4 || right == 4 || below == 4 || above == 4;
}

void Renderer::appendQuads(Texture2D* texture, GLProgramState* state, const V3F_C4B_T2F* vertices, int quadCount) {
  const int first = static_cast<int>(m_vertices.size() / 4);
  if (!m_batches.empty() && m_batches.back().texture.get() == texture && m_batches.back().state.get() == state) {
    m_batches.back().quadCount += quadCount;
  } else {
    m_batches.push_back(Batch{texture, state, first, quadCount});
  }
  m_vertices.insert(m_vertices.end(), vertices, vertices + static_cast<std::size_t>(quadCount) * 4);
}

void Renderer::flush() {
  if (!m_gl || m_batches.empty()) {
    m_batches.clear();
    m_vertices.clear();
    return;
  }
  const int totalQuads = static_cast<int>(m_vertices.size() / 4);
  ensureIndexCapacity(totalQuads);
  glBindVertexArray(m_vao);
  glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(V3F_C4B_T2F)), m_vertices.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  m_boundTexture = 0;
  GLProgramState* current = nullptr;
  for (const Batch& batch : m_batches) {
    if (batch.state.get() != current) {
      current = batch.state.get();
      current->apply(m_viewProj);
    }
    const unsigned int name = batch.texture->getName();
    if (name != m_boundTexture) {
      glBindTexture(GL_TEXTURE_2D, name);
      m_boundTexture = name;
    }
    glDrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(batch.firstQuad) * 6 * sizeof(std::uint32_t)));
    ++m_drawCalls;
  }
  m_quads += totalQuads;
  m_batches.clear();
  m_vertices.clear();
}

// ---- render textures ----

void Renderer::beginRenderTexture(RenderTexture* target) {
  if (m_gl) {
    flush();
    glBindFramebuffer(GL_FRAMEBUFFER, target->getFramebufferName());
    glViewport(0, 0, target->getPixelsWide(), target->getPixelsHigh());
    beginPass(Mat4::orthographic(0.0f, static_cast<float>(target->getPixelsWide()), 0.0f,
                                 static_cast<float>(target->getPixelsHigh()), -1024.0f, 1024.0f));
  }
  m_targets.push_back(target);
}

void Renderer::endRenderTexture() {
  if (m_targets.empty()) return;
  if (m_gl) flush();
  m_targets.pop_back();
  if (!m_gl) return;
  if (!m_targets.empty()) {
    RenderTexture* outer = m_targets.back();
    glBindFramebuffer(GL_FRAMEBUFFER, outer->getFramebufferName());
    glViewport(0, 0, outer->getPixelsWide(), outer->getPixelsHigh());
    beginPass(Mat4::orthographic(0.0f, static_cast<float>(outer->getPixelsWide()), 0.0f,
                                 static_cast<float>(outer->getPixelsHigh()), -1024.0f, 1024.0f));
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(static_cast<GLint>(m_viewport.origin.x), static_cast<GLint>(m_viewport.origin.y),
               static_cast<GLsizei>(m_viewport.size.width), static_cast<GLsizei>(m_viewport.size.height));
  }
}

void Renderer::clearRenderTexture(RenderTexture* target, const Color4F& color) {
  if (!m_gl) return;
  flush();
  glBindFramebuffer(GL_FRAMEBUFFER, target->getFramebufferName());
  glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
  const unsigned int restore = m_targets.empty() ? 0u : m_targets.back()->getFramebufferName();
  glBindFramebuffer(GL_FRAMEBUFFER, restore);
}

void Renderer::visitIntoRenderTexture(Node* node) {
  RenderTexture* target = getActiveRenderTexture();
  if (!target || !node) return;
  std::vector<DrawItem>& items = m_rtItems;
  items.clear();
  node->collectDraw(items, AffineTransform::IDENTITY, 255, Color3B::WHITE, 0.0f, 0);
  SortByGlobalZ(items);
  if (m_recording) {
    for (const DrawItem& item : items) target->recordDrawn(item.node);
  }
  if (!m_gl) return;
  for (const DrawItem& item : items) item.node->draw(*this);
}

}  // namespace engine
