#pragma once
// TrueType/OpenType faces through FreeType, one per (file, size): metrics for
// layout (the same in both back ends) and, in the GL back end, a glyph atlas
// per face (white, alpha = coverage, premultiplied).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Types.h"

namespace engine {

class FontFreeType {
 public:
  struct GlyphInfo {
    unsigned int index = 0;  // 0 = .notdef
    float advance = 0.0f;
  };
  struct AtlasGlyph {
    int page = -1;  // -1: nothing to draw (blank glyph)
    int x = 0, y = 0, width = 0, height = 0;  // in the page, top-left origin
    float left = 0.0f, top = 0.0f;            // bitmap offset from the pen on the baseline
  };

  // Cached; null when the file is missing or unreadable (logged once per path).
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
  ~FontFreeType();

  float getSize() const { return m_size; }
  float getLineHeight() const { return m_lineHeight; }
  float getAscender() const { return m_ascender; }
  const GlyphInfo& glyph(char32_t codepoint);
  float kerning(unsigned int left, unsigned int right) const;
  bool hasKerning() const { return m_hasKerning; }

  // GL only: the glyph in the atlas, rasterised on first use.
  const AtlasGlyph& atlasGlyph(unsigned int glyphIndex);
  // Uploads changed atlas pages and returns the page's texture.
  Texture2D* pageTexture(int page);
  static constexpr int kPageSize = 1024;
  // Glyphs sit on a grid of this many pixels with at least this gap, so the
  // page's smaller copies (labels are drawn at half size or less) do not
  // blend neighbouring glyphs into each other.
  static constexpr int kGlyphCell = 4;

 private:
  FontFreeType() = default;
  bool load(const std::string& path, float size);
  struct Page {
    std::vector<unsigned char> pixels;  // RGBA premultiplied
    RefPtr<Texture2D> texture;
    int shelfX = kGlyphCell, shelfY = kGlyphCell, shelfHeight = 0;
    bool dirty = true;
  };
  void* m_face = nullptr;  // FT_Face
  float m_size = 0.0f;
  float m_lineHeight = 0.0f;
  float m_ascender = 0.0f;
  bool m_hasKerning = false;
  std::unordered_map<char32_t, GlyphInfo> m_glyphs;
  std::unordered_map<unsigned int, AtlasGlyph> m_atlas;
  std::vector<Page> m_pages;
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
