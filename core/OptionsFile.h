#pragma once
// The player's settings in "data/options.xml": typed access by (group, key),
// every change written back to the file at once, apart from the counters that
// change all the time (the play time), which wait for the next write or the end.
#include <string>
#include <utility>
#include <vector>

#include <tinyxml2.h>

inline constexpr const char* kOptionsPath = "data/options.xml";
inline constexpr const char* kOptionsDefaultPath = "data/optionsDefault.xml";

class OptionsFile {
 public:
  // Loads the file; when it has no root element (missing, empty, unreadable or
  // malformed) the default file is copied over it first, with one warning line.
  explicit OptionsFile(std::string path = kOptionsPath, std::string defaultPath = kOptionsDefaultPath);
  // What was changed in memory only is written at the end.
  ~OptionsFile();
  OptionsFile(const OptionsFile&) = delete;
  OptionsFile& operator=(const OptionsFile&) = delete;

  float GetOptionFloat(const std::string& group, const std::string& key);
  // Reloads the file first, so the text reflects what is on disk; a file that
  // no longer reads is logged and the settings in memory stay.
  std::string GetOptionText(const std::string& group, const std::string& key);
  void SetOptionInt(const std::string& group, const std::string& key, int value);
  void SetOptionFloat(const std::string& group, const std::string& key, float value, int decimals);
  void SetOptionText(const std::string& group, const std::string& key, const std::string& text);
  // Changes the value in memory only: it goes to disk with the next setting
  // that is written, or with Flush. For a value that changes every few
  // seconds of play, whose file write (with its syncs) would stall a frame.
  void SetOptionFloatUnsaved(const std::string& group, const std::string& key, float value, int decimals);
  // Writes the values changed in memory only, if any; false when the write failed.
  bool Flush();
  bool HasUnsavedChanges() const { return !m_unsaved.empty(); }

  tinyxml2::XMLDocument& GetDocument() { return m_xmlOptions; }
  const std::string& GetPath() const { return m_path; }

  // Whether the game's window has the focus (kept here for the camera's edge
  // scrolling; set by the input manager's focus events). Not saved.
  bool m_isWindowFocused = true;

 private:
  void Load();
  // Writes a temporary file beside the options and renames it over them, so an
  // interrupted write never leaves a blank file. Returns false on failure (logged).
  bool Save();

  std::string m_path;
  std::string m_defaultPath;
  tinyxml2::XMLDocument m_xmlOptions;
  // (group, key) of the values changed in memory and not yet written.
  std::vector<std::pair<std::string, std::string>> m_unsaved;
};

// Document-level helpers for documents whose values sit at root/group/key.
std::vector<std::pair<std::string, std::string>> ReadCValuesToText(const std::string& group,
                                                                   const tinyxml2::XMLDocument& doc);
std::string ReadDocText(const std::string& group, const std::string& key, const tinyxml2::XMLDocument& doc);
float ReadDocFloat(const std::string& group, const std::string& key, const tinyxml2::XMLDocument& doc);
bool HasDocPath1(const std::string& n1, const tinyxml2::XMLDocument& doc);
bool HasDocPath2(const std::string& n1, const std::string& n2, const tinyxml2::XMLDocument& doc);
bool HasDocPath3(const std::string& n1, const std::string& n2, const std::string& n3,
                 const tinyxml2::XMLDocument& doc);
bool HasDocPath4(const std::string& n1, const std::string& n2, const std::string& n3, const std::string& n4,
                 const tinyxml2::XMLDocument& doc);
void WriteDocText(const std::string& group, const std::string& key, const std::string& text,
                  tinyxml2::XMLDocument& doc);
void WriteDocInt(const std::string& group, const std::string& key, int value, tinyxml2::XMLDocument& doc);
// Creates each missing level (empty names ignored) as the last child of the
// level above; returns the deepest element.
tinyxml2::XMLElement* EnsureDocPath(const std::string& n1, const std::string& n2, const std::string& n3,
                                    const std::string& n4, tinyxml2::XMLDocument& doc);
