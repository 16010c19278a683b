/*
 * Test fixture built on the household fixture that starts a game with the shipped content plus the
 * test activity records below. During setup it writes those records and any data a subclass adds,
 * starts the game, adds one adult member, and keeps that member and the household's finance
 * manager. Every person helper falls back to that adult when given no person. The helpers queue an
 * activity through the requirement service, advance one person's queue by an hour, read hours
 * spent or booked per activity, list queued activity ids and read the newest top-dashboard note.
 */
#pragma once
// A new game of the shipped content with test activities beside the shipped
// ones and an adult member, with helpers to queue and advance actions.
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionFact.h"
#include "actions/ActionM.h"
#include "finance/PFM.h"
#include "tests/people/HouseholdFixture.h"
#include "ui/framework/UI.h"
#include "ui/hud/UITopDash.h"

// Activities made for these tests, beside the shipped ones.
const char* const kTestActivities = R"(<?xml version="1.0" encoding="UTF-8"?>
<activities>
  <activity><id>70901</id><stats active="1"/><desc name="Mend nets"/>
    <action hours="3" money="700" finType="2041" interval="2"/></activity>
  <activity><id>70902</id><stats active="1"/><desc name="Boat trip"/>
    <action hours="3" money="-300" finType="2151"/></activity>
  <activity><id>70903</id><stats active="1"/><desc name="Run an errand"/>
    <action hours="1" money="500" finType="2041"/></activity>
  <activity><id>70904</id><stats active="1"/><desc name="Monthly market"/>
    <action hours="10" interval="1"/></activity>
  <activity><id>70905</id><stats active="1"/><desc name="Long walk"/>
    <action hours="10"/></activity>
  <activity><id>70906</id><stats active="1"/><desc name="Bed rest"/>
    <action hours="2" allowBaby="1"/></activity>
  <activity><id>70907</id><stats active="1"/><desc name="Bath time"/>
    <action hours="2" requireAdult="1"/></activity>
  <activity><id>70908</id><stats active="1"/><desc name="Mind the baby"/>
    <action hours="3" requireBaby="1"/></activity>
  <activity><id>70909</id><stats active="1"/><desc name="Check the school"/>
    <action hours="2"><forceSite id="21004"/><forceSite id="21001"/></action></activity>
  <activity><id>70910</id><stats active="1"/><desc name="Close the books"/>
    <action hours="2" ending="SellFirm"/></activity>
</activities>
)";

class ActionFixture : public HouseholdTest {
 protected:
  void SetUp() override {
    HouseholdTest::SetUp();
    // Both data writes come before Start, so the game it starts can read them together with the
    // shipped files.
    WriteTextFile("data/activities/queueTest.xml", kTestActivities);
    WriteTestData();
    Start();
    m_adult = AddMember(1, 300, "Ada", "Reed");
    m_pfm = Bundle().a_pfm;
  }

  // More data of a test's own, written before the game starts.
  virtual void WriteTestData() {}

  // Returns the person's live manager by reference, so tests that change its fields or call its
  // methods act on the real queue.
  ActionM& Queue(const std::shared_ptr<Person>& person = nullptr) { return (person ? person : m_adult)->m_actionM; }
  // The activity as the requirement service builds it, queued at the back.
  int Queue(int activityID, const std::shared_ptr<Person>& person = nullptr, int siteID = 0) {
    const std::shared_ptr<Person> who = person ? person : m_adult;
    std::list<ActionProblem> problems;
    // The activity id is passed twice, and the second one becomes the action's time type. Any
    // problems found are collected and then ignored, so the action is queued whether or not it
    // passed its checks.
    const PlayerAction action = People().m_actionFact->CheckActionRequirements(
        who->m_objectID, activityID, siteID, activityID, &problems, 0, 0, 0, 0, kActionGen, ActionCheckOptions{});
    // Passing true queues the action at the back, and the return value is the id it was given.
    return who->m_actionM.AddAction(action, true);
  }
  void Tick(const std::shared_ptr<Person>& person = nullptr) { Queue(person).UpdatePlayerActions(); }
  // This always reads the adult's experience, unlike HoursBooked, which takes any person.
  int HoursSpent(int activityID) const { return m_adult->m_experience.m_hoursSpentByActivity[activityID]; }
  long long HoursBooked(const std::shared_ptr<Person>& person, int activityID) const {
    return person->m_activityHours.GetBalance(activityID);
  }
  std::vector<int> QueuedActivities(const std::shared_ptr<Person>& person = nullptr) {
    std::vector<int> ids;
    for (const PlayerAction& action : Queue(person).m_actions) ids.push_back(action.a_actionObjInfoID);
    return ids;
  }
  // The front of the note list is taken as the newest note. An empty list gives a default
  // NoteStack, so tests can compare fields without a guard.
  NoteStack NewestNote() const {
    const auto& notes = Bundle().a_ui->m_topDash->GetNotes();
    return notes.empty() ? NoteStack{} : notes.front();
  }

  std::shared_ptr<Person> m_adult;
  PFM* m_pfm = nullptr;
};
