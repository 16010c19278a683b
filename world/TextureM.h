#pragma once
// The texture registry: pictures found by name in the art folders of the game
// and its mods. A picture "art/<folder>/<name>.png" is registered as <name>.
//
// TODO(world): textures through the engine's texture cache, sprite textures
// and the placeholder picture complete the registry once the engine has
// sprites; the names, paths and picture sizes work.
#include <map>
#include <string>

#include "platform/engine/Types.h"

namespace engine {
class Node;
}

class TextureM {
 public:
  // Registers every ".png" directly inside each folder of root + "art/",
  // replacing earlier paths of the same names.
  void ScanArtFolders(const std::string& root);
  // The registered path of a name, "" when none (no entry is made).
  std::string GetTexturePath(const std::string& name) const;
  // The pixel size of a named picture, (0, 0) when it is unknown or unreadable.
  engine::Size GetTextureRect(const std::string& name);
  // TODO(world): gives the sprite the named picture; nothing yet.
  void SetSpriteTexture(engine::Node* /*sprite*/, const std::string& /*name*/) {}

 private:
  std::map<std::string, std::string> m_paths;  // name -> path; "" for a name without a picture
};

// The width and height from a PNG file's header, (0, 0) for anything else.
engine::Size ReadPngSize(const std::string& path);
