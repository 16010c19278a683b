/*
 * The main menu's mod screen: tabs listing installed mods by type, a create form that publishes a
 * local mod folder as a Steam Workshop item, and downloading of the items the player subscribes
 * to. InitModMenu builds a hidden root at the window's centre with five child layouts; OpenModMenu
 * fills them, and HideModMenu empties them and nulls the widget pointers, so Workshop answers that
 * arrive after closing write nowhere. UpdateUIModMenu, while the screen shows, pumps Steam
 * callbacks and polls pending downloads on two timers. The create form is used in order:
 * LoadModFromFile fixes m_loadedModFolder and m_loadedItemID, CreateNewItem asks for an item for a
 * folder that has none, and SubmitItem uploads that folder to its item.
 */
#include "frontend/UIModMenu.h"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <set>
#include <utility>
#include <vector>

#include "core/DebugLog.h"
#include "core/ModFiles.h"
#include "core/TextConv.h"
#include "core/TimerM.h"
#include "core/XMLSheets.h"
#include "core/OptionsData.h"
#include "frontend/UIMainMenu.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/TextField.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/popups/UIPopup.h"

namespace fs = boost::filesystem;

namespace {

// The screen's layouts, times the UI scale, from the window's middle.
const engine::Vec2 kTopAt(0.0f, 390.0f);
const engine::Vec2 kTabsAt(-520.0f, 325.0f);
const engine::Vec2 kListAt(-390.0f, 260.0f);
const engine::Vec2 kDetailAt(-130.0f, 260.0f);
const engine::Vec2 kActiveAt(-780.0f, 325.0f);
// On the top layout.
// The status lines hang from the top row's upper edge at the plate's right:
// above the row they would stand off the plate, at the window's top.
const engine::Vec2 kStatusAt(880.0f, 18.0f);
const engine::Vec2 kDownloadAt(-130.0f, 0.0f);
// The create form's fields stand this far right of their buttons.
constexpr float kFormFieldX = 260.0f;
// The key of the create tab in m_tabButtons, and the value m_currentTab holds while the form
// shows; RefreshCurrentTab compares against it to reopen the form.
constexpr const char* kCreateTab = "TabCreateMods";
// Sits in a mod folder with the item's number on its first line: LoadModFromFile reads it and
// OnCreateItemResult writes it.
constexpr const char* kWorkshopIdFile = "modSteamID.txt";
// The item's decimal number is appended to this and the result opened in the Steam overlay.
constexpr const char* kItemPage = "steam://url/CommunityFilePage/";
// The width WrapText gets for the file-not-found upload message; AddStatusLine then wraps the
// whole line again at kStatusWrap.
constexpr int kFailureWrap = 80;

// One mod type's tab: a_tab keys m_tabButtons and m_currentTab, a_icon is the tab's sprite, a_type
// is both the translated title and what ShowModsOfType gets.
struct ModTypeTab {
  const char* a_tab;
  const char* a_icon;
  const char* a_type;
};

// The four type tabs in the order CreateModTabs lays them out; the create tab comes after them.
const ModTypeTab kModTypeTabs[] = {
    {"TabGeneralMods", "UIIconMods", "modTypeGeneral"},
    {"TabGameplayMods", "UIIconModsGameplay", "modTypeGameplay"},
    {"TabCountryMods", "UIIconModsCountry", "modTypeCountry"},
    {"TabCitiesMods", "UIIconModsCities", "modTypeCities"},
};

// True only if every bit of bits is set: a state of Installed|Subscribed|NeedsUpdate passes the
// Installed|NeedsUpdate test, so PollPendingItems reports it as needing an update before it
// reaches the Installed|Subscribed test.
bool HasBits(std::uint32_t state, std::uint32_t bits) { return (state & bits) == bits; }

// The Workshop number in decimal.
std::string ItemText(steam::PublishedFileId_t item) { return std::to_string(item); }

}  // namespace

// Both interfaces are taken once here; each use below checks its pointer for null first.
UIModMenu::UIModMenu() : m_ugc(steam::SteamUGC()), m_friends(steam::SteamFriends()) {}

UIModMenu::~UIModMenu() = default;

// ---- The screen ----

void UIModMenu::InitModMenu(UIMainMenu* mainMenu) {
  m_mainMenu = mainMenu;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // The root sits at the window's centre and goes onto the main menu at z order 1 when there is
  // one.
  m_rootLayout = engine::ui::Layout::create();
  m_rootLayout->setPosition(window.width * 0.5f, window.height * 0.5f);
  if (m_mainMenu) m_mainMenu->addChild(m_rootLayout, 1);
  const float s = Scale();
  // Each child layout is placed at its constant times the scale read once here, so a later change
  // of scale does not move them.
  const auto addLayout = [this, s](const engine::Vec2& at) {
    engine::ui::Layout* layout = engine::ui::Layout::create();
    layout->setPosition(at * s);
    m_rootLayout->addChild(layout);
    return layout;
  };
  m_topLayout = addLayout(kTopAt);
  m_tabLayout = addLayout(kTabsAt);
  m_listLayout = addLayout(kListAt);
  m_detailLayout = addLayout(kDetailAt);
  m_activeLayout = addLayout(kActiveAt);
  // Hidden until OpenModMenu; IsShown reads this visibility.
  m_rootLayout->setVisible(false);
}

bool UIModMenu::IsShown() const { return m_rootLayout && m_rootLayout->isVisible(); }

void UIModMenu::OpenModMenu() {
  if (!m_rootLayout) return;
  // Emptying first means a second opening does not stack a second set of widgets on the first.
  HideModMenu();
  DebugLog("Create mod screen");
  m_rootLayout->setVisible(true);
  // The screen shows alone: the main choice goes while it is open.
  m_mainMenu->ShowMainChoice(false);
  // The snapshot CheckActiveModsChanged compares against, once, after this opening.
  m_activeModsWhenOpened = ReadActiveModNames();
  m_watchingActiveMods = true;
  m_mainMenu->CreateBackButton(m_topLayout, 0.0f, 0.0f);
  CreateStatusLabel();
  CreateDownloadButton();
  // Only the first opening defaults to the general tab; later openings keep the last tab shown.
  if (m_currentTab.empty()) m_currentTab = "TabGeneralMods";
  // The pager exists before CreateModTabs ends by refreshing the current tab.
  CreateModPager();
  CreateModTabs();
}

void UIModMenu::CheckActiveModsChanged() {
  // The flag is cleared before comparing, so only the first call after an opening reads the mod
  // list; later calls do nothing until OpenModMenu sets it again.
  if (!m_watchingActiveMods) return;
  m_watchingActiveMods = false;
  // Only ever sets the rebuild flag on the main menu, never clears it.
  if (m_mainMenu && ReadActiveModNames() != m_activeModsWhenOpened) m_mainMenu->m_rebuildDataStore = true;
}

void UIModMenu::HideModMenu() {
  // The five child layouts are emptied but kept, so the next OpenModMenu can refill them.
  for (engine::ui::Layout* layout : {m_topLayout, m_tabLayout, m_listLayout, m_detailLayout, m_activeLayout}) {
    if (layout) layout->removeAllChildren();
  }
  m_tabButtons.clear();
  m_formButtons.clear();
  m_downloadButton.reset();
  m_modCheckBoxes.clear();
  m_activeNamesShown.clear();
  m_pager.reset();
  m_detailText.clear();
  // The widgets went with their layouts: answers arriving later find none.
  m_fileNameField = nullptr;
  m_workshopIdLabel = nullptr;
  m_statusLabel = nullptr;
  if (m_rootLayout) m_rootLayout->setVisible(false);
}

void UIModMenu::UpdateUIModMenu() {
  // Does nothing while hidden, before InitModMenu, or without the main menu's timers.
  if (!IsShown() || !m_mainMenu || !m_mainMenu->m_timerM) return;
  TimerM& timers = *m_mainMenu->m_timerM;
  // Every kPumpMs this dispatches Steam callbacks, among them the call results set in
  // CreateNewItem and SubmitItem.
  if (timers.IntervalPassed(kPumpMs, "UpdateUIModMenu")) steam::SteamAPI_RunCallbacks();
  // Every kPollMs the subscribed downloads are checked.
  if (timers.IntervalPassed(kPollMs, "DownloadingItems")) PollPendingItems();
}

void UIModMenu::CreateStatusLabel() {
  UIFactory* factory = m_mainMenu ? m_mainMenu->m_uiFactory : nullptr;
  if (!factory || !m_topLayout) return;
  m_statusLabel = factory->CreateLabel(m_topLayout, false, 0, "", kStatusAt * Scale());
  // Anchored at its top right and right-aligned, so lines appended below grow the label down and
  // leftward from kStatusAt.
  m_statusLabel->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
  m_statusLabel->setHorizontalAlignment(engine::TextHAlignment::RIGHT);
}

void UIModMenu::CreateDownloadButton() {
  UIFactory* factory = m_mainMenu ? m_mainMenu->m_uiFactory : nullptr;
  if (!factory || !m_topLayout) return;
  m_downloadButton = factory->CreateButton(m_topLayout, 0, true, false, true, false, UIFactory::kButtonHover,
                                           "UIItemTitle", "UIIconDownload", "", kDownloadAt * Scale());
  engine::Sprite* back = m_downloadButton->a_back;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, m_downloadButton);
  // Without Steam the button is greyed, explains itself on hover and gets no click handler.
  if (!SteamActive()) {
    factory->GreyOutNode(back);
    factory->SetMenuTooltipHover(listener, back, m_mainMenu, Text("noSteamNoDownload"));
    return;
  }
  // Only the first opening with Steam downloads on its own; the flag is never cleared here, so
  // later openings wait for a click.
  if (!m_downloadStarted) {
    m_downloadStarted = true;
    DownloadSubscribedItems();
  }
  listener->onMouseUp = [this, factory, back](engine::EventMouse* event) {
    if (factory->IsLeftClick(event, back, true)) DownloadSubscribedItems();
  };
  factory->SetMenuTooltipHover(listener, back, m_mainMenu, Text("steamWorkshopDownload"));
}

void UIModMenu::CreateModTabs() {
  UIFactory* factory = m_mainMenu ? m_mainMenu->m_uiFactory : nullptr;
  if (!factory || !m_tabLayout) return;
  m_tabLayout->removeAllChildren();
  m_tabButtons.clear();
  BuildModNameMap();
  ShowActiveMods();
  engine::Vec2 cursor;
  for (const ModTypeTab& type : kModTypeTabs) {
    std::shared_ptr<UIButton> typeTab =
        m_mainMenu->CreateTitleWithTooltip(m_tabLayout, cursor, engine::Vec2(), "", Text(type.a_type), type.a_icon);
    m_tabButtons[type.a_tab] = typeTab;
    engine::Sprite* typeBack = typeTab->a_back;
    engine::EventListenerMouse* typeListener = m_mainMenu->AddButtonListener(typeBack);
    // Copied so each tab's handler holds its own names after the loop moves on.
    const std::string typeName = type.a_type;
    const std::string tabName = type.a_tab;
    typeListener->onMouseUp = [this, typeBack, typeName, tabName](engine::EventMouse* event) {
      if (!m_mainMenu->IsMenuClick(event, typeBack)) return;
      // The detail panel is emptied before the new type's list is shown.
      if (m_detailLayout) m_detailLayout->removeAllChildren();
      ShowModsOfType(typeName, tabName);
      // Drawn after ShowModsOfType, so it reads m_currentTab as that call leaves it.
      m_mainMenu->m_uiFactory->ShowTabGlow(m_tabButtons, m_currentTab, "UIGlowTab");
    };
  }
  // The tooltip names each thing missing for creating mods: developer mode, Steam, or both.
  std::string tip = Text("createNewMods");
  if (!DevMode()) tip += "\n\n" + Text("enableDevModeTip");
  if (!SteamActive()) tip += "\n\n" + Text("steamNotConnected");
  std::shared_ptr<UIButton> tab =
      factory->CreateButton(m_tabLayout, 0, true, false, true, false, UIFactory::kButtonHover, "UIItemTitle",
                            "UIIconPlus", "", cursor + engine::Vec2(30.0f * Scale(), 0.0f));
  m_tabButtons[kCreateTab] = tab;
  engine::Sprite* back = tab->a_back;
  // Greying is the look only: the click itself checks developer mode and Steam.
  if (!DevMode() || !SteamActive()) factory->GreyOutNode(back);
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, tab);
  listener->onMouseUp = [this, factory, back](engine::EventMouse* event) {
    if (factory->IsLeftClick(event, back, true)) OnClickCreateTab();
  };
  factory->SetMenuTooltipHover(listener, back, m_mainMenu, tip);
  // Ends by showing whichever tab m_currentTab names.
  RefreshCurrentTab();
}

void UIModMenu::OnClickCreateTab() {
  // Both are checked again here, since a greyed tab still takes clicks.
  if (!DevMode() || !SteamActive()) return;
  if (m_detailLayout) m_detailLayout->removeAllChildren();
  ShowCreateModsForm();
  if (UIFactory* factory = m_mainMenu ? m_mainMenu->m_uiFactory : nullptr) {
    // ShowCreateModsForm has set m_currentTab to the create tab, so the glow moves to it.
    factory->ShowTabGlow(m_tabButtons, m_currentTab, "UIGlowTab");
  }
}

void UIModMenu::RefreshCurrentTab() {
  if (UIFactory* factory = m_mainMenu ? m_mainMenu->m_uiFactory : nullptr) {
    factory->ShowTabGlow(m_tabButtons, m_currentTab, "UIGlowTab");
  }
  if (m_currentTab == kCreateTab) {
    ShowCreateModsForm();
    return;
  }
  // A tab name matching neither the create tab nor any type shows nothing but the glow.
  for (const ModTypeTab& type : kModTypeTabs) {
    if (m_currentTab == type.a_tab) ShowModsOfType(type.a_type, type.a_tab);
  }
}

// ---- Shared helpers ----

bool UIModMenu::SteamActive() const {
  // False without a main menu or options as well as when Steam is off.
  return m_mainMenu && m_mainMenu->m_optionsData && m_mainMenu->m_optionsData->a_steamActive != 0;
}

bool UIModMenu::DevMode() const {
  return m_mainMenu && m_mainMenu->m_optionsData && m_mainMenu->m_optionsData->a_isDevMode;
}

// A scale of 1 when there are no options to read it from.
float UIModMenu::Scale() const {
  return m_mainMenu && m_mainMenu->m_optionsData ? m_mainMenu->m_optionsData->a_uiScale : 1.0f;
}

std::string UIModMenu::Text(const std::string& key, const std::string& placeholder, const std::string& value) const {
  XMLSheets* sheets = m_mainMenu ? m_mainMenu->m_xmlSheets : nullptr;
  // An empty string when there are no sheets to translate with.
  return sheets ? sheets->Translate(key, placeholder, value) : "";
}

void UIModMenu::AddStatusLine(const std::string& text) {
  DebugLogText("Workshop", text);
  // After the screen closed there is no status text to write to.
  if (!m_statusLabel) return;
  // Each line goes after a newline, so the label starts with an empty line; the text only grows
  // while the screen is open, and a new, empty label comes with the next opening.
  m_statusLabel->setString(m_statusLabel->getString() + "\n" + WrapText(text, kStatusWrap));
}

std::string UIModMenu::GetStatusText() const { return m_statusLabel ? m_statusLabel->getString() : ""; }

std::string UIModMenu::GetWorkshopIdText() const { return m_workshopIdLabel ? m_workshopIdLabel->getString() : ""; }

void UIModMenu::ShowWorkshopId(const std::string& text) {
  if (m_workshopIdLabel) m_workshopIdLabel->setString(text);
  // A folder that has its item needs no new one: the button is greyed and refuses.
  const auto button = m_formButtons.find("modGetNewID");
  UIFactory* factory = m_mainMenu ? m_mainMenu->m_uiFactory : nullptr;
  if (button != m_formButtons.end() && factory && SteamActive()) {
    // Enabled only while no item number is loaded: LoadModFromFile finding no number enables it,
    // and OnCreateItemResult setting one greys it.
    factory->SetNodeEnabled(button->second->a_back, m_loadedItemID == 0);
  }
}

void UIModMenu::OpenItemPage(steam::PublishedFileId_t item) {
  // No overlay opens when the friends interface is missing.
  if (m_friends) m_friends->ActivateGameOverlayToWebPage(kItemPage + ItemText(item));
}

// ---- Downloads ----

void UIModMenu::DownloadSubscribedItems() {
  AddStatusLine(Text("modDownloading"));
  if (m_ugc) {
    // The list is as long as the Workshop says, within reason.
    const std::uint32_t count = std::min(m_ugc->GetNumSubscribedItems(), kMaxSubscribedItems);
    std::vector<steam::PublishedFileId_t> items(count);
    // Only as many entries as both the call reports and the vector holds are read; no count asks
    // nothing.
    const std::uint32_t filled = count == 0 ? 0 : std::min(m_ugc->GetSubscribedItems(items.data(), count), count);
    for (std::uint32_t i = 0; i < filled; ++i) {
      // Only items whose download was started are tracked for polling.
      if (m_ugc->DownloadItem(items[i], true)) m_pendingItems.push_back(items[i]);
    }
  }
  // "modFinished" when nothing is left waiting, including when there is no Workshop interface.
  AddStatusLine(Text(m_pendingItems.empty() ? "modFinished" : "modFinishedProcessing"));
}

void UIModMenu::PollPendingItems() {
  if (m_pendingItems.empty() || !m_ugc) {
    // With nothing pending the poll count restarts, so the next batch gets the full
    // kMaxDownloadPolls.
    m_pendingPolls = 0;
    return;
  }
  ++m_pendingPolls;
  std::set<steam::PublishedFileId_t> done;
  for (steam::PublishedFileId_t item : m_pendingItems) {
    const std::uint32_t state = m_ugc->GetItemState(item);
    const long long number = static_cast<long long>(item);
    // The order matters: downloading first, then installed but pending, then needing an update;
    // only installed and subscribed counts as done, and any other state is logged and kept.
    if (HasBits(state, steam::k_EItemStateDownloading)) {
      DebugLogLongLong("still downloading", number);
    } else if (HasBits(state, steam::k_EItemStateInstalled | steam::k_EItemStateDownloadPending)) {
      DebugLogLongLong("content not ready yet", number);
    } else if (HasBits(state, steam::k_EItemStateInstalled | steam::k_EItemStateNeedsUpdate)) {
      DebugLogLongLong("needs updating", number);
    } else if (HasBits(state, steam::k_EItemStateInstalled | steam::k_EItemStateSubscribed)) {
      DebugLogLongLong("installed", number);
      done.insert(item);
    } else {
      DebugLogLongLong("unItemState", static_cast<long long>(state));
    }
  }
  // Items are removed after the loop, not while iterating the list.
  m_pendingItems.remove_if([&done](steam::PublishedFileId_t item) { return done.count(item) != 0; });
  if (m_pendingItems.empty()) {
    m_pendingPolls = 0;
    AddStatusLine(Text("allModsReady"));
    // Refreshing lets the newly installed mods show in the current tab.
    RefreshCurrentTab();
  } else if (m_pendingPolls > kMaxDownloadPolls) {
    // Items that never arrive are not waited for for ever.
    AddStatusLine(Text("modGaveUp", "COUNT", IntToString(static_cast<int>(m_pendingItems.size()))));
    m_pendingItems.clear();
    m_pendingPolls = 0;
    RefreshCurrentTab();
  }
}

// ---- The create form ----

std::shared_ptr<UIButton> UIModMenu::AddFormButton(engine::Vec2& cursor, const std::string& textKey,
                                                   const std::string& tipKey, void (UIModMenu::*action)()) {
  // Assumes a main menu: ShowCreateModsForm calls this only after finding its factory.
  UIFactory* factory = m_mainMenu->m_uiFactory;
  std::shared_ptr<UIButton> button =
      factory->CreateButton(m_listLayout, 0, false, false, true, false, UIFactory::kButtonHover, "UIButtonTitle72x36",
                            "", Text(textKey), cursor);
  // Keyed by the text key; ShowWorkshopId looks up "modGetNewID" here.
  m_formButtons[textKey] = button;
  engine::Sprite* back = button->a_back;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, button);
  listener->onMouseUp = [this, factory, back, action](engine::EventMouse* event) {
    // Steam is checked at click time too, so a button made while Steam was off does nothing.
    if (SteamActive() && factory->IsLeftClick(event, back, true)) (this->*action)();
  };
  factory->SetMenuTooltipHover(listener, back, m_mainMenu, SteamActive() ? Text(tipKey) : Text("steamNotConnected"));
  if (!SteamActive()) factory->GreyOutNode(back);
  // The caller's cursor moves past this button, so a field placed at the cursor before the next
  // call stands beside that next button.
  factory->AdvanceLayoutCursor(cursor, button, false, true);
  return button;
}

void UIModMenu::ShowCreateModsForm() {
  UIFactory* factory = m_mainMenu ? m_mainMenu->m_uiFactory : nullptr;
  if (!factory || !m_listLayout) return;
  m_listLayout->removeAllChildren();
  m_currentTab = kCreateTab;
  // The old field and label went with the removed children.
  m_fileNameField = nullptr;
  m_workshopIdLabel = nullptr;
  m_formButtons.clear();
  const float s = Scale();
  const engine::Vec2 fieldOffset(kFormFieldX * s, 0.0f);
  engine::Vec2 cursor;
  // The name field goes at the first cursor position, beside the load button made next.
  factory->CreateTextFieldWithListener(m_fileNameField, m_listLayout, cursor + fieldOffset, m_mainMenu->m_keyMap,
                                       "UIChoiceTextBoxMedium", Text("modWorkshopFileName"), engine::Vec2(0.5f, 0.5f));
  AddFormButton(cursor, "modLoadFromFile", "modLoadFromFileTip", &UIModMenu::LoadModFromFile);
  m_workshopIdLabel = factory->CreateLabel(m_listLayout, false, 0, "", cursor + fieldOffset);
  AddFormButton(cursor, "modGetNewID", "modGetNewIDTip", &UIModMenu::CreateNewItem);
  AddFormButton(cursor, "modSubmitItem", "modSubmitItemTip", &UIModMenu::SubmitItem);
  // Shows the loaded item's number, or the prompt when none is loaded.
  ShowWorkshopId(m_loadedItemID != 0 ? ItemText(m_loadedItemID) : Text("modWorkshopID"));
}

void UIModMenu::LoadModFromFile() {
  const std::string name = UIPopup::EntryText(m_fileNameField);
  // Only the folder found now counts: an earlier one is forgotten first.
  m_loadedModFolder.clear();
  m_loadedItemID = 0;
  if (name.empty()) {
    AddStatusLine(Text("modMissingFileName"));
    ShowWorkshopId(Text("modMissingID"));
    return;
  }
  // The name must pass AcceptPlainName for the local mods folder before it is joined to that path.
  if (!AcceptPlainName(kModsLocalFolder, name, "mod folder")) {
    AddStatusLine(Text("modNotPlainName", "NAME", name));
    ShowWorkshopId(Text("modMissingID"));
    return;
  }
  boost::system::error_code error;
  // The folder is stored as an absolute path, and that path is what SubmitItem uploads.
  const std::string folder = fs::absolute(fs::path(kModsLocalFolder) / name).string();
  if (!fs::is_directory(folder, error)) {
    AddStatusLine(Text("modNotFound", "NAME", name));
    ShowWorkshopId(Text("modMissingID"));
    return;
  }
  AddStatusLine(Text("modFound", "NAME", name));
  m_loadedModFolder = folder;
  const std::vector<std::string> lines = ReadFileLines(folder + "/" + kWorkshopIdFile, false);
  // A missing file, or a first line giving no positive number, leaves the folder without an item.
  const long long id = lines.empty() ? 0 : StringToLongLong(lines.front());
  if (id > 0) {
    m_loadedItemID = static_cast<steam::PublishedFileId_t>(id);
    ShowWorkshopId(ItemText(m_loadedItemID));
  } else {
    ShowWorkshopId(Text("modMissingID"));
  }
}

void UIModMenu::CreateNewItem() {
  // A folder must be loaded and must have no item yet, in that order.
  if (m_loadedModFolder.empty()) {
    AddStatusLine(Text("modNoFolderLoaded"));
    return;
  }
  if (m_loadedItemID != 0) {
    AddStatusLine(Text("modHasID"));
    return;
  }
  // Without the Workshop interface the call is 0, which is Steam's invalid call handle, so it
  // fails like a refused request.
  const steam::SteamAPICall_t call = m_ugc ? m_ugc->CreateItem(kSteamAppID, steam::k_EWorkshopFileTypeCommunity) : 0;
  if (call == steam::k_uAPICallInvalid) {
    AddStatusLine(Text("modNotAsked"));
    return;
  }
  // The folder is kept for the answer, since another may be loaded before it arrives.
  m_createFolder = m_loadedModFolder;
  // OnCreateItemResult runs when the pump in UpdateUIModMenu delivers this result.
  m_createItemResult.Set(call, this, &UIModMenu::OnCreateItemResult);
}

void UIModMenu::OnCreateItemResult(steam::CreateItemResult_t* result, bool ioFailure) {
  // A failure is only logged: no status line, and m_createFolder stays set.
  if (!result || result->m_eResult != steam::k_EResultOK || ioFailure) {
    DebugLogInt("Workshop item not created, result", result ? static_cast<int>(result->m_eResult) : 0);
    return;
  }
  DebugLog("Item created!");
  const steam::PublishedFileId_t item = result->m_nPublishedFileId;
  // Takes the folder and clears it, so one answer writes one file.
  const std::string folder = std::exchange(m_createFolder, std::string());
  const std::string file = folder + "/" + kWorkshopIdFile;
  AddStatusLine(Text("modNewID", "NUMBER", ItemText(item)));
  AddStatusLine(Text("modWritingTo", "FILE", file));
  // The shown number changes only if the same folder is still loaded.
  if (folder == m_loadedModFolder) {
    m_loadedItemID = item;
    ShowWorkshopId(ItemText(item));
  }
  std::string error;
  // An empty folder writes nothing and reports the failure like a failed write.
  if (folder.empty() || !ReplaceFileText(file, ItemText(item) + "\n", ".workshop", &error)) {
    DebugLogText("ERROR: Workshop number not written", file + " (" + error + ")");
    AddStatusLine(Text("modIDNotWritten", "FILE", file));
  }
  // When Steam requires the Workshop agreement first, the item's page opens so it can be accepted.
  if (result->m_bUserNeedsToAcceptWorkshopLegalAgreement) OpenItemPage(item);
}

void UIModMenu::SubmitItem() {
  // Exactly the loaded folder goes up, to the item it was loaded with.
  const std::string folder = m_loadedModFolder;
  if (folder.empty()) {
    AddStatusLine(Text("modNoFolderLoaded"));
    return;
  }
  if (m_loadedItemID == 0) {
    AddStatusLine(Text("modNoWorkshopID"));
    return;
  }
  boost::system::error_code error;
  if (!fs::is_directory(folder, error)) {
    AddStatusLine(Text("modFolderMissing", "FOLDER", folder));
    return;
  }
  DebugLogLongLong("Update itemID", static_cast<long long>(m_loadedItemID));
  // Without the interface the handle is 0, and the method returns below after its status lines.
  const steam::UGCUpdateHandle_t update = m_ugc ? m_ugc->StartItemUpdate(kSteamAppID, m_loadedItemID) : 0;
  AddStatusLine(Text("modUploading", "NAME", fs::path(folder).filename().string()));
  // The title is the first line of modName.txt, else the translated no-name text; the description
  // is all of modDesc.txt; the preview image is optional.
  const std::vector<std::string> nameLines = ReadFileLines(folder + "/modName.txt", true);
  const std::string title = nameLines.empty() ? Text("modNoName") : nameLines.front();
  const std::string description = ReadFileText(folder + "/modDesc.txt", false);
  const std::string preview = folder + "/modImage.png";
  const bool hasPreview = fs::is_regular_file(preview, error);
  if (!hasPreview) AddStatusLine(Text("modPreviewMissing", "FILE", preview));
  if (!m_ugc) return;
  // An empty title or description is not sent.
  if (!title.empty()) m_ugc->SetItemTitle(update, title);
  if (!description.empty()) m_ugc->SetItemDescription(update, description);
  if (hasPreview) m_ugc->SetItemPreview(update, preview);
  m_ugc->SetItemContent(update, folder);
  // The update goes with an empty change note.
  const steam::SteamAPICall_t call = m_ugc->SubmitItemUpdate(update, "");
  if (call == steam::k_uAPICallInvalid) {
    AddStatusLine(Text("modNotAsked"));
    return;
  }
  m_submitItemResult.Set(call, this, &UIModMenu::OnSubmitItemResult);
}

void UIModMenu::OnSubmitItemResult(steam::SubmitItemUpdateResult_t* result, bool ioFailure) {
  // A missing result is dropped with no status line.
  if (!result) return;
  const int code = static_cast<int>(result->m_eResult);
  if (result->m_eResult == steam::k_EResultOK && !ioFailure) {
    if (result->m_bUserNeedsToAcceptWorkshopLegalAgreement) OpenItemPage(result->m_nPublishedFileId);
    AddStatusLine(Text("modUploadSucceeded", "CODE", IntToString(code)));
    DebugLogLongLong("Item updated!", static_cast<long long>(result->m_nPublishedFileId));
  } else if (result->m_eResult == steam::k_EResultFileNotFound) {
    AddStatusLine(WrapText(Text("modUploadFileNotFound"), kFailureWrap));
  } else if (result->m_eResult == steam::k_EResultFail) {
    AddStatusLine(Text("modUploadFail"));
  } else {
    AddStatusLine(Text("modUploadFailed", "CODE", IntToString(code)));
  }
}
