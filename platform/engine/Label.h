#pragma once
// Text in a TrueType/OpenType font. UTF-8; "\n" breaks lines; with a maximum
// line width, lines also wrap at blanks (inside a word only when the word is
// wider than a line). The content size is measured at once on every change:
// width = the widest line (advances plus kerning), height = lines × the
// face's line height. Lines are aligned inside that box.
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/TextLayout.h"

namespace engine {

class FontFreeType;

enum class GlyphCollection { DYNAMIC, NEHE, ASCII, CUSTOM };

struct TTFConfig {
  std::string fontFilePath;
  float fontSize = 12.0f;
  GlyphCollection glyphs = GlyphCollection::DYNAMIC;
  const char* customGlyphs = nullptr;
  bool distanceFieldEnabled = false;
  int outlineSize = 0;
  bool italics = false;
  bool bold = false;
  bool underline = false;
  bool strikethrough = false;

  TTFConfig() = default;
  TTFConfig(const std::string& path, float size = 12.0f, GlyphCollection collection = GlyphCollection::DYNAMIC,
            const char* custom = nullptr, bool distanceField = false, int outline = 0, bool useItalics = false,
            bool useBold = false, bool useUnderline = false, bool useStrikethrough = false)
      : fontFilePath(path), fontSize(size), glyphs(collection), customGlyphs(custom),
        distanceFieldEnabled(distanceField), outlineSize(outline), italics(useItalics), bold(useBold),
        underline(useUnderline), strikethrough(useStrikethrough) {}
};

class Label : public Node {
 public:
  static Label* create();
  static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                              TextHAlignment alignment = TextHAlignment::LEFT, int maxLineWidth = 0);
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize);
  bool init() override;

  virtual bool setTTFConfig(const TTFConfig& config);
  const TTFConfig& getTTFConfig() const { return m_config; }
  virtual void setString(const std::string& text);
  const std::string& getString() const { return m_text; }
  void setHorizontalAlignment(TextHAlignment alignment) { m_alignment = alignment; }
  TextHAlignment getHorizontalAlignment() const { return m_alignment; }
  void setAlignment(TextHAlignment alignment) { m_alignment = alignment; }
  // 0: no wrapping.
  void setMaxLineWidth(float width);
  float getMaxLineWidth() const { return m_maxLineWidth; }
  // Multiplies with the node's colour and opacity; white by default.
  void setTextColor(const Color4B& color) { m_textColor = color; }
  const Color4B& getTextColor() const { return m_textColor; }
  int getStringNumLines() const { return static_cast<int>(m_lineWidths.size()); }
  // Characters of the text (UTF-8 sequences count once).
  int getStringLength() const;
  float getLineHeight() const;
  // Where a character's pen position lies in the label's box (left of its
  // glyph, on its line's bottom), for tests and carets; the character index
  // counts decoded characters including "\n". (-1,-1) when not placed.
  Vec2 getCharPosition(int index) const;

  void draw(Renderer& renderer) override;

 protected:
  Label() = default;

 private:
  void layout();
  struct Placed {
    unsigned int glyph;
    float x;   // pen position from the line's start
    int line;
    int index;  // in the decoded text
  };
  float lineOffset(int line) const;
  TTFConfig m_config;
  std::string m_text;
  TextHAlignment m_alignment = TextHAlignment::LEFT;
  float m_maxLineWidth = 0.0f;
  Color4B m_textColor = Color4B::WHITE;
  FontFreeType* m_font = nullptr;
  std::vector<Placed> m_placed;
  std::vector<float> m_lineWidths;
  std::vector<V3F_C4B_T2F> m_quads;
  // Reused between layouts.
  std::vector<LayoutChar> m_chars;
  std::vector<unsigned int> m_glyphIndices;
  LineLayout m_lines;
};

}  // namespace engine
