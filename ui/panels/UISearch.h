#pragma once
// The search window: for the selected member, the jobs, sites and property
// of the city in three pairs of tabs. A "found" tab lists what exists now
// (open jobs, sites on the map, property on offer); a "potential" tab lists
// the kinds the city knows, each with the search action that finds more.
//
// Every tab builder does nothing unless the panel is visible and the person
// is the selected one; it lays out only the pager's current page.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionProblem.h"
#include "core/ObjInfo.h"
#include "ui/framework/RowStack.h"
#include "ui/framework/UIParent.h"

namespace engine {
class Label;
class Sprite;
namespace ui {
class Layout;
class TextField;
}  // namespace ui
}  // namespace engine

class Person;
class UIScroll;
struct UIButton;
struct XMLInfo;

class UISearch : public UIParent {
 public:
  static constexpr const char* kTabFoundJobs = "TabFoundJobs";
  static constexpr const char* kTabPotentialJobs = "TabPotentialJobs";
  static constexpr const char* kTabFoundSites = "TabFoundSites";
  static constexpr const char* kTabPotentialSites = "TabPotentialSites";
  static constexpr const char* kTabFoundRestate = "TabFoundRestate";
  static constexpr const char* kTabPotentialRestate = "TabPotentialRestate";
  static constexpr int kFoundPerPage = 10;
  static constexpr int kPotentialPerPage = 5;
  static constexpr int kSortByPreference = 1;
  static constexpr int kSortByQualification = 2;

  // ---- Frame ----
  void CreateLayout() override;
  void SetVisible(bool visible) override;
  // The current tab again for the selected person; a non-empty filter text
  // is remembered for the next frame.
  void RefreshTab() override;

  // Closes, shows on top and builds the frame on the tab ("": the last one).
  void OpenSearch(int personID, const std::string& tab = "");
  // Rebuilds the frame and the tab, when visible and for the selected person.
  void RefreshSearch(int personID, const std::string& tab);
  // Hides the window and drops its rows and maps (the sort mode, the filter
  // text and the current tab stay).
  void CloseSearch();
  // When visible: the current tab for the person with the filter's text.
  void RefreshSearchTab(int personID);

  // ---- Tabs ----
  void ShowFoundJobs(int personID, const std::string& filter);
  void ShowPotentialJobs(int personID, const std::string& filter);
  void ShowFoundSites(int personID, const std::string& filter);
  void ShowPotentialSites(int personID, const std::string& filter);
  void ShowFoundRestate(int personID, const std::string& filter);
  void ShowPotentialRestate(int personID, const std::string& filter);
  // One property type with its search action into the parent at the cursor,
  // which moves below it; the button (empty when the type names no search
  // action). The property panel lists its types with it as well.
  std::shared_ptr<UIButton> CreateRestateSearch(int personID, int restateID, engine::Node* parent,
                                                engine::Vec2& cursor);

  // ---- Orders and lists (read by the tests) ----
  // The job records in the order of the sort mode: highest score first,
  // equal scores in the order given (catalogue order), any other mode as given.
  std::vector<ObjInfo> SortPotentialJobs(const std::vector<ObjInfo>& jobs, const Person& person, int sortMode) const;
  // How much the person likes the job's preferences, and the share of its
  // requirements the person meets (at most 1).
  float GetPreferenceScore(int jobRecordID, const Person& person) const;
  float GetQualificationScore(int jobRecordID, const std::shared_ptr<Person>& person) const;
  // What the found-jobs tab keeps, by job id.
  std::vector<int> GetFoundJobIDs(const std::string& filter) const;
  // The property on offer that passes the filter, by property id (a rent
  // offer replaces a sale offer of the same id).
  std::vector<int> GetFoundRestateIDs(const std::string& filter) const;
  void SetSortMode(int mode);
  void UpdateSortButtons();

  engine::ui::Layout* m_listLayout = nullptr;
  engine::ui::Layout* m_contentLayout = nullptr;
  std::string m_currentTab;
  std::map<std::string, std::shared_ptr<UIButton>> m_tabButtons;
  std::map<int, std::shared_ptr<UIButton>> m_findJobButtons;  // by job record id
  std::map<int, std::shared_ptr<UIButton>> m_foundJobRows;    // by job record id
  engine::ui::TextField* m_filterBox = nullptr;
  std::string m_filterText;
  std::shared_ptr<UIScroll> m_pager;
  std::unique_ptr<RowStack> m_rows;  // the rows of the page being built
  engine::Sprite* m_sortPrefButton = nullptr;
  int m_sortMode = kSortByPreference;
  engine::Sprite* m_sortQualButton = nullptr;
  std::shared_ptr<UIButton> m_explorerButton;
  // The record (or site, or property) ids of the rows on the shown page, in order.
  std::vector<int> m_shownIDs;
  // The search buttons of the potential tabs' shown page by record id.
  std::map<int, std::shared_ptr<UIButton>> m_searchButtons;
  // The problems each search button of the shown page carries, by record id.
  std::map<int, std::vector<std::string>> m_shownProblems;
  engine::Label* m_noResults = nullptr;

 private:
  using Builder = void (UISearch::*)(int, const std::string&);
  static Builder BuilderOf(const std::string& tab);
  // Steps 1 to 5 of every builder: the selected person, or null to build nothing.
  std::shared_ptr<Person> BeginTab(int personID, const std::string& tab);
  // The pager starts over on the list's length.
  void StartPager(int count, int perPage);
  // The next item shows on the page: its row begins.
  bool NextOnPage();
  // The row ends: moved down clear of the rows above (and of the controls
  // over the list) when it stands taller than a row, and the cursor past it.
  void EndRow(engine::Vec2& cursor, const std::shared_ptr<UIButton>& row);
  // The lowest edge of the controls over the list (the filter box, the sort
  // and explorer buttons), less a gap, in the list's units: no row reaches
  // above it. Unbounded when none is built.
  float ListTopLine() const;
  // The tab's end: the no-results line when it is empty (the pager stands in the foot row).
  void FinishTab(bool empty, const engine::Vec2& cursor);
  void ShowNoResults(bool empty, const engine::Vec2& cursor);
  void ShowExplorerButton();
  void CreateTabButtons(int personID);
  void ClickTab(const std::string& tab, int personID);
  void CreateFilterBox(const engine::Vec2& position);
  void CreateSortButtons();
  engine::Sprite* CreateSortButton(const std::string& image, const engine::Vec2& position, const std::string& tipKey,
                                   int mode);
  std::string FilterText() const;
  // The name and, when the record has one, " - " and its tip.
  static std::string RecordLabel(const XMLInfo& record);
  // The search button of a potential row; the cursor moves by it when made.
  std::shared_ptr<UIButton> AddSearchButton(int personID, const XMLInfo& record, std::list<ActionProblem> problems,
                                            const std::string& key, engine::Node* parent, engine::Vec2& cursor, engine::Vec2& detail);
  bool IsSearched(int recordID) const;
  std::string Text(const std::string& key) const;
};
