#include "platform/engine/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/Camera.h"
#include "platform/engine/GLHeaders.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Texture2D.h"

namespace engine {
namespace {
// Changed boxes are drawn as one while the box holding both adds at most
// this many pixels that neither holds: a box costs a pass over the batches,
// a pixel drawn for nothing the rasterizer's time.
constexpr long long kBoxJoinWaste = 64 * 64;
// More changed boxes than this are joined into the nearest ones. A box costs
// a pass over the batches and the quads over it, not the pixels between boxes.
constexpr std::size_t kMostChangedBoxes = 16;
// A change over more of the frame than this draws the frame whole.
constexpr double kWholeFrameShare = 0.6;
// An opaque quad filling fewer pixels than this hides too little to be worth
// a cut of the boxes drawn, nor a look at the changes under it.
constexpr long long kLeastOccluderArea = 48 * 48;
// The largest occluders of a frame kept, the first drawn dropped first when
// as large: a window's backdrop is among the last drawn.
constexpr std::size_t kMostOccluders = 24;
// A box drawn is cut into at most this many pieces by the occluders over it:
// each piece costs a pass over the quads.
constexpr std::size_t kMostDrawPieces = 16;
// The most box tests a pass spends on keeping runs that changed places; the
// rest are drawn again.
constexpr std::size_t kMostPlaceTests = 1 << 16;
// A quad smaller than this on the screen is drawn whole, its clear corner
// and all: its quarters would cost more than the pixels they spare.
constexpr float kLeastSplitArea = 64.0f * 64.0f;
// Projected corners this near in pixels stand on one line.
constexpr float kSquareTolerance = 0.01f;

// The texture coordinates a quad drawn over pixelsWide x pixelsHigh pixels
// samples, with the texels smooth sampling blends in at its edges (more when
// it is drawn smaller, from its smaller copies).
struct SampledArea {
  float u0, v0, u1, v1;
};
SampledArea SampledAreaOf(const Texture2D& texture, const V3F_C4B_T2F* quad, float pixelsWide, float pixelsHigh) {
  SampledArea area{std::min({quad[0].u, quad[1].u, quad[2].u, quad[3].u}),
                   std::min({quad[0].v, quad[1].v, quad[2].v, quad[3].v}),
                   std::max({quad[0].u, quad[1].u, quad[2].u, quad[3].u}),
                   std::max({quad[0].v, quad[1].v, quad[2].v, quad[3].v})};
  const auto wide = static_cast<float>(texture.getPixelsWide()), high = static_cast<float>(texture.getPixelsHigh());
  const float texelsWide = (area.u1 - area.u0) * wide, texelsHigh = (area.v1 - area.v0) * high;
  // A quad thinner than a pixel may sample anything along its length.
  const float shrink = std::max(texelsWide / std::max(pixelsWide, 1e-3f), texelsHigh / std::max(pixelsHigh, 1e-3f));
  const float margin = shrink > 1.0f ? 2.0f * shrink + 1.0f : 1.0f;
  area.u0 -= margin / wide;
  area.u1 += margin / wide;
  area.v0 -= margin / high;
  area.v1 += margin / high;
  return area;
}

// A large quad whose picture is wholly clear in a quarter of what it shows
// (the corner of a frame, its border an L) as its four quarters, each then
// left out or counted where it shows; 0 when it stays whole. screenArea: the
// pixels it covers, standing square on the screen (0 when it does not).
int SplitAtClearCorner(const Texture2D& texture, const V3F_C4B_T2F* quad, float screenArea, V3F_C4B_T2F* quarters) {
  // One colour, u along the bottom and top sides and v up the left and right
  // ones (as a sprite draws its picture), large on the screen.
  for (int i = 1; i < 4; ++i) {
    if (quad[i].r != quad[0].r || quad[i].g != quad[0].g || quad[i].b != quad[0].b || quad[i].a != quad[0].a) return 0;
  }
  if (quad[0].u != quad[2].u || quad[1].u != quad[3].u || quad[0].u == quad[1].u || quad[0].v != quad[1].v ||
      quad[2].v != quad[3].v || quad[0].v == quad[2].v) {
    return 0;
  }
  if (screenArea < kLeastSplitArea) return 0;
  float u0 = std::min(quad[0].u, quad[1].u), u1 = std::max(quad[0].u, quad[1].u);
  float v0 = std::min(quad[0].v, quad[2].v), v1 = std::max(quad[0].v, quad[2].v);
  if (!texture.trimClearEdges(u0, v0, u1, v1)) return 0;
  const float uMid = 0.5f * (u0 + u1), vMid = 0.5f * (v0 + v1);
  if (!texture.isClearArea(u0, v0, uMid, vMid) && !texture.isClearArea(uMid, v0, u1, vMid) &&
      !texture.isClearArea(u0, vMid, uMid, v1) && !texture.isClearArea(uMid, vMid, u1, v1)) {
    return 0;
  }
  // Where the middles fall along the sides, from the first corner.
  const float sMid = (uMid - quad[0].u) / (quad[1].u - quad[0].u);
  const float tMid = (vMid - quad[0].v) / (quad[2].v - quad[0].v);
  const auto at = [quad](float s, float t) {
    const auto mix = [](const V3F_C4B_T2F& a, const V3F_C4B_T2F& b, float f) {
      V3F_C4B_T2F m = a;
      m.x = a.x + (b.x - a.x) * f;
      m.y = a.y + (b.y - a.y) * f;
      m.z = a.z + (b.z - a.z) * f;
      m.u = a.u + (b.u - a.u) * f;
      m.v = a.v + (b.v - a.v) * f;
      return m;
    };
    return mix(mix(quad[0], quad[1], s), mix(quad[2], quad[3], s), t);
  };
  const float ss[3] = {0.0f, sMid, 1.0f}, ts[3] = {0.0f, tMid, 1.0f};
  int written = 0;
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 2; ++column) {
      V3F_C4B_T2F* out = quarters + written * 4;
      out[0] = at(ss[column], ts[row]);
      out[1] = at(ss[column + 1], ts[row]);
      out[2] = at(ss[column], ts[row + 1]);
      out[3] = at(ss[column + 1], ts[row + 1]);
      ++written;
    }
  }
  return written;
}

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
  if (m_gl && m_copyFramebuffer != 0) {
    glDeleteFramebuffers(1, &m_copyFramebuffer);
    glDeleteTextures(1, &m_copyTexture);
  }
  m_copyFramebuffer = m_copyTexture = 0;
  m_copyWidth = m_copyHeight = 0;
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
  m_passes.clear();
  m_shownVertices.clear();
  m_shownBatches.clear();
  m_shownPasses.clear();
  m_runs.clear();
  m_shownRuns.clear();
  m_quadKeys.clear();
  m_quadBoxes.clear();
  m_shownQuadKeys.clear();
  m_shownQuadBoxes.clear();
  m_occluders.clear();
  m_shownOccluders.clear();
  m_forceDraw = true;
  m_backBufferKept = false;
  m_frameDrawn = false;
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
  m_drawCalls = m_quads = m_culledQuads = m_clearQuads = m_hiddenQuads = 0;
  m_coveredPixels = m_shadedPixels = 0.0;
  // The clear itself waits for the frame: a frame that is already on screen is not drawn at all.
}

PixelBytes ReadPixelsTopRowFirst(int width, int height) {
  if (width <= 0 || height <= 0) return PixelBytes();
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // Zeros where a failed read would leave the allocator's leftovers.
  PixelBytes pixels(row * static_cast<std::size_t>(height), 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(pixels.data() + row * top, pixels.data() + row * (top + 1), pixels.data() + row * bottom);
  }
  return pixels;
}

PixelBytes Renderer::readFramebuffer(int width, int height) const {
  if (width <= 0 || height <= 0) return PixelBytes();
  if (!m_gl) return PixelBytes(static_cast<std::size_t>(width) * height * 4, 0);
  glReadBuffer(GL_BACK);
  return ReadPixelsTopRowFirst(width, height);
}

void Renderer::renderScene(Scene* scene) {
  m_vertices.clear();
  m_batches.clear();
  m_passes.clear();
  m_runs.clear();
  m_quadKeys.clear();
  m_quadBoxes.clear();
  m_occluders.clear();
  if (m_gl) {
    GLProgramCache* programs = GLProgramCache::getInstance();
    m_plainPrograms[0] = programs->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    m_plainPrograms[1] = programs->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
  }
  m_gathering = true;
  if (scene) {
    for (Camera* camera : scene->getCamerasInDrawOrder()) {
      m_items.clear();
      scene->collectDraw(m_items, AffineTransform::IDENTITY, 255, Color3B::WHITE, 0.0f, camera->getCameraFlagMask());
      if (m_gl) beginPass(camera->getViewProjectionMatrix());
      drawList(m_items, camera);
      if (m_gl) endScenePass();
    }
  }
  m_gathering = false;
  m_frameDrawn = false;
  if (m_gl && m_unseen) {
    m_forceDraw = true;
    return;  // the counts stay those of the frame on screen
  }
  if (m_gl) {
    if (m_forceDraw) m_changedBoxes.clear();
    const FrameChange change = m_forceDraw ? FrameChange::kAll : FindChangedBoxes();
    if (change == FrameChange::kNone) {
      ++m_skippedFrames;
      return;  // the counts stay those of the frame on screen
    }
    m_lastDrawnWhole = change == FrameChange::kAll;
    drawGatheredFrame(m_lastDrawnWhole);
    keepFrameAsShown();
    m_forceDraw = false;
    m_frameDrawn = true;
  }
  m_lastDrawCalls = m_drawCalls;
  m_lastQuads = m_quads;
  m_lastCulledQuads = m_culledQuads;
  m_lastClearQuads = m_clearQuads;
  m_lastHiddenQuads = m_hiddenQuads;
  const double viewportPixels = static_cast<double>(m_viewport.size.width) * m_viewport.size.height;
  m_lastOverdraw = viewportPixels > 0.0 ? m_coveredPixels / viewportPixels : 0.0;
  m_lastRedrawnShare = viewportPixels > 0.0 ? std::min(1.0, m_redrawnPixels / viewportPixels) : 0.0;
  m_lastShadedShare = viewportPixels > 0.0 ? m_shadedPixels / viewportPixels : 0.0;
}

std::string Renderer::describeRedrawnBoxes() const {
  // A frame drawn whole for the area its changes cover still names them.
  std::string text = m_lastDrawnWhole ? "all" : "";
  for (const PixelBox& box : m_changedBoxes) {
    if (!text.empty()) text += text == "all" ? ':' : ';';
    text += std::to_string(box.x0) + ',' + std::to_string(box.y0) + ',' + std::to_string(box.x1) + ',' +
            std::to_string(box.y1);
  }
  return text;
}

void Renderer::startRasterizing() {
  if (m_gl) glFlush();
}

std::vector<Rect> Renderer::getBoxesRedrawnInBackBuffer() const {
  std::vector<Rect> boxes;
  if (!m_frameDrawn || m_lastDrawnWhole || !m_backBufferKept) return boxes;
  boxes.reserve(m_changedBoxes.size());
  for (const PixelBox& box : m_changedBoxes) {
    boxes.emplace_back(static_cast<float>(box.x0), static_cast<float>(box.y0), static_cast<float>(box.x1 - box.x0),
                       static_cast<float>(box.y1 - box.y0));
  }
  return boxes;
}

void Renderer::endScenePass() {
  const std::size_t first = m_passes.empty() ? 0 : m_passes.back().firstBatch + m_passes.back().batchCount;
  const std::size_t firstRun = m_passes.empty() ? 0 : m_passes.back().firstRun + m_passes.back().runCount;
  m_passes.push_back(Pass{m_viewProj, first, m_batches.size() - first, firstRun, m_runs.size() - firstRun});
}

void Renderer::PixelBox::Add(const PixelBox& o) {
  x0 = std::min(x0, o.x0);
  y0 = std::min(y0, o.y0);
  x1 = std::max(x1, o.x1);
  y1 = std::max(y1, o.y1);
}

bool Renderer::IsSameQuad(std::size_t gathered, std::size_t shown) const {
  return m_quadKeys[gathered] == m_shownQuadKeys[shown] &&
         std::memcmp(&m_vertices[gathered * 4], &m_shownVertices[shown * 4], 4 * sizeof(V3F_C4B_T2F)) == 0;
}

bool Renderer::IsSameRun(const NodeRun& gathered, const NodeRun& shown) const {
  if (gathered.quadCount != shown.quadCount) return false;
  for (std::size_t q = 0; q < gathered.quadCount; ++q) {
    if (!(m_quadKeys[gathered.firstQuad + q] == m_shownQuadKeys[shown.firstQuad + q])) return false;
  }
  return std::memcmp(&m_vertices[gathered.firstQuad * 4], &m_shownVertices[shown.firstQuad * 4],
                     gathered.quadCount * 4 * sizeof(V3F_C4B_T2F)) == 0;
}

void Renderer::FindChangedRuns(const Pass& gathered, const Pass& shown) {
  // A node kept must keep its place among the other nodes kept: a pixel
  // that only kept nodes cover is then composed of the same quads in the
  // same order, and is as it was. The rest - nodes new, gone, changed or
  // drawn in another order - is drawn again where it was and where it is.
  m_shownRunOfNode.clear();
  for (std::size_t r = shown.firstRun; r < shown.firstRun + shown.runCount; ++r) {
    m_shownRunOfNode.emplace(m_shownRuns[r].node, r);
  }
  std::size_t nextShown = shown.firstRun;  // a kept node must come from here on
  for (std::size_t r = gathered.firstRun; r < gathered.firstRun + gathered.runCount; ++r) {
    const NodeRun& run = m_runs[r];
    // The common case first: the node drawn next on screen.
    std::size_t match = nextShown;
    if (match >= shown.firstRun + shown.runCount || m_shownRuns[match].node != run.node) {
      const auto found = m_shownRunOfNode.find(run.node);
      match = found == m_shownRunOfNode.end() ? m_shownRuns.size() : found->second;
    }
    if (match >= m_shownRuns.size() || !IsSameRun(run, m_shownRuns[match])) continue;
    if (match < nextShown) {
      m_outOfOrder.emplace_back(r, match);
      continue;
    }
    m_shownRunKept[match] = 1;
    m_runKept[r] = 1;
    m_runMatch[r] = match;
    nextShown = match + 1;
  }
  KeepRunsThatOnlyChangedPlaces(gathered);
}

Renderer::PixelBox Renderer::RunBox(const NodeRun& run) const {
  PixelBox box{0, 0, 0, 0};
  for (std::size_t q = run.firstQuad; q < run.firstQuad + run.quadCount; ++q) {
    const PixelBox& quad = m_quadBoxes[q];
    if (quad.x1 <= quad.x0 || quad.y1 <= quad.y0) continue;
    if (box.x1 <= box.x0) {
      box = quad;
    } else {
      box.Add(quad);
    }
  }
  return box;
}

void Renderer::KeepRunsThatOnlyChangedPlaces(const Pass& gathered) {
  if (m_outOfOrder.empty()) return;
  // Two kept runs that changed places show as before unless they meet.
  m_keptPlaces.clear();
  for (std::size_t r = gathered.firstRun; r < gathered.firstRun + gathered.runCount; ++r) {
    if (m_runKept[r]) m_keptPlaces.push_back(KeptPlace{r, m_runMatch[r], RunBox(m_runs[r])});
  }
  std::size_t testsLeft = kMostPlaceTests;
  for (const auto& [r, match] : m_outOfOrder) {
    if (m_shownRunKept[match]) continue;
    const PixelBox box = RunBox(m_runs[r]);
    if (m_keptPlaces.size() > testsLeft) break;
    testsLeft -= m_keptPlaces.size();
    const bool meetsAMoved = std::any_of(m_keptPlaces.begin(), m_keptPlaces.end(), [&](const KeptPlace& kept) {
      return (kept.run < r) != (kept.shownRun < match) && kept.box.Meets(box);
    });
    if (meetsAMoved) continue;
    m_shownRunKept[match] = 1;
    m_runKept[r] = 1;
    m_runMatch[r] = match;
    m_keptPlaces.push_back(KeptPlace{r, match, box});
  }
  m_outOfOrder.clear();
}

bool Renderer::IsUnderKeptOccluder(const PixelBox& box, std::size_t quad, const std::vector<Occluder>& occluders,
                                   const std::vector<char>& runKept) {
  for (const Occluder& occluder : occluders) {
    if (occluder.quad > quad && runKept[occluder.run] && occluder.box.x0 <= box.x0 && occluder.box.y0 <= box.y0 &&
        box.x1 <= occluder.box.x1 && box.y1 <= occluder.box.y1) {
      return true;
    }
  }
  return false;
}

void Renderer::AddChangedRuns(const std::vector<NodeRun>& runs, const std::vector<char>& runKept,
                              const std::vector<PixelBox>& boxes, const std::vector<Occluder>& occluders) {
  // A pixel under an occluder that stays is that occluder's and what is drawn
  // over it: a change drawn before it there shows nowhere.
  for (std::size_t r = 0; r < runs.size(); ++r) {
    if (runKept[r]) continue;
    const NodeRun& run = runs[r];
    for (std::size_t q = run.firstQuad; q < run.firstQuad + run.quadCount; ++q) {
      if (!IsUnderKeptOccluder(boxes[q], q, occluders, runKept)) AddChangedBox(boxes[q]);
    }
  }
}

Renderer::FrameChange Renderer::FindChangedBoxes() {
  m_changedBoxes.clear();
  if (m_shownFramebufferWidth != m_framebufferWidth || m_shownFramebufferHeight != m_framebufferHeight ||
      !(m_shownViewport == m_viewport) || m_shownPasses.size() != m_passes.size()) {
    return FrameChange::kAll;
  }
  m_runKept.assign(m_runs.size(), 0);
  m_runMatch.assign(m_runs.size(), 0);
  m_shownRunKept.assign(m_shownRuns.size(), 0);
  m_outOfOrder.clear();
  for (std::size_t p = 0; p < m_passes.size(); ++p) {
    if (std::memcmp(m_passes[p].viewProj.m, m_shownPasses[p].viewProj.m, sizeof(Mat4::m)) != 0) {
      return FrameChange::kAll;  // the camera moved
    }
    FindChangedRuns(m_passes[p], m_shownPasses[p]);
  }
  AddChangedRuns(m_runs, m_runKept, m_quadBoxes, m_occluders);
  AddChangedRuns(m_shownRuns, m_shownRunKept, m_shownQuadBoxes, m_shownOccluders);
  if (m_changedBoxes.empty()) return FrameChange::kNone;
  long long area = 0;
  for (const PixelBox& box : m_changedBoxes) area += box.Area();
  const double frame = static_cast<double>(m_framebufferWidth) * m_framebufferHeight;
  return static_cast<double>(area) > kWholeFrameShare * frame ? FrameChange::kAll : FrameChange::kSome;
}

void Renderer::AddChangedBox(const PixelBox& box) {
  if (box.x1 <= box.x0 || box.y1 <= box.y0) return;
  PixelBox joined = box;
  const auto worthJoining = [](const PixelBox& a, const PixelBox& b) {
    PixelBox both = a;
    both.Add(b);
    const long long wasted = both.Area() - a.Area() - b.Area() + a.CommonArea(b);
    return wasted <= kBoxJoinWaste;
  };
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < m_changedBoxes.size(); ++i) {
      if (!worthJoining(m_changedBoxes[i], joined)) continue;
      joined.Add(m_changedBoxes[i]);
      m_changedBoxes.erase(m_changedBoxes.begin() + static_cast<std::ptrdiff_t>(i));
      merged = true;
      break;
    }
  }
  if (m_changedBoxes.size() >= kMostChangedBoxes) {
    // Too many apart: join the one that grows least.
    std::size_t best = 0;
    long long bestGrowth = -1;
    for (std::size_t i = 0; i < m_changedBoxes.size(); ++i) {
      PixelBox both = m_changedBoxes[i];
      both.Add(joined);
      const long long growth = both.Area() - m_changedBoxes[i].Area();
      if (bestGrowth < 0 || growth < bestGrowth) {
        bestGrowth = growth;
        best = i;
      }
    }
    joined.Add(m_changedBoxes[best]);
    m_changedBoxes.erase(m_changedBoxes.begin() + static_cast<std::ptrdiff_t>(best));
  }
  m_changedBoxes.push_back(joined);
}

bool Renderer::EnsureFrameCopy() {
  if (m_copyFramebuffer != 0 && m_copyWidth == m_framebufferWidth && m_copyHeight == m_framebufferHeight) return true;
  if (m_copyFramebuffer != 0) {
    glDeleteFramebuffers(1, &m_copyFramebuffer);
    glDeleteTextures(1, &m_copyTexture);
    m_copyFramebuffer = m_copyTexture = 0;
  }
  if (m_framebufferWidth <= 0 || m_framebufferHeight <= 0) return false;
  glGenTextures(1, &m_copyTexture);
  glBindTexture(GL_TEXTURE_2D, m_copyTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_framebufferWidth, m_framebufferHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  m_boundTexture = 0;
  glGenFramebuffers(1, &m_copyFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, m_copyFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_copyTexture, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    glDeleteFramebuffers(1, &m_copyFramebuffer);
    glDeleteTextures(1, &m_copyTexture);
    m_copyFramebuffer = m_copyTexture = 0;
    return false;
  }
  m_copyWidth = m_framebufferWidth;
  m_copyHeight = m_framebufferHeight;
  return true;
}

void Renderer::probeKeptBackBuffer(const std::function<void()>& swap, int framebufferWidth, int framebufferHeight) {
  m_backBufferKept = false;
  m_forceDraw = true;
  if (!m_gl || framebufferWidth <= 0 || framebufferHeight <= 0) return;
  // Two near-black colours, so the window shows no flash; a back buffer that
  // flips holds the older one (or anything) after the second swap.
  constexpr unsigned char kProbe[2][3] = {{1, 2, 3}, {4, 5, 6}};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, framebufferWidth, framebufferHeight);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  bool kept = true;
  for (const auto& colour : kProbe) {
    glClearColor(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    swap();
    unsigned char pixel[4] = {0, 0, 0, 0};
    glReadBuffer(GL_BACK);
    glReadPixels(framebufferWidth / 2, framebufferHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    kept = kept && pixel[0] == colour[0] && pixel[1] == colour[1] && pixel[2] == colour[2];
  }
  m_backBufferKept = kept;
}

void Renderer::drawGatheredFrame(bool whole) {
  // Frames drawn in part go into the back buffer when it keeps the frame
  // shown, otherwise into the kept copy; without either (no copy could be
  // made) every frame drawn is whole, straight into the window.
  const bool copy = !m_backBufferKept && EnsureFrameCopy();
  whole = whole || (!copy && !m_backBufferKept);
  glBindFramebuffer(GL_FRAMEBUFFER, copy ? m_copyFramebuffer : 0u);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  if (!m_vertices.empty()) {
    ensureIndexCapacity(static_cast<int>(m_vertices.size() / 4));
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // One upload for every pass of the frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(V3F_C4B_T2F)),
                 m_vertices.data(), GL_STREAM_DRAW);
  }
  const GLint vx = static_cast<GLint>(m_viewport.origin.x), vy = static_cast<GLint>(m_viewport.origin.y);
  const GLsizei vw = static_cast<GLsizei>(m_viewport.size.width), vh = static_cast<GLsizei>(m_viewport.size.height);
  if (whole) {
    glViewport(0, 0, m_framebufferWidth, m_framebufferHeight);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    drawGatheredBox(PixelBox{0, 0, m_framebufferWidth, m_framebufferHeight});
    glDisable(GL_SCISSOR_TEST);
    m_redrawnPixels = static_cast<double>(vw) * vh;
  } else {
    m_redrawnPixels = 0.0;
    glEnable(GL_SCISSOR_TEST);
    for (const PixelBox& box : m_changedBoxes) {
      glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
      glViewport(0, 0, m_framebufferWidth, m_framebufferHeight);
      glClear(GL_COLOR_BUFFER_BIT);
      glViewport(vx, vy, vw, vh);
      drawGatheredBox(box);
      m_redrawnPixels += static_cast<double>(box.Area());
    }
    glDisable(GL_SCISSOR_TEST);
  }
  CountHiddenQuads();
  if (copy) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_copyFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, m_framebufferWidth, m_framebufferHeight, 0, 0, m_framebufferWidth, m_framebufferHeight,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
}

void Renderer::SplitByOccluders(const PixelBox& box) {
  m_pieces.clear();
  m_pieces.push_back(DrawPiece{box, 0});
  // The occluders hiding most of the box cut first: the pieces a box may be
  // cut into are few, and a window's own backdrop hides more than the small
  // popups over it. Any order draws the same: a piece inside an occluder
  // starts at the occluder's quad, and one drawn later can still cut it.
  m_cutOrder.clear();
  for (const Occluder& occluder : m_occluders) {
    if (occluder.box.Meets(box)) m_cutOrder.push_back(&occluder);
  }
  std::stable_sort(m_cutOrder.begin(), m_cutOrder.end(), [&box](const Occluder* a, const Occluder* b) {
    return a->box.CommonArea(box) > b->box.CommonArea(box);
  });
  for (const Occluder* occluder : m_cutOrder) {
    const PixelBox& o = occluder->box;
    for (std::size_t i = 0, count = m_pieces.size(); i < count; ++i) {
      const DrawPiece piece = m_pieces[i];
      const PixelBox& p = piece.box;
      if (occluder->quad <= piece.firstQuad || !o.Meets(p)) continue;
      const PixelBox inside = o.Common(p);
      const PixelBox around[4] = {{p.x0, inside.y1, p.x1, p.y1},
                                  {p.x0, p.y0, p.x1, inside.y0},
                                  {p.x0, inside.y0, inside.x0, inside.y1},
                                  {inside.x1, inside.y0, p.x1, inside.y1}};
      std::size_t added = 0;
      for (const PixelBox& part : around) added += part.x1 > part.x0 && part.y1 > part.y0;
      if (inside.Area() < kLeastOccluderArea || m_pieces.size() + added > kMostDrawPieces) continue;
      m_pieces[i] = DrawPiece{inside, occluder->quad};
      for (const PixelBox& part : around) {
        if (part.x1 > part.x0 && part.y1 > part.y0) m_pieces.push_back(DrawPiece{part, piece.firstQuad});
      }
    }
  }
}

void Renderer::drawGatheredBox(const PixelBox& box) {
  SplitByOccluders(box);
  for (const DrawPiece& piece : m_pieces) {
    const PixelBox& p = piece.box;
    glScissor(p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0);
    const bool wholeFrame = p.x0 <= 0 && p.y0 <= 0 && p.x1 >= m_framebufferWidth && p.y1 >= m_framebufferHeight;
    drawGatheredBatches(wholeFrame ? nullptr : &p, piece.firstQuad);
  }
}

void Renderer::CountHiddenQuads() {
  if (m_occluders.empty()) return;
  for (std::size_t q = 0; q < m_quadBoxes.size(); ++q) {
    const PixelBox& box = m_quadBoxes[q];
    for (const Occluder& occluder : m_occluders) {
      const PixelBox& o = occluder.box;
      if (occluder.quad > q && o.x0 <= box.x0 && o.y0 <= box.y0 && box.x1 <= o.x1 && box.y1 <= o.y1) {
        ++m_hiddenQuads;
        break;
      }
    }
  }
}

void Renderer::drawGatheredBatches(const PixelBox* clip, std::size_t firstQuad) {
  if (m_batches.empty()) return;
  glActiveTexture(GL_TEXTURE0);
  m_boundTexture = 0;
  for (const Pass& pass : m_passes) {
    OrderIntoRuns(pass, clip, firstQuad);
    drawRuns(pass.viewProj);
  }
}

void Renderer::OrderIntoRuns(const Pass& pass, const PixelBox* clip, std::size_t firstQuad) {
  m_drawRuns.clear();
  m_runChunks.clear();
  m_nextInRun.resize(m_quadBoxes.size());
  const PixelBox whole{0, 0, m_framebufferWidth, m_framebufferHeight};
  for (std::size_t b = pass.firstBatch; b < pass.firstBatch + pass.batchCount; ++b) {
    const Batch& batch = m_batches[b];
    const auto end = static_cast<std::size_t>(batch.firstQuad + batch.quadCount);
    // Only the quads over the box: the others would each cost the
    // rasterizer a set-up for no pixel.
    for (std::size_t q = std::max(static_cast<std::size_t>(batch.firstQuad), firstQuad); q < end; ++q) {
      if (!clip || m_quadBoxes[q].Meets(*clip)) {
        PlaceQuadInRun(batch, q);
        m_shadedPixels += static_cast<double>(m_quadBoxes[q].CommonArea(clip ? *clip : whole));
      }
    }
  }
}

namespace {
constexpr std::size_t kNoQuad = static_cast<std::size_t>(-1);
}  // namespace

void Renderer::PlaceQuadInRun(const Batch& batch, std::size_t quad) {
  // How far back a quad looks, and how many groups and quads it may test on
  // the way: past either it starts a run of its own, as it would anyway.
  constexpr std::size_t kRunsLookedBack = 64;
  constexpr int kMostTests = 1024;
  const PixelBox& box = m_quadBoxes[quad];
  m_nextInRun[quad] = kNoQuad;
  int testsLeft = kMostTests;
  for (std::size_t r = m_drawRuns.size(), looked = 0; r-- > 0 && looked < kRunsLookedBack; ++looked) {
    DrawRun& run = m_drawRuns[r];
    if (run.batch->texture == batch.texture && run.batch->state == batch.state) {
      AddQuadToRun(run, quad);
      return;
    }
    if (run.bounds.Meets(box) && RunCoversBox(run, box, testsLeft)) break;  // the quad goes after it
  }
  m_runChunks.push_back(RunChunk{box, quad, 1, kNoQuad});
  m_drawRuns.push_back(DrawRun{&batch, box, quad, quad, m_runChunks.size() - 1, m_runChunks.size() - 1});
}

void Renderer::AddQuadToRun(DrawRun& run, std::size_t quad) {
  constexpr int kQuadsInChunk = 16;
  const PixelBox& box = m_quadBoxes[quad];
  m_nextInRun[run.lastQuad] = quad;
  run.lastQuad = quad;
  run.bounds.Add(box);
  RunChunk& last = m_runChunks[run.lastChunk];
  if (last.quadCount < kQuadsInChunk) {
    ++last.quadCount;
    last.bounds.Add(box);
    return;
  }
  last.next = m_runChunks.size();
  run.lastChunk = m_runChunks.size();
  m_runChunks.push_back(RunChunk{box, quad, 1, kNoQuad});
}

bool Renderer::RunCoversBox(const DrawRun& run, const PixelBox& box, int& testsLeft) const {
  for (std::size_t c = run.firstChunk; c != kNoQuad; c = m_runChunks[c].next) {
    const RunChunk& chunk = m_runChunks[c];
    if (--testsLeft < 0) return true;
    if (!chunk.bounds.Meets(box)) continue;
    std::size_t q = chunk.firstQuad;
    for (int i = 0; i < chunk.quadCount; ++i, q = m_nextInRun[q]) {
      if (--testsLeft < 0 || m_quadBoxes[q].Meets(box)) return true;
    }
  }
  return false;
}

void Renderer::drawRuns(const Mat4& viewProj) {
  GLProgramState* current = nullptr;
  for (const DrawRun& run : m_drawRuns) {
    useLookOf(*run.batch, viewProj, current);
    // Neighbouring quads go as one range of the index buffer.
    m_runCounts.clear();
    m_runOffsets.clear();
    std::size_t previous = kNoQuad;
    for (std::size_t q = run.firstQuad; q != kNoQuad; q = m_nextInRun[q]) {
      if (previous != kNoQuad && q == previous + 1) {
        m_runCounts.back() += 6;
      } else {
        m_runCounts.push_back(6);
        m_runOffsets.push_back(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(q) * 6 * sizeof(std::uint32_t)));
      }
      previous = q;
      ++m_quads;
    }
    glMultiDrawElements(GL_TRIANGLES, m_runCounts.data(), GL_UNSIGNED_INT, m_runOffsets.data(),
                        static_cast<GLsizei>(m_runCounts.size()));
    ++m_drawCalls;
  }
}

void Renderer::useLookOf(const Batch& batch, const Mat4& viewProj, GLProgramState*& current) {
  if (batch.state.get() != current) {
    current = batch.state.get();
    current->apply(viewProj);
  }
  const unsigned int name = batch.texture->getName();
  if (name != m_boundTexture) {
    glBindTexture(GL_TEXTURE_2D, name);
    m_boundTexture = name;
  }
}

void Renderer::drawBatch(const Batch& batch, const Mat4& viewProj, GLProgramState*& current) {
  drawBatchQuads(batch, batch.firstQuad, batch.quadCount, viewProj, current);
}

void Renderer::drawBatchQuads(const Batch& batch, int first, int count, const Mat4& viewProj,
                              GLProgramState*& current) {
  useLookOf(batch, viewProj, current);
  glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(first) * 6 * sizeof(std::uint32_t)));
  ++m_drawCalls;
}

void Renderer::keepFrameAsShown() {
  m_shownVertices.swap(m_vertices);
  m_shownBatches.swap(m_batches);
  m_shownPasses.swap(m_passes);
  m_shownRuns.swap(m_runs);
  m_shownQuadKeys.swap(m_quadKeys);
  m_shownQuadBoxes.swap(m_quadBoxes);
  m_shownOccluders.swap(m_occluders);
  m_occluders.clear();
  m_vertices.clear();
  m_batches.clear();
  m_passes.clear();
  m_runs.clear();
  m_quadKeys.clear();
  m_quadBoxes.clear();
  m_shownFramebufferWidth = m_framebufferWidth;
  m_shownFramebufferHeight = m_framebufferHeight;
  m_shownViewport = m_viewport;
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
  for (const DrawItem& item : items) {
    const std::size_t before = m_quadKeys.size();
    item.node->draw(*this);
    if (m_gathering && m_quadKeys.size() > before) m_runs.push_back(NodeRun{item.node, before, m_quadKeys.size() - before});
  }
}

void Renderer::beginPass(const Mat4& viewProj) { m_viewProj = viewProj; }

bool Renderer::toTargetPixels(const Vec2& world, Vec2& pixels) const {
  const float* m = m_viewProj.m;
  const float w = m[3] * world.x + m[7] * world.y + m[15];
  if (!(w > 0.0f)) return false;
  const float x = (m[0] * world.x + m[4] * world.y + m[12]) / w;
  const float y = (m[1] * world.x + m[5] * world.y + m[13]) / w;
  Rect area = m_viewport;
  if (const RenderTexture* target = getActiveRenderTexture()) {
    area = Rect(0.0f, 0.0f, static_cast<float>(target->getPixelsWide()), static_cast<float>(target->getPixelsHigh()));
  }
  pixels = Vec2(area.origin.x + (x + 1.0f) * 0.5f * area.size.width, area.origin.y + (y + 1.0f) * 0.5f * area.size.height);
  return true;
}

void Renderer::addQuads(Texture2D* texture, GLProgramState* state, const V3F_C4B_T2F* vertices, int quadCount) {
  if (!m_gl || !texture || quadCount <= 0) return;
  // An unseen frame keeps nothing of its quads (a render texture drawn
  // meanwhile is drawn, being read later), and loads the picture a drawn
  // frame would: for a quad inside the view that is not wholly clear (a
  // picture not loaded has no clear pixels known yet).
  if (m_unseen && m_gathering && m_targets.empty()) {
    for (int at = 0; at < quadCount && texture->isWaitingForDraw(); ++at) {
      const V3F_C4B_T2F* quad = vertices + static_cast<std::size_t>(at) * 4;
      if (!IsQuadOutsideView(quad) && !IsQuadClear(quad)) texture->loadIfWaiting();
    }
    return;
  }
  if (!state) {
    state = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
  }
  // Quads wholly outside the view cost the rasterizer their set-up and
  // nothing they show, and fully transparent ones (premultiplied colour
  // zero, or only clear pixels of the picture sampled) cost every pixel they
  // cover and add nothing, and a change of them would draw their whole box
  // again: both are left out, runs of the others go on whole.
  const bool clearPixelsKnown = texture->hasClearBlocks() && IsPlainProgram(state);
  const auto skipped = [this, texture, clearPixelsKnown](const V3F_C4B_T2F* quad) {
    if (IsQuadOutsideView(quad)) {
      ++m_culledQuads;
      return true;
    }
    if (IsQuadClear(quad) || (clearPixelsKnown && SamplesOnlyClearPixels(texture, quad))) {
      ++m_clearQuads;
      return true;
    }
    return false;
  };
  // Each quad is looked at once; the runs kept go on whole, and a large quad
  // whose picture is clear in a corner goes as its quarters.
  const auto squareArea = [this](const V3F_C4B_T2F* quad) {
    SquareQuad square;
    return ProjectSquareQuad(quad, square) ? (square.right - square.left) * (square.top - square.bottom) : 0.0f;
  };
  V3F_C4B_T2F quarters[16];
  int runStart = 0, runEnd = 0;
  const auto appendRun = [&] {
    if (runEnd > runStart) appendQuads(texture, state, vertices + static_cast<std::size_t>(runStart) * 4, runEnd - runStart);
  };
  for (int at = 0; at < quadCount; ++at) {
    const V3F_C4B_T2F* quad = vertices + static_cast<std::size_t>(at) * 4;
    const int parts = skipped(quad)          ? -1
                      : clearPixelsKnown ? SplitAtClearCorner(*texture, quad, squareArea(quad), quarters)
                                         : 0;
    if (parts == 0) {
      runEnd = at + 1;
      continue;
    }
    appendRun();
    runStart = runEnd = at + 1;
    int kept = 0;
    for (int part = 0; part < parts; ++part) {
      if (skipped(quarters + part * 4)) continue;
      std::copy(quarters + part * 4, quarters + part * 4 + 4, quarters + kept * 4);
      ++kept;
    }
    if (kept > 0) appendQuads(texture, state, quarters, kept);
  }
  appendRun();
}

bool Renderer::IsQuadClear(const V3F_C4B_T2F* quad) {
  // Every shader of ours multiplies the texture by the vertex colour, and
  // blending is premultiplied: a colour of zero leaves the pixel as it was.
  for (int i = 0; i < 4; ++i) {
    if (quad[i].r != 0 || quad[i].g != 0 || quad[i].b != 0 || quad[i].a != 0) return false;
  }
  return true;
}

Renderer::PixelBox Renderer::GatherQuadBox(const V3F_C4B_T2F* quad) {
  const float* m = m_viewProj.m;
  float low[2] = {1.0f, 1.0f}, high[2] = {-1.0f, -1.0f};
  for (int i = 0; i < 4; ++i) {
    const V3F_C4B_T2F& v = quad[i];
    const float w = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15];
    if (!(w > 0.0f)) {
      // Behind the eye: counted as the whole view.
      low[0] = low[1] = -1.0f;
      high[0] = high[1] = 1.0f;
      break;
    }
    const float x = (m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12]) / w;
    const float y = (m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13]) / w;
    low[0] = std::min(low[0], x);
    low[1] = std::min(low[1], y);
    high[0] = std::max(high[0], x);
    high[1] = std::max(high[1], y);
  }
  for (int axis = 0; axis < 2; ++axis) {
    low[axis] = std::clamp(low[axis], -1.0f, 1.0f);
    high[axis] = std::clamp(high[axis], -1.0f, 1.0f);
  }
  const float vw = m_viewport.size.width, vh = m_viewport.size.height;
  if (high[0] > low[0] && high[1] > low[1]) {
    m_coveredPixels += 0.25 * (high[0] - low[0]) * vw * (high[1] - low[1]) * vh;
  }
  // Framebuffer pixels, a pixel of margin for the rasterizer's rounding.
  const auto toPixel = [](float ndc, float origin, float size) { return origin + (ndc + 1.0f) * 0.5f * size; };
  PixelBox box{static_cast<int>(std::floor(toPixel(low[0], m_viewport.origin.x, vw))) - 1,
               static_cast<int>(std::floor(toPixel(low[1], m_viewport.origin.y, vh))) - 1,
               static_cast<int>(std::ceil(toPixel(high[0], m_viewport.origin.x, vw))) + 1,
               static_cast<int>(std::ceil(toPixel(high[1], m_viewport.origin.y, vh))) + 1};
  box.x0 = std::clamp(box.x0, 0, m_framebufferWidth);
  box.y0 = std::clamp(box.y0, 0, m_framebufferHeight);
  box.x1 = std::clamp(box.x1, 0, m_framebufferWidth);
  box.y1 = std::clamp(box.y1, 0, m_framebufferHeight);
  return box;
}

bool Renderer::ProjectSquareQuad(const V3F_C4B_T2F* quad, SquareQuad& square) const {
  const float* m = m_viewProj.m;
  float x[4], y[4];
  for (int i = 0; i < 4; ++i) {
    const V3F_C4B_T2F& v = quad[i];
    const float w = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15];
    if (!(w > 0.0f)) return false;
    x[i] = m_viewport.origin.x + ((m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12]) / w + 1.0f) * 0.5f * m_viewport.size.width;
    y[i] = m_viewport.origin.y + ((m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13]) / w + 1.0f) * 0.5f * m_viewport.size.height;
  }
  square.left = std::min({x[0], x[1], x[2], x[3]});
  square.right = std::max({x[0], x[1], x[2], x[3]});
  square.bottom = std::min({y[0], y[1], y[2], y[3]});
  square.top = std::max({y[0], y[1], y[2], y[3]});
  // Square on the screen, its two triangles (corners 0 1 2 and 2 1 3) over
  // the whole rectangle: corners 1 and 2 opposite, and 0 and 3.
  int* corner = square.corner;
  for (int i = 0; i < 4; ++i) {
    const bool atLeft = std::abs(x[i] - square.left) <= kSquareTolerance;
    const bool atRight = std::abs(x[i] - square.right) <= kSquareTolerance;
    const bool atBottom = std::abs(y[i] - square.bottom) <= kSquareTolerance;
    const bool atTop = std::abs(y[i] - square.top) <= kSquareTolerance;
    if (atLeft == atRight || atBottom == atTop) return false;
    corner[i] = (atLeft ? 0 : 1) + (atBottom ? 0 : 2);
  }
  return (corner[1] ^ corner[2]) == 3 && (corner[0] ^ corner[3]) == 3 && corner[0] != corner[1] &&
         corner[0] != corner[2];
}

bool Renderer::FindOpaqueBox(const Texture2D* texture, const GLProgramState* state, const V3F_C4B_T2F* quad,
                             PixelBox& filled) const {
  // Our default shader draws the picture times the vertex colour: opaque
  // where both are.
  if (!IsPlainProgram(state)) return false;
  for (int i = 0; i < 4; ++i) {
    if (quad[i].a != 255) return false;
  }
  SquareQuad square;
  if (!ProjectSquareQuad(quad, square)) return false;
  // Pixels whose centres lie half a pixel or more inside: the rasterizer
  // fills each of them, whatever its rounding.
  filled = PixelBox{static_cast<int>(std::ceil(square.left)), static_cast<int>(std::ceil(square.bottom)),
                    static_cast<int>(std::floor(square.right)), static_cast<int>(std::floor(square.top))};
  filled.x0 = std::clamp(filled.x0, 0, m_framebufferWidth);
  filled.y0 = std::clamp(filled.y0, 0, m_framebufferHeight);
  filled.x1 = std::clamp(filled.x1, 0, m_framebufferWidth);
  filled.y1 = std::clamp(filled.y1, 0, m_framebufferHeight);
  if (filled.x1 <= filled.x0 || filled.y1 <= filled.y0 || filled.Area() < kLeastOccluderArea) return false;
  const SampledArea area = SampledAreaOf(*texture, quad, square.right - square.left, square.top - square.bottom);
  return texture->isOpaqueArea(area.u0, area.v0, area.u1, area.v1);
}

Renderer::PixelBox Renderer::TrimClearEdges(const Texture2D* texture, const V3F_C4B_T2F* quad,
                                            const PixelBox& box) const {
  SquareQuad square;
  if (!ProjectSquareQuad(quad, square)) return box;
  // The picture must run straight along the screen: u the same at both
  // corners of a side, v at both of the bottom or the top.
  float uAt[2] = {0.0f, 0.0f}, vAt[2] = {0.0f, 0.0f};  // left, right; bottom, top
  bool seenU[2] = {false, false}, seenV[2] = {false, false};
  for (int i = 0; i < 4; ++i) {
    const int side = square.corner[i] & 1, level = square.corner[i] >> 1;
    if (seenU[side] && quad[i].u != uAt[side]) return box;
    if (seenV[level] && quad[i].v != vAt[level]) return box;
    uAt[side] = quad[i].u;
    vAt[level] = quad[i].v;
    seenU[side] = seenV[level] = true;
  }
  if (uAt[0] == uAt[1] || vAt[0] == vAt[1]) return box;
  const float u0 = std::min(uAt[0], uAt[1]), u1 = std::max(uAt[0], uAt[1]);
  const float v0 = std::min(vAt[0], vAt[1]), v1 = std::max(vAt[0], vAt[1]);
  float su0 = u0, sv0 = v0, su1 = u1, sv1 = v1;
  if (!texture->trimClearEdges(su0, sv0, su1, sv1)) return box;
  // What smooth sampling blends in beside the pixels kept.
  const SampledArea sampled = SampledAreaOf(*texture, quad, square.right - square.left, square.top - square.bottom);
  const float marginU = u0 - sampled.u0, marginV = v0 - sampled.v0;
  su0 = std::max(u0, su0 - marginU);
  su1 = std::min(u1, su1 + marginU);
  sv0 = std::max(v0, sv0 - marginV);
  sv1 = std::min(v1, sv1 + marginV);
  // Back to the screen: x runs with u from the left side's u to the right's.
  const auto toX = [&](float u) { return square.left + (u - uAt[0]) / (uAt[1] - uAt[0]) * (square.right - square.left); };
  const auto toY = [&](float v) { return square.bottom + (v - vAt[0]) / (vAt[1] - vAt[0]) * (square.top - square.bottom); };
  const float xa = toX(su0), xb = toX(su1), ya = toY(sv0), yb = toY(sv1);
  PixelBox trimmed{static_cast<int>(std::floor(std::min(xa, xb))) - 1, static_cast<int>(std::floor(std::min(ya, yb))) - 1,
                   static_cast<int>(std::ceil(std::max(xa, xb))) + 1, static_cast<int>(std::ceil(std::max(ya, yb))) + 1};
  trimmed = trimmed.Common(box);
  if (trimmed.x1 <= trimmed.x0 || trimmed.y1 <= trimmed.y0) return box;
  return trimmed;
}

bool Renderer::IsPlainProgram(const GLProgramState* state) const {
  const GLProgram* program = state ? state->getGLProgram() : nullptr;
  return program && (program == m_plainPrograms[0] || program == m_plainPrograms[1]);
}

bool Renderer::SamplesOnlyClearPixels(const Texture2D* texture, const V3F_C4B_T2F* quad) const {
  const float* m = m_viewProj.m;
  float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
  for (int i = 0; i < 4; ++i) {
    const V3F_C4B_T2F& v = quad[i];
    const float w = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15];
    if (!(w > 0.0f)) return false;
    const float x = (m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12]) / w * 0.5f * m_viewport.size.width;
    const float y = (m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13]) / w * 0.5f * m_viewport.size.height;
    left = i == 0 ? x : std::min(left, x);
    right = i == 0 ? x : std::max(right, x);
    bottom = i == 0 ? y : std::min(bottom, y);
    top = i == 0 ? y : std::max(top, y);
  }
  const SampledArea area = SampledAreaOf(*texture, quad, right - left, top - bottom);
  return texture->isClearArea(area.u0, area.v0, area.u1, area.v1);
}

void Renderer::NoteOccluder(std::size_t quad, const PixelBox& filled) {
  // Occluders stay in the order drawn; when there are too many, the smallest
  // goes (the first drawn of equals).
  if (m_occluders.size() >= kMostOccluders) {
    auto smallest = std::min_element(m_occluders.begin(), m_occluders.end(), [](const Occluder& a, const Occluder& b) {
      return a.box.Area() < b.box.Area();
    });
    if (smallest->box.Area() > filled.Area()) return;
    m_occluders.erase(smallest);
  }
  // The node's run is pushed after it has drawn: it is the next one.
  m_occluders.push_back(Occluder{quad, m_runs.size(), filled});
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

void Renderer::setFramesUnseen(bool unseen) {
  m_unseen = unseen;
  if (unseen) m_forceDraw = true;
}

void Renderer::appendQuads(Texture2D* texture, GLProgramState* state, const V3F_C4B_T2F* vertices, int quadCount) {
  if (texture) texture->loadIfWaiting();
  const int first = static_cast<int>(m_vertices.size() / 4);
  // A gathered frame's batch never runs on into the next camera's pass.
  const std::size_t passStart = m_passes.empty() ? 0 : m_passes.back().firstBatch + m_passes.back().batchCount;
  if (m_batches.size() > passStart && m_batches.back().texture.get() == texture &&
      m_batches.back().state.get() == state) {
    m_batches.back().quadCount += quadCount;
  } else {
    m_batches.push_back(Batch{texture, state, first, quadCount});
  }
  m_vertices.insert(m_vertices.end(), vertices, vertices + static_cast<std::size_t>(quadCount) * 4);
  if (m_gathering) {
    const QuadKey key{texture, state, texture->getContentVersion(), state->getVersion()};
    const bool clearEdgesKnown = texture->hasClearBlocks() && IsPlainProgram(state);
    for (int q = 0; q < quadCount; ++q) {
      const V3F_C4B_T2F* quad = vertices + static_cast<std::size_t>(q) * 4;
      m_quadKeys.push_back(key);
      m_quadBoxes.push_back(GatherQuadBox(quad));
      // A quad whose picture is clear towards its edges (a frame's side,
      // stretched) changes only the pixels it shows.
      if (clearEdgesKnown) m_quadBoxes.back() = TrimClearEdges(texture, quad, m_quadBoxes.back());
      PixelBox filled{};
      if (m_quadBoxes.back().Area() >= kLeastOccluderArea && FindOpaqueBox(texture, state, quad, filled)) {
        NoteOccluder(m_quadBoxes.size() - 1, filled);
      }
    }
  }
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
    drawBatch(batch, m_viewProj, current);
  }
  m_quads += totalQuads;
  m_batches.clear();
  m_vertices.clear();
}

// ---- render textures ----

void Renderer::beginRenderTexture(RenderTexture* target) {
  if (target->getTexture()) target->getTexture()->noteContentChanged();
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
  if (target->getTexture()) target->getTexture()->noteContentChanged();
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
