// The data store's mods: loading mod folders and merging their records into
// the records of the game.
#include <tinyxml2.h>

#include <boost/filesystem.hpp>
#include <cstring>

#include "core/ArtFolders.h"
#include "core/DebugLog.h"
#include "core/ModFiles.h"
#include "core/OptionsData.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"

namespace fs = boost::filesystem;

namespace {

std::string WorkingFolder() {
  boost::system::error_code error;
  const fs::path working = fs::current_path(error);
  return error ? std::string(".") : working.string();
}

bool IsElementOrText(const tinyxml2::XMLNode* node) { return node->ToElement() || node->ToText(); }

// What was read out of a sheet before a patch changes it no longer holds.
void ForgetReadValues(const tinyxml2::XMLDocument* doc) {
  if (RecordIndex* index = RecordIndex::Of(doc)) index->ForgetValues();
}

}  // namespace

void XMLSheets::AddModFolders(const std::vector<std::string>& mods, const std::vector<std::string>& types,
                              ArtFolderScanner* textures, const OptionsData& options) {
  const std::string working = WorkingFolder();
  const std::string& language = options.a_languageFolder;
  const bool hasLanguage =
      !language.empty() && AcceptPlainName(working + "/" + kModsLanguagesFolder, language, "language folder");
  for (const auto& [name, folder] : FindActiveModFolders(working + "/" + kModsLocalFolder, types, mods)) {
    // A mod both active and named by the city is met by two passes of the
    // build; loading it again would patch its records into themselves and
    // double every list entry it adds.
    if (!m_loadedModNames.insert(name).second) {
      DebugLogText("Mod folder already loaded, skipping", name);
      continue;
    }
    DebugLogText("Adding mod folder", name);
    DebugLogText("Mod folder path", folder);
    AddAllXmlsFromParentPath(true, true, folder);
    // A mod's pictures replace the game's of the same name.
    if (textures) textures->ScanArtFolders(folder);

    if (!hasLanguage) continue;
    const std::string languageMods = working + "/" + kModsLanguagesFolder + "/" + language + "/" + kModsLocalFolder;
    if (!AcceptPlainName(languageMods, name, "mod folder")) continue;
    const std::string languageModPath = languageMods + "/" + name + "/";
    DebugLogText("languageModLocalPath", languageModPath);
    AddAllXmlsFromParentPath(true, true, languageModPath);
    if (textures) textures->ScanArtFolders(languageModPath);
  }
}

void XMLSheets::AddCityModFolders(int cityID, ArtFolderScanner* textures, const OptionsData& options) {
  const XMLInfo city = GetCityInfo(true, ObjInfo(cityID));
  const std::vector<std::string> names =
      ReadTextListFromData(city.a_xmlDoc, cityID, "city", "modsCities", "modFolder");
  AddModFolders(names, {}, textures, options);
}

void XMLSheets::PatchRecordFromMod(tinyxml2::XMLDocument* baseDoc, const tinyxml2::XMLElement* modRecord,
                                   const std::string& kind) {
  RenewContentStamp();
  if (!baseDoc || !modRecord) return;
  const tinyxml2::XMLElement* idElement = modRecord->FirstChildElement("id");
  if (!idElement) return;
  const int id = ValidateIntText(idElement);
  tinyxml2::XMLElement* baseRecord = FindRecordElement(kind, "id", baseDoc, id);
  if (!baseRecord) return;
  if (baseRecord == modRecord) {
    // A sheet that repeats one of its own new ids would be merged into itself
    // without end; the repeat is left out like a duplicate.
    DebugLogInt("ERROR: Mod sheet repeats an id of its own, record skipped", id);
    return;
  }
  ForgetReadValues(baseDoc);
  for (const tinyxml2::XMLElement* section = idElement->NextSiblingElement(); section;
       section = section->NextSiblingElement()) {
    tinyxml2::XMLElement* firstBase = baseRecord->FirstChildElement(section->Name());
    if (!firstBase) {
      PatchElement(baseDoc, section, baseRecord);
      continue;
    }
    for (const tinyxml2::XMLAttribute* attribute = section->FirstAttribute(); attribute;
         attribute = attribute->Next()) {
      firstBase->SetAttribute(attribute->Name(), attribute->Value());
    }
    for (const tinyxml2::XMLNode* child = section->FirstChild(); child; child = child->NextSibling()) {
      if (!IsElementOrText(child)) continue;
      for (tinyxml2::XMLElement* target = baseRecord->FirstChildElement(section->Name()); target;
           target = target->NextSiblingElement(section->Name())) {
        PatchElement(baseDoc, child, target);
      }
    }
  }
}

void XMLSheets::PatchElement(tinyxml2::XMLDocument* baseDoc, const tinyxml2::XMLNode* modNode,
                             tinyxml2::XMLElement* target) {
  if (!baseDoc || !modNode || !target || !IsElementOrText(modNode)) return;
  RenewContentStamp();
  ForgetReadValues(baseDoc);
  tinyxml2::XMLNode* copy = modNode->ShallowClone(baseDoc);
  if (!copy) return;
  if (const tinyxml2::XMLElement* modElement = modNode->ToElement()) {
    const char* replace = modElement->Attribute("replace");
    if (replace && std::strcmp(replace, "1") == 0) {
      while (tinyxml2::XMLElement* old = target->FirstChildElement(modElement->Name())) target->DeleteChild(old);
    }
  }
  target->InsertEndChild(copy);
  if (tinyxml2::XMLElement* copyElement = copy->ToElement()) {
    for (const tinyxml2::XMLNode* child = modNode->FirstChild(); child; child = child->NextSibling()) {
      PatchElement(baseDoc, child, copyElement);
    }
  }
}
