#include "platform/engine/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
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
// Small glyphs are rasterised with their stems fitted to whole pixels both
// ways (FreeType's own hinter, the same for every font), so a vertical
// stroke inks a pixel column fully instead of two at half strength.
constexpr FT_Int32 kSmallRasterFlags = FT_LOAD_TARGET_NORMAL | FT_LOAD_FORCE_AUTOHINT;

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

// One FreeType face a font file; each size is an FT_Size of it.
std::unordered_map<std::string, FT_Face>& SharedFaces() {
  static std::unordered_map<std::string, FT_Face> faces;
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

// A face with the arrows and symbols the game's own faces lack (Debian's
// fonts-dejavu-core, installed by scripts/deps.sh).
const std::vector<std::string>& FallbackCandidates() {
  static const std::vector<std::string> candidates = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
  return candidates;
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

std::string FontFreeType::fallbackFontFile() {
  static const std::string file = [] {
    for (const std::string& candidate : FallbackCandidates()) {
      if (FileUtils::getInstance()->isFileExist(candidate)) return candidate;
    }
    return std::string();
  }();
  return file;
}

FontFreeType* FontFreeType::fallback() {
  if (m_fallbackLooked) return m_fallback;
  m_fallbackLooked = true;
  const std::string file = fallbackFontFile();
  if (!file.empty() && file != m_path) m_fallback = get(file, m_size);
  return m_fallback;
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

void FontFreeType::purgeAll() {
  Faces().clear();  // each size first, then the faces they belong to
  for (auto& [path, face] : SharedFaces()) FT_Done_Face(face);
  SharedFaces().clear();
  GlyphAtlas::purge();
}

bool FontFreeType::load(const std::string& path, float size) {
  if (!Library() || !FileUtils::getInstance()->isFileExist(path)) return false;
  FT_Face face = nullptr;
  if (auto it = SharedFaces().find(path); it != SharedFaces().end()) {
    face = it->second;
  } else {
    if (FT_New_Face(Library(), path.c_str(), 0, &face) != 0) return false;
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    SharedFaces().emplace(path, face);
  }
  FT_Size ftSize = nullptr;
  if (FT_New_Size(face, &ftSize) != 0) return false;
  FT_Activate_Size(ftSize);
  if (FT_Set_Char_Size(face, 0, std::lround(size * 64.0f), 72, 72) != 0) {
    FT_Done_Size(ftSize);
    return false;
  }
  m_face = face;
  m_ftSize = ftSize;
  m_path = path;
  m_size = size;
  m_lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
  m_ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
  m_hasKerning = FT_HAS_KERNING(face);
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  m_capHeight = os2 && os2->version >= 2 && os2->sCapHeight > 0 && face->units_per_EM > 0
                    ? size * static_cast<float>(os2->sCapHeight) / static_cast<float>(face->units_per_EM)
                    : size * 0.7f;
  return true;
}

void FontFreeType::activate() const { FT_Activate_Size(static_cast<FT_Size>(m_ftSize)); }

FontFreeType::~FontFreeType() {
  if (m_ftSize) FT_Done_Size(static_cast<FT_Size>(m_ftSize));
}

namespace {
// The light face's tilde is a wave so flat that at a small size it reads as
// a minus sign: "~4h" (about four hours) looked like "-4h". A tilde lower
// than this share of the em (and than a few pixels, where hinting snaps a
// small one flat) is drawn taller about its middle, so the wave shows at
// every size.
constexpr float kTildeLeastHeightEm = 0.16f;
constexpr float kTildeLeastPixels = 4.5f;
constexpr float kTildeMostStretch = 4.0f;

// How much taller the glyph is drawn than the face has it: 1 for every glyph
// but a flat tilde.
float TildeStretch(FT_Face face, unsigned int glyphIndex, float inkHeight) {
  if (glyphIndex == 0 || inkHeight <= 0.0f || !face->size || glyphIndex != FT_Get_Char_Index(face, U'~')) return 1.0f;
  const float least = std::max(kTildeLeastPixels, kTildeLeastHeightEm * static_cast<float>(face->size->metrics.y_ppem));
  return inkHeight >= least ? 1.0f : std::min(kTildeMostStretch, least / inkHeight);
}

void StretchOutlineUpright(FT_GlyphSlot slot, float stretch) {
  if (stretch <= 1.0f || slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
  FT_BBox box{};
  FT_Outline_Get_CBox(&slot->outline, &box);
  const FT_Pos middle = (box.yMin + box.yMax) / 2;
  FT_Outline_Translate(&slot->outline, 0, -middle);
  FT_Matrix matrix{0x10000L, 0, 0, static_cast<FT_Fixed>(std::lround(stretch * 65536.0f))};
  FT_Outline_Transform(&slot->outline, &matrix);
  FT_Outline_Translate(&slot->outline, 0, middle);
}
}  // namespace

const FontFreeType::GlyphInfo& FontFreeType::glyph(char32_t codepoint) {
  auto it = m_glyphs.find(codepoint);
  if (it != m_glyphs.end()) return it->second;
  auto face = static_cast<FT_Face>(m_face);
  activate();
  GlyphInfo info;
  info.index = FT_Get_Char_Index(face, codepoint);
  if (info.index == 0 && codepoint > U' ') {
    if (FontFreeType* other = fallback()) {
      GlyphInfo borrowed = other->glyph(codepoint);
      if (borrowed.index != 0) {
        borrowed.index |= kFallbackGlyph;
        return m_glyphs.emplace(codepoint, borrowed).first->second;
      }
    }
    activate();
  }
  if (FT_Load_Glyph(face, info.index, kLoadFlags) == 0) {
    info.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    const FT_Glyph_Metrics& metrics = face->glyph->metrics;
    info.inkLeft = static_cast<float>(metrics.horiBearingX) / 64.0f;
    info.inkWidth = static_cast<float>(metrics.width) / 64.0f;
    info.inkHeight = static_cast<float>(metrics.height) / 64.0f;
    info.inkBottom = static_cast<float>(metrics.horiBearingY) / 64.0f - info.inkHeight;
    const float stretch = TildeStretch(face, info.index, info.inkHeight);
    if (stretch > 1.0f) {
      const float middle = info.inkBottom + info.inkHeight * 0.5f;
      info.inkHeight *= stretch;
      info.inkBottom = middle - info.inkHeight * 0.5f;
    }
  }
  return m_glyphs.emplace(codepoint, info).first->second;
}

float FontFreeType::kerning(unsigned int left, unsigned int right) const {
  if (!m_hasKerning || left == 0 || right == 0 || ((left | right) & kFallbackGlyph) != 0) return 0.0f;
  activate();
  FT_Vector delta{};
  if (FT_Get_Kerning(static_cast<FT_Face>(m_face), left, right, FT_KERNING_DEFAULT, &delta) != 0) return 0.0f;
  return static_cast<float>(delta.x) / 64.0f;
}

namespace {
// Light weights at small sizes have stems thinner than a pixel: spread over
// two pixels at a third of full ink each, a stem all but vanishes. Small
// glyphs are widened by up to half a pixel (all of it at 8 pixels a em and
// below, none from kDarkenBelow up), which brings a hairline near one whole
// pixel and leaves regular weights barely changed.
constexpr float kMaxDarkenPixels = 0.5f;
constexpr float kFullDarkenAt = 8.0f;

void DarkenSmallOutline(FT_GlyphSlot slot, float size) {
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE || size >= FontFreeType::kDarkenBelow) return;
  const float share = std::min(1.0f, (FontFreeType::kDarkenBelow - size) / (FontFreeType::kDarkenBelow - kFullDarkenAt));
  FT_Outline_Embolden(&slot->outline, static_cast<FT_Pos>(std::lround(kMaxDarkenPixels * share * 64.0f)));
}

// A dot or a stroke smaller than a pixel still covers a pixel only in part;
// small glyphs' coverage is raised along a curve (full and empty pixels
// stay as they are) so that such a pixel reads as ink, not as a smudge.
void RaiseSmallCoverage(FT_Bitmap& bitmap) {
  static const std::array<unsigned char, 256> curve = [] {
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i) {
      table[static_cast<std::size_t>(i)] =
          static_cast<unsigned char>(std::lround(255.0 * std::pow(i / 255.0, 1.0 / 1.45)));
    }
    return table;
  }();
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    for (unsigned col = 0; col < bitmap.width; ++col) line[col] = curve[line[col]];
  }
}
}  // namespace

const FontFreeType::AtlasGlyph& FontFreeType::atlasGlyph(unsigned int glyphIndex) {
  if ((glyphIndex & kFallbackGlyph) != 0) {
    static const AtlasGlyph kNothing;
    FontFreeType* other = fallback();
    return other ? other->atlasGlyph(glyphIndex & ~kFallbackGlyph) : kNothing;
  }
  const unsigned int generation = GlyphAtlas::generation();
  auto it = m_atlas.find(glyphIndex);
  if (it != m_atlas.end() && (it->second.page < 0 || it->second.generation == generation)) return it->second;
  AtlasGlyph entry;
  entry.generation = generation;
  auto face = static_cast<FT_Face>(m_face);
  activate();
  const FT_Int32 flags = m_size < kDarkenBelow ? kSmallRasterFlags : kLoadFlags;
  if (FT_Load_Glyph(face, glyphIndex, flags) == 0) {
    StretchOutlineUpright(face->glyph,
                          TildeStretch(face, glyphIndex, static_cast<float>(face->glyph->metrics.height) / 64.0f));
    DarkenSmallOutline(face->glyph, m_size);
    if (FT_Render_Glyph(face->glyph, m_size < kDarkenBelow ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_LIGHT) == 0) {
      FT_Bitmap& bitmap = face->glyph->bitmap;
      if (m_size < kDarkenBelow) RaiseSmallCoverage(bitmap);
      const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
      entry.left = static_cast<float>(face->glyph->bitmap_left);
      entry.top = static_cast<float>(face->glyph->bitmap_top);
      const bool grey = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
      if (w > 0 && h > 0 && (grey || bitmap.pixel_mode == FT_PIXEL_MODE_MONO)) {
        const GlyphAtlas::Slot slot = GlyphAtlas::add(bitmap.buffer, bitmap.pitch, !grey, w, h);
        if (slot.page >= 0) {
          entry.page = slot.page;
          entry.x = slot.x;
          entry.y = slot.y;
          entry.width = w;
          entry.height = h;
          entry.generation = GlyphAtlas::generation();  // a full atlas starts anew while adding
        }
      }
    }
  }
  if (it != m_atlas.end()) {
    it->second = entry;
    return it->second;
  }
  return m_atlas.emplace(glyphIndex, entry).first->second;
}

// ---- the shared glyph atlas ----

namespace {
struct AtlasPage {
  std::vector<unsigned char> pixels;  // RGBA premultiplied, top row first
  RefPtr<Texture2D> texture;
  int shelfX = GlyphAtlas::kGap, shelfY = GlyphAtlas::kGap, shelfHeight = 0;
  int dirtyTop = GlyphAtlas::kPageSize, dirtyBottom = 0;  // rows not yet uploaded
};
struct AtlasState {
  std::vector<AtlasPage> pages;
  unsigned int generation = 1;
};
AtlasState& Atlas() {
  static AtlasState state;
  return state;
}

AtlasPage& NewPage(AtlasState& atlas) {
  if (static_cast<int>(atlas.pages.size()) >= GlyphAtlas::kMaxPages) {
    atlas.pages.clear();
    ++atlas.generation;
  }
  atlas.pages.emplace_back();
  AtlasPage& page = atlas.pages.back();
  page.pixels.assign(static_cast<std::size_t>(GlyphAtlas::kPageSize) * GlyphAtlas::kPageSize * 4, 0);
  return page;
}
}  // namespace

GlyphAtlas::Slot GlyphAtlas::add(const unsigned char* rows, int pitch, bool mono, int width, int height) {
  Slot slot;
  if (width <= 0 || height <= 0 || width + 2 * kGap > kPageSize || height + 2 * kGap > kPageSize) return slot;
  AtlasState& atlas = Atlas();
  AtlasPage* page = atlas.pages.empty() ? &NewPage(atlas) : &atlas.pages.back();
  if (page->shelfX + width + kGap > kPageSize) {  // next shelf
    page->shelfY += page->shelfHeight;
    page->shelfX = kGap;
    page->shelfHeight = 0;
  }
  if (page->shelfY + height + kGap > kPageSize) page = &NewPage(atlas);
  slot.page = static_cast<int>(atlas.pages.size()) - 1;
  slot.x = page->shelfX;
  slot.y = page->shelfY;
  for (int row = 0; row < height; ++row) {
    const unsigned char* src = rows + static_cast<std::ptrdiff_t>(row) * pitch;
    unsigned char* dst = page->pixels.data() + (static_cast<std::size_t>(slot.y + row) * kPageSize + slot.x) * 4;
    for (int col = 0; col < width; ++col) {
      const unsigned char a = mono ? ((src[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0) : src[col];
      dst[col * 4] = dst[col * 4 + 1] = dst[col * 4 + 2] = dst[col * 4 + 3] = a;
    }
  }
  page->shelfX += width + kGap;
  page->shelfHeight = std::max(page->shelfHeight, height + kGap);
  // The gap around the glyph goes up with it: smooth sampling reaches into
  // it, and rows never uploaded are not known to be clear.
  page->dirtyTop = std::min(page->dirtyTop, std::max(0, slot.y - kGap));
  page->dirtyBottom = std::max(page->dirtyBottom, std::min(kPageSize, slot.y + height + kGap));
  return slot;
}

Texture2D* GlyphAtlas::pageTexture(int pageIndex) {
  AtlasState& atlas = Atlas();
  if (pageIndex < 0 || pageIndex >= static_cast<int>(atlas.pages.size())) return nullptr;
  AtlasPage& page = atlas.pages[static_cast<std::size_t>(pageIndex)];
  if (!page.texture) {
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release();
    // Only the rows glyphs use are uploaded, now and as glyphs are added: a
    // whole page is 4 MB, and writing it all at once cost the frame that
    // first needed the page more than its budget in fresh memory alone.
    texture->initEmpty(kPageSize, kPageSize, false);
    page.texture = texture;
  }
  if (page.dirtyBottom > page.dirtyTop) {
    // New glyphs land in free room kept apart by the gap: what labels drew
    // from the page before is unchanged.
    page.texture->addPremultipliedRows(page.pixels.data(), page.dirtyTop, page.dirtyBottom - page.dirtyTop);
    page.dirtyTop = kPageSize;
    page.dirtyBottom = 0;
  }
  return page.texture.get();
}

unsigned int GlyphAtlas::generation() { return Atlas().generation; }

int GlyphAtlas::pageCount() { return static_cast<int>(Atlas().pages.size()); }

void GlyphAtlas::purge() {
  Atlas().pages.clear();
  ++Atlas().generation;
}

}  // namespace engine
