#pragma once
// Line breaking shared by labels and rich text: characters are placed left to
// right; "\n" starts a new line; with a maximum width, lines wrap after the
// last blank that fits, and a word wider than a whole line is broken inside.
// Blanks never cause a break themselves: they hang at the end of a line.
#include <vector>

namespace engine {

struct LayoutChar {
  float advance = 0.0f;
  float kernBefore = 0.0f;  // kerning against the previous character (ignored at a line's start)
  bool blank = false;       // a line may wrap after it
  bool newline = false;     // a forced break; the character itself is not placed
};

struct LineLayout {
  std::vector<int> line;      // per character; -1 for newline characters
  std::vector<float> x;       // per character, from its line's start
  std::vector<float> widths;  // per line; a wrapped line does not count its trailing blanks
  void clear() {
    line.clear();
    x.clear();
    widths.clear();
  }
};

// maxWidth <= 0: no wrapping. An empty input gives no line at all.
void BreakLines(const std::vector<LayoutChar>& chars, float maxWidth, LineLayout& out);

class FontFreeType;
// One character of a text in a font. `glyph` carries the previous glyph in
// (for kerning; 0 = none) and this character's glyph out ("\n" gives 0).
LayoutChar MeasureChar(FontFreeType& font, char32_t codepoint, unsigned int& glyph);

}  // namespace engine
