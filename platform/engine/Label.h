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
  // The ink is whichever of the node's colour and the text colour was set
  // last, times what a cascading parent passes down; the text colour's
  // alpha multiplies the opacity. So a label made black with setColor turns
  // red when its text colour is set to red, and a later setColor wins again.
  void setColor(const Color3B& color) override;
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return m_textColor; }
  // The colour the last frame drew its glyphs in (straight, not
  // premultiplied; alpha included).
  Color4B getInkColor() const;
  // A one-line label whose own scale is below this one has been shrunk to
  // fit its room: it is drawn no smaller than a readable floor (capitals 9
  // pixels high, or its unshrunk size when that is smaller) and cut with an
  // ellipsis to the width it was given. 0 (the default): no floor.
  void setUnshrunkScale(float scale) { m_unshrunkScale = scale > 0.0f ? scale : 0.0f; }
  float getUnshrunkScale() const { return m_unshrunkScale; }
  // The text the last frame drew: the whole text, or the part kept before
  // the ellipsis ("\u2026") when it was cut to its floor. Before a frame
  // drew it (or without a window), as a frame would at a pixel a scene unit.
  std::string getShownString() const;
  // The box of the ink the last frame drew (the glyphs' outlines as set,
  // the ellipsis of a cut included) in the label's own space; before a
  // frame drew it, as getShownString sets it. Empty for a text with no ink.
  Rect getInkBox() const;
  // Capitals are never drawn smaller than this many pixels high in a
  // shrunk label.
  static constexpr float kReadableCapPixels = 9.0f;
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
    float advance;
    int line;
    int index;  // in the decoded text
    bool blank;
  };
  // Label space to the pixels of what is drawn into, around the label.
  struct PixelMap {
    Vec2 origin, perX, perY;  // pixels of the label's (0,0), and per unit along x and y
    bool upright = false;     // unrotated, unmirrored and the same scale both ways
  };
  // How the glyphs are set this frame: scaled about a pivot when held at
  // the readable floor, and how many placed glyphs are kept before the cut.
  struct Setting {
    float scale = 1.0f;
    float shiftX = 0.0f;
    float pivotY = 0.0f;
    std::size_t kept = 0;
    bool cut = false;
  };
  bool mapToPixels(Renderer& renderer, PixelMap& map) const;
  bool mapToScene(const AffineTransform& t, PixelMap& map) const;
  // The last frame's setting, or, before one drew the label, the scene's.
  Setting shownSetting() const;
  Setting readableSetting(const PixelMap& map) const;
  FontFreeType* rasterFace(float pixelSize);
  bool rasteriseShown(FontFreeType& raster, const Setting& setting);
  float lineOffset(int line) const;
  TTFConfig m_config;
  std::string m_text;
  TextHAlignment m_alignment = TextHAlignment::LEFT;
  float m_maxLineWidth = 0.0f;
  Color4B m_textColor = Color4B::WHITE;
  FontFreeType* m_font = nullptr;
  // The face at the size the glyphs are shown (they are rasterised there).
  FontFreeType* m_rasterFont = nullptr;
  bool m_inkFromText = false;
  float m_unshrunkScale = 0.0f;
  Setting m_shown;  // how the last frame set the glyphs
  bool m_shownSet = false;
  unsigned int m_ellipsis[3] = {0, 0, 0};  // its glyphs in the label's face
  std::vector<Placed> m_placed;
  std::vector<float> m_lineWidths;
  std::vector<V3F_C4B_T2F> m_quads;
  // Reused between layouts.
  std::vector<LayoutChar> m_chars;
  std::vector<unsigned int> m_glyphIndices;
  LineLayout m_lines;
};

}  // namespace engine
