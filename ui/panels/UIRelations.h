#pragma once
// The relations panel: the selected member's relations with the other
// members of the household and with the people the household knows, sorted
// by compatibility, age or opinion; each row shows the opinion with its
// causes and the pursuits chosen toward that person, and the buttons that
// change the household (procreation, removing, inviting, forgetting).
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionProblem.h"
#include "platform/engine/Types.h"
#include "ui/framework/UIParent.h"

class CharStack;
class UIPopup;

class UIRelations : public UIParent {
 public:
  static constexpr int kSortCompatibility = 1;
  static constexpr int kSortAge = 2;
  static constexpr int kSortOpinion = 3;
  static constexpr int kRowsPerPage = 5;
  static constexpr float kLikeOpinion = 0.5f;
  static constexpr int kInviteWaitMonths = 12;

  void CreateLayout() override;
  void RefreshTab() override;

  // Closes, opens and builds the panel for the person (the social button and key).
  void OpenRelations(int personID);
  void CloseRelations();
  // Rebuilds the header and shows the tab ("" the current one) when visible
  // and the id is 0 or the selected person's.
  void RefreshRelations(int personID, const std::string& tab);
  void BuildHouseholdTab(int personID);
  void BuildOtherPeopleTab(int personID);
  // Highest key first: compatibility with the shown person, age, or the
  // listed person's opinion of the shown one; ties by character id.
  void SortCharacters(const std::shared_ptr<Person>& shown, std::vector<CharStack>& records) const;
  // The compatibility score of the shown person with a record, 0..1; 0.5
  // when there is nothing to compare.
  float GetCompatibility(const Person& shown, const CharStack& record) const;
  void CreateSortButtons();
  void TintSortIcons();

  // ---- A person's row ----
  void AddPersonRow(const std::shared_ptr<Person>& shown, const CharStack& record, const engine::Vec2& pen,
                    engine::Vec2& iconPos, int pursuitGroup, bool details);
  std::string GetOpinionTooltipText(int shownPersonID, int listedCharID, const std::string& title) const;
  std::string GetPursuitTooltipText(int pursuitID) const;

  // ---- Household membership and procreation ----
  void AddHouseholdButtons(const std::shared_ptr<Person>& shown, const std::shared_ptr<Person>& listed,
                           engine::Vec2& iconPos);
  void AddOtherPersonButtons(const std::shared_ptr<Person>& shown, const CharStack& record, engine::Vec2& iconPos);
  bool ShowsProcreation(const Person& shown, const Person& listed) const;
  void UpdateProcreationIcon(engine::Sprite* sprite, const Person& shown, const Person& listed) const;
  void OnProcreationClick(engine::Sprite* sprite, int shownID, int listedID);
  std::string GetProcreationTooltipText(int shownID, int listedID) const;
  // How many household members the known person likes (opinion 0.5 or more).
  int CountMembersLiked(int charID) const;
  // Why the known person cannot be invited now, in the panel's order.
  std::list<ActionProblem> GetInviteProblems(const CharStack& record) const;
  std::string GetInviteTooltipText(const CharStack& record) const;
  // The click of the invite button: the reasons are looked at again now,
  // not as they were when the row was built.
  bool OnInviteClick(int charID);

  std::string m_currentTab;
  std::shared_ptr<UIScroll> m_scroll;
  std::map<std::string, std::shared_ptr<UIButton>> m_tabButtons;
  std::map<int, engine::Sprite*> m_sortIcons;
  int m_sortMode = kSortCompatibility;
  int m_shownPersonID = 0;               // the person whose relations were built last
  int m_shownRows = 0;                   // rows built on the page shown
  std::vector<int> m_shownCharIDs;       // their character ids, in order

 private:
  bool IsClick(engine::EventMouse* event, engine::Node* node) const;
  void BuildHeader(const Person& shown);
  void AddMeetPeopleBox(const Person& shown);
  void AddTabTitles(int shownID);
  std::shared_ptr<UIButton> CreateRowButton(const std::string& icon, engine::Vec2& iconPos);
  void AddPursuitIcons(int shownID, int listedCharID, engine::Vec2& iconPos, int pursuitGroup);
  void ResetPen(engine::Vec2& pen, engine::Vec2& iconOffset);
  UIPopup* FreePopup() const;

  engine::Node* m_listLayout = nullptr;
  engine::Node* m_headerLayout = nullptr;
};
