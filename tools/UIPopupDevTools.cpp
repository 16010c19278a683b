// The developer popups of the map editor: cleaning people's and road name
// lists, printing random names and writing a map layer as a city file. Each
// reports through the top bar's notes; typed names are taken only as plain
// file names of their folders (tools/DevFiles.h).
#include <boost/filesystem.hpp>
#include <memory>
#include <string>
#include <utility>

#include "core/DebugLog.h"
#include "core/FolderListing.h"
#include "core/NameLists.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "platform/engine/ui/TextField.h"
#include "tools/DevFiles.h"
#include "tools/UIMapEditor.h"
#include "ui/framework/UI.h"
#include "ui/hud/UITopDash.h"
#include "ui/popups/UIPopup.h"
#include "world/MapClass.h"

namespace {

// The sound key is passed to every developer popup's OpenPopup.
constexpr const char* kDevPopupSound = "sfxClickButton1";
// The content ends this far below the text or field, times the UI scale.
constexpr float kDevPopupFieldGap = 65.0f;

// The note is pushed to the top bar with 2 as its first argument. Without a UI or a top bar the
// report is dropped without a sign.
void PushDevNote(const InfoGen& bundle, const std::string& text) {
  if (bundle.a_ui && bundle.a_ui->m_topDash) bundle.a_ui->m_topDash->PushNote(2, text, "", "");
}

}  // namespace

// ---- Building ----

void UIPopup::CreateCleanPeopleNamesPopup(const std::string& initialCode) {
  OpenPopup(kDevPopupSound, "CreateCleanPeopleNamesPopup", engine::Vec2());
  engine::Vec2 cursor;
  AddPopupText(cursor, false, Text("devCleanPeopleNamesText"));
  // The field is prefilled only when it was created; otherwise the Extract button reads whatever
  // EntryText returns for m_textField.
  if (engine::ui::TextField* field = AddPopupTextField(cursor, Text("devCountryCodeExample"))) {
    field->setString(initialCode);
  }
  // At a UI scale of 1.5 the cursor drops by a further 97.5 units, and FitBackdrop sizes the
  // backdrop to reach that point.
  cursor.y -= kDevPopupFieldGap * UIScale();
  FitBackdrop(cursor);
  // Extract closes the popup whatever each list's result was; missing files are reported only in
  // the notes.
  OnAnswer(AddPopupButton(Text("devExtract"), kLeft), [this] {
    CleanNameLists(EntryText(m_textField));
    ClosePopup();
  });
  AddPopupCloseButton(Text("cancel"), kRight);
  ShowInFront();
}

void UIPopup::CreateCleanAllPeopleNamesPopup() {
  OpenPopup(kDevPopupSound, "CreateCleanAllPeopleNamesPopup", engine::Vec2());
  engine::Vec2 cursor;
  AddPopupText(cursor, false, Text("devCleanAllPeopleNamesText"));
  cursor.y -= kDevPopupFieldGap * UIScale();
  FitBackdrop(cursor);
  OnAnswer(AddPopupButton(Text("devExtract"), kLeft), [this] {
    OnClickCleanAllPeopleNames();
    ClosePopup();
  });
  AddPopupCloseButton(Text("cancel"), kRight);
  ShowInFront();
}

void UIPopup::CreateCleanRoadNamesPopup() {
  OpenPopup(kDevPopupSound, "CreateCleanRoadNamesPopup", engine::Vec2());
  engine::Vec2 cursor;
  AddPopupText(cursor, false, Text("devCleanRoadNamesText"));
  AddPopupTextField(cursor, Text("devRoadNamesExample"));
  cursor.y -= kDevPopupFieldGap * UIScale();
  FitBackdrop(cursor);
  OnAnswer(AddPopupButton(Text("devExtract"), kLeft), [this] {
    // The popup stays open when the name does not resolve, so the name can be corrected and tried
    // again.
    if (OnClickCleanRoadNames()) ClosePopup();
  });
  AddPopupCloseButton(Text("cancel"), kRight);
  ShowInFront();
}

void UIPopup::CreateRandomNameCheckPopup() {
  OpenPopup(kDevPopupSound, "CreateRandomNameCheckPopup", engine::Vec2());
  engine::Vec2 cursor;
  AddPopupText(cursor, false, Text("devRandomNamesText"));
  AddPopupTextField(cursor, Text("devNameListExample"));
  cursor.y -= kDevPopupFieldGap * UIScale();
  FitBackdrop(cursor);
  // Print leaves the popup open, so several lists can be printed in turn.
  OnAnswer(AddPopupButton(Text("devPrint"), kLeft), [this] {
    UI* ui = m_infoGen.a_ui;
    // Without a map editor the press does nothing.
    if (ui && ui->m_mapEditor) ui->m_mapEditor->PrintRandomNames(EntryText(m_textField));
  });
  AddPopupCloseButton(Text("cancel"), kRight);
  ShowInFront();
}

// ---- Name lists ----

void UIPopup::CleanNameLists(const std::string& code) {
  // One file per entry of kPeopleNameKinds; a file that is not found gets its own note, and the
  // remaining kinds are still cleaned.
  for (const char* kind : kPeopleNameKinds) {
    const std::string file = code + kind + ".txt";
    const std::string path = ResolvePeopleNameList(file);
    if (path.empty()) {
      PushDevNote(m_infoGen, Text("devFileNotFound", "FILE", file));
      continue;
    }
    // CleanName returns how many names it tested and how many passed, in that order.
    const auto [tested, passed] = CleanName(path);
    PushDevNote(m_infoGen, Text("devPeopleNamesCleaned", "PATH", path, "TESTED", IntToString(tested), "PASSED",
                                IntToString(passed)));
  }
}

void UIPopup::OnClickCleanAllPeopleNames() {
  // Lists the folder's .txt files; each path is expected to begin with the folder name and one
  // separator.
  for (const std::string& path : ListDirectoryFiles(kNamesPeopleFolder, "txt", false)) {
    // The country code: the first two characters of the file's name.
    const std::string name = path.substr(std::string(kNamesPeopleFolder).size() + 1);
    // Several files sharing a code each trigger a full clean of that code's lists, so a code can
    // be cleaned more than once.
    CleanNameLists(Utf8Prefix(name, 2));
  }
}

bool UIPopup::OnClickCleanRoadNames() {
  const std::string name = EntryText(m_textField);
  // An empty path means the typed name was refused or no such file exists.
  const std::string path = ResolveRoadNameFile(name);
  if (path.empty()) {
    PushDevNote(m_infoGen, Text("devFileNotFound", "FILE", name));
    return false;
  }
  const auto [tested, passed] = LoadRoadNames(path);
  PushDevNote(m_infoGen,
              Text("devRoadNamesCleaned", "PATH", path, "TESTED", IntToString(tested), "PASSED", IntToString(passed)));
  return true;
}

// ---- City files ----

void UIPopup::CreateSerialiseMapClassPopup(const MapClass& layer) {
  OpenPopup(kDevPopupSound, "CreateSerialiseMapClassPopup", engine::Vec2());
  // The layer as it is now: edits made while the popup is open do not reach the file.
  auto copy = std::make_shared<const MapClass>(layer);
  // Holds the path waiting for an overwrite confirmation. It is shared so that it keeps its value
  // between presses of Save and outlives this function.
  auto confirmed = std::make_shared<std::string>();
  engine::Vec2 cursor;
  AddPopupText(cursor, false, Text("devCityFileText"));
  AddPopupTextField(cursor, Text("devCityFileName"));
  cursor.y -= kDevPopupFieldGap * UIScale();
  FitBackdrop(cursor);
  // The handler holds its own references to the copy and to the confirmation, keeping both alive
  // for as long as the handler exists.
  OnAnswer(AddPopupButton(Text("devSave"), kLeft), [this, copy, confirmed] {
    if (OnClickSerialiseMapClass(*copy, *confirmed)) ClosePopup();
  });
  AddPopupCloseButton(Text("cancel"), kRight);
  ShowInFront();
}

bool UIPopup::OnClickSerialiseMapClass(const MapClass& layer, std::string& confirmedPath) {
  const std::string name = EntryText(m_textField);
  // An empty path means CityFilePathForName refused the typed name.
  const std::string path = CityFilePathForName(name);
  if (path.empty()) {
    PushDevNote(m_infoGen, Text("devBadFileName", "NAME", name));
    return false;
  }
  // An existing file is replaced only when the same name is saved twice in a row.
  boost::system::error_code error;
  // The first press on an existing path records it and asks for confirmation; a second press with
  // the same name writes the file. Changing to another existing name asks again.
  if (boost::filesystem::exists(path, error) && confirmedPath != path) {
    confirmedPath = path;
    PushDevNote(m_infoGen, Text("devConfirmOverwrite", "PATH", path));
    return false;
  }
  // Cleared before writing, so the next overwrite, even of the same file, needs a fresh
  // confirmation.
  confirmedPath.clear();
  const ArchiveResult written = WriteCityFile(layer, path);
  // ArchiveResult is tested as a bool. On failure its error text goes to both the log and the
  // note, and the popup stays open.
  if (!written) {
    DebugLogText("ERROR: City file not written", path + " (" + written.error + ")");
    PushDevNote(m_infoGen, Text("devNotSaved", "PATH", path, "REASON", written.error));
    return false;
  }
  DebugLogText("City file written", path);
  PushDevNote(m_infoGen, Text("devSavedTo", "PATH", path));
  return true;
}
