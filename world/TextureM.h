#pragma once
// The texture registry: pictures found by name in the art folders of the game
// and its mods. A picture "art/<folder>/<name>.png" is registered as <name>.
#include <map>
#include <string>

#include "platform/engine/Types.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

inline constexpr const char* kPlaceholderTexture = "HexagonBlankSquare";

class TextureM {
 public:
  // Registers every ".png" directly inside each folder of root + "art/",
  // replacing earlier paths of the same names.
  void ScanArtFolders(const std::string& root);
  // The registered path of a name, "" when none (no entry is made).
  std::string GetTexturePath(const std::string& name) const;
  // The engine's texture of a path; null (logged) when it cannot be loaded.
  engine::Texture2D* GetTexture(bool verbose, const std::string& path);
  // The pixel size of a named picture, (0, 0) when it is unknown or unreadable.
  engine::Size GetTextureRect(const std::string& name);
  // Gives the sprite the named picture, or the placeholder when the name has
  // none; with resetRect the sprite shows the whole picture.
  void SetSpriteTexture(engine::Sprite* sprite, bool resetRect, const std::string& name);

 private:
  // The path of a name, the placeholder's when it has none; "" when neither.
  std::string ResolvePath(const std::string& name);

  std::map<std::string, std::string> m_paths;  // name -> path; "" for a name without a picture
};
