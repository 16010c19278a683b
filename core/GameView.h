#pragma once
// The one way the rules reach the screen. The simulation never holds a
// window, a panel or a widget: it tells the view what happened (a popup to
// ask or tell the player something, a view whose records changed, an effect
// to show) and the view decides what to draw and when. The in-game layer is
// the view of a running game; a game without one (a test, a run with no
// window) talks to a view that does nothing, so the rules work the same
// either way.
//
// What the rules tell the player in words goes to the notes (NotesM), which
// are part of the game and saved with it; the top bar only draws them.
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Types.h"

class CharStack;
struct HouseStack;
struct JobStack;
struct PlayerAction;
struct Site;
struct StaffStack;
struct XMLInfo;
namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The popups the rules open about one record, named by its id.
enum class PopupKind {
  QuestStage,            // id: the stage's quest record; second: the quest
  AdoptChild,            // id: the person whose passion ended in an adoption
  NameChange,            // id: the person who gets a new name
  RenameFirm,            // id: the firm that gets a new name
  FirmCloseConfirm,      // id: the firm the player may close for good
  FirmAcceptSale,        // id: the firm a buyer wants
  PropertyAcceptSale,    // id: the property a buyer wants
  PropertyAcceptTenant,  // id: the property a tenant applies for
  PropertyRenewTenant,   // id: the property whose tenant wants to stay
  RenewLease,            // id: the household's rented home whose lease ends
  ExpiredItem,           // id: the person (0 the household) whose item wore out; second: the ware
  PerformanceReview,     // id: the person whose job is reviewed this year; second: the job held
};

// The popups about a person's character record.
enum class CharacterPopupKind {
  Puberty,       // a child of the household reached puberty
  GrownUp,       // a baby of the household grew into a child
  MeetStranger,  // a stranger met during an action (with the preset, the action record and the person who met it)
};

// The windows the rules open or close.
enum class WindowKind {
  Loans,            // the loans window for the action record (id)
  HomeServices,     // the home services window for the action record (id)
  HouseholdFirms,   // the household's assets window on its firms
  TaxStatement,     // the household's tax statement
  CharacterEditor,  // the character editor for the person (id) and the action record (second)
  Firm,             // the firm window, closed only while it shows the firm (id)
};

// The views that show records the rules changed. A mark says which records
// changed; the view redraws what shows them, at once or at its next update
// as it always has for that view.
enum class ViewKind {
  PersonActionPanel,     // id: the person; the action panel is rebuilt at the next update
  PersonQueue,           // id: the person; the queue's timers and travel icon
  PersonHealth,          // id: the person; health and happiness on the action panel
  PersonWorkHours,       // id: the person; the work hours on the action panel
  PersonItems,           // id: the person; the item row of the action panel
  PersonItemWorn,        // id: the person; second: the worn item's asset id
  PersonNeeds,           // id: the person; the needs rows at the next update
  PersonNeedsWarning,    // id: the person; the selector's needs warning is checked
  PersonPanels,          // id: the person; every panel showing the person, at once
  PersonStatuses,        // id: the person; a new potential status, once
  SelectedPerson,        // the panels of the selected person, at once
  CharacterSelector,     // the selector is rebuilt at the next update
  CharacterSelectorNow,  // the selector is rebuilt at once
  SiteActions,           // id: the person; second: the site (0 any); the site's actions panel
  AutoPlay,              // id: the person; the automatic-play settings are rebuilt
  AutoPlayIfShown,       // id: the person; the automatic-play settings, when shown
  Passions,              // the passions panel
  PassionOutcomes,       // the chances of the passion's outcomes the passions panel shows
  PassionGoals,          // the goal outcomes of the passions panel's tab
  PassionCache,          // the passions panel forgets what it built
  Relations,             // id: the person; the relations panel
  Transfers,             // the transfers panel
  Tutorial,              // the tutorial checklist
  InfluenceLauncher,     // the top bar's influence launcher
  StockTrade,            // the stocks panel's trade
  Firm,                  // id: the firm; the firm panel at its next update
  FirmInventory,         // id: the firm; its inventory
  FirmActivities,        // id: the firm; its activities
  FirmMeasures,          // id: the firm; its measure bars
  FirmIncome,            // id: the firm; its income
  FirmRow,               // id: the firm; second: the job or staff member whose row changed
  FirmContract,          // id: the firm; second: the contract whose row changed
  FirmContracts,         // id: the firm; second: the person; third: the site; the contracts tab
  HouseholdItems,        // the assets window's household items tab, when shown
  CurrentHome,           // the assets window's current home tab, when shown
  HouseholdProperties,   // the assets window's properties tab, when shown
  HouseholdDebts,        // the assets window's debts tab, when shown
  HouseholdFirms,        // the assets window's firms tab, when shown
  AssetRow,              // id: the property or asset whose row in the assets window changed
};

class GameView {
 public:
  // ---- Popups ----
  virtual void OpenPopup(PopupKind kind, int id, int second = 0) = 0;
  virtual void OpenCharacterPopup(CharacterPopupKind kind, const CharStack& character, int presetID = 0,
                                  int actionRecordID = 0, int personID = 0) = 0;
  // A staff member of a household firm asks for more pay.
  virtual void OpenWageRequestPopup(const StaffStack& staff) = 0;
  // What an action's search found: jobs, sites, properties.
  virtual void OpenFoundJobsPopup(const std::vector<JobStack>& jobs, const std::string& title,
                                  const std::string& tab) = 0;
  virtual void OpenFoundSitesPopup(const std::vector<Site>& sites, const std::string& title) = 0;
  virtual void OpenFoundPropertiesPopup(const std::vector<HouseStack>& properties, const std::string& title,
                                        const std::string& tab) = 0;
  // A tip the player sees once a game, under its key.
  virtual void ShowAlertOnce(const std::string& key, const std::string& textKey, const std::string& image) = 0;
  // The popups of a quest's stages close, and its highlight goes.
  virtual void CloseQuestPopups(int questID) = 0;
  // A loaded game's stage popups (stage record, quest stage id), in the
  // order they were earned: they come back as they stood when it was saved.
  virtual void BringBackStagePopups(const std::vector<std::pair<int, int>>& stages) = 0;

  // ---- Windows ----
  virtual void OpenWindow(WindowKind kind, int id = 0, int second = 0) = 0;
  virtual void CloseWindow(WindowKind kind, int id) = 0;
  virtual void CloseAllWindows() = 0;

  // ---- What changed ----
  virtual void MarkDirty(ViewKind kind, int id = 0, int second = 0, int third = 0) = 0;
  // A person's front action changed, or an action left the queue.
  virtual void FocusAction(int personID, const PlayerAction& action) = 0;
  // The household's cash: the top bar counts toward it.
  virtual void CashChanged(long long cents) = 0;

  // ---- Effects ----
  // An action of the record goes on: its wage flies up from the map position
  // and the person's figure hops (bounce) or shakes, unless it is moving.
  virtual void ShowActionProgress(const XMLInfo& record, const engine::Vec2& mapPosition, engine::Node* figure,
                                  bool bounce) = 0;
  // A need of the person overflowed (rising) or ran empty: its bar flashes.
  virtual void FlashNeed(int personID, int needID, bool rising) = 0;
  // The person's health (or happiness) changed by the amount: an arrow shows it.
  virtual void ShowPointsChange(int personID, float amount, bool health) = 0;
  // A quest stage points at a part of the screen.
  virtual void HighlightQuestStage(int stageRecordID, int questID) = 0;
  virtual void PlaySound(const std::string& sound) = 0;
  // The character's figure on the map is drawn anew under the node (set up,
  // grown up).
  virtual void DrawCharacter(CharStack& character, engine::Node* figure) = 0;

  // ---- The map ----
  // A map object's figure: a sprite at the map position, drawn by the map
  // camera in the scene's layer of its draw priority. Null without a screen:
  // the rules keep where the object is and what it does, not its figure.
  virtual engine::Sprite* CreateFigure(int drawPriority, const engine::Vec2& mapPosition) = 0;
  // A new site stands on the map (spawned by the rules): its button shows.
  virtual void SiteOpened(const Site& site) = 0;
  // The site closes and leaves the map: its button goes.
  virtual void SiteClosed(const Site& site) = 0;
  // ---- The way on the map ----
  // The person's route (map tiles, the next first) is drawn anew, or goes.
  virtual void ShowRoute(int personID, const std::list<int>& tiles) = 0;
  virtual void ClearRoute(int personID) = 0;
  // The person passes the next tile of the route that many seconds from now
  // on screen: its arrow goes then.
  virtual void PassRouteTile(int personID, float secondsFromNow) = 0;
  // The game paused because the person, with automatic play off, has nothing
  // to do: the idle alert moves on.
  virtual void PausedForIdlePerson(int personID) = 0;

  // ---- The developer's profiler ----
  virtual void StartProfile(const std::string& label) = 0;
  virtual void StopProfile(const std::string& label) = 0;

 protected:
  ~GameView() = default;
};

// The view of a game without a screen: every call does nothing.
GameView& SilentGameView();
