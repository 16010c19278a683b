#pragma once
// The character sheet: the selected person's name and age, sex, preferences
// with their levels and the statuses the person may develop, each with its
// chance within a year. It only reads the model and follows the selection.
#include <string>
#include <vector>

#include "platform/engine/Types.h"
#include "ui/framework/UIParent.h"

class XMLInfo;

class UICharacter : public UIParent {
 public:
  // The sheet's own throttle; the experience panel has another, so neither
  // takes the other's firing.
  static constexpr const char* kThrottleName = "UICharStatsUpdate";
  static constexpr int kThrottleMs = 1000;

  void CreateLayout() override;
  // A pending close; then, at most once a second, the persons whose
  // potential statuses changed.
  void Update() override;

  // Hides, clears and shows the sheet for the person.
  void OpenCharacter(int personID);
  void CloseCharacter();
  // Rebuilds the sheet when visible and the id is 0 or the selected person's.
  void RefreshCharacter(int personID);

  // A preference's tooltip: the tag's name, then " - " and its tip when it has one.
  static std::string PreferenceTip(const XMLInfo& tag);

  std::vector<int> m_pendingRefresh;  // persons to rebuild at the next throttled update
  int m_builds = 0;                   // rebuilds done, for the tests of the throttle

 private:
  void ClearLayouts();
  // The name and age; returns how much lower than one line the title reaches.
  float BuildTitle(const Person& person);
  void BuildPreferences(const Person& person, engine::Vec2& cursor);
  void BuildPotentialStatuses(const Person& person, engine::Vec2& cursor);
  // One step through the grid of three columns of 195 x 39.
  void StepGrid(engine::Vec2& cursor) const;
  void NewLine(engine::Vec2& cursor) const;

  engine::Node* m_listLayout = nullptr;
  engine::Node* m_headerLayout = nullptr;
};
