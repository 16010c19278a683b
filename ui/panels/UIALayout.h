#pragma once
// The actions panel: what the selected person can do at a site of the map,
// in tabs (home, activities, work, education, property, passions, and a
// button to the shop). A click on the map opens it; a click on an enabled row
// queues the row's action for the selected person, a greyed row only repeats
// its first reason as an error note.
//
// Every entry that builds content does nothing unless the panel is visible,
// shows that site and the selected person is the one asked for (0: whoever
// is selected); the simulation may call them at any time.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionProblem.h"
#include "actions/PlayerAction.h"
#include "core/ObjInfo.h"
#include "core/XMLInfo.h"
#include "platform/engine/Types.h"
#include "ui/framework/RowStack.h"
#include "ui/framework/UIParent.h"

namespace engine {
class Sprite;
namespace ui {
class Layout;
}
}  // namespace engine

class Person;
struct EduStack;
struct HouseStack;
struct JobStack;
struct Site;
struct UIButton;

class UIFactory;

class UIALayout : public UIParent {
 public:
  // A row with the priority control at its second column keeps its name in
  // the room before the control: on more lines when it needs them, growing
  // upward from its base line (the list moves the row down to make room),
  // squeezed only when even three are not enough. The column is in the row's
  // parent's units from the row's position; the default is the second column
  // of the detail boxes' rows.
  static constexpr int kBesideControlUnits = 16;
  static void FitNameBesideControl(UIFactory& factory, const std::shared_ptr<UIButton>& row, float column = 0.0f);
  // What the activity lists show.
  static constexpr int kFilterNone = 0;      // everything the player has not hidden
  static constexpr int kFilterProblems = 1;  // only what can be done now
  static constexpr int kFilterHidden = 2;    // every activity, each with its eye
  // Records a page of each list.
  static constexpr int kActivitiesPerPage = 10;  // at most; fewer when the rows are taller than the room
  static constexpr int kFewestActivitiesPerPage = 4;
  static constexpr int kPassionsPerPage = 10;
  static constexpr int kRecordsPerPage = 5;
  static constexpr int kOwnedPropertiesPerPage = 2;

  ~UIALayout() override;

  // ---- Frame, opening and tabs ----
  void CreateLayout() override;
  // Serves a close that waits for its fade and a requested rebuild.
  void Update() override;
  void ClearContent() override;
  // A rebuild of the current tab at the next update.
  void RefreshTab() override;

  // Opens the panel on the site for the person, on the tab ("" or a tab the
  // site does not offer: its first).
  void OpenActionLayout(int siteID, int personID, const std::string& tab);
  // Builds the whole content of the shown site.
  void CreateSiteLayout(int siteID, int personID, const std::string& tab);
  void CreateTabButtons(int siteID, int personID);
  // Rebuilds the current tab at once (person 0: whoever is selected; site 0: the shown one).
  void RebuildTab(int personID, int siteID);
  // A rebuild at the next update (both 0: none).
  void RequestRebuild(int personID, int siteID) {
    m_rebuildPersonID = personID;
    m_rebuildSiteID = siteID;
  }
  // The tab that lists an action record: a job's, a course's, an activity at
  // home (a property above 0) or, by default, the general activities.
  std::string GetTabForAction(const ObjInfo& action, int propertyID) const;
  void AddTabToOrder(int& position, const std::string& tab);

  // ---- Action rows, the problem filter and hidden activities ----
  void CreateFilterButtons();
  void UpdateFilterIcons();
  // A click on the funnel (kFilterProblems) or the eye (kFilterHidden): that
  // view, or back to the plain list when it was on; the list follows at the
  // next update.
  void ToggleFilterMode(int mode);
  // The rows of the activities the record lists under (group, element) at the
  // site; true when a row was laid out on the shown page.
  bool CreateActionRows(engine::Vec2& cursor, int personID, int siteID, int propertyID, const XMLInfo& listingRecord,
                        const std::string& group, const std::string& element);
  // The activities such a list holds before it is paged, in its order, in
  // the filter mode shown (with what each would be and what stops it).
  std::vector<int> ListedActivities(int personID, int siteID, const XMLInfo& listingRecord, const std::string& group,
                                    const std::string& element, std::map<int, PlayerAction>* actions = nullptr,
                                    std::map<int, std::list<ActionProblem>>* problems = nullptr) const;
  // The same for the list of activities the tab shown was built with (none
  // for a tab that lists no activities).
  std::vector<int> ActivitiesOfTheTabShown() const;
  // Which candidates a list keeps, in their order, in a filter mode.
  static std::vector<int> FilterActivities(const std::vector<int>& candidates,
                                           const std::map<int, std::list<ActionProblem>>& problems,
                                           const std::map<int, bool>& hidden, int filterMode);
  // Hides the activity for the person, or shows it again; true when it is hidden now.
  static bool ToggleHiddenActivity(Person& person, int activityID);

  // ---- Passion list and address row ----
  void CreatePassionList(int personID, int siteID);
  void CreateAddressRow(const Site& site, const engine::Vec2& position);
  // Why the person may not take the passion up now (empty: it may).
  std::list<ActionProblem> GetPassionProblems(int personID, const ObjInfo& passion) const;
  // Starts the passion for the person when it may; the first reason as an
  // error note otherwise. True when it was started.
  bool EmbracePassion(int personID, const ObjInfo& passion, engine::Node* from);

  // ---- Tab builders ----
  void CreateCurrentHomeTab();
  void CreateGeneralActionsTab(int personID, Site site);
  void CreateCurrentRestateTab(int personID, Site site);
  void CreatePotentialRestateTab(int personID, Site site);
  int AddOwnedPropertyRows(engine::Vec2* cursor, int personID, const HouseStack& property, Site site);
  int AddRentedPropertyRows(engine::Vec2* cursor, int personID, const HouseStack& property, Site site);
  int AddMoveInOutRow(engine::Vec2* cursor, int personID, const HouseStack& property, Site site);
  void CreateCurrentWorkTab(int personID, Site site);
  void CreatePotentialWorkTab(int personID, Site site);
  void AddWorkRows(engine::Vec2* cursor, int jobID, int personID);
  void CreateCurrentEducationsTab(int personID, Site site);
  void CreatePotentialEducationsTab(int personID, Site site);
  void AddStudyRows(engine::Vec2* cursor, int personID, EduStack enrolment);
  void CreatePassionsTab(int personID, Site site);

  // ---- Figures the rows show ----
  // The share of the course done, 0..1 (0 while the length or the months are not above 0).
  static float GetStudyProgress(int monthsStudied, int courseMonths);
  // The tooltip lines of the pending mortgage under a property for sale; ""
  // without one. The borrowed sum is never shown below 0.
  std::string GetMortgageLines(const HouseStack& forSale) const;
  // The interview button's line: the hire chance as a percentage.
  std::string GetInterviewChanceLine(float chance) const;

  // ---- State (read by the layer and the tests) ----
  engine::ui::Layout* m_listLayout = nullptr;
  engine::ui::Layout* m_tabLayout = nullptr;
  engine::ui::Layout* m_headerLayout = nullptr;
  int m_personID = 0;  // recorded only: the panel works on the selected person
  int m_siteID = 0;
  int m_rebuildPersonID = 0;
  int m_rebuildSiteID = 0;
  std::string m_currentTab;
  std::map<std::string, std::shared_ptr<UIButton>> m_tabButtons;
  std::map<int, std::shared_ptr<UIButton>> m_priorityButtons;  // by activity record id
  std::map<int, std::string> m_tabOrder;
  int m_filterMode = kFilterNone;
  engine::Sprite* m_problemFilterIcon = nullptr;
  engine::Sprite* m_hiddenFilterIcon = nullptr;
  std::shared_ptr<UIScroll> m_scroll;
  std::shared_ptr<UIButton> m_titleRow;  // a click pins the site among the member's quick sites
  std::shared_ptr<UIButton> m_addressRow;  // hovering it points at the site on the map
  // The records laid out on the shown page of the current tab, in order:
  // activity, job, enrolment, course, property or passion record ids.
  std::vector<int> m_listedIDs;
  // What the tab shown lists its activities from, as last built.
  struct ActivityListing {
    bool built = false;
    int personID = 0;
    int siteID = 0;
    XMLInfo record;
    std::string group;
    std::string element;
  };
  ActivityListing m_activityListing;
  // The row buttons of the shown page, in order (action rows, buttons, passion rows).
  std::vector<std::shared_ptr<UIButton>> m_rows;
  // Activities a page of the current activity list holds: as many as the
  // room under the top bar takes.
  int m_activitiesPerPage = kActivitiesPerPage;

 private:
  // The rows of the current tab, each laid clear of the rows above it.
  RowStack m_rowStack{nullptr, 0.0f, 0.0f};
  void BeginRow() { m_rowStack.Begin(); }
  void EndRow(engine::Vec2& cursor) { m_rowStack.End(cursor); }
  // Lays out the activities of the shown page; true when any was laid out.
  bool LayOutActivityPage(engine::Vec2& cursor, int personID, int siteID, int propertyID, const std::vector<int>& kept,
                          std::map<int, PlayerAction>& actions, std::map<int, std::list<ActionProblem>>& problems);
  // The preamble of every tab builder: the selected person (null: build
  // nothing), and the list emptied for the tab.
  std::shared_ptr<Person> BeginTab(int personID, const std::string& tab, bool activityTab);
  // The pager over a tab's records (paging starts over).
  void SetPaging(int records, int perPage);
  // True when the next record falls on the shown page.
  bool NextOnPage();
  // Pages over the records and builds those of the shown page.
  template <class Record, class Build>
  void BuildPage(const std::vector<Record>& records, int perPage, Build build) {
    SetPaging(static_cast<int>(records.size()), perPage);
    for (const Record& record : records) {
      if (NextOnPage()) build(record);
    }
  }
  void ShowFilterIcons(bool shown);
  void CreateTitleRow(const XMLInfo& siteRecord, const std::string& siteName);
  // The title's click: the shown site joins the selected person's quick
  // sites (once), its icon flying from the title to its button.
  void PinShownSite(engine::Node* from, const std::string& icon);
  void CreateBackdrop(const XMLInfo& siteRecord);
  void AddTabButton(int& position, engine::Vec2& cursor, const std::string& tab, const std::string& tipKey,
                    const std::string& icon, int personID, const Site& site);
  // Which tabs the site offers the person, in button order.
  std::vector<std::string> GetOfferedTabs(const Site& site, const std::shared_ptr<Person>& person) const;
  // The requested tab when the shown site offers it, else its first; "" for a site of no tabs.
  std::string OpeningTab(const std::string& requested) const;
  void ClickTab(const std::string& tab, int personID, const Site& site);
  void BuildTab(const std::string& tab, int personID, const Site& site);
  void AddActivityRow(engine::Vec2& cursor, int personID, int siteID, int propertyID, int activityID,
                      const PlayerAction& action, const std::list<ActionProblem>& problems);
  void AddHiddenEye(const engine::Vec2& position, int activityID);
  void AddPassionRow(engine::Vec2& cursor, int personID, const ObjInfo& passion);
  // A special action's button of a property; the cursor moves when it was made.
  bool AddPropertyButton(engine::Vec2* cursor, int personID, const HouseStack& property, const Site& site,
                         const std::string& name, const std::string& actionType, std::list<ActionProblem> problems);
  void AddOfferRow(engine::Vec2* cursor, int personID, const HouseStack& offer, bool forSale);
  // The row that queues work or study hours, with its automatic-play priority.
  std::shared_ptr<UIButton> AddHoursRow(engine::Vec2* cursor, int candidateKind, int personID, int siteID,
                                        const XMLInfo& record, int tagID, int hours, std::list<ActionProblem> problems,
                                        const std::string& actionType, const std::string& section,
                                        const std::string& key);
  void AddStudyBar(const engine::Vec2& position, const std::string& bar, float share, const std::string& tipKey);
  void AddOpenPositionRows(engine::Vec2* cursor, int personID, const Site& site, const JobStack& job);
  void AddCourseRows(engine::Vec2* cursor, int personID, const Site& site, const ObjInfo& course);
  std::string Text(const std::string& key) const;
  float Scale() const { return UIScale(); }
};
