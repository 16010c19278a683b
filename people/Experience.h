#pragma once
// A person's experience book, hours by activity, health and happiness points,
// statuses and potentials.
//
// TODO(people): education, the statuses' hourly and monthly effects, the
// potentials' decay and emergence, puberty, birthdays and the death chance
// complete this class. The points with their totals, preferences, statuses
// as lists of months, potentials as sums and the reset from a character work.
#include <list>
#include <map>
#include <memory>

#include "finance/IncomeSt.h"
#include "world/InfoGen.h"

class Person;

inline constexpr int kCauseDifficulty = 5211;

class Experience {
 public:
  virtual ~Experience() = default;

  // Keeps the bundle and the owner (held weakly: the person owns this member).
  void Init(const InfoGen& infoGen, const std::shared_ptr<Person>& owner);
  // TODO(people): the statuses' set-up; nothing yet.
  void Setup() {}
  // What the owner's character brings: its starting experience and
  // qualified hours, and its statuses less the months it spent away.
  void Reset();

  // TODO(people): the statuses' hourly effects; nothing yet.
  void Update() {}
  // TODO(people): the monthly death chance; nothing yet.
  void CheckDeathChance() {}
  // TODO(people): queues a status's forced activity; nothing yet.
  void ApplyForcedActivity() {}
  // TODO(people): the monthly decay of the potentials; nothing yet.
  void DecayPotentialStatuses() {}
  // Every level of every status loses a month; levels at 0 end.
  // TODO(people): the death roll and the statuses' money.
  void MonthlyStatusUpdate();
  // TODO(people): potentials becoming statuses; nothing yet.
  void EmergePotentialStatuses() {}
  // TODO(people): puberty; nothing yet.
  void UpdatePuberty() {}
  // TODO(people): the month of the person's enrolments; nothing yet.
  void MonthlyEducation() {}
  // TODO(people): enrolments; none yet.
  bool IsEnrolled() const { return false; }
  // Need id -> status id pairs of the statuses' effects on needs.
  // TODO(people): the statuses' effects; none yet.
  std::map<int, int> GetStatusEffects() const { return {}; }

  // Multiplier of a need's decay rate, 1.0 when none.
  // TODO(people): the statuses' decay multipliers.
  float GetDecayMultiplier(int /*needID*/) const { return 1.0f; }

  // A change of health or happiness: the difficulty's adjustment (with the
  // flag), then the change, both summed by cause.
  void ChangeHealth(float amount, int cause, bool applyModifier);
  void ChangeHappiness(float amount, int cause, bool applyModifier);
  // The difficulty's adjustment of a change of a pool: (m - 1) x a gain,
  // (1 - m) x a loss, booked under cause 5211.
  void ApplyPointsModifier(int statID, float& pool, float amount);
  // Sets the owner's preference (clamped); from level 2 it becomes a need.
  void SetPreference(int preferenceID, int level);
  // Adds to the potential of a status, summed by cause.
  // TODO(people): the potential's scaling by the status's data.
  void AddPotentialStatus(int statusID, int cause, float amount);
  // A new level of the status lasting the months.
  void AddStatus(int statusID, int months);
  // The status's level: its number of levels, 0 without it.
  int GetStatusLevel(int statusID) const;
  // Books experience of a type in the current month.
  void AddXP(int typeID, float amount);

  float m_healthPoints = 0.0f;
  float m_happinessPoints = 0.0f;
  IncomeSt m_xpBook;
  std::map<int, float> m_hoursSpentByActivity;               // activity id -> hours
  std::map<int, std::list<int>> m_statuses;                  // status id -> months left of each level
  std::map<int, float> m_potentials;                         // status id -> potential
  std::map<int, float> m_pointTotals;                        // stat id -> the month's change
  std::map<int, std::map<int, float>> m_pointTotalsByCause;  // stat id -> cause -> the month's change

 private:
  InfoGen m_infoGen;
  std::weak_ptr<Person> m_owner;
};
