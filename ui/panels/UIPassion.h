#pragma once
// The passion panel: one passion of the household with its participants,
// its goal and the chances of the goal's outcomes, and the sites where its
// activities can be done. It opens from the person's passion shortcut and
// from the actions panel's passion list.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionProblem.h"
#include "platform/engine/Types.h"
#include "ui/framework/UIParent.h"

struct PassionStack;

class UIPassion : public UIParent {
 public:
  static constexpr int kCandidatesPerPage = 12;
  static constexpr int kSitesPerPage = 3;
  static constexpr float kTileStep = 65.0f;
  // In the sites of an activity: an activity without a kind of site is done anywhere.
  static constexpr int kAnySite = -1;

  void CreateLayout() override;
  void Update() override;
  void RefreshTab() override;

  // The passion shortcut's toggle: closes the panel when it shows that
  // passion, otherwise opens it on the passion's goal tab.
  void TogglePassion(int passionID);
  // Builds the header and a tab ("" the goal tab) for the passion shown.
  void OpenPassion(int passionID, const std::string& tab);
  void ClosePassion();
  // A rebuild of the goal tab at the next update while it is shown.
  void SetTabGoalOutcomes(int unused = 0);
  void ClearPassionLayouts();
  void ClearPassionMaps();
  void BuildParticipantsTab(int passionID);
  void BuildGoalOutcomesTab(int passionID);
  void BuildActivitySitesTab(int passionID);
  std::shared_ptr<Person> GetParticipatingSelectedPerson() const;

  // Two clicks on the same destructive button: the first shows the prompt
  // and returns false, a second click on that button returns true. A click
  // on another destructive button starts its own prompt.
  bool ToggleConfirmPrompt(const std::string& buttonName);
  void StepWeightLabels();
  // The chance text of a weight: two decimals and "%".
  static std::string ChanceText(float chance);

  // ---- What the tabs show (also read by the tests) ----
  // Reasons a participant cannot leave, and a candidate cannot join.
  std::list<ActionProblem> GetLeaveProblems(const PassionStack& passion) const;
  std::list<ActionProblem> GetJoinProblems(const PassionStack& passion, int personID) const;
  // The household members and known people who are not taking part.
  std::vector<int> GetCandidates(const PassionStack& passion) const;
  int GetMaxParticipants(const PassionStack& passion) const;
  // Activity or course id -> where it can be done (0 the home).
  std::map<int, std::vector<int>> GetActivitySites(const PassionStack& passion) const;
  // The chance of each available outcome of the chosen goal; zeros when
  // none has weight.
  std::map<int, float> GetOutcomeChances(const PassionStack& passion) const;

  int m_passionID = 0;
  std::string m_currentTab;
  std::string m_requestedTab;
  int m_requestedPassionID = 0;
  bool m_confirmShown = false;
  std::string m_confirmButton;  // the destructive button whose prompt shows
  std::shared_ptr<UIScroll> m_scroll;
  std::map<std::string, std::shared_ptr<UIButton>> m_tabButtons;
  std::map<int, engine::Label*> m_weightLabels;
  std::map<int, float> m_targetWeights;
  std::map<int, float> m_shownWeights;
  std::vector<int> m_shownTiles;  // person ids of the tiles built, participants first
  std::vector<int> m_shownEntries;  // activity or course ids of the sites tab's page
  std::map<int, std::shared_ptr<UIButton>> m_goalItems;  // the goal choice's items by goal
  std::shared_ptr<UIButton> m_abandonButton;
  std::map<int, std::shared_ptr<UIButton>> m_outcomeRows;  // the chosen goal's outcome rows by outcome
  // The sites tab's entries without a place: the "none" label and the search button after it.
  std::map<int, std::pair<engine::Node*, std::shared_ptr<UIButton>>> m_siteSearches;  // ends the whole passion after a second click
  // What the sites tab shows: its activities' rows and their places.
  const engine::Node* GetSitesLayout() const { return m_sitesLayout; }

 private:
  int ResolvePassionID(int passionID) const;
  bool IsClick(engine::EventMouse* event, engine::Node* node) const;
  void BuildHeader(int passionID, const std::string& tab);
  void AddAbandonButton(int passionID, const std::string& passionName, float abandonHappiness);
  void AbandonPassion(int passionID, const std::string& passionName, float abandonHappiness);
  std::string GetAbandonTooltipText(int passionID, float abandonHappiness) const;
  std::shared_ptr<UIButton> CreatePersonButton(int personID, const engine::Vec2& cursor, float offset,
                                               std::string* fullName);
  void AddPersonTile(int personID, int passionID, const engine::Vec2& cursor, float offset,
                     const std::list<ActionProblem>& problems, bool join);
  void ShowNotParticipating();
  void BuildGoalChoice(int passionID, engine::Vec2& cursor);
  void BuildChosenGoal(int passionID, engine::Vec2& cursor);
  void AddGoalButtons(int passionID, int goal, const engine::Vec2& cursor);
  // The goal's action row; the counters and the outcomes stand under it.
  std::shared_ptr<UIButton> AddGoalActionRow(int passionID, engine::Vec2& cursor);
  void AddGoalCounters(int passionID, const std::shared_ptr<UIButton>& actionRow, engine::Vec2& cursor);
  void AddOutcomeRows(int passionID, engine::Vec2& cursor);
  void AddSitePlaces(int id, const std::vector<int>& sites, const std::string& tab, engine::Vec2& cursor);
  std::shared_ptr<UIButton> AddSearchButton(int passionRecordID, int id, engine::Vec2 place);
  void OutlineSite(int siteID) const;
  void OpenActionsAt(int siteID, const std::string& tab) const;

  engine::Node* m_headerLayout = nullptr;
  engine::Node* m_sitesLayout = nullptr;
  engine::Node* m_participantsLayout = nullptr;
  engine::Node* m_goalsLayout = nullptr;
};
