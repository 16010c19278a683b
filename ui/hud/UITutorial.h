#pragma once
// The tutorial checklist: the next tutorial quests not yet done, each with
// its icon, name and a tooltip saying whether it has started and what to do.
// When every one is done it says so and starts the quest that follows. A
// "disable" button, confirmed by a second click, switches the tutorial off
// for good through the options file.
#include <memory>
#include <vector>

#include "ui/framework/UIParent.h"

namespace engine::ui {
class Layout;
}

struct UIButton;

// One row of the checklist.
struct TutorialRow {
  int a_questRecordID = 0;
  std::string a_icon;
  std::string a_name;
  std::string a_tip;
  bool a_inProgress = false;
};

class UITutorial : public UIParent {
 public:
  static constexpr int kMaxRows = 5;
  static constexpr int kAfterTutorialQuest = 97496;

  // The tutorial's quests, in the order the checklist lists them.
  static const std::vector<int>& TutorialQuests();

  ~UITutorial() override;
  void CreateLayout() override;
  // Clears, opens and titles the window, then lists the quests.
  void OpenTutorial();
  // While the checklist is visible, rebuilds its rows; with every tutorial
  // quest done it says so and starts the quest that follows.
  void RefreshTutorialList();
  // The rows the checklist shows now (at most five).
  std::vector<TutorialRow> ComputeRows() const;
  // First click: the confirmation tip shows; second click: the tutorial is off.
  void OnDisableClick();
  // The tip takes back a pending disable.
  void OnDisableTipClick();
  // The quest that follows the tutorial, unless it is running or done already.
  void StartQuestAfterTutorial();
  // A click on a row: the lesson under way shows again, in front of any
  // other; a lesson not yet begun opens the window it is about (for most,
  // which begins it) or the place where it is learnt.
  void OnRowClick(int questRecordID);

  bool IsDisablePending() const { return m_disablePending; }
  const std::shared_ptr<UIButton>& GetDisableTip() const { return m_disableTip; }
  engine::ui::Layout* GetListLayout() const { return m_listLayout; }
  const std::vector<std::shared_ptr<UIButton>>& GetRowButtons() const { return m_rowButtons; }

 private:
  void ShowDisableTip(bool shown);
  bool ShowLessonOf(int questRecordID);
  void OpenWhatTheLessonIsAbout(int questRecordID);
  // The selected member's actions panel at the first site of the record (0:
  // the home) on the tab (empty: its first), the map brought to it; the
  // site, 0 when there is none.
  int OpenPlace(int siteRecordID, const std::string& tab);
  void OpenLauncherWindow(int launcher);
  void AddRowClick(engine::Node* node, int questRecordID);

  engine::ui::Layout* m_titleLayout = nullptr;
  engine::ui::Layout* m_listLayout = nullptr;
  bool m_disablePending = false;
  std::shared_ptr<UIButton> m_disableTip;
  std::vector<std::shared_ptr<UIButton>> m_rowButtons;
};
