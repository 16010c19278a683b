#pragma once
// Whoever keeps the game's pictures by name: the data store tells it of each
// folder a mod brings, whose pictures replace the game's of the same name.
// The texture registry is the one the game has; the data store needs no more
// of it than this.
#include <string>

class ArtFolderScanner {
 public:
  // Registers the pictures of the folders under root + "art/".
  virtual void ScanArtFolders(const std::string& root) = 0;
  // True when a picture of that name was registered.
  virtual bool HasPicture(const std::string& name) const = 0;

 protected:
  ~ArtFolderScanner() = default;
};
