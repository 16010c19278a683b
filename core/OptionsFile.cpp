/*
 * Keeps the player's options as an XML document in memory (m_xmlOptions) that mirrors the file at
 * m_path. The constructor loads the file. When that gives no document, it copies the default file
 * over; failing that, it loads the defaults into memory and writes them out. SetOptionText and the
 * setters built on it change the document and save the whole file at once. SetOptionFloatUnsaved
 * only records its group and key in m_unsaved until the next Save, a Flush or the destructor
 * writes them. The free functions reach values as root, group and key element paths and work on
 * any document passed in.
 */
#include "core/OptionsFile.h"

#include <boost/filesystem.hpp>
#include <boost/system/error_code.hpp>

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "core/DebugLog.h"
#include "core/TextConv.h"
#include "core/XmlValue.h"

namespace fs = boost::filesystem;

namespace {

const tinyxml2::XMLElement* FindPath(const tinyxml2::XMLDocument& doc, std::initializer_list<const std::string*> names) {
  // Starting at the root element, each name steps to the first child of that name; a missing step
  // gives null, and an empty list gives the root itself.
  const tinyxml2::XMLElement* element = doc.RootElement();
  for (const std::string* name : names) {
    if (!element) return nullptr;
    element = element->FirstChildElement(name->c_str());
  }
  return element;
}

// Loads the document from a regular file of a sane size only: a pipe would
// block the start and a device would never end.
bool LoadDocument(tinyxml2::XMLDocument& doc, const std::string& path) {
  // Clearing first means any failure leaves a document without a root element, which is how
  // callers detect it.
  doc.Clear();
  const std::string unreadable = WhyFileNotReadable(path);
  if (!unreadable.empty()) {
    // A missing file is the normal first start and is not logged; any other reason is.
    if (unreadable != "missing") DebugLogText("ERROR: Options file not read, " + unreadable, path);
    return false;
  }
  // A file that parses but has no element also counts as not loaded.
  return doc.LoadFile(path.c_str()) == tinyxml2::XML_SUCCESS && doc.RootElement();
}

// A copy over a pipe or device would block or go nowhere.
bool IsMissingOrRegularFile(const std::string& path) {
  boost::system::error_code error;
  const fs::file_status status = fs::status(path, error);
  return !fs::exists(status) || fs::is_regular_file(status);
}

}  // namespace

OptionsFile::OptionsFile(std::string path, std::string defaultPath)
    : m_path(std::move(path)), m_defaultPath(std::move(defaultPath)) {
  Load();
  if (m_xmlOptions.RootElement()) return;
  DebugLog("WARNING: m_xmlOptions is blank, copying optionsDefault.xml");
  boost::system::error_code error;
  // The copy overwrites m_path only when it is missing or a regular file; anything else is refused
  // with not_supported, so the log shows why.
  if (IsMissingOrRegularFile(m_path)) {
    fs::copy_file(m_defaultPath, m_path, fs::copy_options::overwrite_existing, error);
  } else {
    error = boost::system::errc::make_error_code(boost::system::errc::not_supported);
  }
  // The file is read back only after a successful copy.
  if (!error) Load();
  if (m_xmlOptions.RootElement()) return;
  // A copy that succeeded but still does not parse leaves error clear and logs nothing here.
  if (error) DebugLogText("ERROR: could not copy " + m_defaultPath, error.message());
  // Without the defaults in memory, the next change would write a file that
  // holds that setting alone, and every later start would keep it. They are
  // written whole instead, the way every change is.
  if (!LoadDocument(m_xmlOptions, m_defaultPath)) {
    DebugLogText("ERROR: default options could not be read", m_defaultPath);
    return;
  }
  // The defaults now in memory are written to m_path whole; if that write fails, Save logs it and
  // the defaults stay in memory for this run.
  Save();
}

// Pending unsaved values are written on destruction.
OptionsFile::~OptionsFile() { Flush(); }

void OptionsFile::Load() { LoadDocument(m_xmlOptions, m_path); }

bool OptionsFile::Save() {
  tinyxml2::XMLPrinter printer(nullptr, false);  // indented, as SaveFile writes it
  m_xmlOptions.Print(&printer);
  if (!ReplaceFileText(m_path, printer.CStr(), ".tmp")) {
    DebugLogText("ERROR: could not write options file", m_path);
    return false;
  }
  // Cleared only after a successful write, so a failed save keeps the settings pending for the
  // next Save or Flush.
  m_unsaved.clear();
  return true;
}

// With nothing pending, nothing is written and the result is true.
bool OptionsFile::Flush() { return m_unsaved.empty() || Save(); }

float OptionsFile::GetOptionFloat(const std::string& group, const std::string& key) {
  // Reads only the document in memory, without the reload that GetOptionText does.
  return ReadDocFloat(group, key, m_xmlOptions);
}

std::string OptionsFile::GetOptionText(const std::string& group, const std::string& key) {
  // The file may have been changed by hand. A file that no longer reads keeps
  // the settings in memory: dropping them would let the next change write a
  // file that holds nothing else.
  tinyxml2::XMLDocument onDisk;
  if (LoadDocument(onDisk, m_path)) {
    // The values not written yet are newer than the file's.
    std::vector<std::string> unsavedTexts;
    // The texts are read out before DeepCopy, which replaces the whole in-memory document with the
    // file's.
    for (const auto& [group, key] : m_unsaved) unsavedTexts.push_back(ReadDocText(group, key, m_xmlOptions));
    onDisk.DeepCopy(&m_xmlOptions);
    // Example: after SetOptionFloatUnsaved sets ui/scale to "1.50" and the file is edited by hand
    // to hold "2", this call keeps "1.50" for ui/scale and takes every other value from the file.
    for (std::size_t i = 0; i < m_unsaved.size(); ++i) {
      WriteDocText(m_unsaved[i].first, m_unsaved[i].second, unsavedTexts[i], m_xmlOptions);
    }
  } else {
    DebugLogText("WARNING: options file could not be read again, keeping the settings in memory", m_path);
  }
  return ReadDocText(group, key, m_xmlOptions);
}

void OptionsFile::SetOptionInt(const std::string& group, const std::string& key, int value) {
  SetOptionText(group, key, IntToString(value));
}

void OptionsFile::SetOptionFloat(const std::string& group, const std::string& key, float value, int decimals) {
  SetOptionText(group, key, FloatToString(value, decimals));
}

void OptionsFile::SetOptionText(const std::string& group, const std::string& key, const std::string& text) {
  // A value that is already there is not written again: the file is only
  // rewritten when a setting changes.
  if (HasDocPath2(group, key, m_xmlOptions) && ReadDocText(group, key, m_xmlOptions) == text) return;
  WriteDocText(group, key, text, m_xmlOptions);
  // Save writes the whole document, so any values waiting in m_unsaved go out with it.
  Save();
}

void OptionsFile::SetOptionFloatUnsaved(const std::string& group, const std::string& key, float value,
                                        int decimals) {
  WriteDocText(group, key, FloatToString(value, decimals), m_xmlOptions);
  const std::pair<std::string, std::string> setting(group, key);
  // Each group and key is recorded once, however often it changes before the next save.
  if (std::find(m_unsaved.begin(), m_unsaved.end(), setting) == m_unsaved.end()) m_unsaved.push_back(setting);
}

std::vector<std::pair<std::string, std::string>> ReadCValuesToText(const std::string& group,
                                                                   const tinyxml2::XMLDocument& doc) {
  std::vector<std::pair<std::string, std::string>> values;
  const tinyxml2::XMLElement* groupElement = FindPath(doc, {&group});
  // A missing group logs and returns an empty list.
  if (!groupElement) {
    DebugLog("ERROR: ReadCValuesToText does not exist");
    return values;
  }
  for (const tinyxml2::XMLElement* child = groupElement->FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    values.emplace_back(child->Name(), ReadElementText(child));
  }
  return values;
}

std::string ReadDocText(const std::string& group, const std::string& key, const tinyxml2::XMLDocument& doc) {
  return ReadElementText(FindPath(doc, {&group, &key}));
}

float ReadDocFloat(const std::string& group, const std::string& key, const tinyxml2::XMLDocument& doc) {
  return ValidateFloatText(FindPath(doc, {&group, &key}));
}

// The element pointer converts to true when the path exists.
bool HasDocPath1(const std::string& n1, const tinyxml2::XMLDocument& doc) { return FindPath(doc, {&n1}); }

bool HasDocPath2(const std::string& n1, const std::string& n2, const tinyxml2::XMLDocument& doc) {
  return FindPath(doc, {&n1, &n2});
}

bool HasDocPath3(const std::string& n1, const std::string& n2, const std::string& n3,
                 const tinyxml2::XMLDocument& doc) {
  return FindPath(doc, {&n1, &n2, &n3});
}

bool HasDocPath4(const std::string& n1, const std::string& n2, const std::string& n3, const std::string& n4,
                 const tinyxml2::XMLDocument& doc) {
  return FindPath(doc, {&n1, &n2, &n3, &n4});
}

tinyxml2::XMLElement* EnsureDocPath(const std::string& n1, const std::string& n2, const std::string& n3,
                                    const std::string& n4, tinyxml2::XMLDocument& doc) {
  tinyxml2::XMLElement* element = doc.RootElement();
  // A document without a root gets an "options" root.
  if (!element) element = doc.InsertEndChild(doc.NewElement("options"))->ToElement();
  for (const std::string* name : {&n1, &n2, &n3, &n4}) {
    // Empty names are skipped, so WriteDocText's two names make a two-level path: in an empty
    // document, group "ui" and key "scale" give <options><ui><scale/></ui></options>.
    if (name->empty()) continue;
    // An existing child of the same name is reused, so repeated writes never add duplicate
    // elements.
    tinyxml2::XMLElement* child = element->FirstChildElement(name->c_str());
    if (!child) child = element->InsertEndChild(doc.NewElement(name->c_str()))->ToElement();
    element = child;
  }
  return element;
}

void WriteDocText(const std::string& group, const std::string& key, const std::string& text,
                  tinyxml2::XMLDocument& doc) {
  tinyxml2::XMLElement* element = EnsureDocPath(group, key, "", "", doc);
  tinyxml2::XMLNode* first = element->FirstChild();
  // A leading text node is overwritten in place; otherwise a new text node goes in as the first
  // child, before any child elements.
  if (first && first->ToText()) {
    first->SetValue(text.c_str());
  } else {
    element->InsertFirstChild(doc.NewText(text.c_str()));
  }
}

void WriteDocInt(const std::string& group, const std::string& key, int value, tinyxml2::XMLDocument& doc) {
  char buffer[32];
  // Thirty-two bytes hold any 32-bit int in decimal, with its sign and the NUL.
  std::snprintf(buffer, sizeof buffer, "%d", value);
  WriteDocText(group, key, buffer, doc);
}
