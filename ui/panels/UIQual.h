#pragma once
// The experience panel of the selected person: the effective experience by
// type (the running balances that decay every month), the jobs the person
// is qualified for by the hours worked in them, and the activities with
// experience requirements the person has practised; a button opens the
// person's experience chart. It only reads the model.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Types.h"
#include "ui/framework/UIParent.h"

class UIQual : public UIParent {
 public:
  static constexpr const char* kThrottleName = "UIQualUpdate";
  static constexpr int kThrottleMs = 1000;
  static constexpr int kRowsPerPage = 10;
  static constexpr int kQualifyingJobHours = 50;

  void CreateLayout() override;
  void Update() override;
  // The selected person's tab.
  void RefreshTab() override;

  // Hides, clears and shows the panel for the person (the experience button's opening).
  void OpenQual(int personID);
  // Rebuilds the header and shows the tab ("" the current one) when visible
  // and the id is 0 or the selected person's.
  void RefreshQual(int personID, const std::string& tab);
  void ShowTab(int personID);
  void BuildSummaryTab(int personID);
  void BuildJobsTab(int personID);
  void BuildActivitiesTab(int personID);

  // What the tabs list, in their order: (experience type, amount) largest
  // first, ties by type; the job ids worked 50 hours or more; the practised
  // activity ids with experience requirements.
  std::vector<std::pair<int, long long>> GetSummaryRows(const Person& person) const;
  std::vector<int> GetQualifiedJobs(const Person& person) const;
  std::vector<int> GetQualifiedActivities(const Person& person) const;

  std::vector<int> m_pendingRefresh;
  std::shared_ptr<UIScroll> m_scroll;
  std::string m_currentTab;
  std::map<std::string, std::shared_ptr<UIButton>> m_tabButtons;
  int m_shownRows = 0;  // rows on the page shown
  int m_builds = 0;     // header rebuilds done

 private:
  bool AcceptClick(engine::EventMouse* event, engine::Node* node) const;
  void StartList(const std::string& tab, const std::string& headingKey, engine::Vec2& cursor);
  // A row label of the pager's page, shrunk to 270 units; moves the cursor down.
  engine::Label* AddRowLabel(const std::string& text, engine::Vec2& cursor);
  void BuildNameList(const std::vector<int>& ids, bool jobs, engine::Vec2& cursor);

  engine::Node* m_listLayout = nullptr;
  engine::Node* m_headerLayout = nullptr;
};
