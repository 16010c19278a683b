#include "platform/engine/Label.h"

#include <algorithm>

#include "platform/engine/Font.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/Renderer.h"

namespace engine {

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
  label->m_maxLineWidth = static_cast<float>(std::max(0, maxLineWidth));
  label->m_config = config;
  label->m_font = FontFreeType::get(config.fontFilePath, config.fontSize);
  label->m_text = text;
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
  layout();
  return m_font != nullptr;
}

void Label::setString(const std::string& text) {
  if (text == m_text) return;
  m_text = text;
  layout();
}

float Label::getLineHeight() const { return m_font ? m_font->getLineHeight() : 0.0f; }

void Label::setMaxLineWidth(float width) {
  const float value = width > 0.0f ? width : 0.0f;
  if (value == m_maxLineWidth) return;
  m_maxLineWidth = value;
  layout();
}

int Label::getStringLength() const { return static_cast<int>(DecodeUtf8(m_text).size()); }

void Label::layout() {
  m_placed.clear();
  m_lineWidths.clear();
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
    if (text[i] == U'\r') continue;
    m_chars.push_back(MeasureChar(*m_font, text[i], glyph));
    m_glyphIndices.push_back(glyph);
    sourceIndex.push_back(static_cast<int>(i));
  }
  BreakLines(m_chars, m_maxLineWidth, m_lines);
  for (std::size_t i = 0; i < m_chars.size(); ++i) {
    if (m_lines.line[i] < 0) continue;
    m_placed.push_back(Placed{m_glyphIndices[i], m_lines.x[i], m_lines.line[i], sourceIndex[i]});
  }
  m_lineWidths = m_lines.widths;
  if (m_lineWidths.empty()) m_lineWidths.push_back(0.0f);
  const float width = *std::max_element(m_lineWidths.begin(), m_lineWidths.end());
  setContentSize(Size(width, static_cast<float>(m_lineWidths.size()) * m_font->getLineHeight()));
}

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

void Label::draw(Renderer& renderer) {
  if (!renderer.isGL() || !m_font || m_placed.empty()) return;
  const float lineHeight = m_font->getLineHeight();
  const float ascender = m_font->getAscender();
  const float height = m_contentSize.height;
  // Colour: node colour × text colour, premultiplied by opacity × text alpha.
  const unsigned alpha = static_cast<unsigned>(m_drawOpacity) * m_textColor.a / 255;
  const Color4B color(static_cast<GLubyte>(m_drawColor.r * m_textColor.r / 255 * alpha / 255),
                      static_cast<GLubyte>(m_drawColor.g * m_textColor.g / 255 * alpha / 255),
                      static_cast<GLubyte>(m_drawColor.b * m_textColor.b / 255 * alpha / 255),
                      static_cast<GLubyte>(alpha));
  // Rasterise first so the atlas pages are complete before upload.
  for (const Placed& p : m_placed) m_font->atlasGlyph(p.glyph);
  const AffineTransform& t = m_drawTransform;
  const float inv = 1.0f / static_cast<float>(FontFreeType::kPageSize);
  int currentPage = -1;
  m_quads.clear();
  auto flushPage = [&]() {
    if (currentPage >= 0 && !m_quads.empty()) {
      renderer.addQuads(m_font->pageTexture(currentPage), m_glProgramState.get(), m_quads.data(),
                        static_cast<int>(m_quads.size() / 4));
    }
    m_quads.clear();
  };
  for (const Placed& p : m_placed) {
    const FontFreeType::AtlasGlyph& g = m_font->atlasGlyph(p.glyph);
    if (g.page < 0) continue;
    if (g.page != currentPage) {
      flushPage();
      currentPage = g.page;
    }
    const float offset = lineOffset(p.line);
    const float baseline = height - ascender - static_cast<float>(p.line) * lineHeight;
    const float x0 = offset + p.x + g.left, x1 = x0 + static_cast<float>(g.width);
    const float y1 = baseline + g.top, y0 = y1 - static_cast<float>(g.height);
    const float u0 = static_cast<float>(g.x) * inv, u1 = static_cast<float>(g.x + g.width) * inv;
    const float vTop = static_cast<float>(g.y) * inv, vBottom = static_cast<float>(g.y + g.height) * inv;
    const Vec2 corners[4] = {t.apply({x0, y0}), t.apply({x1, y0}), t.apply({x0, y1}), t.apply({x1, y1})};
    const float us[4] = {u0, u1, u0, u1};
    const float vs[4] = {vBottom, vBottom, vTop, vTop};
    for (int i = 0; i < 4; ++i) {
      m_quads.push_back(V3F_C4B_T2F{corners[i].x, corners[i].y, 0.0f, color.r, color.g, color.b, color.a, us[i], vs[i]});
    }
  }
  flushPage();
}

}  // namespace engine
