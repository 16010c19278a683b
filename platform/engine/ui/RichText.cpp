/*
 * Turns a list of ref-counted elements into positioned labels. formatText measures every
 * character, breaks lines with the shared text layout, and makes each line as tall as its tallest
 * font. It then merges each run of one element on one line into a Label plus a matching Fragment
 * record. Edits to the list only set m_dirty, so layout waits for the next draw, or runs at once
 * when layoutParts sees a size change. m_formatting keeps layoutParts from starting a second
 * layout while formatText updates the content size.
 */
#include "platform/engine/ui/RichText.h"

#include <algorithm>

#include "platform/engine/Font.h"
#include "platform/engine/GLProgram.h"

namespace engine::ui {

RichElementText* RichElementText::create(int tag, const Color3B& color, GLubyte opacity, const std::string& text,
                                         const std::string& fontName, float fontSize, std::uint32_t) {
  auto* element = new RichElementText(tag, color, opacity);
  element->m_text = text;
  element->m_fontName = fontName;
  element->m_fontSize = fontSize;
  element->autorelease();
  return element;
}

RichElementNewLine* RichElementNewLine::create(int tag, const Color3B& color, GLubyte opacity) {
  auto* element = new RichElementNewLine(tag, color, opacity);
  element->autorelease();
  return element;
}

RichText* RichText::create() {
  auto* text = new RichText();
  text->init();
  text->autorelease();
  return text;
}

bool RichText::init() {
  Widget::init();
  m_touchEnabled = false;
  return true;
}

void RichText::pushBackElement(RichElement* element) {
  // Null is ignored; the list holds a counted reference to each element.
  if (!element) return;
  m_elements.emplace_back(element);
  m_dirty = true;
}

void RichText::insertElement(RichElement* element, int index) {
  if (!element) return;
  // The index is clamped into range. With 3 elements, -2 inserts at 0 and 7 appends at 3.
  const auto at = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0, index)), 0, m_elements.size());
  m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(at), RefPtr<RichElement>(element));
  m_dirty = true;
}

void RichText::removeElement(int index) {
  // An out-of-range index changes nothing and does not mark the text dirty.
  if (index < 0 || static_cast<std::size_t>(index) >= m_elements.size()) return;
  m_elements.erase(m_elements.begin() + index);
  m_dirty = true;
}

void RichText::removeElement(RichElement* element) {
  // Only the first matching entry is removed, so an element pushed twice keeps its other copy.
  auto it = std::find(m_elements.begin(), m_elements.end(), element);
  if (it == m_elements.end()) return;
  m_elements.erase(it);
  m_dirty = true;
}

void RichText::setGLProgramState(GLProgramState* state) {
  Widget::setGLProgramState(state);
  // Labels that exist now take the state here; labels made by later layouts take it at 623.
  for (const auto& label : m_labels) label->setGLProgramState(state);
}

void RichText::layoutParts() {
  // A new width re-wraps the lines.
  if (!m_formatting && !m_ignoreSize && !m_elements.empty()) formatText();
}

void RichText::formatText() {
  m_formatting = true;
  m_dirty = false;
  m_fragments.clear();
  m_labels.clear();
  // One layout character per character of every element.
  struct Source {
    int element;
    char32_t codepoint;
    FontFreeType* font;
  };
  std::vector<Source> sources;
  m_chars.clear();
  for (std::size_t e = 0; e < m_elements.size(); ++e) {
    RichElement* element = m_elements[e].get();
    // A new-line becomes a character with no font, so it ends a line but gives it no height. Two
    // new-lines in a row leave a line of height 0.
    if (element->getType() == RichElement::Type::NEWLINE) {
      LayoutChar c;
      c.newline = true;
      m_chars.push_back(c);
      sources.push_back(Source{static_cast<int>(e), U'\n', nullptr});
      continue;
    }
    if (element->getType() != RichElement::Type::TEXT) continue;
    auto* text = static_cast<RichElementText*>(element);
    FontFreeType* font = FontFreeType::get(text->getFontName(), text->getFontSize());
    // An element whose font cannot be loaded adds no characters.
    if (!font) continue;  // logged once by the font cache
    // glyph carries state from one MeasureChar call to the next within one element, and starts
    // again at 0 for each element.
    unsigned int glyph = 0;
    for (char32_t cp : DecodeUtf8(text->getText())) {
      if (cp == U'\r') continue;
      m_chars.push_back(MeasureChar(*font, cp, glyph));
      sources.push_back(Source{static_cast<int>(e), cp, font});
    }
  }
  // Passes 0 when the size is ignored or the width is not positive.
  const float wrapWidth = !m_ignoreSize && m_contentSize.width > 0.0f ? m_contentSize.width : 0.0f;
  BreakLines(m_chars, wrapWidth, m_lines);
  m_lineCount = static_cast<int>(m_lines.widths.size());

  // Line heights and ascenders: the tallest element on each line.
  std::vector<float> heights(m_lines.widths.size(), 0.0f), ascenders(m_lines.widths.size(), 0.0f);
  for (std::size_t i = 0; i < m_chars.size(); ++i) {
    const int line = m_lines.line[i];
    // Characters that BreakLines put on a negative line, and font-less new-lines, add nothing to
    // the line sizes.
    if (line < 0 || !sources[i].font) continue;
    heights[line] = std::max(heights[line], sources[i].font->getLineHeight());
    ascenders[line] = std::max(ascenders[line], sources[i].font->getAscender());
  }
  float totalHeight = 0.0f;
  for (float h : heights) totalHeight += h;
  float widest = 0.0f;
  for (float w : m_lines.widths) widest = std::max(widest, w);
  m_laidOutSize = Size(widest, totalHeight);
  // This must come before tops is computed, because the tops start from m_contentSize.height. With
  // adaptation off, that height stays what was set, so the lines may run below 0.
  updateContentSizeFromRenderer();

  // Pieces: runs of one element on one line.
  std::vector<float> tops(heights.size(), 0.0f);
  // For example, line heights 20 and 30 with a content height of 100 give tops 100 and 80.
  float top = m_contentSize.height;
  for (std::size_t l = 0; l < heights.size(); ++l) {
    tops[l] = top;
    top -= heights[l];
  }
  std::size_t i = 0;
  while (i < m_chars.size()) {
    const int line = m_lines.line[i];
    if (line < 0) {
      ++i;
      continue;
    }
    const int element = sources[i].element;
    FontFreeType* font = sources[i].font;
    std::string text;
    const float x = m_lines.x[i];
    // A run ends when the line or the element changes, so one element wrapped over two lines
    // yields two fragments.
    while (i < m_chars.size() && m_lines.line[i] == line && sources[i].element == element) {
      AppendUtf8(text, sources[i].codepoint);
      ++i;
    }
    RichElement* source = m_elements[static_cast<std::size_t>(element)].get();
    auto* textElement = static_cast<RichElementText*>(source);
    Label* label = Label::createWithTTF(TTFConfig(textElement->getFontName(), textElement->getFontSize()), text);
    label->setAnchorPoint(Vec2::ZERO);
    const float baseline = tops[static_cast<std::size_t>(line)] - ascenders[static_cast<std::size_t>(line)];
    // The baseline is the line top minus the line's tallest ascender, and the box bottom lies this
    // font's descent below it. Example: top 100, line ascender 16, font line height 24 and
    // ascender 18 give baseline 84 and origin y 84 - 6 = 78.
    const Vec2 origin(x, baseline - (font->getLineHeight() - font->getAscender()));
    label->setPosition(origin);
    label->setColor(source->getColor());
    label->setOpacity(source->getOpacity());
    if (m_glProgramState) label->setGLProgramState(m_glProgramState.get());
    m_labels.emplace_back(label);
    // The fragment keeps the label's own content size, so m_labels and m_fragments stay index for
    // index.
    m_fragments.push_back(Fragment{element, line, text, origin, label->getContentSize(), source->getColor(),
                                   source->getOpacity()});
  }
  m_formatting = false;
}

void RichText::draw(Renderer& renderer) {
  // Pending edits are laid out before anything draws.
  if (m_dirty) formatText();
  for (const auto& label : m_labels) drawPart(renderer, label.get());
}

}  // namespace engine::ui
