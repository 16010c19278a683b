#pragma once
// The texture registry: pictures found by name in the art folders of the game
// and its mods. A picture "art/<folder>/<name>.png" is registered as <name>;
// names asked for by the data are only ever keys of this registry, never parts
// of a path, so a name cannot reach a file outside the scanned folders.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/ArtFolders.h"
#include "platform/engine/Types.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

inline constexpr const char* kPlaceholderTexture = "HexagonBlankSquare";

class TextureM final : public ArtFolderScanner {
 public:
  // Registers every ".png" directly inside each folder of root + "art/",
  // replacing earlier paths of the same names. Files directly in "art/" and
  // in deeper folders are not registered.
  void ScanArtFolders(const std::string& root) override;
  bool HasPicture(const std::string& name) const override { return !GetTexturePath(name).empty(); }
  // The registered path of a name, "" when none (no entry is made).
  std::string GetTexturePath(const std::string& name) const;
  // The engine's texture of a path; null (logged) when it cannot be loaded.
  engine::Texture2D* GetTexture(bool verbose, const std::string& path);
  // The pixel size of a named picture, (0, 0) when it is unknown or
  // unreadable; an unknown name gets an entry with an empty path. Read from
  // the picture's header when it is not loaded yet: set-up learns the size of
  // the city's pictures without decoding them.
  engine::Size GetTextureRect(bool verbose, const std::string& name);
  engine::Size GetTextureRect(const std::string& name) { return GetTextureRect(false, name); }
  // Gives the sprite the named picture, or the placeholder when the name has
  // none; with resetRect the sprite shows the whole picture. When not even
  // the placeholder exists, or the file cannot be loaded, the sprite keeps
  // its texture.
  void SetSpriteTexture(engine::Sprite* sprite, bool resetRect, const std::string& name);
  // The same picture resolution, showing only the rect (texture pixels, top-left origin).
  void SetSpriteTextureRect(engine::Sprite* sprite, const std::string& name, const engine::Rect& rect);
  // The sprite shows the part (picture pixels, top-left origin) of the named
  // picture from a texture of that part alone (engine::TextureCache::addImagePart);
  // when the part cannot be made the sprite keeps what it had.
  void SetSpritePart(engine::Sprite* sprite, const std::string& name, const engine::Rect& part);
  // Whether the part of the named picture can be had without waiting for
  // its pixels, which it asks for when it was not yet: from its smaller copy
  // at firstLevel down (what a view zoomed out samples), once StartAskedParts
  // sends what was asked to the decoders.
  bool PreparePart(const std::string& name, const engine::Rect& part, int firstLevel) const;
  void StartAskedParts() const;
  // The parts (name and part), in this order, get their pictures' own pixels
  // behind the frames (engine::TextureCache::makeWholeParts).
  void MakeWholeParts(const std::vector<std::pair<std::string, engine::Rect>>& parts) const;
  // One part given its picture's own pixels, when one is ready: its name and
  // part, or false.
  bool UploadNextWholePart(std::string& name, engine::Rect& part) const;
  // Lets go of the named picture's decoded pixels kept for its parts.
  void ReleasePicture(const std::string& name) const;

  // Every registered name with its path ("" for names asked for without a picture).
  const std::map<std::string, std::string>& GetEntries() const { return m_paths; }

 private:
  // The path of a name, the placeholder's when it has none; "" when neither.
  std::string ResolvePath(const std::string& name);
  // The loaded texture's size, or its header's; a picture whose header gives
  // no size the engine can show is loaded, which reports why (and so is
  // every picture of a verbose lookup, which logs the steps of loading).
  engine::Size PictureSize(bool verbose, const std::string& path);

  std::map<std::string, std::string> m_paths;  // name -> path; "" for a name without a picture
};
