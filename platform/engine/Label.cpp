/*
 * Lays out UTF-8 text as placed glyphs in lines and draws them as textured quads from a glyph
 * atlas, rasterised at the size the text covers on screen. layout() runs on every change of text,
 * face or width. It decodes the text, measures each character, breaks lines, stores a Placed entry
 * per kept character and the line widths, and sets the content size from them. At draw time,
 * mapToPixels finds how label units map to target pixels. readableSetting then decides whether a
 * shrunk one-line label is held at a readable floor and cut with an ellipsis. That Setting is
 * cached in m_shown, so getShownString and getInkBox report what the last frame drew; before any
 * frame they derive it from the scene transform instead.
 */
#include "platform/engine/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Font.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/Renderer.h"

namespace engine {

// init sets a centred anchor and the text shader; its result is not checked, and the label comes
// back autoreleased.
Label* Label::create() {
  auto* label = new Label();
  label->init();
  label->autorelease();
  return label;
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment alignment,
                            int maxLineWidth) {
  Label* label = create();
  label->m_alignment = alignment;
  // A negative width clamps to 0, which means no wrapping.
  label->m_maxLineWidth = static_cast<float>(std::max(0, maxLineWidth));
  label->m_config = config;
  // The face is looked up by path and size and may be null; layout then gives a zero content size
  // and nothing is drawn.
  label->m_font = FontFreeType::get(config.fontFilePath, config.fontSize);
  label->m_text = text;
  // layout runs last because it reads the face, the wrap width and the text set above.
  label->layout();
  return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize) {
  return createWithTTF(TTFConfig(fontFile, fontSize), text);
}

bool Label::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setGLProgramState(
      GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
  return true;
}

bool Label::setTTFConfig(const TTFConfig& config) {
  m_config = config;
  m_font = FontFreeType::get(config.fontFilePath, config.fontSize);
  // Dropping the raster face makes the next draw fetch one from the new font file.
  m_rasterFont = nullptr;
  layout();
  // layout runs even without a face, so the label is emptied while the caller learns the lookup
  // failed.
  return m_font != nullptr;
}

void Label::setString(const std::string& text) {
  // Unchanged text keeps the current layout and the cached shown setting.
  if (text == m_text) return;
  m_text = text;
  layout();
}

float Label::getLineHeight() const { return m_font ? m_font->getLineHeight() : 0.0f; }

void Label::setMaxLineWidth(float width) {
  // Negative widths count as 0 (no wrapping); an unchanged value skips the relayout.
  const float value = width > 0.0f ? width : 0.0f;
  if (value == m_maxLineWidth) return;
  m_maxLineWidth = value;
  layout();
}

// Counts decoded code points, so a two-byte "é" counts once and "\r" and "\n" count too, unlike
// the placed glyphs.
int Label::getStringLength() const { return static_cast<int>(DecodeUtf8(m_text).size()); }

void Label::layout() {
  // The cached setting refers to the old Placed indices, so it is dropped until the next draw.
  m_shownSet = false;
  m_placed.clear();
  m_lineWidths.clear();
  // With no face or no text there are no lines either, so getStringNumLines reports 0.
  if (!m_font || m_text.empty()) {
    setContentSize(Size::ZERO);
    return;
  }
  const std::u32string text = DecodeUtf8(m_text);
  m_chars.clear();
  m_glyphIndices.clear();
  std::vector<int> sourceIndex;
  sourceIndex.reserve(text.size());
  unsigned int glyph = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Carriage returns are skipped so "\r\n" breaks once; sourceIndex still keeps each character's
    // decoded index, so later lookups index the full decoded text.
    if (text[i] == U'\r') continue;
    m_chars.push_back(MeasureChar(*m_font, text[i], glyph));
    m_glyphIndices.push_back(glyph);
    sourceIndex.push_back(static_cast<int>(i));
  }
  BreakLines(m_chars, m_maxLineWidth, m_lines);
  for (std::size_t i = 0; i < m_chars.size(); ++i) {
    // Characters BreakLines leaves without a line get no Placed entry, so getCharPosition returns
    // (-1,-1) for them.
    if (m_lines.line[i] < 0) continue;
    m_placed.push_back(
        Placed{m_glyphIndices[i], m_lines.x[i], m_chars[i].advance, m_lines.line[i], sourceIndex[i], m_chars[i].blank});
  }
  m_lineWidths = m_lines.widths;
  // Keeps max_element off an empty range and gives at least one line of height.
  if (m_lineWidths.empty()) m_lineWidths.push_back(0.0f);
  const float width = *std::max_element(m_lineWidths.begin(), m_lineWidths.end());
  // Height is lines times the face's line height: 3 lines at 20 give 60.
  setContentSize(Size(width, static_cast<float>(m_lineWidths.size()) * m_font->getLineHeight()));
}

// The box is as wide as the widest line, so a 60-wide line in a 100-wide box starts at 20 when
// centred and at 40 when right-aligned.
float Label::lineOffset(int line) const {
  const float lineWidth = m_lineWidths[static_cast<std::size_t>(line)];
  if (m_alignment == TextHAlignment::CENTER) return (m_contentSize.width - lineWidth) * 0.5f;
  if (m_alignment == TextHAlignment::RIGHT) return m_contentSize.width - lineWidth;
  return 0.0f;
}

Vec2 Label::getCharPosition(int index) const {
  for (const Placed& p : m_placed) {
    if (p.index == index) {
      const float lineHeight = m_font->getLineHeight();
      return Vec2(lineOffset(p.line) + p.x, m_contentSize.height - static_cast<float>(p.line + 1) * lineHeight);
    }
  }
  return Vec2(-1.0f, -1.0f);
}

void Label::setColor(const Color3B& color) {
  Node::setColor(color);
  // From here the node colour is the ink until setTextColor is called again.
  m_inkFromText = false;
}

void Label::setTextColor(const Color4B& color) {
  m_textColor = color;
  m_inkFromText = true;
}

Color4B Label::getInkColor() const {
  // The text colour is scaled by what the parent passes down, e.g. 200 × 128 / 255 = 100;
  // otherwise m_drawColor already holds the node colour times the parent's.
  const Color3B ink = m_inkFromText ? Color3B(static_cast<GLubyte>(m_textColor.r * m_inheritedColor.r / 255),
                                              static_cast<GLubyte>(m_textColor.g * m_inheritedColor.g / 255),
                                              static_cast<GLubyte>(m_textColor.b * m_inheritedColor.b / 255))
                                    : m_drawColor;
  // Both cases take alpha as the drawn opacity times the text colour's alpha over 255.
  return Color4B(ink, static_cast<GLubyte>(static_cast<unsigned>(m_drawOpacity) * m_textColor.a / 255));
}

Label::Setting Label::shownSetting() const {
  // Without a frame's setting, it is computed from the scene transform, where a pixel is one scene
  // unit.
  if (m_shownSet) return m_shown;
  Setting setting;
  setting.kept = m_placed.size();
  PixelMap map;
  // The fallback keeps every placed glyph, uncut, at scale 1.
  if (!m_font || m_placed.empty() || !mapToScene(getNodeToWorldTransform(), map)) return setting;
  return readableSetting(map);
}

std::string Label::getShownString() const {
  const Setting setting = shownSetting();
  // An uncut text is returned whole, newlines and carriage returns included.
  if (!setting.cut) return m_text;
  const std::u32string text = DecodeUtf8(m_text);
  std::string shown;
  // The kept glyphs go in placed order; U+2026 is appended even when the face draws three periods
  // instead.
  for (std::size_t i = 0; i < setting.kept && i < m_placed.size(); ++i) {
    AppendUtf8(shown, text[static_cast<std::size_t>(m_placed[static_cast<std::size_t>(i)].index)]);
  }
  return shown + "\u2026";
}

Rect Label::getInkBox() const {
  if (!m_font || m_placed.empty()) return Rect();
  const Setting setting = shownSetting();
  const std::u32string text = DecodeUtf8(m_text);
  const float lineHeight = m_font->getLineHeight();
  const float ascender = m_font->getAscender();
  float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
  bool any = false;
  // Each glyph's ink box is moved the way draw sets it: x scaled from the left and shifted by
  // shiftX, y scaled about pivotY; glyphs without ink are skipped and the first inked one seeds
  // the box.
  const auto add = [&](const FontFreeType::GlyphInfo& g, float penX, float baseline) {
    if (g.inkWidth <= 0.0f || g.inkHeight <= 0.0f) return;
    const float x0 = setting.shiftX + (penX + g.inkLeft) * setting.scale;
    const float x1 = x0 + g.inkWidth * setting.scale;
    const float y0 = setting.pivotY + (baseline + g.inkBottom - setting.pivotY) * setting.scale;
    const float y1 = y0 + g.inkHeight * setting.scale;
    minX = any ? std::min(minX, x0) : x0;
    maxX = any ? std::max(maxX, x1) : x1;
    minY = any ? std::min(minY, y0) : y0;
    maxY = any ? std::max(maxY, y1) : y1;
    any = true;
  };
  const float height = m_contentSize.height;
  for (std::size_t i = 0; i < setting.kept && i < m_placed.size(); ++i) {
    const Placed& p = m_placed[i];
    const char32_t codepoint = text[static_cast<std::size_t>(p.index)];
    // A line's baseline is the box top minus the ascender, one line height lower for each
    // following line.
    add(m_font->glyph(codepoint), lineOffset(p.line) + p.x, height - ascender - static_cast<float>(p.line) * lineHeight);
  }
  if (setting.cut) {
    float pen = setting.kept > 0 ? m_placed[setting.kept - 1].x + m_placed[setting.kept - 1].advance : 0.0f;
    // Glyph index 0 means the face lacks U+2026, so three periods stand in, as draw does.
    const bool single = m_font->glyph(U'\u2026').index != 0;
    const FontFreeType::GlyphInfo& dot = m_font->glyph(single ? U'\u2026' : U'.');
    for (int i = 0; i < (single ? 1 : 3); ++i) {
      // The ellipsis sits on the first line's baseline; readableSetting only cuts one-line labels.
      add(dot, pen, height - ascender);
      pen += dot.advance;
    }
  }
  // A text with no ink at all, such as only blanks, gives an empty Rect.
  return any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect();
}

namespace {
// Raster sizes go by half pixels: near enough to set glyphs one texel a
// pixel, and few enough faces while a label's scale animates. Beyond the
// bounds the glyphs are scaled.
constexpr float kMinRasterPixels = 2.0f;
constexpr float kMaxRasterPixels = 192.0f;
// Rounds to the nearest half pixel and clamps: 13.3 gives 13.5, 1 gives 2, 300 gives 192.
float RasterSize(float pixels) { return std::clamp(std::round(pixels * 2.0f) * 0.5f, kMinRasterPixels, kMaxRasterPixels); }

float Length(const Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

bool Label::mapToPixels(Renderer& renderer, PixelMap& map) const {
  const AffineTransform& t = m_drawTransform;
  Vec2 unitX, unitY;
  // The label's origin and its unit x and y points are projected; if any fails, nothing is drawn.
  if (!renderer.toTargetPixels(t.apply(Vec2(0.0f, 0.0f)), map.origin) ||
      !renderer.toTargetPixels(t.apply(Vec2(1.0f, 0.0f)), unitX) ||
      !renderer.toTargetPixels(t.apply(Vec2(0.0f, 1.0f)), unitY)) {
    return false;
  }
  map.perX = unitX - map.origin;
  map.perY = unitY - map.origin;
  const float sx = map.perX.x, sy = map.perY.y;
  // Upright needs positive axes, shear under 0.1% of the scale and x and y scales within 2%: 20
  // and 20.3 pass, 20 and 21 do not.
  map.upright = sx > 0.0f && sy > 0.0f && std::fabs(map.perX.y) < 1e-3f * sx && std::fabs(map.perY.x) < 1e-3f * sy &&
                std::fabs(sx - sy) < 0.02f * sy;
  // A zero scale along either axis makes the map unusable.
  return Length(map.perY) > 1e-6f && Length(map.perX) > 1e-6f;
}

// Without a GL target (the headless runner) a pixel is a scene unit.
bool Label::mapToScene(const AffineTransform& t, PixelMap& map) const {
  // The transform is used directly; upright stays false here since no glyphs are snapped from this
  // map.
  map.origin = t.apply(Vec2(0.0f, 0.0f));
  map.perX = t.apply(Vec2(1.0f, 0.0f)) - map.origin;
  map.perY = t.apply(Vec2(0.0f, 1.0f)) - map.origin;
  map.upright = false;
  return Length(map.perY) > 1e-6f && Length(map.perX) > 1e-6f;
}

Label::Setting Label::readableSetting(const PixelMap& map) const {
  Setting setting;
  setting.kept = m_placed.size();
  const float own = std::fabs(getScaleY());
  // The floor applies only when an unshrunk scale is set, the own scale is positive and below it,
  // and there is exactly one line; otherwise the text is shown whole at scale 1.
  if (m_unshrunkScale <= 0.0f || own >= m_unshrunkScale || own <= 0.0f || m_lineWidths.size() != 1) return setting;
  const float capNow = m_font->getCapHeight() * Length(map.perY);
  // Example: cap height 10 units at 0.5 pixels a unit is 5 pixels; own scale 0.5 with unshrunk 1
  // would give 10 pixels, so the floor is min(9, 10) = 9 and the scale is 1.8.
  const float floor = std::min(kReadableCapPixels, capNow * m_unshrunkScale / own);
  // A cap height within 2% of the floor is left as is; the negated test also stops on NaN.
  if (!(capNow > 0.0f) || capNow >= floor * 0.98f) return setting;
  setting.scale = floor / capNow;
  // Example: a 100-wide box at scale 1.8 leaves 55.6 units of text.
  const float room = m_contentSize.width / setting.scale;  // the width given, in unscaled text
  float shown = m_lineWidths[0];
  if (shown > room) {
    // The ellipsis is one U+2026 advance, or three period advances when the face lacks it.
    const float ellipsis = m_font->glyph(U'\u2026').index != 0 ? m_font->glyph(U'\u2026').advance
                                                                : 3.0f * m_font->glyph(U'.').advance;
    // Glyphs are kept while each one's right edge plus the ellipsis fits the room, then trailing
    // blanks are dropped.
    std::size_t kept = 0;
    while (kept < m_placed.size() && m_placed[kept].x + m_placed[kept].advance + ellipsis <= room) ++kept;
    // Blanks before the cut would only push the ellipsis away from the word.
    while (kept > 0 && m_placed[kept - 1].blank) --kept;
    setting.kept = kept;
    setting.cut = true;
    // The width shown is the last kept glyph's right edge plus the ellipsis, or the ellipsis alone
    // when nothing is kept.
    shown = (kept > 0 ? m_placed[kept - 1].x + m_placed[kept - 1].advance : 0.0f) + ellipsis;
  }
  // Places the scaled text by the anchor: anchor 0.5, box 100 and shown 50 at scale 1.8 (90) give
  // a shift of 5.
  setting.shiftX = m_anchorPoint.x * (m_contentSize.width - shown * setting.scale);
  // y scales about the anchor's height, so a centred label grows equally up and down.
  setting.pivotY = m_anchorPoint.y * m_contentSize.height;
  return setting;
}

FontFreeType* Label::rasterFace(float pixelSize) {
  const float size = RasterSize(pixelSize);
  // The raster face is kept while the half-pixel size is unchanged, so a steady label reuses its
  // face.
  if (!m_rasterFont || m_rasterFont->getSize() != size) m_rasterFont = FontFreeType::get(m_config.fontFilePath, size);
  return m_rasterFont;
}

bool Label::rasteriseShown(FontFreeType& raster, const Setting& setting) {
  const unsigned int generation = GlyphAtlas::generation();
  // Adds each kept glyph, and the ellipsis slots when cut, to the atlas.
  for (std::size_t i = 0; i < setting.kept; ++i) raster.atlasGlyph(m_placed[i].glyph);
  if (setting.cut) {
    for (int i = 0; i < 3; ++i) raster.atlasGlyph(m_ellipsis[i]);
  }
  // A changed generation means the atlas restarted while adding, so glyphs added before it may be
  // gone.
  return GlyphAtlas::generation() == generation;
}

void Label::draw(Renderer& renderer) {
  // Only a GL renderer draws; a headless run leaves m_shown unset, so the queries use the scene
  // setting.
  if (!renderer.isGL() || !m_font || m_placed.empty()) return;
  PixelMap map;
  if (!mapToPixels(renderer, map)) return;
  const Setting setting = readableSetting(map);
  // Cached before the raster checks below, so queries report this frame's setting even when no
  // glyphs get drawn.
  m_shown = setting;
  m_shownSet = true;
  if (setting.cut) {
    const unsigned int ellipsis = m_font->glyph(U'\u2026').index;
    const unsigned int dot = m_font->glyph(U'.').index;
    // Either U+2026 with two empty slots, or three periods.
    m_ellipsis[0] = ellipsis != 0 ? ellipsis : dot;
    m_ellipsis[1] = m_ellipsis[2] = ellipsis != 0 ? 0 : dot;
  }
  // Target pixel size: e.g. font 12 at scale 1 and 1.5 pixels a unit gives 18.
  const float pixelSize = m_config.fontSize * setting.scale * Length(map.perY);
  FontFreeType* raster = rasterFace(pixelSize);
  if (!raster) return;
  // Rasterise first so the atlas pages are complete before upload; a full
  // atlas starts anew while adding, and then this label's glyphs go again.
  if (!rasteriseShown(*raster, setting)) rasteriseShown(*raster, setting);

  // Straight ink, premultiplied for the quads.
  const Color4B ink = getInkColor();
  // e.g. r 200 with alpha 128 becomes 100.
  const Color4B color(static_cast<GLubyte>(ink.r * ink.a / 255), static_cast<GLubyte>(ink.g * ink.a / 255),
                      static_cast<GLubyte>(ink.b * ink.a / 255), ink.a);
  const float lineHeight = m_font->getLineHeight();
  const float ascender = m_font->getAscender();
  const float height = m_contentSize.height;
  // Label units a raster pixel; glyphs shown at their raster size are set
  // on whole pixels, one texel a pixel, so thin strokes stay whole.
  const float unit = m_config.fontSize * setting.scale / raster->getSize();
  // Snapping needs an upright map and a raster within 4% of the needed size: 13.3 against 13.5
  // passes.
  const bool onePixelATexel = map.upright && std::fabs(pixelSize / raster->getSize() - 1.0f) < 0.04f;
  const AffineTransform& t = m_drawTransform;
  // Atlas texel positions become texture coordinates by dividing by the page size.
  const float inv = 1.0f / static_cast<float>(GlyphAtlas::kPageSize);
  int currentPage = -1;
  m_quads.clear();
  // Four vertices are collected per glyph, and each page's run is sent with that page's texture.
  auto flushPage = [&]() {
    if (currentPage >= 0 && !m_quads.empty()) {
      renderer.addQuads(GlyphAtlas::pageTexture(currentPage), m_glProgramState.get(), m_quads.data(),
                        static_cast<int>(m_quads.size() / 4));
    }
    m_quads.clear();
  };
  auto emit = [&](unsigned int glyph, float penX, float baseline) {
    const FontFreeType::AtlasGlyph& g = raster->atlasGlyph(glyph);
    // Glyphs with no atlas page have no bitmap, such as blanks, and produce no quad.
    if (g.page < 0) return;
    if (g.page != currentPage) {
      flushPage();
      currentPage = g.page;
    }
    float x0, x1, y0, y1;
    if (onePixelATexel) {
      // The pen is rounded to a whole pixel before the bitmap offset is added, then mapped back to
      // label units, so the transform lands the quad on whole pixels.
      const float px = std::round(map.origin.x + map.perX.x * penX) + g.left;
      const float py = std::round(map.origin.y + map.perY.y * baseline) + g.top;
      x0 = (px - map.origin.x) / map.perX.x;
      x1 = (px + static_cast<float>(g.width) - map.origin.x) / map.perX.x;
      y1 = (py - map.origin.y) / map.perY.y;
      y0 = (py - static_cast<float>(g.height) - map.origin.y) / map.perY.y;
    } else {
      x0 = penX + g.left * unit;
      x1 = x0 + static_cast<float>(g.width) * unit;
      y1 = baseline + g.top * unit;
      y0 = y1 - static_cast<float>(g.height) * unit;
    }
    const float u0 = static_cast<float>(g.x) * inv, u1 = static_cast<float>(g.x + g.width) * inv;
    const float vTop = static_cast<float>(g.y) * inv, vBottom = static_cast<float>(g.y + g.height) * inv;
    // Corners run bottom-left, bottom-right, top-left, top-right; the v values match, with vBottom
    // on y0.
    const Vec2 corners[4] = {t.apply({x0, y0}), t.apply({x1, y0}), t.apply({x0, y1}), t.apply({x1, y1})};
    const float us[4] = {u0, u1, u0, u1};
    const float vs[4] = {vBottom, vBottom, vTop, vTop};
    for (int i = 0; i < 4; ++i) {
      m_quads.push_back(V3F_C4B_T2F{corners[i].x, corners[i].y, 0.0f, color.r, color.g, color.b, color.a, us[i], vs[i]});
    }
  };
  // Same mapping as getInkBox, so the ink box matches what is drawn.
  const auto setX = [&](float x) { return setting.shiftX + x * setting.scale; };
  const auto setY = [&](float y) { return setting.pivotY + (y - setting.pivotY) * setting.scale; };
  for (std::size_t i = 0; i < setting.kept; ++i) {
    const Placed& p = m_placed[i];
    const float baseline = height - ascender - static_cast<float>(p.line) * lineHeight;
    emit(p.glyph, setX(lineOffset(p.line) + p.x), setY(baseline));
  }
  if (setting.cut) {
    float pen = setting.kept > 0 ? m_placed[setting.kept - 1].x + m_placed[setting.kept - 1].advance : 0.0f;
    for (unsigned int glyph : m_ellipsis) {
      if (glyph == 0) continue;
      emit(glyph, setX(pen), setY(height - ascender));
      // The pen advances by the face's own U+2026 or period advance; empty slots are skipped above
      // and do not advance it.
      pen += m_font->glyph(m_ellipsis[1] == 0 ? U'\u2026' : U'.').advance;
    }
  }
  // Sends the quads of the last page used.
  flushPage();
}

}  // namespace engine
