#pragma once
// The main menu's mod screen and its Steam Workshop side. For every player
// it asks the Workshop to download the items subscribed to, watches them
// until they are installed and then shows the screen again; for mod makers
// (developer mode) its create tab offers a form that gives a local mod
// folder a new Workshop item and uploads the folder, its name, description
// and preview picture. Progress shows in a status text; details go to the
// log. Without Steam the download button and the create tab are greyed and
// do nothing.
//
// The Workshop's answers to a creation or an upload arrive later, inside
// SteamAPI_RunCallbacks (pumped here every 150 ms while the screen shows and
// by a running game every 500 ms): they are written to the folder that was
// loaded when the request went out, and shown only when the screen's
// widgets exist.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Types.h"
#include "platform/steam/SteamAPI.h"

namespace engine {
class Label;
class Node;
namespace ui {
class CheckBox;
class Layout;
class TextField;
}  // namespace ui
}  // namespace engine

class UIMainMenu;
class UIScroll;
struct UIButton;

// One mod found in a mod folder. Two roots may hold a folder of the same
// name, so a row of the mod screen is keyed by its source and folder.
struct ModStack {
  std::string a_modPath;    // root, "/", folder name
  std::string a_modFolder;  // the folder name: the mod's key in the active list and in saves
  std::string a_modSource;  // "Steam Workshop" or "Local"
  std::string a_modType;
  int a_modPriority = 0;
  std::string RowKey() const { return a_modSource + "/" + a_modFolder; }
};

class UIModMenu {
 public:
  static constexpr int kPumpMs = 150;
  static constexpr int kPollMs = 300;
  // Polls of the pending downloads before they are given up (ten minutes).
  static constexpr int kMaxDownloadPolls = 2000;
  // The most subscribed items asked for at once.
  static constexpr std::uint32_t kMaxSubscribedItems = 10000;
  // The game's number in the Steam store, not registered yet.
  static constexpr steam::AppId_t kSteamAppID = 0;
  static constexpr int kStatusWrap = 30;

  static inline const char* const kNoNameMod = "No Name Mod";
  static inline const char* const kSourceWorkshop = "Steam Workshop";
  static inline const char* const kSourceLocal = "Local";

  UIModMenu();
  ~UIModMenu();

  // ---- Mod folders and the active-mods file ----
  // Rewrites a list file (the target, "data/modsActive.txt" when empty) from
  // the active mods: the removed names dropped, the added ones appended
  // unless listed, every name on its own line and one empty line at the end.
  // Only plain folder names are written; the file is replaced in one step.
  static void WriteActiveMods(const std::vector<std::string>& add, const std::vector<std::string>& remove,
                              const std::string& target);
  // The mods of both roots, Workshop items first, whose type the filter takes
  // ("ALL" every type; "HIDDEN" none).
  static std::vector<ModStack> CollectMods(const std::string& filter);
  // The mods of one root: its direct sub-folders, in the order listed.
  static std::vector<ModStack> ScanModFolder(const std::string& root, const std::string& filter,
                                             const std::string& source);
  // The text of "modType.txt"; "modTypeGeneral" when missing or empty.
  static std::string ReadModType(const std::string& modPath);
  // A mod's name (the first line of "modName.txt") or another of its texts
  // (a whole file), from its translated copy when the language has one;
  // "No Name Mod" when there is nothing.
  static std::string ReadModText(const std::string& path, bool isFile, const std::string& fileName);
  // The language whose translated mod texts ReadModText prefers ("en": none).
  static void SetModTextLanguage(const std::string& language);
  UIModMenu(const UIModMenu&) = delete;
  UIModMenu& operator=(const UIModMenu&) = delete;

  // The hidden root at the window's middle, on the menu scene, and its layouts.
  void InitModMenu(UIMainMenu* mainMenu);
  // Every frame while the screen shows: pumps Steam and polls the downloads.
  void UpdateUIModMenu();
  // Builds and shows the screen: the status text, the download button (the
  // subscribed items are asked for once a run when Steam is active) and the
  // tabs, with the tab last shown.
  void OpenModMenu();
  // Empties the screen, forgets its widgets and hides it.
  void HideModMenu();
  // Leaving the screen: when the active mods changed while it showed, the
  // menu rebuilds its data store at the end of its next update.
  void CheckActiveModsChanged();
  bool IsShown() const;

  // ---- The Workshop ----
  // Asks for the download of every subscribed item.
  void DownloadSubscribedItems();
  // The create tab's click: the form, only with developer mode and Steam.
  void OnClickCreateTab();
  // Builds the create form in the list layout.
  void ShowCreateModsForm();
  // "Load From File": the folder of modsLocal named in the field and the
  // Workshop number its "modSteamID.txt" holds.
  void LoadModFromFile();
  // "Get New ID": a new Workshop item for the loaded folder.
  void CreateNewItem();
  // "Submit Item": uploads the loaded folder to its Workshop item.
  void SubmitItem();
  void OnCreateItemResult(steam::CreateItemResult_t* result, bool ioFailure);
  void OnSubmitItemResult(steam::SubmitItemUpdateResult_t* result, bool ioFailure);
  // Appends a line, wrapped at 30 characters, to the status text.
  void AddStatusLine(const std::string& text);
  // Rebuilds the tab shown.
  void RefreshCurrentTab();

  // ---- The list side ----
  static constexpr int kModRowsPerPage = 11;
  // The mods of one type, 11 rows a page, each with its check box.
  void ShowModsOfType(const std::string& type, const std::string& tabName);
  void ShowModDetails(const std::string& name, const std::string& source, const std::string& description);
  // A row's box changed: its folder joins or leaves the active list (the
  // other rows of that folder name follow).
  void OnModCheckBox(const std::string& rowKey, bool checked);
  void ShowActiveMods();
  void AutoSortActiveMods(const std::vector<std::string>& active);
  // The names by ascending priority of the first mod of each name, equal
  // priorities in their order; names no mod has are dropped.
  static std::vector<std::string> SortByPriority(const std::vector<std::string>& active,
                                                 const std::vector<ModStack>& mods);
  void BuildModNameMap();
  // The rows shown, by source and folder.
  const std::map<std::string, std::pair<std::string, engine::ui::CheckBox*>>& GetModCheckBoxes() const {
    return m_modCheckBoxes;
  }
  const std::vector<std::string>& GetActiveNamesShown() const { return m_activeNamesShown; }
  std::shared_ptr<UIScroll> GetPager() const { return m_pager; }
  std::string GetDetailText() const { return m_detailText; }

  // The Workshop and overlay the screen talks to (Steam's by default).
  void SetWorkshop(steam::ISteamUGC* ugc, steam::ISteamFriends* friends) {
    m_ugc = ugc;
    m_friends = friends;
  }

  // ---- What the screen shows ----
  std::string GetStatusText() const;
  std::string GetWorkshopIdText() const;
  const std::list<steam::PublishedFileId_t>& GetPendingItems() const { return m_pendingItems; }
  const std::string& GetLoadedModFolder() const { return m_loadedModFolder; }
  const std::string& GetCurrentTab() const { return m_currentTab; }
  engine::ui::Layout* GetTopLayout() const { return m_topLayout; }
  engine::ui::TextField* GetFileNameField() const { return m_fileNameField; }
  engine::ui::Layout* GetRoot() const { return m_rootLayout; }
  std::shared_ptr<UIButton> GetDownloadButton() const { return m_downloadButton; }
  const std::map<std::string, std::shared_ptr<UIButton>>& GetTabButtons() const { return m_tabButtons; }
  const std::map<std::string, std::shared_ptr<UIButton>>& GetFormButtons() const { return m_formButtons; }

 private:
  void CreateStatusLabel();
  void CreateDownloadButton();
  void CreateModTabs();
  void CreateModPager();
  // A form button at the cursor, which moves below it.
  std::shared_ptr<UIButton> AddFormButton(engine::Vec2& cursor, const std::string& textKey, const std::string& tipKey,
                                          void (UIModMenu::*action)());
  void PollPendingItems();
  bool SteamActive() const;
  bool DevMode() const;
  float Scale() const;
  std::string Text(const std::string& key, const std::string& placeholder = "", const std::string& value = "") const;
  void ShowWorkshopId(const std::string& text);
  void OpenItemPage(steam::PublishedFileId_t item);

  UIMainMenu* m_mainMenu = nullptr;
  engine::ui::Layout* m_rootLayout = nullptr;
  engine::ui::Layout* m_topLayout = nullptr;
  engine::ui::Layout* m_tabLayout = nullptr;
  engine::ui::Layout* m_listLayout = nullptr;
  engine::ui::Layout* m_detailLayout = nullptr;
  engine::ui::Layout* m_activeLayout = nullptr;
  std::string m_currentTab;
  std::map<std::string, std::shared_ptr<UIButton>> m_tabButtons;
  std::shared_ptr<UIButton> m_downloadButton;
  std::map<std::string, std::shared_ptr<UIButton>> m_formButtons;  // by text key

  steam::ISteamUGC* m_ugc;
  steam::ISteamFriends* m_friends;
  steam::CCallResult<UIModMenu, steam::CreateItemResult_t> m_createItemResult;
  steam::CCallResult<UIModMenu, steam::SubmitItemUpdateResult_t> m_submitItemResult;
  std::list<steam::PublishedFileId_t> m_pendingItems;  // awaited downloads, in request order
  int m_pendingPolls = 0;                              // polls since the list was last empty
  bool m_downloadStarted = false;                      // asked for once a run
  engine::ui::TextField* m_fileNameField = nullptr;
  engine::Label* m_workshopIdLabel = nullptr;
  engine::Label* m_statusLabel = nullptr;
  // The folder "Load From File" found last ("" when the last load found
  // none) and the Workshop item it has.
  std::string m_loadedModFolder;
  steam::PublishedFileId_t m_loadedItemID = 0;
  // The folder a creation was asked for: its number goes there, whatever is
  // loaded when the answer comes.
  std::string m_createFolder;
  // The active mods when the screen was opened; empty while it is closed.
  std::vector<std::string> m_activeModsWhenOpened;
  bool m_watchingActiveMods = false;
  std::map<std::string, std::pair<std::string, engine::ui::CheckBox*>> m_modCheckBoxes;  // row key -> folder, box
  std::map<std::string, std::string> m_modNames;  // folder -> display name, from the screen's opening
  std::vector<std::string> m_activeNamesShown;
  std::shared_ptr<UIScroll> m_pager;
  std::string m_detailText;
};
