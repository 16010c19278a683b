#pragma once
// The career planner ("city explorer"): the city's content as data. Five tab
// lists (preferences, statuses, passions, jobs, businesses) and, beside them,
// the entry page of the record clicked, with the records it links to (what
// it requires, what gives that, where it is offered, which businesses need
// it); every linked entry opens its own page. A back arrow walks the last
// pages visited. The planner only reads the data; it never changes the game.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ObjInfo.h"
#include "ui/framework/UIParent.h"

namespace engine {
class Label;
namespace ui {
class Layout;
class TextField;
}  // namespace ui
}  // namespace engine

class UIScroll;
struct UIButton;
struct XMLInfo;

class UIPlanner : public UIParent {
 public:
  static constexpr const char* kTabPreference = "TabPreference";
  static constexpr const char* kTabStatus = "TabStatus";
  static constexpr const char* kTabPassion = "TabPassion";
  static constexpr const char* kTabJobs = "TabJobs";
  static constexpr const char* kTabBusiness = "TabBusiness";
  static constexpr int kListPerPage = 10;
  static constexpr std::size_t kHistoryLimit = 10;
  static constexpr int kGridColumns = 3;
  static constexpr int kColumnPerPage = 5;
  static constexpr int kHelpRecord = 98451;

  ~UIPlanner() override;
  void CreateLayout() override;
  // The list of the current tab with the filter's text.
  void RefreshTab() override;
  // The entry page shown, again (its pagers).
  void RefreshIfVisible() override;

  // The opener's resets: the three layouts emptied, no entry page, no filter box.
  void ResetChoices();
  // The frame and the tab ("": the last one, "TabPreference" at first).
  void CreatePlanner(const std::string& tab);

  // ---- Tab lists ----
  void ShowPreferenceList(std::string filter);
  void ShowStatusList(std::string filter);
  void ShowPassionList(std::string filter);
  void ShowJobList(std::string filter);
  void ShowBusinessList(std::string filter);
  // The entries a tab lists for the filter, in order.
  std::vector<ObjInfo> GetTabEntries(const std::string& tab, const std::string& filter) const;

  // ---- Entry pages ----
  void ShowEntry(int id);
  // The previous page of the history (nothing with fewer than two pages).
  void Back();
  // The kind of page a record gets: "activity", "job", "education", "site",
  // "business", "restate", "status", "passion", "preference", "experience"
  // or "" (no record).
  std::string GetEntryKind(int id) const;
  // The entries the page of that kind links to, in order (jobs and
  // businesses: their related grid).
  std::vector<ObjInfo> GetLinkedEntries(int id, const std::string& kind) const;
  void CreateEntryRow(const ObjInfo& entry, const engine::Vec2& origin, const engine::Vec2& cursor, int mode,
                      const std::string& tip);
  void ShowEntryGrid(const std::vector<ObjInfo>& entries, const engine::Vec2& origin, int rows);
  // The value label of a row in a display mode ("" for mode 0).
  std::string GetEntryValueText(const ObjInfo& entry, int mode) const;

  // ---- Job and business pages ----
  void ShowJobExperience(const XMLInfo& job, engine::Vec2& origin);
  void ShowEntryColumn(const std::vector<ObjInfo>& entries, engine::Vec2& origin, int mode,
                       const std::shared_ptr<UIScroll>& pager, const std::string& titleKey,
                       const std::string& emptyKey, const std::string& tip);
  void ShowBusinessEntry(const XMLInfo& business);
  // A business's secondary jobs for one base job, summed by id, the base job left out.
  std::vector<ObjInfo> GetSecondaryJobs(const XMLInfo& business, int baseJobID);

  // ---- Reverse links (read from the data and the city's catalogue) ----
  std::vector<ObjInfo> GetSitesOffering(int id) const;
  std::vector<ObjInfo> GetSiteOfferings(int siteID) const;
  std::vector<ObjInfo> GetXPRequirers(int id) const;
  std::vector<ObjInfo> GetXPGivers(int id) const;
  std::vector<ObjInfo> GetEffectActions(int id) const;
  std::vector<ObjInfo> GetJobBusinesses(int jobID) const;
  std::vector<ObjInfo> GetPropertyTypesForBusiness(int propertyTagID) const;
  // Later entries whose id already occurred are dropped.
  static std::vector<ObjInfo> Dedup(const std::vector<ObjInfo>& entries);

  engine::ui::Layout* m_listLayout = nullptr;
  engine::ui::Layout* m_contentLayout = nullptr;
  engine::ui::Layout* m_entryLayout = nullptr;
  std::shared_ptr<UIButton> m_backButton;
  engine::Label* m_titleLabel = nullptr;
  std::shared_ptr<UIButton> m_helpButton;
  int m_shownEntryID = 0;
  engine::ui::TextField* m_filterBox = nullptr;
  std::shared_ptr<UIScroll> m_listScroll;
  std::shared_ptr<UIScroll> m_gridScroll;
  std::shared_ptr<UIScroll> m_requirementScroll;
  std::shared_ptr<UIScroll> m_gainScroll;
  std::list<int> m_history;
  std::string m_currentTab;
  std::map<std::string, std::shared_ptr<UIButton>> m_tabButtons;
  // The record ids of the shown list rows and of the shown entry rows, in order.
  std::vector<int> m_listedIDs;
  std::vector<int> m_entryRowIDs;
  std::vector<std::string> m_entryValueTexts;

 private:
  void CreateTabButtons();
  void CreateFilterBox(const engine::Vec2& position);
  void ShowList(const std::string& tab, const std::string& filter);
  void UpdateBackButton();
  // The title over the middle of what the planner shows and the help sign at
  // its right: over the list alone until an entry page stands beside it, so
  // the frame holds the list without an empty page's room.
  void PlaceTitleRow();
  void AddLabel(const std::string& text, const engine::Vec2& position);
  void ShowRestateEntry(const XMLInfo& record, const engine::Vec2& origin);
  void ShowPreferenceEntry(const XMLInfo& record, const engine::Vec2& origin);
  void ShowJobPage(const XMLInfo& job, engine::Vec2& origin);
  std::vector<ObjInfo> GetActivityLinks(int id) const;
  std::vector<ObjInfo> GetEducationLinks(int id) const;
  std::vector<ObjInfo> GetPassionLinks(int id) const;
  std::vector<ObjInfo> GetExperienceLinks(int id) const;
  std::vector<ObjInfo> GetRestateLinks(const XMLInfo& record) const;
  std::vector<ObjInfo> GetPreferenceLinks(int id) const;
  std::vector<ObjInfo> GetJobRelated(int id) const;
  // Every record, in id order, whose list under one of the (section, key) pairs names the id; each once.
  std::vector<ObjInfo> RecordsNaming(int id, const std::vector<std::pair<std::string, std::string>>& lists) const;
  // The sites of the catalogue (spawned kinds, then fixed ones).
  std::vector<ObjInfo> CatalogueSites() const;
  std::string Text(const std::string& key) const;
};
