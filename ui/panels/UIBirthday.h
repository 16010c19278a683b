#pragma once
// The birthday panel: at a person's birthday it offers preference changes
// and statuses, paid with the person's health and happiness points. Some
// choices are forced. The panel is modal (the clock waits), stays open
// through "close all", and only accepting closes it.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "people/BirthdayStack.h"
#include "platform/engine/Types.h"
#include "platform/engine/ui/CheckBox.h"
#include "ui/framework/UIParent.h"

class UIBirthday : public UIParent {
 public:
  static constexpr int kHealthNeed = 1151;
  static constexpr int kHappinessNeed = 1152;
  static constexpr int kBirthdayCause = 1231;

  void CreateLayout() override;

  // Closes any earlier content, opens the panel for the person and builds it.
  void OpenBirthday(int personID);
  void CloseBirthday();
  void BuildBirthday(int personID);

  // (health cost, happiness cost) of a choice for the person; negative
  // takes points away.
  std::pair<int, int> GetBirthdayCost(const BirthdayStack& choice, const Person& person) const;
  // The totals of the ticked choices and the points left after them.
  void UpdatePointLabels();
  // Forced choices ticked and greyed; choices the points left cannot pay locked.
  void RefreshChoiceStates();
  // A click on a choice's box (the box has already toggled itself).
  void OnChoiceClick(int uniqueID);
  // True when accepted (the panel closes); false when the ticked choices
  // would leave a pool below 0 (an error note, the panel stays).
  bool OnAcceptClick();
  // Would the ticked choices leave both pools at 0 or above?
  bool PoolsStayPositive() const;
  // Ticks or unticks a choice as the player would (the click's own effect included).
  void ClickChoice(int uniqueID);

  int m_personID = 0;
  int m_happinessCostTotal = 0;
  int m_healthCostTotal = 0;
  std::map<int, BirthdayStack> m_choices;
  std::map<int, engine::ui::CheckBox*> m_checkBoxes;
  std::shared_ptr<UIButton> m_happinessRow;
  std::shared_ptr<UIButton> m_healthRow;
  std::shared_ptr<UIButton> m_acceptButton;

 private:
  void CreateChoiceRow(const BirthdayStack& choice, engine::Vec2& cursor);
  void CreateChangeText(const BirthdayStack& choice, engine::Node* parent, const engine::Vec2& cursor, bool second,
                        bool undo, const Person& person);
  void AddCostIcons(const BirthdayStack& choice, const Person& person, const engine::Vec2& cursor);
  void NewLine(engine::Vec2& cursor, float height) const;
  std::shared_ptr<Person> FindPerson(bool warn) const;
  bool OnlyForcedTicked() const;
  void ApplyChoices(Person& person);

  engine::Node* m_contentLayout = nullptr;
  engine::Node* m_choiceLayout = nullptr;
};
