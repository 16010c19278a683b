/*
 * Builds a name-to-path table of PNG pictures from the art folders and answers size queries by
 * reading the width and height straight from a PNG file's header. ScanArtFolders must run before
 * the lookups find anything; GetTextureRect resolves the name through the table and then hands the
 * path to ReadPngSize.
 */
#include "world/TextureM.h"

#include <cstdint>
#include <fstream>

#include "core/DebugLog.h"
#include "core/FolderListing.h"

void TextureM::ScanArtFolders(const std::string& root) {
  // The root is joined with no separator added, so it must already end in one.
  const std::string art = root + "art";
  for (const std::string& folder : ListFolderEntries(art)) {
    const std::string path = art + "/" + folder;
    // A name found in more than one folder keeps the path of the folder listed last.
    for (const std::string& name : ListDirectoryFiles(path, "png", true)) m_paths[name] = path + "/" + name + ".png";
  }
}

std::string TextureM::GetTexturePath(const std::string& name) const {
  const auto it = m_paths.find(name);
  return it == m_paths.end() ? std::string() : it->second;
}

engine::Size TextureM::GetTextureRect(const std::string& name) {
  // operator[] adds an empty entry for an unknown name, so later lookups of that name find it
  // empty too.
  const std::string& path = m_paths[name];
  if (path.empty()) return engine::Size(0.0f, 0.0f);
  // TODO(world): the texture's content size from the engine's texture cache.
  const engine::Size size = ReadPngSize(path);
  if (size.width <= 0.0f) DebugLog("ERROR:Failed getTextureCache");
  return size;
}

engine::Size ReadPngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  // A file shorter than the 24 header bytes, or one that cannot be opened, gives (0, 0).
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return engine::Size(0.0f, 0.0f);
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i) {
    if (header[i] != kSignature[i]) return engine::Size(0.0f, 0.0f);
  }
  if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') return engine::Size(0.0f, 0.0f);
  // Joins four bytes with the most significant first: bytes 0, 0, 1, 0 at offset 16 give a width
  // of 256.
  auto bigEndian = [&header](int at) {
    return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
           (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
  };
  return engine::Size(static_cast<float>(bigEndian(16)), static_cast<float>(bigEndian(20)));
}
