#pragma once
// The action queue of one person.
//
// TODO(actions): travel, work hours, the end effects of actions and the
// forced activities complete the queue; study shifts and enrolments work.
#include <list>
#include <memory>

#include "actions/PlayerAction.h"
#include "world/InfoGen.h"

class Person;

class ActionM {
 public:
  void Init(const InfoGen& infoGen, const std::shared_ptr<Person>& owner);

  // Puts the action at the back (or front) of the queue with the next action id.
  void AddAction(PlayerAction action, bool atBack);
  // Advances the front action by one hour: the hour is booked for its
  // activity, a study shift counts a study hour, and an action whose hours
  // are done ends (an enrolment enrols) and leaves the queue.
  // TODO(actions): travel, work hours and the other end effects.
  void UpdatePlayerActions();
  // One hour at the study shift's enrolment; the shift ends at once when the
  // enrolment is gone or has its month's most hours.
  void StudyHour(PlayerAction& action);
  // Queues the person's forced activity; true when one was queued.
  // TODO(actions): forced activities; none yet.
  bool ApplyForcedActivity() { return false; }

  // Hands the owner's current route to the input manager's route arrows.
  // TODO(actions): the travel step that finds and follows routes.
  void ShowTravelPath();
  // Empties the queue.
  // TODO(actions): refunds and clean-up of the actions under way.
  void ClearActions() { m_actions.clear(); }

  // The front action, or a default one when the queue is empty.
  PlayerAction GetFrontAction() const { return m_actions.empty() ? PlayerAction{} : m_actions.front(); }

  std::list<PlayerAction> m_actions;  // the front is the current action
  int m_forcedActivity = 0;

 private:
  InfoGen m_infoGen;
  std::weak_ptr<Person> m_owner;
};
