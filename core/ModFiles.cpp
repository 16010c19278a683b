/*
 * Decides which files the game may read from mods, and where they come from. Every name read from
 * outside input first passes IsPlainName. Every candidate path is then checked with
 * IsPathUnderRoot, which compares both paths after Resolved makes them absolute and follows their
 * symbolic links, so a link inside a mod cannot lead reading elsewhere. FindActiveModFolders lists
 * whole mod folders, while ResolveModFile and ResolveModFolderFile look up one file. All three get
 * the Workshop root from GetCustomWorkshopPath, which tries the working folder's Steam layout
 * before the path file. No state is kept between calls, and ResolveModFile reads the active list
 * again on each call.
 */
#include "core/ModFiles.h"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <exception>
#include <fstream>
#include <set>

#include "core/DebugLog.h"
#include "core/FolderListing.h"
#include "core/TextConv.h"

namespace fs = boost::filesystem;

namespace {

bool IsDirectory(const std::string& path) {
  boost::system::error_code error;
  // The error-code overload reports failure as false instead of throwing, so a path that cannot be
  // examined counts as no folder.
  return fs::is_directory(path, error);
}

bool IsRegularFile(const std::string& path) {
  boost::system::error_code error;
  return fs::is_regular_file(path, error);
}

// Absolute, with symbolic links resolved as far as the path exists; empty on failure.
fs::path Resolved(const std::string& path) {
  boost::system::error_code error;
  // A relative path is made absolute against the working folder first, so both sides of
  // IsPathUnderRoot are compared from the file-system root.
  fs::path absolute = fs::absolute(fs::path(path));
  // weakly_canonical follows links only through the part of the path that exists and appends the
  // rest unchanged, so a file that is not there yet can still be checked.
  fs::path resolved = fs::weakly_canonical(absolute, error);
  if (error) return {};
  resolved = resolved.lexically_normal();
  // "a/b/" normalises to "a/b/."; the trailing dot names the same folder.
  if (resolved.filename_is_dot()) resolved = resolved.parent_path();
  return resolved;
}

// True when the type read from a mod's "modType.txt" is accepted.
bool TypeAccepted(const std::vector<std::string>& types, const std::string& type) {
  // An empty list accepts every mod; otherwise the type must match an entry exactly, byte for
  // byte.
  return types.empty() || std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

bool IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The length 3 keeps the NUL inside the set; built from the literal alone, the string would stop
  // before it.
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool IsPathUnderRoot(const std::string& root, const std::string& path) {
  const fs::path resolvedRoot = Resolved(root);
  const fs::path resolvedPath = Resolved(path);
  // A path that cannot be resolved is treated as outside.
  if (resolvedRoot.empty() || resolvedPath.empty()) return false;
  auto rootPart = resolvedRoot.begin();
  auto pathPart = resolvedPath.begin();
  // Compares whole components, not text: with root "modsLocal", "modsLocal/a/b.txt" matches every
  // root part and has parts left, so it is inside; "modsLocal2/x" fails at its first part;
  // "modsLocal" itself has no part left.
  for (; rootPart != resolvedRoot.end(); ++rootPart, ++pathPart) {
    if (pathPart == resolvedPath.end() || *rootPart != *pathPart) return false;
  }
  return pathPart != resolvedPath.end();  // strictly inside, not the root itself
}

bool AcceptPlainName(const std::string& root, const std::string& name, const std::string& what) {
  // root/name is resolved too, so a plain name that is a link pointing out of root is refused.
  if (IsPlainName(name) && IsPathUnderRoot(root, root + "/" + name)) return true;
  DebugLogText("ERROR: Rejected " + what + " name, not a plain name inside " + root, name);
  return false;
}

bool StaysInsideFolder(const std::string& root, const std::string& path, const std::string& what) {
  boost::system::error_code error;
  // symlink_status does not follow the last link, so a link counts as existing even when its
  // target does not, and it is then checked against root; only a path with nothing at it passes
  // unchecked.
  if (!fs::exists(fs::symlink_status(path, error)) || IsPathUnderRoot(root, path)) return true;
  DebugLogText("ERROR: Rejected " + what + ", it leads out of " + root, path);
  return false;
}

std::vector<std::string> ReadActiveModNames() { return ReadFileLines(kModsActivePath, true); }

std::vector<std::pair<std::string, std::string>> FindActiveModFolders(const std::string& localRoot,
                                                                      const std::vector<std::string>& types,
                                                                      const std::vector<std::string>& mods) {
  std::vector<std::string> names;
  for (const std::string& mod : mods) {
    if (!IsPlainName(mod)) {
      DebugLogText("ERROR: Rejected mod folder name, not a plain folder name", mod);
      continue;
    }
    // Duplicates are dropped, keeping the first occurrence, so each mod is looked up once and
    // keeps its place in the list.
    if (std::find(names.begin(), names.end(), mod) == names.end()) names.push_back(mod);
  }

  // One pass over a root: the mods whose folder exists there with an accepted type.
  auto pass = [&](const std::string& root) {
    std::vector<std::pair<std::string, std::string>> found;
    // An empty root, as GetCustomWorkshopPath gives when no Workshop folder is known, yields no
    // mods.
    if (root.empty() || !IsDirectory(root)) return found;
    for (const std::string& name : names) {
      const std::string folder = root + "/" + name + "/";
      if (!IsDirectory(folder)) continue;
      // The folder is a directory but may be a link to elsewhere; resolving it catches that.
      if (!IsPathUnderRoot(root, folder)) {
        DebugLogText("ERROR: Rejected mod folder outside " + root, folder);
        continue;
      }
      const std::string typeFile = folder + "modType.txt";
      const std::string type =
          StaysInsideFolder(folder, typeFile, "mod file") ? ReadFileText(typeFile, false) : std::string();
      if (TypeAccepted(types, type)) found.emplace_back(name, folder);
    }
    return found;
  };

  const std::vector<std::pair<std::string, std::string>> local = pass(localRoot);
  std::set<std::string> localNames;
  for (const auto& entry : local) localNames.insert(entry.first);

  // Example: with mods {A, B}, A both local and in the Workshop and B only in the Workshop, the
  // result is [(B, its Workshop folder), (A, its local folder)]. The Workshop pass drops A because
  // the local pass found it, and the local entries are appended after.
  std::vector<std::pair<std::string, std::string>> result;
  for (auto& entry : pass(GetCustomWorkshopPath())) {
    if (!localNames.count(entry.first)) result.push_back(std::move(entry));
  }
  result.insert(result.end(), local.begin(), local.end());
  return result;
}

std::string GetWorkshopContentPath(const std::string& startFolder) {
  fs::path folder = fs::absolute(fs::path(startFolder)).lexically_normal();
  if (folder.filename_is_dot()) folder = folder.parent_path();
  // The search starts at the parent, so a start folder that is itself named "steamapps" is not
  // taken.
  folder = folder.parent_path();
  // Example: from "/g/steamapps/common/Game", the parent "/g/steamapps/common" does not match, one
  // step reaches "/g/steamapps", and the result is "/g/steamapps/workshop/content/" followed by
  // the game's number. The loop also stops at the file-system root.
  for (int steps = 0; folder.filename() != "steamapps" && steps < 5 && folder.has_parent_path(); ++steps) {
    folder = folder.parent_path();
  }
  // Reached when five steps or the root come before a match.
  if (folder.filename() != "steamapps") return {};
  return (folder / "workshop" / "content" / IntToString(kWorkshopAppID)).string();
}

std::string GetCustomWorkshopPath() {
  boost::system::error_code error;
  const fs::path working = fs::current_path(error);
  // A working folder that cannot be read skips straight to the path file.
  if (!error) {
    std::string found = GetWorkshopContentPath(working.string());
    if (!found.empty()) return found;
  }
  const std::vector<std::string> lines = ReadFileLines(kModWorkshopPathFile, true);
  if (lines.empty()) return {};
  // Only the first line counts, and only when it names an existing folder; an empty file returns
  // "" without a warning.
  if (IsDirectory(lines.front())) return lines.front();
  DebugLog("WARNING: Could not find custom steam workshop path");
  return {};
}

std::string ResolveModFile(const std::string& file, const std::string& folder, const std::string& subFolder,
                           bool searchMods) {
  if (file.empty()) return {};
  if (!IsPlainName(file)) {
    DebugLogText("ERROR: Rejected file name, not a plain file name", file);
    return {};
  }
  // Example: folder "extraData", subFolder "namesPeople" and file "a.txt" give base
  // "extraData/namesPeople/" and the first candidate "extraData/namesPeople/a.txt".
  const std::string base = folder + "/" + (subFolder.empty() ? std::string() : subFolder + "/");
  // The game's own copy wins over any mod's, with or without searchMods.
  if (IsRegularFile(base + file)) return base + file;
  if (!searchMods) return {};

  // Looked up once for the whole loop rather than once per mod.
  const std::string workshop = GetCustomWorkshopPath();
  // Mods are tried in the order of the active list, so the first listed mod that has the file
  // supplies it.
  for (const std::string& mod : ReadActiveModNames()) {
    if (!IsPlainName(mod)) {
      DebugLogText("ERROR: Rejected mod folder name, not a plain folder name", mod);
      continue;
    }
    const std::string local = std::string(kModsLocalFolder) + "/" + mod + "/" + base + file;
    if (IsRegularFile(local)) {
      // The check is against this mod's own folder, so a link inside mod A cannot hand out a file
      // from mod B.
      if (IsPathUnderRoot(std::string(kModsLocalFolder) + "/" + mod, local)) {
        DebugLogText("File exists in mod folder, loading", local);
        return local;
      }
      // After this rejection, the same mod's Workshop copy is still tried.
      DebugLogText("ERROR: Rejected mod file outside its mod folder", local);
    }
    // Without a known Workshop folder there are no Workshop candidates.
    if (workshop.empty()) continue;
    const std::string steam = workshop + "/" + mod + "/" + base + file;
    if (IsRegularFile(steam)) {
      if (IsPathUnderRoot(workshop + "/" + mod, steam)) {
        DebugLogText("File exists in steam folder, loading", steam);
        return steam;
      }
      DebugLogText("ERROR: Rejected mod file outside its mod folder", steam);
    }
  }
  return {};
}

std::string ResolveModFolderFile(const std::string& file, const std::string& modFolder) {
  if (!IsPlainName(file) || !IsPlainName(modFolder)) {
    DebugLogText("ERROR: Rejected mod file name, not a plain name", modFolder + "/" + file);
    return {};
  }
  const std::string own = modFolder + "/" + file;
  // The mod folder is tried relative to the working folder before either known root.
  if (IsRegularFile(own)) return own;

  const std::string workshop = GetCustomWorkshopPath();
  // Listing the roots confirms that modFolder is an entry of one of them before any path is built
  // from it; each match tries the local copy before the Workshop one.
  std::vector<std::string> entries = ListFolderEntries(kModsLocalFolder);
  if (!workshop.empty()) {
    const std::vector<std::string> steamEntries = ListFolderEntries(workshop);
    entries.insert(entries.end(), steamEntries.begin(), steamEntries.end());
  }
  for (const std::string& entry : entries) {
    // A name found in both listings repeats the same two checks.
    if (entry != modFolder) continue;
    const std::string local = std::string(kModsLocalFolder) + "/" + modFolder + "/" + file;
    if (IsRegularFile(local) && IsPathUnderRoot(std::string(kModsLocalFolder) + "/" + modFolder, local)) {
      DebugLogText("File exists in mod folder, loading", local);
      return local;
    }
    if (workshop.empty()) continue;
    const std::string steam = workshop + "/" + modFolder + "/" + file;
    if (IsRegularFile(steam) && IsPathUnderRoot(workshop + "/" + modFolder, steam)) {
      DebugLogText("File exists in steam folder, loading", steam);
      return steam;
    }
  }
  return {};
}
