#pragma once
// A person's experience book, hours by activity, health, happiness and statuses.
//
// TODO(people): experience, enrolments, statuses, potentials and the death
// chance complete this class; health and happiness points are kept so far.
#include "finance/IncomeSt.h"

class Experience {
 public:
  void ChangeHealth(float amount, int /*cause*/, bool /*flag*/) { m_healthPoints += amount; }
  void ChangeHappiness(float amount, int /*cause*/, bool /*flag*/) { m_happinessPoints += amount; }
  // TODO(people): the statuses' hourly effects; nothing yet.
  void Update() {}
  // TODO(people): the monthly death chance; nothing yet.
  void CheckDeathChance() {}
  // TODO(people): queues a status's forced activity; nothing yet.
  void ApplyForcedActivity() {}
  // Multiplier of a need's decay rate, 1.0 when none.
  // TODO(people): the statuses' decay multipliers.
  float GetDecayMultiplier(int /*needID*/) const { return 1.0f; }

  float m_healthPoints = 0.0f;
  float m_happinessPoints = 0.0f;
  IncomeSt m_xpBook;
};
