#pragma once
// TrueType/OpenType faces through FreeType, one per (file, size): metrics for
// layout (the same in both back ends) and, in the GL back end, glyphs in an
// atlas shared by every face (white, alpha = coverage, premultiplied).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Types.h"

namespace engine {

// Every face's glyphs share these pages (white, alpha = coverage,
// premultiplied), packed on shelves with a gap so that smooth sampling never
// reaches a neighbour. Glyphs are rasterised at the size they are shown, so
// a page is sampled one texel a pixel and needs no smaller copies. When the
// pages are full they are dropped together and glyphs are rasterised again
// on their next use; textures already handed to this frame's batches stay
// alive there, unchanged.
class GlyphAtlas {
 public:
  struct Slot {
    int page = -1;  // -1: no room (the glyph is larger than a page)
    int x = 0, y = 0;
  };
  static constexpr int kPageSize = 1024;
  static constexpr int kMaxPages = 4;
  static constexpr int kGap = 2;
  // Copies a coverage bitmap (8-bit grey, or 1-bit when mono) into a page.
  static Slot add(const unsigned char* rows, int pitch, bool mono, int width, int height);
  // The page's texture, with every glyph added so far uploaded.
  static Texture2D* pageTexture(int page);
  // Changes whenever the pages are dropped: slots of an older generation are gone.
  static unsigned int generation();
  static int pageCount();
  // Drops every page (the GL context is going away).
  static void purge();
};

class FontFreeType {
 public:
  // A glyph the face lacks (the light text face has no arrows) is drawn from
  // a free fallback face at the same size; its index carries this bit.
  static constexpr unsigned int kFallbackGlyph = 0x80000000u;
  struct GlyphInfo {
    unsigned int index = 0;  // 0 = .notdef; kFallbackGlyph set: the fallback face's glyph
    float advance = 0.0f;
    // The outline's box from the pen on the baseline (y up); empty for a blank.
    float inkLeft = 0.0f, inkBottom = 0.0f, inkWidth = 0.0f, inkHeight = 0.0f;
  };
  struct AtlasGlyph {
    int page = -1;  // -1: nothing to draw (blank glyph)
    int x = 0, y = 0, width = 0, height = 0;  // in the page, top-left origin
    float left = 0.0f, top = 0.0f;            // bitmap offset from the pen on the baseline
    unsigned int generation = 0;              // the atlas generation it was placed in
  };

  // Cached; null when the file is missing or unreadable (logged once per path).
  // Every size of one file shares one FreeType face.
  static FontFreeType* get(const std::string& path, float size);
  // The file a font path loads: the path itself when that file exists,
  // otherwise the first existing stand-in registered for its file name
  // (compared without case), otherwise "". The game's own font names have
  // stand-ins from Debian's free font packages (see fonts/README.md).
  static std::string resolveFontFile(const std::string& path);
  // Registers (or, with an empty list, removes) the stand-ins for a font
  // file name such as "Inconsolata.ttf"; candidates are tried in order.
  static void setFontSubstitute(const std::string& fileName, const std::vector<std::string>& candidates);
  // Drops every face and atlas (the GL context is going away).
  static void purgeAll();
  // The file of the face that draws what a game face lacks: the first of its
  // free candidates that exists ("" when none does: a missing glyph stays blank).
  static std::string fallbackFontFile();
  ~FontFreeType();

  float getSize() const { return m_size; }
  float getLineHeight() const { return m_lineHeight; }
  float getAscender() const { return m_ascender; }
  // The height of a capital letter above the baseline.
  float getCapHeight() const { return m_capHeight; }
  const std::string& getPath() const { return m_path; }
  const GlyphInfo& glyph(char32_t codepoint);
  float kerning(unsigned int left, unsigned int right) const;
  bool hasKerning() const { return m_hasKerning; }

  // GL only: the glyph in the shared atlas, rasterised at this face's size
  // on first use (and again after the atlas was dropped).
  const AtlasGlyph& atlasGlyph(unsigned int glyphIndex);
  // Below this many pixels a em, the light weights' stems are thinner than
  // a pixel and fade out; they are rasterised a little bolder.
  static constexpr float kDarkenBelow = 24.0f;

 private:
  FontFreeType() = default;
  bool load(const std::string& path, float size);
  void activate() const;
  // The fallback face at this face's size; null for the fallback itself or when there is none.
  FontFreeType* fallback();
  void* m_face = nullptr;  // FT_Face, shared by every size of the file
  FontFreeType* m_fallback = nullptr;
  bool m_fallbackLooked = false;
  void* m_ftSize = nullptr;  // FT_Size, this face's own
  std::string m_path;
  float m_size = 0.0f;
  float m_lineHeight = 0.0f;
  float m_ascender = 0.0f;
  float m_capHeight = 0.0f;
  bool m_hasKerning = false;
  std::unordered_map<char32_t, GlyphInfo> m_glyphs;
  std::unordered_map<unsigned int, AtlasGlyph> m_atlas;
};

// Decodes UTF-8; each byte of a malformed sequence (stray, cut off, overlong,
// a surrogate or past U+10FFFF) gives one U+FFFD.
std::u32string DecodeUtf8(const std::string& text);
// Appends one code point as UTF-8 (invalid ones as U+FFFD).
void AppendUtf8(std::string& out, char32_t codepoint);
// Bytes of the character starting at index, as DecodeUtf8 reads it (0 at the end).
std::size_t Utf8CharBytes(const std::string& text, std::size_t index);
// Characters of a UTF-8 text, counted as DecodeUtf8 counts them.
std::size_t Utf8Length(const std::string& text);

}  // namespace engine
