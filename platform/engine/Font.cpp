#include "platform/engine/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "platform/engine/Console.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Renderer.h"

namespace engine {
namespace {
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) log("%s", "engine: FreeType could not start");
    return lib;
  }();
  return library;
}

struct FaceKey {
  std::string path;
  long size26_6;
  bool operator==(const FaceKey& o) const { return path == o.path && size26_6 == o.size26_6; }
};
struct FaceKeyHash {
  std::size_t operator()(const FaceKey& k) const { return std::hash<std::string>()(k.path) ^ (k.size26_6 * 2654435761u); }
};

std::unordered_map<FaceKey, std::unique_ptr<FontFreeType>, FaceKeyHash>& Faces() {
  static std::unordered_map<FaceKey, std::unique_ptr<FontFreeType>, FaceKeyHash> faces;
  return faces;
}

std::set<std::string>& ReportedMissing() {
  static std::set<std::string> reported;
  return reported;
}

// The game's font names and the free fonts that stand in for them (Debian
// packages installed by scripts/deps.sh; see fonts/README.md).
std::map<std::string, std::vector<std::string>>& Substitutes() {
  static std::map<std::string, std::vector<std::string>> table = {
      {"sofiapro-light.otf", {"/usr/share/fonts/truetype/quicksand/Quicksand-Light.ttf"}},
      {"inconsolata.ttf", {"/usr/share/fonts/truetype/inconsolata/Inconsolata.otf"}},
      {"notosansjp-regular.ttf", {"/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"}},
      {"kosugi-regular.ttf", {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"}},
      {"notosanssc-regular.ttf", {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"}},
  };
  return table;
}
}  // namespace

namespace {
// The character at s[i]: its code point and its length in bytes. A malformed
// sequence (a stray or cut-off byte, an overlong form, a surrogate, a value
// past U+10FFFF) is one byte long and reads as U+FFFD, so every byte belongs
// to exactly one character.
std::size_t DecodeOne(const unsigned char* s, std::size_t n, std::size_t i, char32_t& cp) {
  const unsigned char c = s[i];
  cp = 0xFFFD;
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  std::size_t extra = 0;
  char32_t value = 0, smallest = 0;
  if ((c & 0xE0) == 0xC0) {
    value = c & 0x1F;
    extra = 1;
    smallest = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    value = c & 0x0F;
    extra = 2;
    smallest = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    value = c & 0x07;
    extra = 3;
    smallest = 0x10000;
  } else {
    return 1;
  }
  if (i + extra >= n) return 1;
  for (std::size_t k = 1; k <= extra; ++k) {
    if ((s[i + k] & 0xC0) != 0x80) return 1;
    value = (value << 6) | (s[i + k] & 0x3F);
  }
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 1;
  cp = value;
  return extra + 1;
}

const unsigned char* Bytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }
}  // namespace

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    i += DecodeOne(Bytes(text), text.size(), i, cp);
    out.push_back(cp);
  }
  return out;
}

std::size_t Utf8CharBytes(const std::string& text, std::size_t index) {
  if (index >= text.size()) return 0;
  char32_t cp = 0;
  return DecodeOne(Bytes(text), text.size(), index, cp);
}

std::string FontFreeType::resolveFontFile(const std::string& path) {
  const std::string normalized = FileUtils::normalizePath(path);
  FileUtils* files = FileUtils::getInstance();
  if (std::string found = files->fullPathForFilename(normalized); !found.empty()) return found;
  const std::size_t slash = normalized.find_last_of('/');
  const std::string name = Lowered(slash == std::string::npos ? normalized : normalized.substr(slash + 1));
  const auto& table = Substitutes();
  if (auto it = table.find(name); it != table.end()) {
    for (const std::string& candidate : it->second) {
      if (files->isFileExist(candidate)) return candidate;
    }
  }
  return std::string();
}

void FontFreeType::setFontSubstitute(const std::string& fileName, const std::vector<std::string>& candidates) {
  const std::string name = Lowered(fileName);
  if (candidates.empty()) {
    Substitutes().erase(name);
  } else {
    Substitutes()[name] = candidates;
  }
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::size_t Utf8Length(const std::string& text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); i += Utf8CharBytes(text, i)) ++count;
  return count;
}

FontFreeType* FontFreeType::get(const std::string& path, float size) {
  const std::string normalized = FileUtils::normalizePath(path);
  if (!(size > 0.0f)) return nullptr;
  const FaceKey key{normalized, std::lround(size * 64.0f)};
  auto& faces = Faces();
  if (auto it = faces.find(key); it != faces.end()) return it->second.get();
  std::unique_ptr<FontFreeType> font(new FontFreeType());
  const std::string file = resolveFontFile(normalized);
  if (file.empty() || !font->load(file, size)) {
    if (ReportedMissing().insert(normalized).second) log("engine: font missing or unreadable: %s", normalized.c_str());
    return nullptr;
  }
  FontFreeType* raw = font.get();
  faces.emplace(key, std::move(font));
  return raw;
}

void FontFreeType::purgeAll() { Faces().clear(); }

bool FontFreeType::load(const std::string& path, float size) {
  if (!Library() || !FileUtils::getInstance()->isFileExist(path)) return false;
  FT_Face face = nullptr;
  if (FT_New_Face(Library(), path.c_str(), 0, &face) != 0) return false;
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  if (FT_Set_Char_Size(face, 0, std::lround(size * 64.0f), 72, 72) != 0) {
    FT_Done_Face(face);
    return false;
  }
  m_face = face;
  m_size = size;
  m_lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
  m_ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
  m_hasKerning = FT_HAS_KERNING(face);
  return true;
}

FontFreeType::~FontFreeType() {
  if (m_face) FT_Done_Face(static_cast<FT_Face>(m_face));
}

const FontFreeType::GlyphInfo& FontFreeType::glyph(char32_t codepoint) {
  auto it = m_glyphs.find(codepoint);
  if (it != m_glyphs.end()) return it->second;
  auto face = static_cast<FT_Face>(m_face);
  GlyphInfo info;
  info.index = FT_Get_Char_Index(face, codepoint);
  if (FT_Load_Glyph(face, info.index, kLoadFlags) == 0) {
    info.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
  }
  return m_glyphs.emplace(codepoint, info).first->second;
}

float FontFreeType::kerning(unsigned int left, unsigned int right) const {
  if (!m_hasKerning || left == 0 || right == 0) return 0.0f;
  FT_Vector delta{};
  if (FT_Get_Kerning(static_cast<FT_Face>(m_face), left, right, FT_KERNING_DEFAULT, &delta) != 0) return 0.0f;
  return static_cast<float>(delta.x) / 64.0f;
}

const FontFreeType::AtlasGlyph& FontFreeType::atlasGlyph(unsigned int glyphIndex) {
  auto it = m_atlas.find(glyphIndex);
  if (it != m_atlas.end()) return it->second;
  AtlasGlyph entry;
  auto face = static_cast<FT_Face>(m_face);
  if (FT_Load_Glyph(face, glyphIndex, kLoadFlags | FT_LOAD_RENDER) == 0) {
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    entry.left = static_cast<float>(face->glyph->bitmap_left);
    entry.top = static_cast<float>(face->glyph->bitmap_top);
    const auto cells = [](int pixels) { return (pixels + 2 * kGlyphCell - 1) / kGlyphCell * kGlyphCell; };
    if (w > 0 && h > 0 && cells(w) + kGlyphCell <= kPageSize && cells(h) + kGlyphCell <= kPageSize &&
        (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY || bitmap.pixel_mode == FT_PIXEL_MODE_MONO)) {
      if (m_pages.empty()) m_pages.emplace_back();
      Page* page = &m_pages.back();
      if (page->shelfX + cells(w) > kPageSize) {  // next shelf
        page->shelfY += page->shelfHeight;
        page->shelfX = kGlyphCell;
        page->shelfHeight = 0;
      }
      if (page->shelfY + cells(h) > kPageSize) {  // next page
        m_pages.emplace_back();
        page = &m_pages.back();
      }
      if (page->pixels.empty()) page->pixels.assign(static_cast<std::size_t>(kPageSize) * kPageSize * 4, 0);
      entry.page = static_cast<int>(m_pages.size()) - 1;
      entry.x = page->shelfX;
      entry.y = page->shelfY;
      entry.width = w;
      entry.height = h;
      for (int row = 0; row < h; ++row) {
        const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        unsigned char* dst = page->pixels.data() + (static_cast<std::size_t>(entry.y + row) * kPageSize + entry.x) * 4;
        for (int col = 0; col < w; ++col) {
          unsigned char a = 0;
          if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            a = src[col];
          } else {
            a = (src[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
          }
          dst[col * 4] = dst[col * 4 + 1] = dst[col * 4 + 2] = dst[col * 4 + 3] = a;
        }
      }
      page->shelfX += cells(w);
      page->shelfHeight = std::max(page->shelfHeight, cells(h));
      page->dirty = true;
    }
  }
  return m_atlas.emplace(glyphIndex, entry).first->second;
}

Texture2D* FontFreeType::pageTexture(int pageIndex) {
  if (pageIndex < 0 || pageIndex >= static_cast<int>(m_pages.size())) return nullptr;
  Page& page = m_pages[static_cast<std::size_t>(pageIndex)];
  if (!page.texture) {
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release();
    texture->initEmpty(kPageSize, kPageSize);
    page.texture = texture;
    page.dirty = true;
  }
  if (page.dirty) {
    page.texture->updatePremultiplied(page.pixels.data());
    page.texture->generateMipmaps();
    page.dirty = false;
  }
  return page.texture.get();
}

}  // namespace engine
