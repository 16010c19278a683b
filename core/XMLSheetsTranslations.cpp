// The data store's translations: language sheets and placeholder filling.
#include <tinyxml2.h>

#include <algorithm>

#include "core/DebugLog.h"
#include "core/ModFiles.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"

namespace {

std::string LanguageFolder(const std::string& language) {
  // Builds kModsLanguagesFolder/<language>/, with the trailing slash.
  return std::string(kModsLanguagesFolder) + "/" + language + "/";
}

}  // namespace

void XMLSheets::AddLanguagesPath(const std::string& language) {
  // An empty or rejected language name stops the call before any path is built or any file is
  // read.
  if (language.empty()) return;
  if (!AcceptPlainName(kModsLanguagesFolder, language, "language folder")) return;
  DebugLogText("Adding languages path", LanguageFolder(language));
  AddAllXmlsFromParentPath(true, false, LanguageFolder(language));
}

void XMLSheets::LoadTranslations(bool warn, const std::string& language) {
  if (language.empty()) return;
  if (!AcceptPlainName(kModsLanguagesFolder, language, "language folder")) return;
  // Each document's root holds groups, and each group holds entries. Every entry's name maps to
  // its text with tabs removed. Later documents overwrite earlier keys, and warn only logs each
  // overwrite.
  for (tinyxml2::XMLDocument* doc : LoadXmlDocuments(LanguageFolder(language), m_translationDocs)) {
    const tinyxml2::XMLElement* root = doc->RootElement();
    if (!root) continue;
    for (const tinyxml2::XMLElement* group = root->FirstChildElement(); group; group = group->NextSiblingElement()) {
      for (const tinyxml2::XMLElement* entry = group->FirstChildElement(); entry; entry = entry->NextSiblingElement()) {
        if (warn && m_translations.count(entry->Name())) {
          DebugLogText("WARNING: Translation overwriting existing translation A", entry->Name());
        }
        m_translations[entry->Name()] = WithoutTabs(ReadElementText(entry));
      }
      if (warn && m_translations.count(group->Name())) {
        DebugLogText("WARNING: Translation overwriting existing translation B", group->Name());
      }
      // The group's own text is stored after its entries, so a group that shares a name with one
      // of its entries replaces that entry's text.
      m_translations[group->Name()] = WithoutTabs(ReadElementText(group));
    }
  }
}

std::string XMLSheets::Translate(const std::string& key, const std::string& placeholder1, const std::string& value1,
                                 const std::string& placeholder2, const std::string& value2,
                                 const std::string& placeholder3, const std::string& value3,
                                 const std::string& placeholder4, const std::string& value4) {
  static const std::string kMissing;
  const auto found = m_translations.find(key);
  // Each missing key is logged once while the set is under kMaxReportedMissingKeys. After the cap,
  // new missing keys are not recorded and are logged on every call.
  if (found == m_translations.end() && !m_reportedMissingKeys.count(key)) {
    DebugLogText("WARNING: translation does not exist", key);
    if (m_reportedMissingKeys.size() < kMaxReportedMissingKeys) m_reportedMissingKeys.insert(key);
  }
  // A missing key gives an empty translation, so any placeholders simply produce an empty result.
  const std::string& translation = found == m_translations.end() ? kMissing : found->second;
  // Most texts put in one value or none (the reasons an idle member's
  // candidates are refused, every hour): they are made in one pass.
  if (placeholder1.empty() && placeholder2.empty() && placeholder3.empty() && placeholder4.empty()) {
    return translation;
  }
  // With only the first pair, a single scan suffices. Searching resumes after each match, so an
  // inserted value is never searched. For example, "YEARS years" with YEARS → "2" gives "2 years".
  if (placeholder2.empty() && placeholder3.empty() && placeholder4.empty()) {
    std::string text;
    std::size_t from = 0;
    for (std::size_t at = translation.find(placeholder1); at != std::string::npos;
         at = translation.find(placeholder1, from)) {
      text.append(translation, from, at - from);
      text += value1;
      from = at + placeholder1.size();
    }
    text.append(translation, from, std::string::npos);
    return text;
  }

  // The text as pieces, each either from the translation itself or a value put
  // in. Each pair replaces its placeholder in the translation's own pieces only,
  // so a value that happens to hold a later placeholder (a person named MONEY)
  // stays as it is.
  struct Piece {
    std::string text;
    bool isValue;
  };
  // For example, "NAME pays MONEY" with NAME → "MONEY", then MONEY → "5", first splits into "",
  // value "MONEY", and " pays MONEY". The second pair touches only the text pieces, giving "MONEY
  // pays 5".
  std::vector<Piece> pieces{{translation, false}};
  const std::pair<const std::string*, const std::string*> pairs[] = {
      {&placeholder1, &value1}, {&placeholder2, &value2}, {&placeholder3, &value3}, {&placeholder4, &value4}};
  for (const auto& [placeholder, value] : pairs) {
    // Empty placeholders are skipped: find of an empty string matches at every position, so the
    // scan would never advance.
    if (placeholder->empty()) continue;
    std::vector<Piece> next;
    for (Piece& piece : pieces) {
      if (piece.isValue) {
        next.push_back(std::move(piece));
        continue;
      }
      std::size_t from = 0;
      for (std::size_t at = piece.text.find(*placeholder); at != std::string::npos;
           at = piece.text.find(*placeholder, from)) {
        next.push_back({piece.text.substr(from, at - from), false});
        next.push_back({*value, true});
        from = at + placeholder->size();
      }
      next.push_back({piece.text.substr(from), false});
    }
    pieces = std::move(next);
  }
  std::string text;
  for (const Piece& piece : pieces) text += piece.text;
  return text;
}
