#pragma once
// Draws the running scene: one pass per camera (by depth), each pass the
// tree-order draw list stable-sorted by effective global z. Quads are batched
// by texture and program state. Headless, nothing is drawn but the same
// traversal runs, and an optional record keeps what would have been drawn.
#include <cstdint>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace engine {

class Camera;
class GLProgramState;
class RenderTexture;
class Scene;
class Texture2D;

struct V3F_C4B_T2F {
  float x, y, z;
  GLubyte r, g, b, a;
  float u, v;
};

class Renderer {
 public:
  static constexpr unsigned kAttribPosition = 0;
  static constexpr unsigned kAttribColor = 1;
  static constexpr unsigned kAttribTexCoord = 2;

  // The GL back end starts when a window's context is current.
  void initGL();
  void shutdownGL();
  bool isGL() const { return m_gl; }
  // Changes whenever a GL context comes or goes; GL objects of an older one are dead.
  unsigned int getContextGeneration() const { return m_generation; }
  int getMaxTextureSize() const { return m_maxTextureSize; }
  // GL: a small opaque white texture for untextured shapes (draw nodes).
  Texture2D* getWhiteTexture();
  void invalidateTextureBinding() { m_boundTexture = 0; }

  // A frame: clear to opaque black, then every camera of the scene.
  // viewport: the design area inside the framebuffer (letterboxing).
  void clearFrame(int framebufferWidth, int framebufferHeight, const Rect& viewport);
  // RGBA8 of the current framebuffer, top row first (GL only).
  std::vector<unsigned char> readFramebuffer(int width, int height) const;
  void renderScene(Scene* scene);
  // Draws a node (and its children) that belongs to no scene over the frame,
  // with the camera's view; the frame's draw counts are left as they were.
  void renderOverlay(Node* node, Camera* camera);

  // Called by nodes' draw(): four vertices a quad (bottom-left, bottom-right,
  // top-left, top-right).
  void addQuads(Texture2D* texture, GLProgramState* state, const V3F_C4B_T2F* vertices, int quadCount);

  // Render textures.
  bool isRenderTextureActive() const { return !m_targets.empty(); }
  RenderTexture* getActiveRenderTexture() const { return m_targets.empty() ? nullptr : m_targets.back(); }
  void beginRenderTexture(RenderTexture* target);
  void endRenderTexture();
  void clearRenderTexture(RenderTexture* target, const Color4F& color);
  void visitIntoRenderTexture(Node* node);

  // Introspection.
  struct DrawRecordEntry {
    Node* node;
    Camera* camera;
  };
  void setDrawRecordEnabled(bool enabled) { m_recording = enabled; }
  bool isDrawRecordEnabled() const { return m_recording; }
  // (node, camera) pairs in draw order of the last frame drawn.
  const std::vector<DrawRecordEntry>& getDrawRecord() const { return m_record; }
  // GL draw calls and quads of the last frame.
  int getDrawCallCount() const { return m_lastDrawCalls; }
  int getQuadCount() const { return m_lastQuads; }
  // Quads of the last frame left out as wholly outside the view.
  int getCulledQuadCount() const { return m_lastCulledQuads; }

 private:
  struct Batch {
    RefPtr<Texture2D> texture;
    RefPtr<GLProgramState> state;
    int firstQuad;
    int quadCount;
  };
  void beginPass(const Mat4& viewProj);
  bool IsQuadOutsideView(const V3F_C4B_T2F* quad) const;
  void appendQuads(Texture2D* texture, GLProgramState* state, const V3F_C4B_T2F* vertices, int quadCount);
  void flush();
  void ensureIndexCapacity(int quads);
  void drawList(std::vector<DrawItem>& items, Camera* camera);

  bool m_gl = false;
  unsigned int m_generation = 0;
  RefPtr<Texture2D> m_white;
  int m_maxTextureSize = 16384;
  unsigned int m_vao = 0, m_vbo = 0, m_ibo = 0;
  int m_indexCapacity = 0;
  unsigned int m_boundTexture = 0;
  Mat4 m_viewProj;
  std::vector<V3F_C4B_T2F> m_vertices;
  std::vector<Batch> m_batches;
  std::vector<DrawItem> m_items;
  std::vector<DrawItem> m_rtItems;
  std::vector<RenderTexture*> m_targets;
  int m_framebufferWidth = 0, m_framebufferHeight = 0;
  Rect m_viewport;
  bool m_recording = false;
  std::vector<DrawRecordEntry> m_record;
  int m_drawCalls = 0, m_quads = 0;
  int m_lastDrawCalls = 0, m_lastQuads = 0;
  int m_culledQuads = 0, m_lastCulledQuads = 0;
};

}  // namespace engine
