// The main menu's save, load and delete screens: the saves listed newest
// first, thirty a page in three columns.
#include <algorithm>
#include <cmath>
#include <ctime>

#include <boost/filesystem.hpp>

#include "core/DebugLog.h"
#include "core/ModFiles.h"
#include "core/VersionFiles.h"
#include "core/XMLSheets.h"
#include "frontend/SaveListing.h"
#include "frontend/UIMainMenu.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/TextField.h"
#include "save/SaveFolders.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "scene/KeyMap.h"
#include "scene/TileEngine.h"

namespace {

// The widest a save's name is drawn, in units of 15 pixels: its column leaves room for the time beside it.
constexpr int kSaveNameWidthUnits = 15;
// The save list: three saves a line, lines 40 apart from the first at 350;
// the name box 160 under the list's middle when a page is full, a gap under
// the lines shown otherwise, and its buttons 80 under the box.
constexpr int kSavesPerLine = 3;
constexpr float kSaveFirstLineY = 350.0f;
constexpr float kSaveLineStep = 40.0f;
constexpr float kSaveRowHalfHeight = 18.0f;
constexpr float kSaveBoxY = -160.0f;
constexpr float kSaveBoxGap = 52.0f;
constexpr float kSaveButtonsDrop = 80.0f;

bool MenuIsRegularFile(const std::string& path) {
  boost::system::error_code error;
  return boost::filesystem::is_regular_file(boost::filesystem::symlink_status(path, error));
}

// A save the screens list: a folder of "saves" with its "misc.txt".
bool MenuIsListedSave(const std::string& name) {
  const std::vector<SaveListEntry> saves = ListSaves();
  return std::any_of(saves.begin(), saves.end(), [&name](const SaveListEntry& save) { return save.name == name; });
}

std::string SaveTimeText(long long seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (!localtime_r(&time, &local)) return {};
  char text[32] = {};
  std::strftime(text, sizeof(text), "%Y.%m.%d %H:%M:%S", &local);
  return text;
}

}  // namespace

// ---- The shared list ----

std::shared_ptr<UIScroll> UIMainMenu::CreateSaveListPager(engine::Node* parent, const engine::Vec2& position) {
  std::shared_ptr<UIScroll> pager = m_uiFactory->CreateScroll(parent, 0, 0, position * UIScale());
  // Added after the pager's own listeners, so the page has turned when these run.
  for (const std::shared_ptr<UIButton>& arrow : {pager->GetPreviousButton(), pager->GetNextButton()}) {
    engine::Sprite* back = arrow->a_back;
    engine::EventListenerMouse* listener = AddButtonListener(back);
    listener->onMouseUp = [this, back](engine::EventMouse* event) {
      if (IsMenuClick(event, back)) RefreshSaveLoadList();
    };
  }
  return pager;
}

void UIMainMenu::RefreshSaveLoadList() {
  if (m_menuState == kStateSaveMenu) {
    BuildSaveGameScreen(false);
  } else if (m_menuState == kStateLoadMenu) {
    BuildLoadGameList();
  }
}

float UIMainMenu::SaveRowsBottom(int rows) const {
  const float u = UIScale();
  const int lines = rows <= 0 ? 0 : (rows + kSavesPerLine - 1) / kSavesPerLine;
  // The first line's middle at 350, a line 40 down from the one before, a row 36 high.
  return (kSaveFirstLineY - kSaveLineStep * static_cast<float>(std::max(lines, 1) - 1) - kSaveRowHalfHeight) * u;
}

std::shared_ptr<UIButton> UIMainMenu::CreateSaveRow(const std::string& name, long long time, engine::Vec2& cursor) {
  std::shared_ptr<UIButton> row =
      m_uiFactory->CreateButton(m_saveListLayout, 0, true, false, true, false, UIFactory::kButtonHover,
                                "UIButtonActivate128x36", "", name,
                                engine::Vec2(-550.0f, kSaveFirstLineY) * UIScale() + cursor);
  if (row->a_label) row->a_label->setTTFConfig(m_uiFactory->m_textFont);
  // The label is the back's child, so the interface scale is already in its parent's: counting it
  // again shrank a long save name until it could not be read. The back grows around the name.
  m_uiFactory->FitLabel(row, kSaveNameWidthUnits, true);
  m_uiFactory->FitBackToLabel(row->a_back, row->a_label, engine::Vec2());
  engine::Label* timeLabel = m_uiFactory->CreateTTFLabel(false, SaveTimeText(time));
  timeLabel->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  timeLabel->setPosition(engine::Vec2(row->a_back->getContentSize().width + 5.0f, 0.0f));
  timeLabel->setColor(engine::Color3B::WHITE);
  row->a_back->addChild(timeLabel);
  m_saveRows[name] = row;
  // Three columns, then the next line.
  const float step = std::trunc(UIScale() * 400.0f);
  cursor.x += step;
  if (std::abs(cursor.x) >= static_cast<float>(kSavesPerLine) * step - 0.5f) {
    cursor.x = 0.0f;
    cursor.y -= kSaveLineStep * UIScale();
  }
  return row;
}

// ---- Saving ----

void UIMainMenu::OpenSaveGameMenu(bool hideAlert) {
  m_menuState = kStateSaveMenu;
  HideAllMenus();
  m_saveListScroll = CreateSaveListPager(m_saveScreenLayout, engine::Vec2(0.0f, -60.0f));
  CreateBackButton(m_saveScreenLayout, 0.0f, 400.0f);
  BuildSaveGameScreen(hideAlert);
}

void UIMainMenu::BuildSaveGameScreen(bool hideAlert) {
  ShowAlert(!hideAlert && !GetAlertText().empty());
  m_saveListLayout->removeAllChildren();
  m_saveRows.clear();
  m_saveListLayout->setVisible(true);
  const float u = UIScale();
  const std::vector<SaveListEntry> saves = SavesNewestFirst(ListSaves());
  // The name box and its buttons stand under the list: under a full page's
  // lines (and the pager) when the saves take more than a page, else a gap
  // under the lines shown.
  const int shownSaves = std::min(static_cast<int>(saves.size()), kSavesPerPage);
  const float boxY = saves.size() > static_cast<std::size_t>(kSavesPerPage)
                         ? kSaveBoxY * u
                         : std::max(kSaveBoxY * u, SaveRowsBottom(shownSaves) - kSaveBoxGap * u);
  CreateSaveNameBox(engine::Vec2(0.0f, boxY));
  CreateMenuButton(m_saveListLayout, "UIButtonTitle128x36", Translate("save"), engine::Vec2(0.0f, boxY - kSaveButtonsDrop * u),
                   [this] { SubmitSaveName(); });
  CreateDeleteButton(engine::Vec2(240.0f * u, boxY - kSaveButtonsDrop * u));

  m_saveListScroll->ResetCounters();
  m_saveListScroll->ScrollSetItems(static_cast<int>(saves.size()), kSavesPerPage, m_uiFactory);
  engine::Vec2 cursor;
  for (const SaveListEntry& save : saves) {
    if (!m_saveListScroll->ScrollNextItem()) continue;
    std::shared_ptr<UIButton> row = CreateSaveRow(save.name, save.time, cursor);
    engine::Sprite* back = row->a_back;
    engine::EventListenerMouse* listener = AddButtonListener(back);
    const std::string name = save.name;
    listener->onMouseUp = [this, back, name](engine::EventMouse* event) {
      if (IsMenuClick(event, back)) PickSaveName(name);
    };
  }
}

void UIMainMenu::CreateSaveNameBox(const engine::Vec2& position) {
  m_uiFactory->CreateTextFieldWithListener(m_saveNameBox, m_saveListLayout, position, m_keyMap,
                                           "UIChoiceTextBoxMedium", Translate("saveNameEntry"),
                                           engine::Vec2(0.5f, 0.5f));
  engine::ui::TextField* box = m_saveNameBox;
  // The box takes as long a name as a save may have: its letters up to that
  // many, and no more bytes than that where letters take several.
  box->setMaxLengthEnabled(true);
  box->setMaxLength(static_cast<int>(kMaxSaveNameBytes));
  box->addEventListener([this, box](engine::Ref*, engine::ui::TextField::EventType type) {
    if (type == engine::ui::TextField::EventType::INSERT_TEXT && box->getString().size() > kMaxSaveNameBytes) {
      box->setString(CutUtf8(box->getString(), kMaxSaveNameBytes));
    }
    // The factory's own handling, which this listener takes the place of.
    if (type == engine::ui::TextField::EventType::INSERT_TEXT && m_keyMap) m_keyMap->m_isTyping = true;
    if (type == engine::ui::TextField::EventType::DETACH_WITH_IME && TrimSaveName(box->getString()).empty()) {
      box->setString("");
    }
    if (type == engine::ui::TextField::EventType::INSERT_TEXT ||
        type == engine::ui::TextField::EventType::DELETE_BACKWARD) {
      m_saveName = box->getString();
    }
  });
}

void UIMainMenu::PickSaveName(const std::string& name) {
  m_saveName = name;
  if (m_saveNameBox) m_saveNameBox->setString(name);
}

void UIMainMenu::SubmitSaveName() {
  const std::string name = TrimSaveName(m_saveNameBox ? m_saveNameBox->getString() : m_saveName);
  DebugLogText("saveFilename", ShownSaveName(name));
  if (!name.empty() && HasIllegalFileNameChars(name)) {
    SetTooltip(Translate("badFileNameIllegal"), engine::Vec2(0.0f, -1.0f));
    SetAlertText(Translate("badFileNameIllegal"));
    return;
  }
  OnClickSaveGame(name);
  if (m_pendingOverwriteName.empty()) OpenSaveGameMenu(false);
}

void UIMainMenu::OnClickSaveGame(const std::string& name) {
  if (name.empty()) {
    SetAlertText("ERROR: No save name in text box");
    return;
  }
  if (HasIllegalFileNameChars(name)) {
    SetAlertText(Translate("badFileNameIllegal"));
    return;
  }
  DebugLogText("OnClickSaveGame", name);
  if (!m_tileEngineScene || !m_tileEngineScene->HasHousehold()) {
    DebugLog("ERROR: m_tileEngineScene does not exist");
    SetAlertText("ERROR: No game running");
    return;
  }
  // Another save of the name is only replaced after a second click.
  if (MenuIsListedSave(name) && m_pendingOverwriteName != name) {
    m_pendingOverwriteName = name;
    SetAlertText(Translate("clickAgainToConfirmOverwrite") + ": " + name);
    return;
  }
  m_pendingOverwriteName.clear();
  if (!m_tileEngineScene->SaveGameToDirectory(name)) {
    SetAlertText(Translate("saveFailed", "SAVENAME", ShownSaveName(name)));
    return;
  }
  m_pendingLeaveAction.clear();
  SetDoneText(Translate("gameSaved"));
}

// ---- Deleting ----

void UIMainMenu::CreateDeleteButton(const engine::Vec2& position) {
  CreateMenuButton(m_saveListLayout, "UIButtonTitle128x36", Translate("saveDelete"), position,
                   [this] { OnClickDeleteGame(); });
}

void UIMainMenu::OnClickDeleteGame() {
  const std::string name = m_saveName;
  if (name.empty()) {
    SetAlertText("Error: No save name in text box");
    return;
  }
  // A name that is no plain folder name of "saves" names no save.
  if (HasIllegalFileNameChars(name)) {
    SetAlertText(Translate("badFileNameIllegal"));
    return;
  }
  if (!MenuIsListedSave(name)) {
    SetAlertText("Error: " + ShownSaveName(name) + " does not exist");
    return;
  }
  if (m_pendingDeleteName != name) {
    m_pendingDeleteName = name;
    SetAlertText(Translate("clickAgainToConfirmDelete") + ": " + name);
    return;
  }
  m_pendingDeleteName.clear();
  if (!DeleteSaveFolder(name)) {
    SetAlertText(Translate("saveNotDeleted", "FILENAME", name));
    return;
  }
  SetDoneText(Translate("saveDeleted", "FILENAME", name));
  OpenSaveGameMenu(false);
}

// ---- Loading ----

void UIMainMenu::OpenLoadGameMenu() {
  m_menuState = kStateLoadMenu;
  HideAllMenus();
  m_saveListScroll = CreateSaveListPager(m_saveScreenLayout, engine::Vec2(0.0f, -60.0f));
  CreateBackButton(m_saveScreenLayout, 0.0f, 400.0f);
  BuildLoadGameList();
}

void UIMainMenu::BuildLoadGameList() {
  m_saveListLayout->removeAllChildren();
  m_saveRows.clear();
  m_saveListLayout->setVisible(true);
  const std::vector<SaveListEntry> saves = SavesNewestFirst(ListSaves());
  m_saveListScroll->ResetCounters();
  m_saveListScroll->ScrollSetItems(static_cast<int>(saves.size()), kSavesPerPage, m_uiFactory);
  const std::string gameVersion = VersionToText(ReadGameVersion());
  engine::Vec2 cursor;
  for (const SaveListEntry& save : saves) {
    if (!m_saveListScroll->ScrollNextItem()) continue;
    std::shared_ptr<UIButton> row = CreateSaveRow(save.name, save.time, cursor);
    engine::Sprite* back = row->a_back;
    engine::EventListenerMouse* listener = AddButtonListener(back);
    if (!save.refusal.empty()) {
      // Greyed and deaf: the game no longer reads this save (or a newer game wrote it).
      m_uiFactory->GreyOutNode(back);
      const std::string tip =
          Translate(save.refusal == kSaveIncompleteKey ? std::string(kSaveIncompleteKey) : save.refusal);
      const std::string text = m_xmlSheets ? m_xmlSheets->Translate(save.refusal, "SAVEVERSION",
                                                                     VersionToText(save.version), "GAMEVERSION",
                                                                     gameVersion, "SAVENAME", save.name)
                                            : tip;
      listener->onMouseMove = [this, back, text](engine::EventMouse* event) {
        if (m_uiFactory->HitTest(back, true, event->getLocationInView())) SetTooltip(text, engine::Vec2(0.0f, -1.0f));
      };
      continue;
    }
    const std::string name = save.name;
    listener->onMouseUp = [this, back, name](engine::EventMouse* event) {
      if (IsMenuClick(event, back)) OnClickLoadGame(name);
    };
  }
}

void UIMainMenu::OnClickLoadGame(const std::string& name) {
  const std::string modsFile = GetSaveFolderPath(name) + "/" + kSaveModsFile;
  if (IsSaveFolderName(name) && MenuIsRegularFile(modsFile) && m_pendingLoadName != name) {
    const ModsDifference difference =
        CompareSaveMods(ReadFileLines(kModsActivePath, true), ReadFileLines(modsFile, true));
    if (!difference.Empty() && m_xmlSheets) {
      SetAlertText(Translate("warningModsDifferent") + "\n" + ModsReportText(*m_xmlSheets, difference) +
                   Translate("clickAgainToConfirmLoad") + ": " + name);
      m_pendingLoadName = name;
      return;
    }
  }
  if (!ConfirmLeavingGame("load:" + name)) return;
  ShowAlert(false);
  m_pendingLoadName.clear();
  HideAllMenus();
  if (!OnClickStartNewGame(name)) {
    // The menu stays: the load screen again, with the reason on the alert line.
    const std::string reason = GetAlertText();
    OpenLoadGameMenu();
    SetAlertText(reason);
  }
}

void UIMainMenu::ShowLoadFailure(const SaveOutcome& outcome, const std::string& saveName) {
  const std::string text = m_xmlSheets ? TranslateOutcome(*m_xmlSheets, outcome, saveName) : saveName;
  DebugLogText("Load failed, the menu says", text);
  SetAlertText(text);
}
