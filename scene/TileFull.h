#pragma once
// The tile layer: the city map drawn from one large picture cut into a grid of
// sheets. Each sheet shows its slice of the picture on a sprite, with a render
// texture above it into which single tile images are baked (the map editor),
// made at the first such bake.
// Four edge pictures frame the map, each cut into a grid of pieces, and every
// site has a clickable button on the site layer. The slices and pieces are
// parts of their pictures, each a texture of its own, which goes to the GPU
// when the part comes into view or, a part a frame, once the view is whole:
// a new game's first frame uploads what it shows, not the tens of megabytes
// of every picture. Everything is drawn by the map camera (mask 2) and
// rebuilt at every set-up; nothing here is saved.
#include <chrono>
#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Types.h"
#include "scene/MapSprites.h"
#include "world/InfoGen.h"

namespace engine {
class Node;
class RenderTexture;
class Sprite;
namespace ui {
class Layout;
}
}  // namespace engine

struct Site;
struct UIButton;

// One sheet of the map (log prefix "TS").
class TileSprite {
 public:
  // Makes the render texture and the picture sprite when they do not exist yet.
  void CheckTexturesExist();
  // Makes the picture sprite when it does not exist yet.
  void CheckPictureSpriteExists();
  // A render texture with a 30-pixel margin around the sheet, added to the
  // game scene at the z order, hidden until a redraw puts tiles in it.
  void CreateTexture(engine::RenderTexture*& out, int zOrder);
  // Replaces the images of one cell; nothing is drawn until the sheet is redrawn.
  void SetImage(const std::vector<std::string>& images, int cellColumn, int cellRow);
  // Clears the render texture and draws every cell's images into it, cells
  // in decreasing index order. The texture is shown only while it holds
  // tile images.
  void Redraw();
  // Releases the tile images and takes the render texture and the picture
  // sprite off the scene.
  void ClearImages();
  // Releases the tile images only; the sheet shows its picture alone after
  // its next redraw.
  void ClearCellImages();
  // The sheet's size in map pixels (an odd number of rows per sheet adds the
  // half tile of the odd rows).
  float GetPixelWidth() const;
  float GetPixelHeight() const;

  int m_zOrder = 0;
  std::map<int, std::vector<engine::Sprite*>> m_tiles;  // by cell index; retained
  engine::RenderTexture* m_renderTexture = nullptr;
  engine::Sprite* m_pictureSprite = nullptr;
  std::string m_pictureName;
  int m_columnsPerSheet = 0;
  int m_rowsPerSheet = 0;
  int m_sheetColumn = 0;
  int m_sheetRow = 0;
  int m_sheetIndex = 0;
  engine::Vec2 m_origin;
  InfoGen m_infoGen;
};

class TileFull {
 public:
  TileFull();
  ~TileFull();
  TileFull(const TileFull&) = delete;
  TileFull& operator=(const TileFull&) = delete;

  void SetInfoGen(const InfoGen& infoGen) {
    m_infoGen = infoGen;
    m_mapSprites.m_infoGen = infoGen;
  }

  // The sheets of a map of columns x rows tiles, each sheetColumns x
  // sheetRows tiles, and the site layer.
  void InitTileFull(int columns, int rows, int sheetColumns, int sheetRows);
  // The picture cut into the sheets, and the four edges unless switched off.
  void SetTileFullBaseMapSprite(const std::string& image, const std::string& left, const std::string& right,
                                const std::string& top, const std::string& bottom);
  // The picture's bounds grown by 4000 pixels sideways and 2000 up and down.
  engine::Rect GetCameraBounds() const { return m_cameraBounds; }
  engine::Rect GetPictureBounds() const { return m_pictureBounds; }
  // Notes the sheets the camera sees and redraws the first queued sheet.
  void UpdateVisibleTiles();
  // Gives every part near the view its texture, once its pixels are ready:
  // the copy the view samples, made on other threads from the picture's rows
  // as they stream by (asked for by the first call that finds it missing).
  // Every frame, after the camera moved. The view counts with the margin
  // (screen pixels each side), so parts come a little before they show; with
  // a deadline, no part is begun after it passed (the rest waits for the
  // next call). A picture whose parts are all made is let go of.
  static constexpr float kPartLoadMargin = 200.0f;
  // The number of parts made.
  int LoadPicturesInView(float margin = kPartLoadMargin,
                         std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);
  // Asks for the pixels of the parts near the view and makes none: the
  // set-up starts their decoding, the frames after show them.
  void AskForPicturesInView(float margin = kPartLoadMargin);
  // Whether every part the view shows has its texture.
  bool IsViewWhole() const;
  // Once the view is whole, gives a part its picture's own pixels (and
  // their smaller copies), parts in view first, then the nearest: the rest
  // of the map and the finer copies a closer zoom samples, made behind the
  // frames and uploaded one a call at most, so no frame waits for them.
  // Every frame; whether a part was given them.
  bool MakeNextPartWhole();
  // Queues a sheet for redrawing; the new count, 0 when it was queued already.
  int QueueTileRedraw(int sheetIndex);
  // The image of one tile, baked into its sheet at the sheet's next redraw.
  void SetTileImage(int column, int row, const std::string& image);
  // The buttons of every site of the map, in id order.
  void AddAllSiteButtons();
  // The button of one site of the map, scaled to the zoom and the interface
  // scale; nothing for a site the map does not have.
  void AddSiteButton(int siteID);
  // The clickable button of a site on its tile.
  void AddMapSiteSprite(int tileIndex, const Site& site);
  // Takes the button of the tile off the map; nothing when there is none.
  void RemoveMapSiteSprite(int tileIndex);
  // The button on the tile, null when none.
  std::shared_ptr<UIButton> GetSiteButton(int tileIndex) const;
  // The site button of the tile (when it has one) drawn at the scale, its
  // label at half of it.
  void ScaleSiteButton(int tileIndex, float scale);
  // Releases the tile images and the sheets' nodes (teardown).
  void ClearTileImages();
  // Takes every tile image off every sheet and queues each sheet for
  // redrawing, so the map shows only its picture again.
  void ClearCellImages();

  // The sheet holding a tile, -1 for a tile outside every sheet.
  int GetSheetIndexOfTile(int column, int row) const;
  int GetSheetsPerRow() const { return m_sheetColumns > 0 ? m_columns / m_sheetColumns : 0; }
  int GetSheetRows() const { return m_sheetRows > 0 ? m_rows / m_sheetRows : 0; }
  // The picture slices and edge pieces, which carry the map shader.
  std::vector<engine::Sprite*> GetShadedSprites() const;

  // A sprite showing a part of one of the map's pictures: a sheet's slice of
  // the city picture, or a piece of an edge.
  struct PicturePart {
    engine::Sprite* sprite = nullptr;  // the scene's
    std::string image;                 // the picture's name
    engine::Rect rect;                 // in the picture's pixels, y down from its top
    bool made = false;                 // it has its texture
    bool whole = false;                // its texture holds the picture's own pixels
  };
  const std::vector<PicturePart>& GetPictureParts() const { return m_parts; }
  // An edge is cut into this many pieces each way.
  static constexpr int kEdgePiecesAcross = 4;

  int m_sheetColumns = 0;  // tiles per sheet across
  int m_sheetRows = 0;     // tiles per sheet up
  int m_columns = 0;       // map width in tiles
  int m_rows = 0;          // map height in tiles
  std::map<int, TileSprite> m_sheets;
  std::size_t m_wholeParts = 0;
  bool m_wholeAsked = false;  // the parts' whole pixels are being made
  std::map<int, int> m_visibleSheets;
  std::list<int> m_redrawQueue;
  int m_redrawCount = 0;
  // Left 0.., right 100.., top 200.., bottom 300..: the pieces of each edge
  // row by row from its picture's top-left.
  std::map<int, engine::Sprite*> m_edgePieces;
  engine::Rect m_cameraBounds;
  engine::Rect m_pictureBounds;
  std::vector<int> m_tileValues;  // one per tile, zero
  engine::ui::Layout* m_siteLayer = nullptr;
  std::map<int, std::shared_ptr<UIButton>> m_siteButtons;  // by tile index
  float m_markerZoom = 1.0f;                               // the zoom the site buttons were last scaled for
  MapSprites m_mapSprites;                                 // the map's life: boats, clouds, planes

 private:
  // Cuts an edge picture into its pieces around the map. The picture, its
  // pixels scale times over, is placed by position and anchor as four strips
  // along its height (vertical) or width would be.
  void AddMapEdge(int firstKey, const std::string& image, const engine::Vec2& position, const engine::Vec2& anchor,
                  bool vertical, float scale);
  // A sprite to show the part, given its texture once the part is made.
  void AddPicturePart(engine::Sprite* sprite, const std::string& image, const engine::Rect& rect);
  void MakePart(PicturePart& part);
  // Lets go of the decoded pictures whose parts are all made (all of them when asked).
  void ReleaseDonePictures(bool all);
  bool IsPartInView(const PicturePart& part, const engine::Rect& view) const;
  // The copy (halvings) of the part's picture the view samples.
  int FirstLevelOf(const PicturePart& part) const;
  int VisitPartsInView(float margin, bool make, std::optional<std::chrono::steady_clock::time_point> deadline);
  // Gives a map sprite its own state of the map shader.
  void ApplyMapShader(engine::Sprite* sprite) const;
  engine::Node* Scene() const;
  void RedrawNextQueuedSheet(const std::vector<int>& inView);

  std::vector<PicturePart> m_parts;
  InfoGen m_infoGen;
};
