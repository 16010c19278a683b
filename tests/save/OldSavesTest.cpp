// Saves of every older patch level load, the fields the level did not have
// at their constructors' values and the others kept.
#include <gtest/gtest.h>

#include <algorithm>

#include <list>
#include <string>
#include <vector>

#include "actions/AutoPlay.h"
#include "actions/PassionM.h"
#include "actions/QuestStack.h"
#include "business/FirmM.h"
#include "business/JobStack.h"
#include "business/StaffStack.h"
#include "finance/Instrument.h"
#include "finance/PFM.h"
#include "people/BirthdayStack.h"
#include "people/EduStack.h"
#include "people/IssueStack.h"
#include "people/NoteStack.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "tests/save/OldPatchArchive.h"
#include "tests/support/SimFixture.h"
#include "world/GameData.h"

namespace {

// The game's engine set up (the layer and the persons are engine objects).
class OldSavesTest : public SimFixture {};

// Each shared record class is written capped at an older patch level, then read back with the
// game's reader into a fresh object; the fields that level wrote must match, and the later ones
// must equal what a default-built object holds.
TEST_F(OldSavesTest, RecordsOfSharedClassesKeepTheirDefaultsForLaterFields) {
  CharStack character;
  character.a_ageMonths = 40;
  character.a_startingQualifiedJobsAndActivities[70101] = 50;
  character.a_transferTotalMonth = 17;
  character.a_transferStatuses[12301] = {2};
  character.a_offMapUpdatedMonth = 19;
  CharStack loaded;
  // Level 1 keeps the age and the starting qualifications but drops the transfer total, the
  // statuses and the off-map month.
  ASSERT_TRUE(ReloadAtPatch(character, 1, loaded));
  EXPECT_EQ(loaded.a_ageMonths, 40);
  EXPECT_EQ(loaded.a_startingQualifiedJobsAndActivities, character.a_startingQualifiedJobsAndActivities);
  EXPECT_EQ(loaded.a_transferTotalMonth, 0);
  EXPECT_TRUE(loaded.a_transferStatuses.empty());
  EXPECT_EQ(loaded.a_offMapUpdatedMonth, 0);
  // Read again into the same object at level 2: the transfer total 17 is now kept while the
  // off-map month stays 0, so that field belongs to a level above 2.
  ASSERT_TRUE(ReloadAtPatch(character, 2, loaded));
  EXPECT_EQ(loaded.a_transferTotalMonth, 17);
  EXPECT_EQ(loaded.a_offMapUpdatedMonth, 0);

  EduStack enrolment;
  enrolment.a_eduID = 3;
  enrolment.m_eduPerformance = 0.9f;
  enrolment.a_eduEnrolMonth = 12;
  EduStack oldEnrolment;
  // The written performance 0.9 is not in a level 0 save, so the value read is the default 0.5;
  // the enrolment month likewise comes back as 0.
  ASSERT_TRUE(ReloadAtPatch(enrolment, 0, oldEnrolment));
  EXPECT_EQ(oldEnrolment.a_eduID, 3);
  EXPECT_EQ(oldEnrolment.m_eduPerformance, 0.5f);
  EXPECT_EQ(oldEnrolment.a_eduEnrolMonth, 0);

  JobStack job;
  job.a_jobID = 8;
  job.a_jobInfoID = 60101;
  job.a_jobSiteID = 21005;
  job.a_jobHoursAllowed = 160;
  job.a_jobHoursWorked = 41;
  job.a_jobHoursOvertime = 12;
  job.a_jobLastPerformanceReviewMonth = 14;
  job.m_reviewOffer.a_month = 25;
  job.m_reviewOffer.a_bonusRate = 0.0612f;
  job.m_reviewOffer.a_newWageCents = 2159;
  JobStack oldJob;
  ASSERT_TRUE(ReloadAtPatch(job, 0, oldJob));
  // The six integer fields are compared as one vector so a failure prints all of them side by
  // side.
  EXPECT_EQ(std::vector<int>({oldJob.a_jobID, oldJob.a_jobInfoID, oldJob.a_jobSiteID, oldJob.a_jobHoursAllowed,
                              oldJob.a_jobHoursWorked, oldJob.a_jobHoursOvertime}),
            std::vector<int>({8, 60101, 21005, 160, 41, 12}));
  // At kPatchReviewMonth the review month 14 survives while the offer does not; at
  // kPatchReviewOffer the offer's month, rate and wage all come back, so the offer is a later
  // level than the month.
  ASSERT_TRUE(ReloadAtPatch(job, JobStack::kPatchReviewMonth, oldJob));
  EXPECT_EQ(oldJob.a_jobLastPerformanceReviewMonth, 14);
  EXPECT_EQ(oldJob.m_reviewOffer.a_month, 0);  // no review kept: it is worked out anew
  ASSERT_TRUE(ReloadAtPatch(job, JobStack::kPatchReviewOffer, oldJob));
  EXPECT_EQ(oldJob.m_reviewOffer.a_month, 25);
  EXPECT_EQ(oldJob.m_reviewOffer.a_bonusRate, 0.0612f);
  EXPECT_EQ(oldJob.m_reviewOffer.a_newWageCents, 2159);

  BirthdayStack choice;
  choice.a_changeType = kBirthdayPreference;
  choice.a_changePrefDirection = 2;
  choice.a_changePrefDirectionSecond = -2;
  BirthdayStack oldChoice;
  // Only the change type is in level 0; the directions 2 and -2 read back as 0.
  ASSERT_TRUE(ReloadAtPatch(choice, 0, oldChoice));
  EXPECT_EQ(oldChoice.a_changeType, kBirthdayPreference);
  EXPECT_EQ(oldChoice.a_changePrefDirection, 0);
  EXPECT_EQ(oldChoice.a_changePrefDirectionSecond, 0);

  // The description checked below comes from Create's first argument; the person id 8 is not in
  // level 0 and reads as -1.
  IssueStack notice = IssueStack::Create("text", "icon", "tip", "tab", 5);
  notice.a_issuePersonID = 8;
  IssueStack oldNotice;
  ASSERT_TRUE(ReloadAtPatch(notice, 0, oldNotice));
  EXPECT_EQ(oldNotice.a_issueDescription, "text");
  EXPECT_EQ(oldNotice.a_issuePersonID, -1);

  RelationWeightStack weights;
  weights.a_minCompatibility = 0.5f;
  weights.a_meetAgeRange = {20, 40};
  weights.a_meetPersonalities = {{2, true}};
  RelationWeightStack oldWeights;
  // The compatibility and age range survive level 0; the size of 5 seen afterwards cannot come
  // from the one-entry personality map that was written.
  ASSERT_TRUE(ReloadAtPatch(weights, 0, oldWeights));
  EXPECT_EQ(oldWeights.a_minCompatibility, 0.5f);
  EXPECT_EQ(oldWeights.a_meetAgeRange, (std::pair<int, int>{20, 40}));
  EXPECT_EQ(oldWeights.a_meetPersonalities.size(), 5u);  // all five allowed

  StaffStack staff;
  staff.a_ageMonths = 300;
  staff.a_staffWage = 123456;
  staff.a_staffStartMonth = 30;
  staff.m_bodyStack.a_chosenParts[89911] = 89101;
  StaffStack oldStaff;
  // Age, wage and the nested body parts map are kept at level 0; only the start month 30 falls
  // back to 0.
  ASSERT_TRUE(ReloadAtPatch(staff, 0, oldStaff));
  EXPECT_EQ(oldStaff.a_ageMonths, 300);
  EXPECT_EQ(oldStaff.a_staffWage, 123456);
  EXPECT_EQ(oldStaff.a_staffStartMonth, 0);
  EXPECT_EQ(oldStaff.m_bodyStack.a_chosenParts, staff.m_bodyStack.a_chosenParts);

  Instrument loan;
  loan.a_instrumentPrinciple = 500000;
  loan.a_instalmentInterestRate = 0.07f;
  Instrument oldLoan;
  // The rate 0.07 is not in a level 0 save and reads as 0.0.
  ASSERT_TRUE(ReloadAtPatch(loan, 0, oldLoan));
  EXPECT_EQ(oldLoan.a_instrumentPrinciple, 500000);
  EXPECT_EQ(oldLoan.a_instalmentInterestRate, 0.0f);  // the floating rate

  AssetStack asset;
  asset.a_propertyID = 9;
  asset.a_isReportedStolen = true;
  AssetStack oldAsset;
  // Level 0 keeps the property id but not the stolen flag.
  ASSERT_TRUE(ReloadAtPatch(asset, 0, oldAsset));
  EXPECT_EQ(oldAsset.a_propertyID, 9);
  EXPECT_FALSE(oldAsset.a_isReportedStolen);

  QuestStack stage;
  stage.m_questObjInfoID = 97421;
  stage.m_questID = 12;
  stage.m_stageLead = "Ada Reed's Energy need has run out.";
  QuestStack oldStage;
  // The ids survive level 0 while the stage lead reads empty; from kPatchStageLead the lead text
  // comes back unchanged.
  ASSERT_TRUE(ReloadAtPatch(stage, 0, oldStage));
  EXPECT_EQ(oldStage.m_questObjInfoID, 97421);
  EXPECT_EQ(oldStage.m_questID, 12);
  EXPECT_EQ(oldStage.m_stageLead, "");
  ASSERT_TRUE(ReloadAtPatch(stage, QuestStack::kPatchStageLead, oldStage));
  EXPECT_EQ(oldStage.m_stageLead, stage.m_stageLead);

  NoteStack note;
  note.a_noteString = "Moved in.";
  note.a_noteGroup = "home";
  NoteStack oldNote;
  // The note text survives level 0, the group does not.
  ASSERT_TRUE(ReloadAtPatch(note, 0, oldNote));
  EXPECT_EQ(oldNote.a_noteString, "Moved in.");
  EXPECT_EQ(oldNote.a_noteGroup, "");
}

// A person written at levels 0 and 1 shows which of its own fields and its action queue's fields
// each level holds; the limit caps the nested queue too, so level 1 still lacks the forced
// activity.
TEST_F(OldSavesTest, PersonsAndTheirQueuesKeepTheirDefaultsForLaterFields) {
  Person person;
  person.m_objectID = 4;
  person.m_workedLastMonth = 1;
  person.m_workedThisMonth = 1;
  person.m_activityFilters[70101] = true;
  person.m_actionM.m_forcedActivity = 70102;
  Person old;
  // Level 0 loses both worked-month counts, the activity filters and the forced activity while
  // keeping the object id 4.
  ASSERT_TRUE(ReloadAtPatch(person, 0, old));
  EXPECT_EQ(old.m_objectID, 4);
  EXPECT_EQ(old.m_workedLastMonth, 0);
  EXPECT_EQ(old.m_workedThisMonth, 0);
  EXPECT_TRUE(old.m_activityFilters.empty());
  EXPECT_EQ(old.m_actionM.m_forcedActivity, 0);
  Person first;
  // Level 1 brings back the worked count for this month but still not the filters.
  ASSERT_TRUE(ReloadAtPatch(person, 1, first));
  EXPECT_EQ(first.m_workedThisMonth, 1);
  EXPECT_TRUE(first.m_activityFilters.empty());
  EXPECT_EQ(first.m_actionM.m_forcedActivity, 0);  // the queue's level 2 added it
}

// Managers and their nested parts are written at each level up to their current one; each map
// checked holds one entry, so a size of 1 means it was kept and 0 that it was left empty.
TEST_F(OldSavesTest, ManagersKeepTheirDefaultsForLaterFields) {
  PeopleM people;
  people.m_personIDs = {1, 2};
  people.m_homeService.m_services[4991].a_serviceObjInfoID = 4991;
  people.m_passionM.m_passions[1].a_passionObjInfoID = 33901;
  people.m_globalActionToLastMonth[70101] = 14;
  people.m_autoPlay->m_disableAutoAction[1] = true;
  // One row per patch level with the maps that level keeps; for example level 2 keeps the services
  // and passions but not the last months, which arrive at 3.
  const struct {
    int patch;
    bool services, passions, lastMonths, autoPlayOff;
  } levels[] = {
      {0, false, false, false, false},
      {1, true, false, false, true},
      {2, true, true, false, true},
      {3, true, true, true, true},
  };
  for (const auto& level : levels) {
    SCOPED_TRACE(level.patch);
    PeopleM loaded;
    ASSERT_TRUE(ReloadAtPatch(people, level.patch, loaded));
    EXPECT_EQ(loaded.m_personIDs, people.m_personIDs);
    EXPECT_EQ(loaded.m_homeService.m_services.size(), level.services ? 1u : 0u);
    EXPECT_EQ(loaded.m_passionM.m_passions.size(), level.passions ? 1u : 0u);
    EXPECT_EQ(loaded.m_globalActionToLastMonth.size(), level.lastMonths ? 1u : 0u);
    // The auto-play disable map sits inside the manager, yet it is there from level 1, matching
    // AutoPlay's own level 1 row below, as the cap reaches nested objects too.
    EXPECT_EQ(loaded.m_autoPlay->m_disableAutoAction.size(), level.autoPlayOff ? 1u : 0u);
  }

  AutoPlay autoPlay;
  AutoStack candidate;
  candidate.a_autoStackID = 5;
  candidate.a_actionObjInfoID = 70101;
  autoPlay.m_personToAutoStacks[1] = {candidate};
  autoPlay.m_disableAutoAction[1] = true;
  autoPlay.m_personToRemovedHouseholdStacks[1] = {candidate};
  autoPlay.m_personToAutoWeights[1].a_distanceWeighting = 0.5f;
  autoPlay.m_personToRemovedPassionStacks[1][70101] = candidate;
  // The candidates themselves are in every AutoPlay level; each row adds one more map, the disable
  // flags at 1 through the removed passion candidates at 4.
  const struct {
    int patch;
    bool off, removedHousehold, weights, removedPassion;
  } autoLevels[] = {
      {0, false, false, false, false},
      {1, true, false, false, false},
      {2, true, true, false, false},  // the removed candidates, but no weights nor candidate maps
      {3, true, true, true, false},
      {4, true, true, true, true},
  };
  for (const auto& level : autoLevels) {
    SCOPED_TRACE(level.patch);
    AutoPlay loaded;
    ASSERT_TRUE(ReloadAtPatch(autoPlay, level.patch, loaded));
    // The size is asserted before indexing so an empty list stops the row instead of reading an
    // element that is not there.
    ASSERT_EQ(loaded.m_personToAutoStacks[1].size(), 1u);
    EXPECT_EQ(loaded.m_personToAutoStacks[1][0].a_actionObjInfoID, 70101);
    EXPECT_EQ(loaded.m_disableAutoAction.size(), level.off ? 1u : 0u);
    EXPECT_EQ(loaded.m_personToRemovedHouseholdStacks.size(), level.removedHousehold ? 1u : 0u);
    EXPECT_EQ(loaded.m_personToAutoWeights.size(), level.weights ? 1u : 0u);
    EXPECT_EQ(loaded.m_personToRemovedPassionStacks.size(), level.removedPassion ? 1u : 0u);
  }

  RelationM relations;
  relations.m_charStacks[7].a_charID = 7;
  relations.m_relationWeights[1].a_minCompatibility = 0.5f;
  relations.a_rejectedMeetings[1] = 2;
  RelationM oldRelations;
  // Level 0 keeps the character records but neither the relation weights nor the rejected
  // meetings.
  ASSERT_TRUE(ReloadAtPatch(relations, 0, oldRelations));
  EXPECT_EQ(oldRelations.m_charStacks.size(), 1u);
  EXPECT_TRUE(oldRelations.m_relationWeights.empty());
  EXPECT_TRUE(oldRelations.a_rejectedMeetings.empty());

  PFM finance;
  finance.m_cashAmtCents = 4200;
  finance.m_lastBankruptMonth = 12;
  PFM oldFinance;
  // Cash survives level 0; the bankrupt month, not written, reads as -1000.
  ASSERT_TRUE(ReloadAtPatch(finance, 0, oldFinance));
  EXPECT_EQ(oldFinance.m_cashAmtCents, 4200);
  EXPECT_EQ(oldFinance.m_lastBankruptMonth, -1000);

  FirmStack firm;
  firm.a_firmID = 12;
  firm.a_firmName = "Reed & Daughters";
  firm.m_inventoryUsageSinceLastSupply[20101] = 3;
  FirmStack oldFirm;
  // Level 0 keeps the id and name but not the inventory usage since the last supply.
  ASSERT_TRUE(ReloadAtPatch(firm, 0, oldFirm));
  EXPECT_EQ(oldFirm.a_firmID, 12);
  EXPECT_EQ(oldFirm.a_firmName, "Reed & Daughters");
  EXPECT_TRUE(oldFirm.m_inventoryUsageSinceLastSupply.empty());
  // What the firm keeps of its place and brand is in every level.
  firm.a_siteIntPos = 321;
  firm.a_houseStackID = 4;
  firm.a_openState = 1;
  firm.m_defaultJob = 60101;
  firm.m_brandAwareness = 0.125f;
  firm.m_brandReputation = 0.75f;
  firm.m_pendingReputationChanges[12002] = 0.5f;
  firm.m_pendingAwarenessChanges[12001] = -0.25f;
  // Reading again into oldFirm after setting the place and brand fields shows they are written
  // even at level 0.
  ASSERT_TRUE(ReloadAtPatch(firm, 0, oldFirm));
  EXPECT_EQ(oldFirm.a_siteIntPos, 321);
  EXPECT_EQ(oldFirm.a_houseStackID, 4);
  EXPECT_EQ(oldFirm.a_openState, 1);
  EXPECT_EQ(oldFirm.m_defaultJob, 60101);
  EXPECT_EQ(oldFirm.m_brandAwareness, 0.125f);
  EXPECT_EQ(oldFirm.m_brandReputation, 0.75f);
  EXPECT_EQ(oldFirm.m_pendingReputationChanges, firm.m_pendingReputationChanges);
  EXPECT_EQ(oldFirm.m_pendingAwarenessChanges, firm.m_pendingAwarenessChanges);
  // The jobs, brand history and books of the firm are in every level; the
  // supply hours and automatic assets came later.
  firm.m_jobs[5].a_jobID = 5;
  firm.m_jobs[5].a_jobHoursWorked = 7;
  // One ChangeBrandReputation call leaves one history entry, the count checked after the level 2
  // read.
  firm.ChangeBrandReputation(0.1f, 4051);
  firm.m_activities.push_back(ObjInfo(4531));
  firm.m_isAutoSupplyHoursTaken = true;
  firm.a_firmAutoAssetEnabled = true;
  // Level 2 keeps the job's hours, the history and the activity; the supply-hours and auto-asset
  // flags read false.
  ASSERT_TRUE(ReloadAtPatch(firm, 2, oldFirm));
  EXPECT_EQ(oldFirm.m_jobs.at(5).a_jobHoursWorked, 7);
  EXPECT_EQ(oldFirm.m_reputationHistory.size(), 1u);
  EXPECT_EQ(oldFirm.m_activities.size(), 1u);
  EXPECT_FALSE(oldFirm.m_isAutoSupplyHoursTaken);
  EXPECT_FALSE(oldFirm.a_firmAutoAssetEnabled);
  // Level 3 adds the supply-hours flag; the auto-asset flag still reads false until level 4.
  ASSERT_TRUE(ReloadAtPatch(firm, 3, oldFirm));
  EXPECT_TRUE(oldFirm.m_isAutoSupplyHoursTaken);
  EXPECT_FALSE(oldFirm.a_firmAutoAssetEnabled);
  // Offered and active contracts with every field came with level 5; older
  // saves hold their empty stand-ins.
  ContractStack contract;
  contract.a_contractID = 77;
  contract.a_contractInfoID = 31001;
  contract.a_contractLengthMonths = 18;
  contract.a_contractStartMonth = 40;
  contract.a_contractRandomiser = 0.75f;
  contract.a_contractRemainingPayout = 900000;
  contract.a_contractFinalPayout = 450000;
  contract.a_contractMilestonePayout = 225000;
  contract.m_monthlyJobHours[30002] = 60;
  contract.m_requiredJobHours[30002] = 66;
  contract.m_doneJobHours[30002] = 12;
  contract.m_progressMarks[4058] = 0.05f;
  firm.m_activeContracts[77] = contract;
  firm.m_offeredContracts[78].a_contractID = 78;
  // Level 4 brings the auto-asset flag, but both contract maps, one entry each when written, come
  // back empty.
  ASSERT_TRUE(ReloadAtPatch(firm, 4, oldFirm));
  EXPECT_TRUE(oldFirm.a_firmAutoAssetEnabled);
  EXPECT_TRUE(oldFirm.m_activeContracts.empty());
  EXPECT_TRUE(oldFirm.m_offeredContracts.empty());
  FirmStack newFirm;
  // A fresh object read at kPatch, the firm's current level, receives every contract field; the
  // count is asserted before at() so a missing contract fails the test instead of throwing.
  ASSERT_TRUE(ReloadAtPatch(firm, FirmStack::kPatch, newFirm));
  ASSERT_EQ(newFirm.m_activeContracts.count(77), 1u);
  const ContractStack& loaded = newFirm.m_activeContracts.at(77);
  EXPECT_EQ(loaded.a_contractInfoID, 31001);
  EXPECT_EQ(loaded.a_contractLengthMonths, 18);
  EXPECT_EQ(loaded.a_contractStartMonth, 40);
  EXPECT_EQ(loaded.a_contractRandomiser, 0.75f);
  EXPECT_EQ(loaded.a_contractRemainingPayout, 900000);
  EXPECT_EQ(loaded.a_contractFinalPayout, 450000);
  EXPECT_EQ(loaded.a_contractMilestonePayout, 225000);
  EXPECT_EQ(loaded.m_monthlyJobHours, contract.m_monthlyJobHours);
  EXPECT_EQ(loaded.m_requiredJobHours, contract.m_requiredJobHours);
  EXPECT_EQ(loaded.m_doneJobHours, contract.m_doneJobHours);
  EXPECT_EQ(loaded.m_progressMarks, contract.m_progressMarks);
  EXPECT_EQ(newFirm.m_offeredContracts.count(78), 1u);

  // The manager's removed firms and applicants came with level 1.
  FirmM firms;
  firms.m_firms[12] = firm;
  firms.m_removedFirms[9].a_firmName = "Old Eel";
  firms.m_applicants[12][30002].push_back(StaffStack{});
  FirmM oldFirms;
  // Level 0 keeps the firms map but loses the removed firms and the applicants; kPatch keeps both.
  ASSERT_TRUE(ReloadAtPatch(firms, 0, oldFirms));
  EXPECT_EQ(oldFirms.m_firms.at(12).a_firmName, "Reed & Daughters");
  EXPECT_TRUE(oldFirms.m_removedFirms.empty());
  EXPECT_TRUE(oldFirms.m_applicants.empty());
  FirmM newFirms;
  ASSERT_TRUE(ReloadAtPatch(firms, FirmM::kPatch, newFirms));
  EXPECT_EQ(newFirms.m_removedFirms.at(9).a_firmName, "Old Eel");
  EXPECT_EQ(newFirms.m_applicants.at(12).at(30002).size(), 1u);

  PassionStack passion;
  passion.a_passionObjInfoID = 33901;
  passion.m_chosenSiteID = 21005;
  PassionStack oldPassion;
  // Level 1 keeps the passion id; the chosen site reads 0, so it came after level 1.
  ASSERT_TRUE(ReloadAtPatch(passion, 1, oldPassion));
  EXPECT_EQ(oldPassion.a_passionObjInfoID, 33901);
  EXPECT_EQ(oldPassion.m_chosenSiteID, 0);

  GameData data;
  data.a_summaryFilterMode = 1;
  data.a_lastGameSpeed = 24;
  data.a_unreportedRobberyMonth = 7;
  GameData oldData;
  // None of the three fields is in a level 0 save: they read as 0, 6 and -99 instead of the
  // written 1, 24 and 7.
  ASSERT_TRUE(ReloadAtPatch(data, 0, oldData));
  EXPECT_EQ(oldData.a_summaryFilterMode, 0);
  EXPECT_EQ(oldData.a_lastGameSpeed, 6);
  EXPECT_EQ(oldData.a_unreportedRobberyMonth, -99);
}

// Level 0 keeps the note but forgets which alerts were shown; a limit of 99, above any level, lets
// the notes write at their own level and keeps the shown alert.
TEST_F(OldSavesTest, NotesOfTheFirstLevelShowEveryAlertAgain) {
  NotesM notes;
  notes.MarkAlertShown("BabyBornTipPopup");
  notes.PushNote(2, "A note", "", "");
  NotesM old;
  ASSERT_TRUE(ReloadAtPatch(notes, 0, old));
  EXPECT_TRUE(old.GetAlertsShown().empty());
  ASSERT_EQ(old.GetNotes().size(), 1u);
  EXPECT_EQ(old.GetNotes().front().a_noteString, "A note");
  NotesM current;
  ASSERT_TRUE(ReloadAtPatch(notes, 99, current));
  EXPECT_EQ(current.GetAlertsShown(), notes.GetAlertsShown());
}

// The order the lessons last stood in front comes back with the game; a
// save of the levels before it kept none (the lessons then come back with
// the one earned last in front), and a damaged one naming a lesson twice or
// too many keeps each once, in its last place, the latest.
TEST_F(OldSavesTest, TheLessonsOrderComesBackAndOlderLevelsKeepNone) {
  // Bringing 4 forward a second time moves it behind 7, so {4, 7, 4, 9} leaves the order 7, 4, 9
  // with each lesson once.
  NotesM notes;
  for (const int lesson : {4, 7, 4, 9}) notes.LessonCameToFront(lesson);
  ASSERT_EQ(notes.GetLessonsInFront(), (std::vector<int>{7, 4, 9}));
  // Every level below kPatchLessonsInFront reads an empty order.
  for (int level = 0; level < NotesM::kPatchLessonsInFront; ++level) {
    NotesM old;
    ASSERT_TRUE(ReloadAtPatch(notes, level, old)) << level;
    EXPECT_TRUE(old.GetLessonsInFront().empty()) << level;
  }
  NotesM current;
  ASSERT_TRUE(ReloadAtPatch(notes, NotesM::kPatch, current));
  EXPECT_EQ(current.GetLessonsInFront(), (std::vector<int>{7, 4, 9}));

  // The list has 104 entries: 5 twice and 3 near the start, 1000 to 1099, then 3 again at the end.
  std::vector<int> damaged = {5, 3, 5};
  for (int i = 0; i < 100; ++i) damaged.push_back(1000 + i);
  damaged.push_back(3);
  // SetLessonsInFront trims to kMaxLessonsInFront and keeps 3 only once, in its last place at the
  // back.
  notes.SetLessonsInFront(damaged);
  EXPECT_EQ(notes.GetLessonsInFront().size(), NotesM::kMaxLessonsInFront);
  EXPECT_EQ(notes.GetLessonsInFront().back(), 3);
  EXPECT_EQ(std::count(notes.GetLessonsInFront().begin(), notes.GetLessonsInFront().end(), 3), 1);
}

// The recent, queued and cool-down lists of the ticker come back in the order they were filled,
// with each note's fields.
TEST_F(OldSavesTest, TheTickersThreeListsComeBackInTheirOrder) {
  NotesM notes;
  // The two lines of this text come back as two recent notes, "Born" then "Named", each with
  // cool-down 0; the sound, group and priority 1 are checked on the first.
  notes.PushNote(1, "Born\nNamed", "sfxBirth", "family");
  notes.QueueNote("Prices rise", 3);
  notes.QueueNote("Boats are cheap", 0);
  notes.QueueNote("Rents fall", 2);
  NotesM loaded;
  ASSERT_TRUE(ReloadAtPatch(notes, NotesM::kPatch, loaded));
  // Turns each note into "text/cool-down" so a list compares as one vector of strings.
  const auto texts = [](const std::list<NoteStack>& list) {
    std::vector<std::string> out;
    for (const NoteStack& note : list) out.push_back(note.a_noteString + "/" + std::to_string(note.a_coolDown));
    return out;
  };
  EXPECT_EQ(texts(loaded.GetNotes()), (std::vector<std::string>{"Born/0", "Named/0"}));
  EXPECT_EQ(loaded.GetNotes().front().a_noteGroup, "family");
  EXPECT_EQ(loaded.GetNotes().front().a_noteSound, "sfxBirth");
  EXPECT_EQ(loaded.GetNotes().front().a_notePriority, 1);
  EXPECT_EQ(texts(loaded.GetQueuedNotes()),
            (std::vector<std::string>{"Prices rise/3", "Boats are cheap/0", "Rents fall/2"}));
  // Only the queued texts with a non-zero cool-down, 3 and 2, are in the cool-down list; the one
  // with 0 is not.
  EXPECT_EQ(texts(loaded.GetCoolDownNotes()), (std::vector<std::string>{"Prices rise/3", "Rents fall/2"}));
  // A text still cooling down after the load is not queued again.
  loaded.QueueNote("Prices rise", 3);
  // The queue still holds three notes after the repeat.
  EXPECT_EQ(loaded.GetQueuedNotes().size(), 3u);
}

// The saved layout of the notes (the in-game layer's before them), to write
// what a damaged save may hold: the layer's patch, the dashboard's, then the
// top bar's with its three lists.
struct DashLayout {
  // The dashboard is written as a patch number and nothing else.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    int patch = 0;
    archive& patch;
  }
};
// The top bar's patch is followed by the recent, queued and cool-down lists in that order.
struct TopBarLayout {
  std::list<NoteStack> recent, queued, coolDown;
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    int patch = 0;
    archive& patch& recent& queued& coolDown;
  }
};
// After its own patch the layout nests the dashboard, then the top bar, each written as a separate
// object through the archive.
struct NotesLayout {
  DashLayout dash;
  TopBarLayout bar;
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    int patch = 0;
    archive& patch& dash& bar;
  }
};

// Sixty recent notes, whose priorities are 9, -3 and then 2, are written in the notes' layout and
// read back as notes.
TEST_F(OldSavesTest, ADamagedTickerKeepsFiftyNotesOfTheFourPriorities) {
  NotesLayout damaged;
  for (int i = 0; i < 60; ++i) {
    NoteStack note;
    note.a_noteString = "note " + std::to_string(i);
    note.a_notePriority = i == 0 ? 9 : (i == 1 ? -3 : 2);
    damaged.bar.recent.push_back(note);
  }
  NotesM notes;
  // The patch limit does not change these layouts, which write their own patch of 0; the game's
  // notes reader then takes the bytes as its own.
  ASSERT_TRUE(ReadArchiveText(WriteAtPatch(damaged, 0), notes).ok);
  ASSERT_EQ(notes.GetNotes().size(), NotesM::kMaxNotes);
  EXPECT_EQ(notes.GetNotes().front().a_noteString, "note 0");  // the newest kept
  // Note 0's 9 is read as kLeastUrgent and note 1's -3 as kMostUrgent.
  EXPECT_EQ(notes.GetNotes().front().a_notePriority, NoteStack::kLeastUrgent);
  EXPECT_EQ(std::next(notes.GetNotes().begin())->a_notePriority, NoteStack::kMostUrgent);
}

}  // namespace
