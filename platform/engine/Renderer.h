#pragma once
// Draws the running scene: one pass per camera (by depth), each pass the
// tree-order draw list stable-sorted by effective global z. Quads are batched
// by texture and program state. Headless, nothing is drawn but the same
// traversal runs, and an optional record keeps what would have been drawn.
//
// A frame is first gathered whole (every pass's quads, in draw order, each
// node's quads a run), then compared with the frame on screen node by node:
// a node drawn again with the same quads - corners, colours, texture
// coordinates, and the version of each texture's pixels and shader settings
// - in the same order among the nodes kept is left alone, whatever came or
// went before it. Only the pixels under quads that changed are drawn again
// (into the window's back buffer where it keeps the frame shown, otherwise
// into a kept copy of the frame, then copied to the window), and of each
// batch only the quads over them; a frame with no change is not drawn nor
// swapped at all. A paused map with a bobbing buoy costs the rasterizer the
// buoy, not the screen; a label whose text grows costs its own box, not the
// windows drawn after it.
//
// An opaque quad standing square on the screen (a window's backdrop: the
// default shader, full opacity, a picture opaque where it is sampled) hides
// what was drawn before it inside its box. There the quads before it are not
// drawn, and a change under it, while it stays as it was, draws nothing: an
// opening window costs its own pixels, not the map's under it, and the map
// going on under an open window costs nothing until the window closes.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace engine {

class Camera;
class GLProgram;
class GLProgramState;
class RenderTexture;
class Scene;
class Texture2D;

// RGBA8 of the bound read framebuffer's width x height from its bottom-left
// corner, top row first: one buffer, filled by GL and its rows turned over in
// place (a window's frame is megabytes, and the layout check reads hundreds).
PixelBytes ReadPixelsTopRowFirst(int width, int height);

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
  // Whether the last renderScene drew into the back buffer; when it did not,
  // the frame on screen is still right and there is nothing to swap.
  bool wasFrameDrawn() const { return m_frameDrawn; }
  // Whether the last frame drawn was drawn whole (else only what changed).
  bool wasFrameDrawnWhole() const { return m_frameDrawn && m_lastDrawnWhole; }
  // Sends what the frame drew to the rasterizer without waiting for it: it
  // draws while the program goes on, and the swap waits for what is left.
  void startRasterizing();
  // This frame keeps the one on screen and draws nothing (a scene switched
  // to gets ready).
  void holdFrame() { m_frameDrawn = false; }
  // The next frame is drawn even when it is the one on screen (a screenshot,
  // a window uncovered, a frame drawn but never shown).
  void forceNextFrame() { m_forceDraw = true; }
  // Frames no one looks at: a test that reads the scene, never the window,
  // while it waits for the scene to rest. Each is gathered as a drawn frame
  // is, every node drawing itself (a label laid out at the size it shows, a
  // picture loaded when first drawn), and nothing goes to the rasterizer or
  // the window. The first frame seen after them is drawn whole.
  void setFramesUnseen(bool unseen);
  bool areFramesUnseen() const { return m_unseen; }
  // Whether the window's back buffer still holds the frame last shown after
  // a swap, tried on the window just made: the back buffer cleared to two
  // colours in turn, each swapped and read back. Mesa's software rasterizer
  // copies the back buffer to the window and keeps it; there frames drawn in
  // part go straight into the back buffer. Elsewhere (buffers that flip)
  // they go into a kept copy of the frame, copied whole to the window.
  void probeKeptBackBuffer(const std::function<void()>& swap, int framebufferWidth, int framebufferHeight);
  bool isBackBufferKept() const { return m_backBufferKept; }
  // RGBA8 of the current framebuffer, top row first (GL only; zeros without GL).
  PixelBytes readFramebuffer(int width, int height) const;
  void renderScene(Scene* scene);
  // Draws a node (and its children) that belongs to no scene over the frame,
  // with the camera's view; the frame's draw counts are left as they were.
  void renderOverlay(Node* node, Camera* camera);

  // Called by nodes' draw(): four vertices a quad (bottom-left, bottom-right,
  // top-left, top-right).
  void addQuads(Texture2D* texture, GLProgramState* state, const V3F_C4B_T2F* vertices, int quadCount);

  // Where a point of the current pass lands on what it draws into (the
  // window's framebuffer, or the render texture open), in pixels from its
  // bottom-left; false when the point is behind the eye. Text uses it to
  // rasterise glyphs at the size they are shown and to set them on whole
  // pixels.
  bool toTargetPixels(const Vec2& world, Vec2& pixels) const;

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
  // Quads of the last frame left out as adding nothing (fully transparent).
  int getClearQuadCount() const { return m_lastClearQuads; }
  // Quads of the last frame drawn not drawn at all, hidden wholly under an
  // opaque quad drawn after them.
  int getHiddenQuadCount() const { return m_lastHiddenQuads; }
  // Pixels the last frame's quads covered, over the viewport's pixels: 1.0
  // is every pixel written once (bounding boxes, so a rotated quad counts a
  // little more than it covers).
  double getOverdraw() const { return m_lastOverdraw; }
  // Frames gathered but not drawn, being the one on screen.
  long long getSkippedFrameCount() const { return m_skippedFrames; }
  // Pixels drawn again by the last frame drawn over the viewport's pixels:
  // 1.0 for a whole frame, less when only what changed was drawn.
  double getRedrawnShare() const { return m_lastRedrawnShare; }
  // Pixels the last frame drawn shaded over the viewport's pixels, each quad
  // counted inside the pieces it was drawn in: what the occluders spared
  // shows here (bounding boxes, as the overdraw).
  double getShadedShare() const { return m_lastShadedShare; }
  // The boxes the last frame drawn drew again, "x0,y0,x1,y1" in framebuffer
  // pixels joined by ';', or "all" (the frame log shows it).
  std::string describeRedrawnBoxes() const;
  // The boxes the last frame drawn drew again into the window's back buffer,
  // which kept the rest of the frame shown, in framebuffer pixels (origin
  // bottom-left): only they changed on screen. Empty when the frame was drawn
  // whole, or into the kept copy.
  std::vector<Rect> getBoxesRedrawnInBackBuffer() const;

 private:
  struct Batch {
    RefPtr<Texture2D> texture;
    RefPtr<GLProgramState> state;
    int firstQuad;
    int quadCount;
  };
  // A camera's share of a gathered frame: its matrix, its batches and its nodes' runs.
  struct Pass {
    Mat4 viewProj;
    std::size_t firstBatch;
    std::size_t batchCount;
    std::size_t firstRun;
    std::size_t runCount;
  };
  // The quads one node drew in a pass. The node is only compared, never
  // reached through: on screen it may be gone.
  struct NodeRun {
    const Node* node;
    std::size_t firstQuad;
    std::size_t quadCount;
  };
  // What a gathered quad shows besides its vertices.
  struct QuadKey {
    const Texture2D* texture;
    const GLProgramState* state;
    unsigned int textureVersion;
    unsigned int stateVersion;
    bool operator==(const QuadKey&) const = default;
  };
  // Framebuffer pixels [x0, x1) x [y0, y1), y up.
  struct PixelBox {
    int x0, y0, x1, y1;
    bool Meets(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    void Add(const PixelBox& o);
    long long Area() const { return static_cast<long long>(x1 - x0) * (y1 - y0); }
    // The pixels both boxes hold (meaningful only when they meet), and how many.
    PixelBox Common(const PixelBox& o) const {
      return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    long long CommonArea(const PixelBox& o) const { return Meets(o) ? Common(o).Area() : 0; }
  };
  // An opaque quad square on the screen, and the pixels it fills whole; its
  // quad and its node's run in the frame's order.
  struct Occluder {
    std::size_t quad;
    std::size_t run;
    PixelBox box;
  };
  // A part of a box to draw: the quads before firstQuad are hidden there.
  struct DrawPiece {
    PixelBox box;
    std::size_t firstQuad;
  };
  enum class FrameChange { kNone, kSome, kAll };
  // A quad's corners on the screen, when they make a rectangle standing
  // square there: its sides in pixels and each corner's place (bit 0 right,
  // bit 1 top).
  struct SquareQuad {
    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
    int corner[4] = {0, 0, 0, 0};
  };
  bool ProjectSquareQuad(const V3F_C4B_T2F* quad, SquareQuad& square) const;
  // The quad's box cut to the pixels where its picture is not wholly
  // transparent (with what smooth sampling blends in); the box itself when
  // that cannot be told.
  PixelBox TrimClearEdges(const Texture2D* texture, const V3F_C4B_T2F* quad, const PixelBox& box) const;
  // Whether the gathered quad is an occluder, and the box it fills.
  bool FindOpaqueBox(const Texture2D* texture, const GLProgramState* state, const V3F_C4B_T2F* quad,
                     PixelBox& filled) const;
  void NoteOccluder(std::size_t quad, const PixelBox& filled);
  // Whether a changed quad lies wholly under an occluder drawn after it that
  // stays as it was.
  static bool IsUnderKeptOccluder(const PixelBox& box, std::size_t quad, const std::vector<Occluder>& occluders,
                                  const std::vector<char>& runKept);
  void AddChangedRuns(const std::vector<NodeRun>& runs, const std::vector<char>& runKept,
                      const std::vector<PixelBox>& boxes, const std::vector<Occluder>& occluders);
  // The box cut where occluders hide what lies under them.
  void SplitByOccluders(const PixelBox& box);
  void drawGatheredBox(const PixelBox& box);
  // Counts the quads drawn before an occluder wholly inside its box.
  void CountHiddenQuads();
  void beginPass(const Mat4& viewProj);
  void endScenePass();
  bool IsQuadOutsideView(const V3F_C4B_T2F* quad) const;
  static bool IsQuadClear(const V3F_C4B_T2F* quad);
  // Whether the program draws the picture times the vertex colour and
  // nothing else (the default shader's).
  bool IsPlainProgram(const GLProgramState* state) const;
  // Whether the quad samples only wholly transparent pixels of its picture.
  bool SamplesOnlyClearPixels(const Texture2D* texture, const V3F_C4B_T2F* quad) const;
  // The quad's box on the framebuffer (a pixel of margin), and the pixels it covers.
  PixelBox GatherQuadBox(const V3F_C4B_T2F* quad);
  bool IsSameQuad(std::size_t gathered, std::size_t shown) const;
  bool IsSameRun(const NodeRun& gathered, const NodeRun& shown) const;
  void FindChangedRuns(const Pass& gathered, const Pass& shown);
  // Keeps the runs of the pass found unchanged but drawn in another order
  // among the kept ones (a window raised over another), each where it meets
  // none of the kept runs it changed places with: their pixels are as they were.
  void KeepRunsThatOnlyChangedPlaces(const Pass& gathered);
  PixelBox RunBox(const NodeRun& run) const;
  FrameChange FindChangedBoxes();
  void AddChangedBox(const PixelBox& box);
  bool EnsureFrameCopy();
  void drawGatheredFrame(bool whole);
  // The quads from firstQuad on, only those over the clip when there is one.
  void drawGatheredBatches(const PixelBox* clip, std::size_t firstQuad);
  // Quads of one texture and state drawn together, in the order drawn. A
  // quad joins an earlier run of its look when nothing drawn since covers
  // it: switching textures costs a software rasterizer far more than the
  // quads themselves.
  struct DrawRun {
    const Batch* batch;  // the look: its texture and state
    PixelBox bounds;
    std::size_t firstQuad, lastQuad;  // the run's quads, chained by m_nextInRun
    std::size_t firstChunk, lastChunk;
  };
  // A run's quads in groups of neighbours in the order added (a label's
  // letters, a row's icons), each with its bounds: a quad is tested against
  // a group's quads only when it meets the group.
  struct RunChunk {
    PixelBox bounds;
    std::size_t firstQuad;
    int quadCount;
    std::size_t next;
  };
  void OrderIntoRuns(const Pass& pass, const PixelBox* clip, std::size_t firstQuad);
  void PlaceQuadInRun(const Batch& batch, std::size_t quad);
  void AddQuadToRun(DrawRun& run, std::size_t quad);
  // Whether a quad of the run covers the box; past the tests allowed, it is
  // taken to cover it.
  bool RunCoversBox(const DrawRun& run, const PixelBox& box, int& testsLeft) const;
  void drawRuns(const Mat4& viewProj);
  // The batch's state applied and its texture bound, when not already;
  // `current` is the program state applied last.
  void useLookOf(const Batch& batch, const Mat4& viewProj, GLProgramState*& current);
  // One batch's draw call; `current` is the program state applied last.
  void drawBatch(const Batch& batch, const Mat4& viewProj, GLProgramState*& current);
  // The quads [first, first + count) of a batch, with its texture and state.
  void drawBatchQuads(const Batch& batch, int first, int count, const Mat4& viewProj, GLProgramState*& current);
  void keepFrameAsShown();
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
  std::vector<Pass> m_passes;
  bool m_gathering = false;  // a scene's frame is being gathered, not drawn
  bool m_unseen = false;
  bool m_frameDrawn = false;
  bool m_forceDraw = true;
  bool m_backBufferKept = false;
  // The frame on screen, as gathered; its batches keep their textures and
  // states alive, so a pointer seen again is the same object.
  std::vector<V3F_C4B_T2F> m_shownVertices;
  std::vector<Batch> m_shownBatches;
  std::vector<Pass> m_shownPasses;
  std::vector<QuadKey> m_quadKeys, m_shownQuadKeys;
  std::vector<PixelBox> m_quadBoxes, m_shownQuadBoxes;
  std::vector<PixelBox> m_changedBoxes;
  std::vector<NodeRun> m_runs, m_shownRuns;
  std::unordered_map<const Node*, std::size_t> m_shownRunOfNode;  // within one pass
  std::vector<char> m_shownRunKept, m_runKept;
  std::vector<std::size_t> m_runMatch;  // the shown run of each kept run
  // A run kept and where it was on screen, with its pixels.
  struct KeptPlace {
    std::size_t run;
    std::size_t shownRun;
    PixelBox box;
  };
  std::vector<KeptPlace> m_keptPlaces;
  std::vector<std::pair<std::size_t, std::size_t>> m_outOfOrder;  // (run, shown run) unchanged but out of order
  std::vector<Occluder> m_occluders, m_shownOccluders;
  std::vector<DrawPiece> m_pieces;
  std::vector<const Occluder*> m_cutOrder;  // the occluders over a box, in the order they cut it
  std::vector<DrawRun> m_drawRuns;
  std::vector<RunChunk> m_runChunks;
  std::vector<std::size_t> m_nextInRun;  // by quad: the next quad of its run
  std::vector<int> m_runCounts;
  std::vector<const void*> m_runOffsets;
  const GLProgram* m_plainPrograms[2] = {nullptr, nullptr};  // the default shader's programs
  int m_shownFramebufferWidth = -1, m_shownFramebufferHeight = -1;
  Rect m_shownViewport;
  long long m_skippedFrames = 0;
  double m_redrawnPixels = 0.0, m_lastRedrawnShare = 0.0;
  double m_shadedPixels = 0.0, m_lastShadedShare = 0.0;
  bool m_lastDrawnWhole = true;
  // The kept copy of the frame on screen: partial frames draw into it, and
  // it is copied whole to the window's back buffer.
  unsigned int m_copyFramebuffer = 0, m_copyTexture = 0;
  int m_copyWidth = 0, m_copyHeight = 0;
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
  int m_clearQuads = 0, m_lastClearQuads = 0;
  int m_hiddenQuads = 0, m_lastHiddenQuads = 0;
  double m_coveredPixels = 0.0, m_lastOverdraw = 0.0;
};

}  // namespace engine
