#pragma once
// A member of the player's household on the map.
//
// TODO(people): the character's preferences and sprites, experience, statuses,
// the monthly step, birth, death and leaving the household complete this
// class; creation, the hourly update with the automatic choice and moving home
// work so far.
#include <list>
#include <map>
#include <memory>

#include "actions/ActionM.h"
#include "business/ShortcutStack.h"
#include "business/Stockpile.h"
#include "finance/IncomeSt.h"
#include "people/CharStack.h"
#include "people/Experience.h"
#include "world/VGO.h"

inline constexpr int kPersonRecordID = 19001;

class Person : public VGO {
 public:
  // Creates, registers and sets up a person at a tile.
  static void Create(std::shared_ptr<Person>& out, const InfoGen& infoGen, const CharStack& character, int column,
                     int row, const ObjInfo& record);

  void Init(InfoGen infoGen, std::shared_ptr<VGO> self) override;
  void SetupVGO() override;
  void UpdateVGO() override;
  void RemoveVGO() override;

  // The decay of a need per hour.
  float GetNeedDecayRate(int needID) const;
  // Acts only on a person marked to die this month.
  // TODO(people): death, inheritance and leaving the household.
  void Die();
  // Puts the person on the household's home tile when it lies inside the map.
  void MoveToHomeTile();

  CharStack m_charStack;
  int m_decisionCooldown = 0;
  int m_isDead = 0;
  int m_workedLastMonth = 0;
  int m_workedThisMonth = 0;
  int a_openToMeetPeople = 0;
  Experience m_experience;
  ActionM m_actionM;
  Stockpile m_stockpile;
  IncomeSt m_activityHours;
  long long m_accruedWages = 0;
  std::list<int> m_siteList;
  std::map<int, ShortcutStack> m_shortcuts;  // by a_shortcutID
};
