/*
 * Whole-file helpers for tests: writing truncates and stores the bytes unchanged, and reading
 * streams the file's buffer into a string.
 */
#include "tests/support/TempDir.h"

#include <fstream>
#include <sstream>

void WriteTextFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
