#pragma once
// Listing the entries of one folder (not its sub-folders' contents), in name
// order so that every platform loads files in the same order.
#include <string>
#include <vector>

// Paths (folder + "/" + name) of the folder's entries whose path ends in the
// three letters of extension (exact case; "cxml" matches "xml" too). With
// namesOnly, the entry names without their last four characters instead.
// Only regular files (links followed) whose path stays inside the folder are
// listed; other matching entries are left out with an "ERROR: " line. A
// missing folder gives an empty list.
std::vector<std::string> ListDirectoryFiles(const std::string& folder, const std::string& extension, bool namesOnly);
// The names of the folder's sub-folders that stay inside it (a link out of
// the folder is left out with an "ERROR: " line); empty when the folder is
// missing.
std::vector<std::string> ListFolderEntries(const std::string& folder);
