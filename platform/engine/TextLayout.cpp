/*
 * Breaks measured characters into lines in two passes: the first keeps a running width and records
 * where each line starts and whether a wrap started it; the second places each character from its
 * line's start and sums line widths. MeasureChar builds those characters, its glyph argument
 * carrying the previous glyph between calls so kerning chains through a text.
 */
#include "platform/engine/TextLayout.h"

#include <algorithm>
#include <cstddef>

#include "platform/engine/Font.h"

namespace engine {

void BreakLines(const std::vector<LayoutChar>& chars, float maxWidth, LineLayout& out) {
  out.clear();
  const std::size_t n = chars.size();
  if (n == 0) return;
  out.line.assign(n, -1);
  out.x.assign(n, 0.0f);

  // First pass: where each line starts, and whether it starts after a wrap.
  struct Start {
    std::size_t index;
    bool wrapped;  // the previous line ended by wrapping, not by "\n"
  };
  std::vector<Start> starts{{0, false}};
  std::size_t lineStart = 0;
  std::size_t breakAfterBlank = 0;  // first character after the latest blank run of this line (0 = none)
  float x = 0.0f;
  auto width = [&](std::size_t i, std::size_t start) {
    return chars[i].advance + (i > start ? chars[i].kernBefore : 0.0f);
  };
  for (std::size_t i = 0; i < n; ++i) {
    const LayoutChar& c = chars[i];
    if (c.newline) {
      starts.push_back({i + 1, false});
      lineStart = i + 1;
      breakAfterBlank = 0;
      x = 0.0f;
      continue;
    }
    float w = width(i, lineStart);
    // The first character of a line never wraps, so one wider than maxWidth still gets a line of
    // its own.
    if (maxWidth > 0.0f && !c.blank && i > lineStart && x + w > maxWidth) {
      // Back to just after the line's latest blank run, else break before i. Example, advances 3
      // and maxWidth 10, "ab cd": c would reach 12, so the new line starts at c (index 3).
      const std::size_t next = breakAfterBlank > lineStart ? breakAfterBlank : i;
      starts.push_back({next, true});
      lineStart = next;
      breakAfterBlank = 0;
      x = 0.0f;
      // Characters carried over are measured again from the new start, where the first loses its
      // kerning.
      for (std::size_t j = next; j < i; ++j) x += width(j, lineStart);
      w = width(i, lineStart);
    }
    x += w;
    if (c.blank) breakAfterBlank = i + 1;
  }

  // Second pass: positions and widths.
  for (std::size_t l = 0; l < starts.size(); ++l) {
    const std::size_t begin = starts[l].index;
    const std::size_t end = l + 1 < starts.size() ? starts[l + 1].index : n;
    const bool wraps = l + 1 < starts.size() && starts[l + 1].wrapped;
    float pen = 0.0f;
    float lineWidth = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
      if (chars[i].newline) continue;
      if (i > begin) pen += chars[i].kernBefore;
      out.line[i] = static_cast<int>(l);
      out.x[i] = pen;
      pen += chars[i].advance;
      // On a line ended by wrapping, trailing blanks are placed but not counted: "ab " above gives
      // width 6, not 9.
      if (!wraps || !chars[i].blank) lineWidth = pen;
    }
    out.widths.push_back(lineWidth);
  }
}

LayoutChar MeasureChar(FontFreeType& font, char32_t codepoint, unsigned int& glyph) {
  LayoutChar c;
  if (codepoint == U'\n') {
    c.newline = true;
    glyph = 0;
    return c;
  }
  const FontFreeType::GlyphInfo& g = font.glyph(codepoint);
  c.advance = g.advance;
  c.kernBefore = glyph != 0 ? font.kerning(glyph, g.index) : 0.0f;
  c.blank = codepoint == U' ' || codepoint == U'\t' || codepoint == U'\u3000';
  glyph = g.index;
  return c;
}

}  // namespace engine
