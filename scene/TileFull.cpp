/*
 * Turns the sheet grid and the map's pictures into scene nodes and keeps them current frame by
 * frame. InitTileFull must run first: it builds the sheets and the site layer that
 * SetTileFullBaseMapSprite then fills, by registering each picture slice and edge piece as a part
 * with no texture yet. Each frame, LoadPicturesInView gives textures to the parts in view,
 * MakeNextPartWhole then uploads full-resolution parts one at a time, and UpdateVisibleTiles
 * redraws at most one queued sheet. Tile images set with SetTileImage stay unseen until their
 * sheet is queued and redrawn. All work reaches the scene, camera and managers through the copied
 * InfoGen pointers; any null manager makes the step a no-op.
 */
#include "scene/TileFull.h"

#include <algorithm>

#include "actions/QuestM.h"
#include "core/DebugLog.h"
#include "core/HexGeometry.h"
#include "core/OptionsData.h"
#include "core/TimerM.h"
#include "core/XMLSheets.h"
#include "platform/engine/Action.h"
#include "platform/engine/Event.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/PictureParts.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UITooltip.h"
#include "scene/InputM.h"
#include "world/MapM.h"
#include "scene/MyCam.h"
#include "scene/ShaderM.h"
#include "scene/TextureM.h"
#include "scene/TileEngine.h"
#include "tools/UIDebug.h"

namespace {

// The render texture reaches this many pixels past each side of its sheet, and tile sprites are
// shifted by it, so tiles at the sheet's edge are not cut off.
constexpr int kRenderTextureMargin = 30;
// The site layer is above every sheet's nodes, so site buttons always draw over the map.
constexpr int kSiteLayerZ = 201;
constexpr int kPictureZ = -50;
// Edge pieces lie below the picture slices (-50) and the render textures.
constexpr int kEdgeZ = -500;
// The edge pictures are drawn at twice their pixel size.
constexpr float kEdgeScale = 2.0f;
constexpr int kTooltipWrap = 37;
// Margins around the camera's view within which sheets count as visible.
constexpr float kVisibleMarginX = 100.0f;
constexpr float kVisibleMarginY = 100.0f;

// Times a stretch of the frame in the developer panel's profiler, when there is one.
class Profile {
 public:
  Profile(const InfoGen& infoGen, const char* name) : m_name(name) {
    // Without an interface or a debug panel, m_debug stays null and both ends of the timing do
    // nothing.
    if (infoGen.a_ui) m_debug = infoGen.a_ui->m_debug;
    if (m_debug) m_debug->StartProfile(m_name);
  }
  // Runs when the scope ends, so the time covers everything done after construction in the
  // enclosing block.
  ~Profile() {
    if (m_debug) m_debug->AddProfileTime(false, m_name);
  }
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;

 private:
  UIDebug* m_debug = nullptr;
  const char* m_name;
};

}  // namespace

// ---- TileSprite ----

float TileSprite::GetPixelWidth() const {
  // For example, 10 columns and 3 rows per sheet give 10 * kHexWidth + kHexWidth / 2; an even row
  // count adds no half tile.
  return static_cast<float>(m_columnsPerSheet * kHexWidth + (m_rowsPerSheet % 2 == 1 ? kHexWidth / 2 : 0));
}

float TileSprite::GetPixelHeight() const { return static_cast<float>(m_rowsPerSheet * kHexRowStep); }

void TileSprite::CheckTexturesExist() {
  Profile profile(m_infoGen, "TS CheckTexturesExist");
  if (!m_renderTexture) {
    // The render texture sits 100 above the sheet's z (-100 - row), so at -row it draws over the
    // picture sprites at -50.
    CreateTexture(m_renderTexture, m_zOrder + 100);
    // Made at the first redraw, long after the map faded in: shown at once.
    if (m_renderTexture) m_renderTexture->setOpacity(255);
  }
  CheckPictureSpriteExists();
}

void TileSprite::CheckPictureSpriteExists() {
  engine::Node* scene = m_infoGen.a_tileEngine;
  if (!m_pictureSprite) {
    m_pictureSprite = engine::Sprite::create();
    // The picture sprite is placed by its centre: the sheet's middle, moved by fixed offsets.
    m_pictureSprite->setPosition(m_origin +
                                 engine::Vec2(GetPixelWidth() * 0.5f - 12.5f, GetPixelHeight() * 0.5f - 18.0f));
    m_pictureSprite->setCameraMask(kMapCameraMask, true);
    if (scene) scene->addChild(m_pictureSprite, kPictureZ);
  }
}

void TileSprite::CreateTexture(engine::RenderTexture*& out, int zOrder) {
  Profile profile(m_infoGen, "TS CreateTexture");
  // The texture covers the sheet's full tiles plus the margin on both sides of each dimension.
  const int width = m_columnsPerSheet * kHexWidth + 2 * kRenderTextureMargin;
  const int height = m_rowsPerSheet * kHexRowStep + 2 * kRenderTextureMargin;
  out = engine::RenderTexture::create(width, height, engine::Texture2D::PixelFormat::RGBA8888);
  if (!out) return;
  // The node is placed by its centre, so its lower-left corner falls kRenderTextureMargin pixels
  // left of and below the sheet's origin.
  out->setPosition(m_origin + engine::Vec2(static_cast<float>(width) * 0.5f - kRenderTextureMargin,
                                           static_cast<float>(height) * 0.5f - kRenderTextureMargin));
  out->setCameraMask(kMapCameraMask, true);
  // It starts transparent; with cascading, the opacity set later also applies to anything the node
  // holds.
  out->setOpacity(0);
  out->setCascadeOpacityEnabled(true);
  // Drawn over a whole sheet, an empty texture would cost a full-map pass
  // every frame for nothing: it shows once a redraw has put tiles in it.
  out->setVisible(false);
  if (m_infoGen.a_tileEngine) m_infoGen.a_tileEngine->addChild(out, zOrder);
}

void TileSprite::SetImage(const std::vector<std::string>& images, int cellColumn, int cellRow) {
  // Cells are numbered row by row within the sheet: with 10 columns per sheet, cell (3, 2) is 23.
  const int cell = cellRow * m_columnsPerSheet + cellColumn;
  std::vector<engine::Sprite*>& sprites = m_tiles[cell];
  // The old sprites were retained when added, so they are released before the cell is replaced.
  for (engine::Sprite* sprite : sprites) sprite->release();
  sprites.clear();
  // Positions are in the render texture's own pixels, which begin kRenderTextureMargin before the
  // sheet's origin.
  const engine::Vec2 position =
      HexToPixel(cellColumn, cellRow) + engine::Vec2(kRenderTextureMargin, kRenderTextureMargin);
  for (const std::string& image : images) {
    // Empty names are skipped; a list of nothing but empty names leaves the cell present but
    // empty, and Redraw counts it as holding no tiles.
    if (image.empty()) continue;
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setPosition(position);
    sprite->setCameraMask(kMapCameraMask, true);
    // These sprites are never added to a node and are only visited into the render texture, so the
    // retain keeps them alive until SetImage or ClearCellImages releases them.
    sprite->retain();
    if (m_infoGen.a_textureM) m_infoGen.a_textureM->SetSpriteTexture(sprite, false, image);
    sprites.push_back(sprite);
  }
}

void TileSprite::Redraw() {
  CheckTexturesExist();
  if (!m_renderTexture) return;
  // Clearing to fully transparent lets the picture sprite show wherever no tile is drawn.
  m_renderTexture->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
  bool holdsTiles = false;
  // Cells are visited from the highest index down, so lower-indexed cells are drawn last and end
  // up on top.
  for (auto cell = m_tiles.rbegin(); cell != m_tiles.rend(); ++cell) {
    for (engine::Sprite* sprite : cell->second) sprite->visit();
    holdsTiles = holdsTiles || !cell->second.empty();
  }
  m_renderTexture->end();
  // A sheet whose cells are all empty hides its texture, so an empty texture is not drawn over the
  // sheet.
  m_renderTexture->setVisible(holdsTiles);
}

void TileSprite::ClearCellImages() {
  for (auto& [cell, sprites] : m_tiles) {
    for (engine::Sprite* sprite : sprites) sprite->release();
  }
  // With the map emptied, the next Redraw finds no tiles and hides the texture.
  m_tiles.clear();
}

void TileSprite::ClearImages() {
  ClearCellImages();
  // The pointers are nulled so the Check methods create fresh nodes the next time they are needed.
  if (m_renderTexture) m_renderTexture->removeFromParentAndCleanup(true);
  m_renderTexture = nullptr;
  if (m_pictureSprite) m_pictureSprite->removeFromParentAndCleanup(true);
  m_pictureSprite = nullptr;
}

// ---- TileFull ----

TileFull::TileFull() = default;

TileFull::~TileFull() {
  // Tile images are retained here; the nodes on the scene go with the scene.
  for (auto& [index, sheet] : m_sheets) sheet.ClearCellImages();
}

engine::Node* TileFull::Scene() const { return m_infoGen.a_tileEngine; }

void TileFull::InitTileFull(int columns, int rows, int sheetColumns, int sheetRows) {
  TimerM* timers = m_infoGen.a_timerM;
  if (timers) timers->RealLap(TimerM::kMilliseconds, false, "InitTileFull");
  m_columns = columns;
  m_rows = rows;
  m_sheetColumns = sheetColumns;
  m_sheetRows = sheetRows;
  // One value per tile, all zero; a negative dimension counts as 0.
  m_tileValues.assign(static_cast<std::size_t>(std::max(0, columns)) * static_cast<std::size_t>(std::max(0, rows)), 0);

  // Integer division drops partial sheets: 100 columns at 30 per sheet give 3 sheets across, and
  // columns 90 to 99 belong to no sheet.
  const int perRow = GetSheetsPerRow();
  const int sheetRowCount = GetSheetRows();
  for (int j = 0; j < sheetRowCount; ++j) {
    for (int i = 0; i < perRow; ++i) {
      TileSprite sheet;
      sheet.m_columnsPerSheet = sheetColumns;
      sheet.m_rowsPerSheet = sheetRows;
      sheet.m_sheetColumn = i;
      sheet.m_sheetRow = j;
      // Sheets are numbered row by row from the bottom: with 3 sheets per row, sheet (1, 2) is 7.
      sheet.m_sheetIndex = j * perRow + i;
      // Each row of sheets starts sheetRows * kHexRowStep pixels above the one below it.
      sheet.m_origin = engine::Vec2(static_cast<float>(i * sheetColumns * kHexWidth),
                                    static_cast<float>(j * sheetRows * kHexRowStep));
      // Higher sheet rows get lower z, so they draw behind the rows below them.
      sheet.m_zOrder = -100 - j;
      sheet.m_infoGen = m_infoGen;
      // Assignment replaces any sheet already stored at the same index.
      m_sheets[sheet.m_sheetIndex] = sheet;
    }
  }

  m_siteLayer = engine::ui::Layout::create();
  m_siteLayer->setCameraMask(kMapCameraMask, true);
  if (Scene()) Scene()->addChild(m_siteLayer, kSiteLayerZ);
  if (timers) timers->RealLap(TimerM::kMilliseconds, true, "InitTileFull");
}

// Each sprite gets its own program state, so setting one sprite's uniforms never changes
// another's; nothing is changed without the gray program.
void TileFull::ApplyMapShader(engine::Sprite* sprite) const {
  ShaderM* shaders = m_infoGen.a_shaderM;
  if (!shaders || !shaders->GetGrayVariableProgram()) return;
  sprite->setGLProgramState(engine::GLProgramState::create(shaders->GetGrayVariableProgram()));
  const bool dark = m_infoGen.a_optionsData && m_infoGen.a_optionsData->a_isDarkMode;
  ShaderM::SetShaderUniforms(sprite, dark, 0.75f);
}

void TileFull::AddMapEdge(int firstKey, const std::string& image, const engine::Vec2& position,
                          const engine::Vec2& anchor, bool vertical, float scale) {
  TextureM* textures = m_infoGen.a_textureM;
  const engine::Size size = textures ? textures->GetTextureRect(image) : engine::Size();
  // A picture with no size gets a warning and no pieces at all.
  if (size.width <= 0.0f || size.height <= 0.0f) {
    DebugLogText("WARNING:Could not create texture! Probably too big, not drawing", image);
    return;
  }
  // Four strips along the height are each centred on the anchor across and
  // stacked about the position; along the width, the other way round.
  const float anchorX = vertical ? anchor.x : 0.5f;
  const float anchorY = vertical ? 0.5f : anchor.y;
  const engine::Vec2 bottomLeft(position.x - anchorX * size.width * scale, position.y - anchorY * size.height * scale);
  const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
  for (int row = 0; row < kEdgePiecesAcross; ++row) {
    // Integer division spreads the remainder: a height of 1001 cut into 4 gives row bounds 0, 250,
    // 500, 750 and 1001.
    const int top = row * height / kEdgePiecesAcross, bottom = (row + 1) * height / kEdgePiecesAcross;
    for (int column = 0; column < kEdgePiecesAcross; ++column) {
      const int left = column * width / kEdgePiecesAcross, right = (column + 1) * width / kEdgePiecesAcross;
      // Only a picture narrower or shorter than four pixels produces empty pieces, which are
      // skipped.
      if (right <= left || bottom <= top) continue;
      engine::Sprite* piece = engine::Sprite::create();
      piece->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
      // The rect counts y down from the picture's top, while the scene counts y up; so the top
      // piece of a 1001-pixel picture, rows 0 to 250, sits (1001 - 250) * scale above bottomLeft.
      piece->setPosition(bottomLeft + engine::Vec2(static_cast<float>(left), static_cast<float>(height - bottom)) * scale);
      piece->setCameraMask(kMapCameraMask, true);
      piece->setScale(scale);
      if (Scene()) Scene()->addChild(piece, kEdgeZ);
      ApplyMapShader(piece);
      // Each edge uses keys firstKey to firstKey + 15, which is why the callers space their first
      // keys 100 apart.
      m_edgePieces[firstKey + row * kEdgePiecesAcross + column] = piece;
      AddPicturePart(piece, image,
                     engine::Rect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
                                  static_cast<float>(bottom - top)));
    }
  }
}

void TileFull::AddPicturePart(engine::Sprite* sprite, const std::string& image, const engine::Rect& rect) {
  // The part's size, for its place and bounds; the picture comes when it is made.
  sprite->setTextureRect(engine::Rect(0.0f, 0.0f, rect.size.width, rect.size.height));
  m_parts.push_back(PicturePart{sprite, image, rect, false});
}

void TileFull::MakePart(PicturePart& part) {
  part.made = true;
  if (TextureM* textures = m_infoGen.a_textureM) textures->SetSpritePart(part.sprite, part.image, part.rect);
}

bool TileFull::IsPartInView(const PicturePart& part, const engine::Rect& view) const {
  return part.sprite->getBoundingBox().intersectsRect(view);
}

int TileFull::FirstLevelOf(const PicturePart& part) const {
  const MyCam* camera = m_infoGen.a_myCam;
  const float scale = part.sprite->getScale();
  if (!camera || scale <= 0.0f) return 0;
  // The finer of the zoom shown and the one it eases to.
  return engine::LevelSampledAt(std::min(camera->GetZoom(), camera->GetTargetZoom()) / scale);
}

int TileFull::LoadPicturesInView(float margin, std::optional<std::chrono::steady_clock::time_point> deadline) {
  return VisitPartsInView(margin, true, deadline);
}

void TileFull::AskForPicturesInView(float margin) { VisitPartsInView(margin, false, std::nullopt); }

int TileFull::VisitPartsInView(float margin, bool make,
                               std::optional<std::chrono::steady_clock::time_point> deadline) {
  MyCam* camera = m_infoGen.a_myCam;
  TextureM* textures = m_infoGen.a_textureM;
  if (!camera || !textures) return 0;
  const engine::Rect view = camera->GetVisibleRect(margin, margin);
  // Without a deadline this never reports late.
  const auto late = [&deadline] { return deadline && std::chrono::steady_clock::now() > *deadline; };
  int made = 0;
  for (PicturePart& part : m_parts) {
    if (part.made || !IsPartInView(part, view)) continue;
    // PreparePart runs for every unmade part in view before make and the deadline are checked, so
    // a part skipped for lateness or in asking mode still has its pixels asked for.
    if (textures->PreparePart(part.image, part.rect, FirstLevelOf(part)) && make && !late()) {
      MakePart(part);
      ++made;
    }
  }
  // The asked-for parts are started once, after the whole list has been visited.
  textures->StartAskedParts();
  ReleaseDonePictures(false);
  return made;
}

bool TileFull::IsViewWhole() const {
  const MyCam* camera = m_infoGen.a_myCam;
  // Without a camera, nothing counts as missing.
  if (!camera) return true;
  // No margin here: only what is really on screen has to be made.
  const engine::Rect view = camera->GetVisibleRect(0.0f, 0.0f);
  return std::none_of(m_parts.begin(), m_parts.end(),
                      [&](const PicturePart& part) { return !part.made && IsPartInView(part, view); });
}

bool TileFull::MakeNextPartWhole() {
  const MyCam* camera = m_infoGen.a_myCam;
  TextureM* textures = m_infoGen.a_textureM;
  // The whole-pixel work waits until everything on screen has a texture, and stops once every part
  // is whole.
  if (!camera || !textures || m_wholeParts == m_parts.size() || !IsViewWhole()) return false;
  // The order is handed to the texture manager only once; m_wholeAsked is cleared only by
  // ClearTileImages.
  if (!m_wholeAsked) {
    // Parts in view first, then the nearest.
    m_wholeAsked = true;
    const engine::Rect view = camera->GetVisibleRect(0.0f, 0.0f);
    const engine::Vec2 centre(view.getMidX(), view.getMidY());
    std::vector<std::pair<float, const PicturePart*>> order;
    for (const PicturePart& part : m_parts) {
      const engine::Rect box = part.sprite->getBoundingBox();
      // Parts in view all have distance 0, and the stable sort keeps them in their stored order
      // ahead of the rest.
      const float distance = IsPartInView(part, view) ? 0.0f : centre.distance(engine::Vec2(box.getMidX(), box.getMidY()));
      order.emplace_back(distance, &part);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<std::string, engine::Rect>> parts;
    for (const auto& [distance, part] : order) parts.emplace_back(part->image, part->rect);
    textures->MakeWholeParts(parts);
  }
  std::string image;
  engine::Rect rect;
  // False when no whole part is ready for upload on this call.
  if (!textures->UploadNextWholePart(image, rect)) return false;
  for (PicturePart& part : m_parts) {
    // Every part with the same picture and rect is marked, so duplicate parts become whole
    // together.
    if (part.whole || part.image != image || !(part.rect.equals(rect))) continue;
    part.whole = true;
    ++m_wholeParts;
    // A part made from a smaller copy already shows the same texture, now whole.
    if (!part.made) MakePart(part);
  }
  ReleaseDonePictures(false);
  return true;
}

void TileFull::ReleaseDonePictures(bool all) {
  TextureM* textures = m_infoGen.a_textureM;
  if (!textures) return;
  std::vector<std::string> pictures;
  for (const PicturePart& part : m_parts) {
    // Each picture name is checked once, even when several parts share it.
    if (std::find(pictures.begin(), pictures.end(), part.image) == pictures.end()) pictures.push_back(part.image);
  }
  for (const std::string& picture : pictures) {
    const bool done = std::all_of(m_parts.begin(), m_parts.end(), [&picture](const PicturePart& part) {
      return part.made || part.image != picture;
    });
    // With all set, every picture is released whether or not its parts are made.
    if (all || done) textures->ReleasePicture(picture);
  }
}

void TileFull::SetTileFullBaseMapSprite(const std::string& image, const std::string& left, const std::string& right,
                                        const std::string& top, const std::string& bottom) {
  TextureM* textures = m_infoGen.a_textureM;
  // Without a texture manager the size is zero: edges are refused by their own size check, and no
  // slices are cut.
  const engine::Size size = textures ? textures->GetTextureRect(image) : engine::Size();
  const float w = size.width;
  const float h = size.height;
  const bool edgesOff = m_infoGen.a_optionsData && m_infoGen.a_optionsData->a_turnOffMapEdge;
  if (!edgesOff) {
    // The left edge is anchored on its right side, just left of the picture, so it extends away
    // from the map; each edge is placed against the opposite side of its own anchor.
    AddMapEdge(0, left, engine::Vec2(-11.0f, h * 0.5f - 18.0f), engine::Vec2(1.0f, 0.5f), true, kEdgeScale);
    AddMapEdge(100, right, engine::Vec2(w - 13.0f, h * 0.5f - 18.0f), engine::Vec2(0.0f, 0.5f), true, kEdgeScale);
    AddMapEdge(200, top, engine::Vec2(w * 0.5f - 12.0f, h - 19.0f), engine::Vec2(0.5f, 0.0f), false, kEdgeScale);
    AddMapEdge(300, bottom, engine::Vec2(w * 0.5f - 12.0f, -17.0f), engine::Vec2(0.5f, 1.0f), false, kEdgeScale);
  }
  m_cameraBounds = engine::Rect(-4000.0f, -2000.0f, w + 8000.0f, h + 4000.0f);
  m_pictureBounds = engine::Rect(0.0f, 0.0f, w, h);

  DebugLog("Start drawing SetTileFullBaseMapSprite");
  const int perRow = GetSheetsPerRow();
  const int sheetRowCount = GetSheetRows();
  if (perRow > 0 && sheetRowCount > 0 && w > 0.0f && h > 0.0f) {
    // Slices are truncated to whole pixels: a 5000-pixel width over 3 sheets gives 1666-pixel
    // slices, and the rightmost 2 pixels are left out.
    const float sliceWidth = static_cast<float>(static_cast<int>(w / static_cast<float>(perRow)));
    const float sliceHeight = static_cast<float>(static_cast<int>(h / static_cast<float>(sheetRowCount)));
    for (int x = 0; x < perRow; ++x) {
      for (int y = 0; y < sheetRowCount; ++y) {
        // The picture's top slice (texture y 0) belongs to the top sheet row.
        const auto found = m_sheets.find((sheetRowCount - 1 - y) * perRow + x);
        if (found == m_sheets.end()) continue;
        TileSprite& sheet = found->second;
        // The render texture waits for the first tile baked into the sheet
        // (the map editor): a dozen full-sheet textures would be most of a
        // new game's set-up, for nothing.
        sheet.CheckPictureSpriteExists();
        sheet.m_pictureName = image;
        if (!sheet.m_pictureSprite) continue;
        AddPicturePart(sheet.m_pictureSprite, image,
                       engine::Rect(static_cast<float>(x) * sliceWidth, static_cast<float>(y) * sliceHeight, sliceWidth,
                                    sliceHeight));
        ApplyMapShader(sheet.m_pictureSprite);
      }
    }
  }
  DebugLog("End drawing SetTileFullBaseMapSprite");
}

int TileFull::GetSheetIndexOfTile(int column, int row) const {
  const int perRow = GetSheetsPerRow();
  // For example, with 30 by 20 tiles per sheet, tile (65, 41) falls in sheet column 2, row 2,
  // giving index perRow * 2 + 2.
  if (column < 0 || row < 0 || m_sheetColumns <= 0 || m_sheetRows <= 0) return -1;
  const int sheetColumn = column / m_sheetColumns;
  const int sheetRow = row / m_sheetRows;
  // Tiles in the partial sheets dropped by InitTileFull also give -1.
  if (sheetColumn >= perRow || sheetRow >= GetSheetRows()) return -1;
  return perRow * sheetRow + sheetColumn;
}

void TileFull::UpdateVisibleTiles() {
  MyCam* camera = m_infoGen.a_myCam;
  std::vector<int> inView;
  if (camera && m_sheetColumns > 0 && m_sheetRows > 0) {
    const engine::Rect view = camera->GetVisibleRect(kVisibleMarginX, kVisibleMarginY);
    const v2i low = PixelToHex(view.origin);
    const v2i high = PixelToHex(view.getMaxX(), view.getMaxY());
    const int perRow = GetSheetsPerRow();
    const int total = perRow * GetSheetRows();
    // Dividing by the sheet size turns the view's tile corners into sheet numbers; the +2 takes in
    // the partly seen sheets at both ends. For example, low.x 25, high.x 70 and 30 columns per
    // sheet give sheets 0 to 2.
    const int firstX = low.x / m_sheetColumns;
    const int firstY = low.y / m_sheetRows;
    const int across = (high.x - low.x) / m_sheetColumns + 2;
    const int up = (high.y - low.y) / m_sheetRows + 2;
    for (int y = firstY; y < firstY + up; ++y) {
      for (int x = firstX; x < firstX + across; ++x) {
        // A column left or right of the map would wrap into another row.
        if (x < 0 || x >= perRow) continue;
        const int index = y * perRow + x;
        if (index < 0 || index >= total) continue;
        // Entries are added here but never removed, so the map only grows.
        m_visibleSheets[index] = 0;
        inView.push_back(index);
      }
    }
  }
  // This runs even without a camera; the empty list then makes the oldest queued sheet the one
  // redrawn.
  RedrawNextQueuedSheet(inView);
}

// One sheet a call: a sheet in view before the others, so a changed layer
// shows first where the player is looking.
void TileFull::RedrawNextQueuedSheet(const std::vector<int>& inView) {
  if (m_redrawQueue.empty()) return;
  auto next = std::find_if(m_redrawQueue.begin(), m_redrawQueue.end(), [&inView](int index) {
    return std::find(inView.begin(), inView.end(), index) != inView.end();
  });
  // When no queued sheet is in view, the oldest one is redrawn.
  if (next == m_redrawQueue.end()) next = m_redrawQueue.begin();
  const int index = *next;
  m_redrawQueue.erase(next);
  // m_redrawCount is kept equal to the queue's length after every change.
  m_redrawCount = static_cast<int>(m_redrawQueue.size());
  const auto found = m_sheets.find(index);
  // An index with no sheet is dropped without a redraw.
  if (found != m_sheets.end()) found->second.Redraw();
}

int TileFull::QueueTileRedraw(int sheetIndex) {
  // A sheet already queued keeps its place, and the call returns 0.
  if (std::find(m_redrawQueue.begin(), m_redrawQueue.end(), sheetIndex) != m_redrawQueue.end()) return 0;
  m_redrawQueue.push_back(sheetIndex);
  m_redrawCount = static_cast<int>(m_redrawQueue.size());
  return m_redrawCount;
}

void TileFull::SetTileImage(int column, int row, const std::string& image) {
  const int index = GetSheetIndexOfTile(column, row);
  const auto found = m_sheets.find(index);
  // Tiles outside every sheet are ignored.
  if (found == m_sheets.end()) return;
  // Only the cell's images are replaced; the sheet shows them only after it is queued with
  // QueueTileRedraw and redrawn.
  found->second.SetImage({image}, column % m_sheetColumns, row % m_sheetRows);
}

void TileFull::AddAllSiteButtons() {
  if (!m_infoGen.a_mapM) return;
  // The site map is copied, and AddSiteButton looks up each id again.
  const std::map<int, Site> sites = m_infoGen.a_mapM->m_mapSites.m_sites;
  for (const auto& [id, site] : sites) AddSiteButton(id);
}

void TileFull::AddSiteButton(int siteID) {
  if (!m_infoGen.a_mapM) return;
  const Site site = m_infoGen.a_mapM->m_mapSites.GetSite(siteID);
  // An id of 0 marks a site the map does not have.
  if (site.a_siteID == 0) return;
  AddMapSiteSprite(site.a_siteIntPos, site);
  const float zoom = m_infoGen.a_myCam ? m_infoGen.a_myCam->GetZoom() : 1.0f;
  const float uiScale = m_infoGen.a_optionsData ? m_infoGen.a_optionsData->a_uiScale : 1.0f;
  // Zoom below 1 counts as 1: zoom 2 at interface scale 1 gives 2 * 1.25 = 2.5.
  ScaleSiteButton(site.a_siteIntPos, std::max(1.0f, zoom) * 1.25f * uiScale);
}

void TileFull::AddMapSiteSprite(int tileIndex, const Site& site) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_siteLayer || m_columns <= 0 || tileIndex < 0) return;
  const XMLInfo record =
      m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetSiteInfo(true, ObjInfo(site.a_siteObjInfoID)) : XMLInfo();
  const std::string name = record.GetName();
  // Tile indices are converted using the map's own width when it is set, and the sheet grid's
  // width otherwise.
  const int columns = m_infoGen.a_mapM && m_infoGen.a_mapM->m_mapSize.x > 0 ? m_infoGen.a_mapM->m_mapSize.x : m_columns;
  // Indices run row by row: with 100 columns, tile 250 is column 50, row 2.
  const engine::Vec2 position = HexToPixel(tileIndex % columns, tileIndex / columns);

  // A tile shows one button: a second site there replaces the first's.
  RemoveMapSiteSprite(tileIndex);
  // No hover zoom: the button lives on the map, whose camera the interface's hit
  // test does not see, and its scale follows the zoom (the target outline
  // marks the hovered site instead).
  const std::shared_ptr<UIButton> button = factory->CreateButton(m_siteLayer, 0, false, false, true, false, 0.0f,
                                                                 record.GetImage("icon"), "", "", position);
  button->a_back->setCameraMask(kMapCameraMask, true);

  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, button);
  // The lambdas outlive this call, so they capture copies of the bundle, the site and the
  // position, not this object.
  const InfoGen infoGen = m_infoGen;
  engine::Sprite* back = button->a_back;
  const int siteType = site.a_siteObjInfoID;
  listener->onMouseUp = [infoGen, back, tileIndex, siteType](engine::EventMouse* event) {
    InputM* input = infoGen.a_inputM;
    UIFactory* widgets = infoGen.a_uiFactory;
    // No map click goes through while a widget is being pressed.
    if (!input || (widgets && widgets->m_pressedNode)) return;
    if (event->getMouseButton() != engine::EventMouse::MouseButton::BUTTON_LEFT) return;
    // The listener receives mouse events from everywhere, so a click counts only while the pointer
    // is over the button's back.
    if (!input->IsMouseOverNode(back)) return;
    input->OnClickMap(tileIndex);
    if (infoGen.a_questM) infoGen.a_questM->QuestEvent("QUESTCLICKMAPSITE", siteType);
  };
  // The tooltip uses the site as it was copied when the button was made.
  listener->onMouseMove = [infoGen, back, position, name, site](engine::EventMouse* /*event*/) {
    InputM* input = infoGen.a_inputM;
    if (!input || !input->IsMouseOverNode(back)) return;
    if (infoGen.a_ui && infoGen.a_ui->m_tooltip)
      infoGen.a_ui->m_tooltip->AttachTooltip(infoGen.a_ui->GetSiteHoverTip(site, name), 0.0f, 0.0f, -1, kTooltipWrap);
    input->ShowTargetSiteOutline(position);
  };
  m_siteButtons[tileIndex] = button;
}

void TileFull::RemoveMapSiteSprite(int tileIndex) {
  const auto found = m_siteButtons.find(tileIndex);
  if (found == m_siteButtons.end()) return;
  // Removing the back from the scene takes the button's nodes with it; erasing the entry drops
  // this map's shared pointer.
  if (found->second && found->second->a_back) found->second->a_back->removeFromParentAndCleanup(true);
  m_siteButtons.erase(found);
}

void TileFull::ScaleSiteButton(int tileIndex, float scale) {
  const std::shared_ptr<UIButton> button = GetSiteButton(tileIndex);
  if (!button) return;
  button->a_scale = scale;
  if (button->a_back) button->a_back->setScale(scale);
  // The bar is always kept at scale 1.
  if (button->a_bar) button->a_bar->setScale(1.0f);
  if (button->a_label) button->a_label->setScale(scale * 0.5f);
}

std::shared_ptr<UIButton> TileFull::GetSiteButton(int tileIndex) const {
  const auto found = m_siteButtons.find(tileIndex);
  return found == m_siteButtons.end() ? nullptr : found->second;
}

void TileFull::ClearTileImages() {
  // Every picture is released and the part state is reset, so a later set-up registers and asks
  // for its parts afresh.
  ReleaseDonePictures(true);
  m_parts.clear();
  m_wholeParts = 0;
  m_wholeAsked = false;
  for (auto& [index, sheet] : m_sheets) sheet.ClearImages();
}

void TileFull::ClearCellImages() {
  for (auto& [index, sheet] : m_sheets) {
    sheet.ClearCellImages();
    // Each sheet is queued; its next redraw finds no tiles and hides its render texture.
    QueueTileRedraw(index);
  }
}

std::vector<engine::Sprite*> TileFull::GetShadedSprites() const {
  // Picture slices come first, by sheet index, then edge pieces by key.
  std::vector<engine::Sprite*> sprites;
  for (const auto& [index, sheet] : m_sheets) {
    if (sheet.m_pictureSprite) sprites.push_back(sheet.m_pictureSprite);
  }
  for (const auto& [key, piece] : m_edgePieces) sprites.push_back(piece);
  return sprites;
}
