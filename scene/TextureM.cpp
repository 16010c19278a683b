/*
 * Maps picture names to their png paths and loads or measures them through the engine's texture
 * cache. ScanArtFolders fills m_paths, and every other call looks names up there. The sprite
 * setters fall back to the placeholder picture for empty or unknown names. The part calls work on
 * pieces of large pictures: PreparePart queues a piece, StartAskedParts starts the queued work,
 * MakeWholeParts and UploadNextWholePart put whole pieces on the GPU one at a time, and
 * ReleasePicture drops a picture from the cache.
 */
#include "scene/TextureM.h"

#include "core/DebugLog.h"
#include "core/FolderListing.h"
#include "core/ModFiles.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Image.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"

void TextureM::ScanArtFolders(const std::string& root) {
  // An empty root scans the game's own art folder.
  const std::string art = root + "art";
  // A mod's pictures are read only from inside the mod.
  if (!root.empty() && !StaysInsideFolder(root, art, "art folder")) return;
  for (const std::string& folder : ListFolderEntries(art)) {
    const std::string path = art + "/" + folder;
    // Only one level of subfolders is read; a name found again, in a later folder or a later scan,
    // replaces the earlier path.
    for (const std::string& name : ListDirectoryFiles(path, "png", true)) m_paths[name] = path + "/" + name + ".png";
  }
}

std::string TextureM::GetTexturePath(const std::string& name) const {
  const auto it = m_paths.find(name);
  // find does not insert, so unknown names stay out of the map.
  return it == m_paths.end() ? std::string() : it->second;
}

engine::Texture2D* TextureM::GetTexture(bool verbose, const std::string& path) {
  if (verbose) {
    DebugLog("GetTextureStart");
    DebugLogText("rootpath", engine::FileUtils::getInstance()->getDefaultResourceRootPath());
    DebugLogText("GetTexture path", path);
  }
  // Loads the file, or returns the copy already in the cache.
  engine::Texture2D* texture = engine::Director::getInstance()->getTextureCache()->addImage(path);
  if (!texture) DebugLog("ERROR:Failed getTextureCache");
  if (verbose) DebugLog("End GetTexture");
  return texture;
}

engine::Size TextureM::GetTextureRect(bool verbose, const std::string& name) {
  if (verbose) DebugLogText("GetTextureRect start", name);
  engine::Size size(0.0f, 0.0f);
  // operator[] adds an empty entry for an unknown name; that entry still gives an empty path, and
  // the size stays 0 by 0.
  const std::string path = m_paths[name];
  if (!path.empty()) size = PictureSize(verbose, path);
  if (verbose) {
    DebugLog("GetTextureRect end");
    DebugLogFloat2("foundSize", size.width, size.height);
  }
  return size;
}

engine::Size TextureM::PictureSize(bool verbose, const std::string& path) {
  engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
  // A picture already in the cache is measured without touching the file.
  if (const engine::Texture2D* loaded = cache->getTextureForKey(path)) return loaded->getContentSize();
  int width = 0;
  int height = 0;
  const int most = engine::TextureCache::getMaxTextureSize();
  // Reading only the png header is enough when nothing is logged and both sides are within the
  // largest texture size; a picture wider than that goes through a full load instead.
  if (!verbose && engine::Image::readPngSize(path, width, height) && width > 0 && height > 0 && width <= most &&
      height <= most) {
    return engine::Size(static_cast<float>(width), static_cast<float>(height));
  }
  // Loading it reports why it cannot be shown, and a verbose lookup logs the steps of loading.
  const engine::Texture2D* texture = GetTexture(verbose, path);
  return texture ? texture->getContentSize() : engine::Size(0.0f, 0.0f);
}

std::string TextureM::ResolvePath(const std::string& name) {
  // An empty name asks for the placeholder; an unknown name falls back to it. When the placeholder
  // is not registered either, the result is empty and the callers do nothing.
  const std::string& key = name.empty() ? std::string(kPlaceholderTexture) : name;
  std::string path = m_paths[key];
  if (path.empty()) path = GetTexturePath(kPlaceholderTexture);
  return path;
}

void TextureM::SetSpriteTexture(engine::Sprite* sprite, bool resetRect, const std::string& name) {
  if (!sprite) return;
  const std::string path = ResolvePath(name);
  if (path.empty()) return;
  engine::Texture2D* texture = GetTexture(false, path);
  if (!texture) return;
  sprite->setTexture(texture);
  if (resetRect) {
    // resetRect shows the whole texture; otherwise the sprite keeps its old rect on the new
    // texture.
    const engine::Size size = texture->getContentSize();
    sprite->setTextureRect(engine::Rect(0.0f, 0.0f, size.width, size.height));
  }
}

void TextureM::SetSpriteTextureRect(engine::Sprite* sprite, const std::string& name, const engine::Rect& rect) {
  if (!sprite) return;
  const std::string path = ResolvePath(name);
  if (path.empty()) return;
  engine::Texture2D* texture = GetTexture(false, path);
  if (!texture) return;
  sprite->setTexture(texture);
  sprite->setTextureRect(rect);
}

void TextureM::SetSpritePart(engine::Sprite* sprite, const std::string& name, const engine::Rect& part) {
  if (!sprite) return;
  const std::string path = GetTexturePath(name);
  if (path.empty()) return;
  engine::Texture2D* texture = engine::Director::getInstance()->getTextureCache()->addImagePart(path, part);
  if (!texture) return;
  sprite->setTexture(texture);
  const auto border = static_cast<float>(engine::Texture2D::kPartBorder);
  // The part's texture has a border of kPartBorder pixels on each side, so the rect starts inside
  // it.
  sprite->setTextureRect(engine::Rect(border, border, part.size.width, part.size.height));
}

bool TextureM::PreparePart(const std::string& name, const engine::Rect& part, int firstLevel) const {
  const std::string path = GetTexturePath(name);
  // An unregistered name returns true, the same as a part that needs no more work.
  return path.empty() ||
         engine::Director::getInstance()->getTextureCache()->prepareImagePart(path, part, firstLevel);
}

void TextureM::StartAskedParts() const { engine::Director::getInstance()->getTextureCache()->startAskedParts(); }

void TextureM::MakeWholeParts(const std::vector<std::pair<std::string, engine::Rect>>& parts) const {
  std::vector<std::pair<std::string, engine::Rect>> paths;
  for (const auto& [name, part] : parts) {
    const std::string path = GetTexturePath(name);
    // Names with no registered path are dropped.
    if (!path.empty()) paths.emplace_back(path, part);
  }
  engine::Director::getInstance()->getTextureCache()->makeWholeParts(paths);
}

bool TextureM::UploadNextWholePart(std::string& name, engine::Rect& part) const {
  std::string path;
  if (!engine::Director::getInstance()->getTextureCache()->uploadNextWholePart(path, part)) return false;
  // Back from the path to the name it is registered under.
  for (const auto& [entry, entryPath] : m_paths) {
    // The cache returns a normalised path, so each stored path is normalised before comparing;
    // empty entries left by operator[] are skipped.
    if (!entryPath.empty() && engine::FileUtils::normalizePath(entryPath) == path) {
      name = entry;
      return true;
    }
  }
  // An uploaded part whose path matches no name still returns false, and the caller gets no name
  // for it.
  return false;
}

void TextureM::ReleasePicture(const std::string& name) const {
  const std::string path = GetTexturePath(name);
  if (!path.empty()) engine::Director::getInstance()->getTextureCache()->releaseImage(path);
}
