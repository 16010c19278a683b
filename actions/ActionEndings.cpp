// The end of an action: what every action does when its hours are done, and
// the special endings that turn it into one of the game's operations (firms,
// interviews, renting, buying and moving, searches, purchases, quitting).
#include <algorithm>
#include <cmath>
#include <list>
#include <string>
#include <vector>

#include "actions/ActionM.h"
#include "actions/ActivityIds.h"
#include "actions/AutoPlay.h"
#include "actions/PassionM.h"
#include "actions/QuestIds.h"
#include "actions/QuestM.h"
#include "business/FirmM.h"
#include "business/JobM.h"
#include "business/StackM.h"
#include "business/StockRules.h"
#include "core/DebugLog.h"
#include "core/OptionsData.h"
#include "core/RandGen.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/MarketM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/CharStack.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "world/AchieveM.h"
#include "world/GameData.h"
#include "world/MapM.h"
#include "world/MoodM.h"
#include "world/mood_type.h"

namespace {

// "God Mode" makes every social action a meeting.
constexpr float kGodModeMeetChance = 5.0f;
// The spread of a stranger's age around the person's, in months.
constexpr double kAdultStrangerAgeDeviation = 60.0;
// Used in place of the adult spread when the person's age in months is below the child age group's
// months, so a child meets strangers close to its own age.
constexpr double kChildStrangerAgeDeviation = 6.0;
// The preset id is drawn as RandInt() % kStrangerPresets + 1, giving ids 1 to 5 for a non-negative
// draw; AcceptsStranger then looks that id up in the person's allowed personalities.
constexpr int kStrangerPresets = 5;
// A failed interview makes the next one likelier by this much; a quest that
// waits for a job makes it certain.
constexpr float kInterviewOffsetStep = 0.15f;
// Replaces the computed hire chance outright rather than adding to it, so the accumulated failure
// offset no longer matters while the quest waits.
constexpr float kCertainChance = 5.0f;
// "New Beginnings" rises with a new firm, home, job or property.
constexpr float kMoodNewFirm = 20.0f;
constexpr float kMoodNewHome = 20.0f;
// A new job lifts the mood twice as much as a new firm or home; a bought property (kMoodPurchase)
// lifts it most.
constexpr float kMoodNewJob = 40.0f;
constexpr float kMoodPurchase = 60.0f;

}  // namespace

// ---- The end ----

void ActionM::EndAction(const PlayerAction& action) {
  // The owner is held weakly; once the person is gone the ending does nothing at all, not even the
  // interval stamp or the ware changes below.
  const auto owner = m_owner.lock();
  if (!owner) return;
  const XMLInfo record = RecordOf(action.a_actionObjInfoID);
  RelationM* relations = m_infoGen.a_relationM;
  // TryMeetPerson returns true for every social action, whether or not a stranger was actually
  // met, so acquaintances interact after each social action; the household interacts after every
  // action.
  if (TryMeetPerson(action) && relations) relations->InteractWithAcquaintances(owner->m_objectID);
  if (relations) relations->InteractWithHousehold(owner->m_objectID);

  // The interval is stored as a float and truncated; only a positive interval stamps this month.
  // The stamp is what ActionFact::CheckIntervalRequirement reads back, and the global stamp is
  // written only when intervalGlobal is exactly 1.
  if (static_cast<int>(record.GetFloat("action", "interval")) > 0) {
    SetActionLastMonth(record.GetObjInfoID());
    if (static_cast<int>(record.GetFloat("action", "intervalGlobal")) == 1 && m_infoGen.a_peopleM) {
      m_infoGen.a_peopleM->SetGlobalActionLastMonth(record.GetObjInfoID());
    }
  }
  // Wares the record consumes are removed before the ones it produces are spawned, both for the
  // owner.
  if (m_infoGen.a_stackM) {
    m_infoGen.a_stackM->RemoveWares(owner->m_objectID, record, "action", "");
    m_infoGen.a_stackM->SpawnWares(owner->m_objectID, record, "action");
  }
  if (m_infoGen.a_peopleM) {
    m_infoGen.a_peopleM->m_passionM.ProcessActivityEffectOnPassions(owner->m_objectID, record.GetObjInfoID());
  }

  // Plain activities (kActionGen) take the record-driven ending; every other action type is
  // dispatched on its type string.
  if (action.a_actionType == kActionGen) {
    EndActivity(action, record, *owner);
  } else {
    RunEndingOfKind(action, *owner);
  }
  // The achievement check runs after the ending so it fires only once the activity has fully
  // finished.
  if (action.a_actionObjInfoID == kActivityWithAchievement && m_infoGen.a_achieveM) {
    m_infoGen.a_achieveM->UnlockAchievement("ach_activity_" + std::to_string(kActivityWithAchievement));
  }
}

void ActionM::EndActivity(const PlayerAction& action, const XMLInfo& record, Person& owner) {
  // A cost was charged at the start; only an income is paid at the end.
  ChargeActionMoney(action, record, "action", "money", false);
  // Statuses, the police report, the record ending and the sub-type ending run in this order, each
  // only if the record or action names it.
  ApplyEndStatuses(record, owner);
  if (record.GetFloat("action", "policeReport") != 0.0f) FilePoliceReport();
  RunEndingOfRecord(action, record.GetText("action", "ending"), owner);
  RunEndingOfSubType(action, owner);
}

// Each listed status is rolled on its own with its own probability, so any number of them, or
// none, may be set; the health view is marked dirty whenever the list is non-empty, even if no
// roll succeeds.
void ActionM::ApplyEndStatuses(const XMLInfo& record, Person& owner) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets || !m_infoGen.a_randGen) return;
  const std::vector<ObjInfo> statuses = sheets->GetObjInfoListWithGroups(record, 0, "action", "status");
  if (statuses.empty()) return;
  // The people stream is shared with stranger meetings and interview rolls, so the number of draws
  // here shifts their later results.
  RandUnit& stream = m_infoGen.a_randGen->GetStream(kRandPeople);
  for (const ObjInfo& entry : statuses) {
    if (stream.Chance(entry.a_probability)) owner.m_experience.SetStatusAndNotify(entry);
  }
  m_infoGen.View().MarkDirty(ViewKind::PersonHealth, owner.m_objectID);
}

// Marks stolen goods as reported in the household stock, in every person's stockpile and in all
// firms, then posts one note.
void ActionM::FilePoliceReport() {
  if (PeopleM* people = m_infoGen.a_peopleM) {
    people->m_householdStock.ReportStolen();
    for (const int id : people->GetPersonIDs()) {
      if (const auto person = people->GetPerson(id, false)) person->m_stockpile.ReportStolen();
    }
  }
  if (m_infoGen.a_firmM) m_infoGen.a_firmM->ReportAllStolen();
  PushNote(2, Text("policeReportFiled"));
}

// ---- Meeting strangers ----

bool ActionM::TryMeetPerson(const PlayerAction& action) {
  const XMLInfo record = RecordOf(action.a_actionObjInfoID);
  const std::vector<ObjInfo> preferences = ReadObjInfoList(record, "action", "pref");
  const bool social = std::any_of(preferences.begin(), preferences.end(),
                                  [](const ObjInfo& entry) { return entry.a_objInfoID == kPreferenceSocial; });
  const auto owner = m_owner.lock();
  // A non-social action, a person closed to meeting people, or missing sheets or random generator
  // skips the roll but still reports the social flag.
  if (!social || !owner || owner->GetOpenToMeetPeople() <= 0 || !m_infoGen.a_xmlSheets || !m_infoGen.a_randGen) {
    return social;
  }
  float chance = m_infoGen.a_xmlSheets->GetMeetPeopleValue(record);
  // The god-mode bonus is added on top of the record's own meeting chance rather than replacing
  // it.
  if (m_infoGen.a_optionsData && m_infoGen.a_optionsData->a_godMode) chance += kGodModeMeetChance;
  if (m_infoGen.a_randGen->GetStream(kRandPeople).Chance(chance)) MeetStranger(*owner, record);
  return social;
}

// Picks the spread of the normal draw around the person's age. For example, with a child group of
// 120 months, a person aged 300 months gets the 60-month spread and one aged 100 months the
// 6-month spread.
double ActionM::StrangerAgeDeviation(int personAgeMonths, int childMonths) {
  return personAgeMonths >= childMonths ? kAdultStrangerAgeDeviation : kChildStrangerAgeDeviation;
}

int ActionM::StrangerAgeFromDraw(double draw, int personAgeMonths, int childMonths) {
  const int age = static_cast<int>(draw);
  // Grown-ups meet no one younger than a child: a draw below bounces back up.
  if (personAgeMonths >= childMonths && age < childMonths) return 2 * childMonths - age;
  return age;
}

bool ActionM::AcceptsStranger(const RelationWeightStack& weights, float score, int ageDifferenceMonths, int sex,
                              int presetID) {
  // The negated comparison refuses a score that is equal to the minimum, and also one that
  // compares false, such as NaN.
  if (!(score > weights.a_minCompatibility)) return false;
  // The age range is in years and the difference is the stranger's age minus the owner's, in
  // months. For example, a range of (5, 10) accepts differences from -60 to 120 months inclusive.
  if (ageDifferenceMonths < -12 * weights.a_meetAgeRange.first) return false;
  if (ageDifferenceMonths > 12 * weights.a_meetAgeRange.second) return false;
  // A sex or preset missing from the maps is refused the same way as one mapped to false.
  const auto allowedSex = weights.a_meetSexes.find(sex);
  if (allowedSex == weights.a_meetSexes.end() || !allowedSex->second) return false;
  const auto allowedPreset = weights.a_meetPersonalities.find(presetID);
  return allowedPreset != weights.a_meetPersonalities.end() && allowedPreset->second;
}

void ActionM::MeetStranger(Person& owner, const XMLInfo& record) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  PeopleM* people = m_infoGen.a_peopleM;
  RelationM* relations = m_infoGen.a_relationM;
  if (!sheets || !people || !relations) return;
  // a_randGen is not checked here; TryMeetPerson returns before calling when it is null.
  RandUnit& stream = m_infoGen.a_randGen->GetStream(kRandPeople);
  const int childMonths = sheets->GetCachedAgeGroupMonths(kStageChild);
  const int age = owner.m_charStack.a_ageMonths;
  const double draw = stream.RandNormal(age, StrangerAgeDeviation(age, childMonths));
  const int presetID = stream.RandInt() % kStrangerPresets + 1;
  CharStack stranger;
  people->CreateRandomCharStack(stranger, StrangerAgeFromDraw(draw, age, childMonths), presetID);
  if (m_infoGen.a_jobM) stranger.GenerateStartingQualifications(*sheets, stream, *m_infoGen.a_jobM);

  // The compatibility points between the two preference sets are turned into ObjInfos at weight
  // 1.0 and scored, and that score must beat the person's minimum compatibility in
  // AcceptsStranger.
  const std::map<int, int> points =
      relations->GetPreferenceCompatibility(owner.m_charStack.GetPreferences(), stranger.GetPreferences());
  const float score = relations->GetPreferenceScore(points, relations->PreferencesToObjInfos(1.0f, points));
  if (!AcceptsStranger(relations->GetRelationWeights(owner.m_objectID), score,
                       stranger.a_ageMonths - age, stranger.a_XChromosomes, presetID)) {
    // operator[] starts an owner's count at 0 on their first rejection.
    ++relations->a_rejectedMeetings[owner.m_objectID];
    return;
  }
  // The player keeps the stranger as an acquaintance or lets it go; with
  // nobody to answer, the stranger goes on its way.
  m_infoGen.View().OpenCharacterPopup(CharacterPopupKind::MeetStranger, stranger, presetID, record.GetObjInfoID(),
                                      owner.m_objectID);
}

// ---- Endings of the record's "ending" ----

void ActionM::RunEndingOfRecord(const PlayerAction& action, const std::string& ending, Person& owner) {
  // Endings are matched by exact string; a non-empty name that matches none of them is only
  // logged.
  if (ending.empty()) return;
  GameView& view = m_infoGen.View();
  if (ending == "NameChange") {
    view.OpenPopup(PopupKind::NameChange, owner.m_objectID);
  } else if (ending == "FirmNameChange") {
    view.OpenPopup(PopupKind::RenameFirm, action.a_actionFirmID);
  } else if (ending == "CharEdit") {
    view.OpenWindow(WindowKind::CharacterEditor, owner.m_objectID, action.a_actionObjInfoID);
  } else if (ending == "NewFirm") {
    RegisterNewFirm();
  } else if (ending == "SellFirm") {
    PutFirmOnMarket(action.a_actionFirmID);
  } else if (ending == "CloseFirm") {
    AskToCloseFirm(action.a_actionFirmID);
  } else if (ending == "Borrow" || ending == "Invest") {
    view.OpenWindow(WindowKind::Loans, action.a_actionObjInfoID);
  } else if (ending == "HomeServices") {
    view.OpenWindow(WindowKind::HomeServices, action.a_actionObjInfoID);
  } else {
    DebugLogText("WARNING: Unknown action ending, activity " + std::to_string(action.a_actionObjInfoID) +
                     ", action/ending",
                 ending);
  }
}

// Creates a firm from a default FirmStack and immediately opens the rename popup for its new id,
// so the player names it before anything else; it also posts a note, raises the mood and starts
// the firm-registered quest.
void ActionM::RegisterNewFirm() {
  FirmM* firms = m_infoGen.a_firmM;
  if (!firms) return;
  const int firmID = firms->CreateFirm(FirmStack{}).a_firmID;
  GameView& view = m_infoGen.View();
  view.OpenPopup(PopupKind::RenameFirm, firmID);
  view.OpenWindow(WindowKind::HouseholdFirms);
  PushNote(2, Text("newBusinessRegistered"));
  RaiseNewBeginnings(kMoodNewFirm);
  if (m_infoGen.a_questM) m_infoGen.a_questM->CreateQuest(kQuestFirmRegistered, 0);
}

void ActionM::PutFirmOnMarket(int firmID) {
  FirmM* firms = m_infoGen.a_firmM;
  if (!firms) return;
  // State 1 is the on-market state that the note reports.
  firms->SetFirmSaleState(firmID, 1);
  PushNote(2, firms->GetFirm(firmID).a_firmName + ": " + Text("onMarket"));
  QueueFirmPanelRefresh(firmID);
  RefreshAssetsTab(ViewKind::HouseholdFirms);
}

void ActionM::AskToCloseFirm(int firmID) {
  // The firm closes for good only when the player confirms.
  m_infoGen.View().OpenPopup(PopupKind::FirmCloseConfirm, firmID);
  RefreshAssetsTab(ViewKind::HouseholdFirms);
}

// ---- Endings of the sub-type ----

void ActionM::RunEndingOfSubType(const PlayerAction& action, Person& owner) {
  // Sub-type keys are the ones ResolveSpecialAction writes into a_actionXMLSubType; any other
  // value ends with nothing done.
  const std::string& subType = action.a_actionXMLSubType;
  if (subType.empty()) return;
  if (subType == "actionEnrol") {
    std::list<ActionProblem> problems;  // shown by the enrolment itself
    owner.m_experience.EnrolInEducation(action.a_actionTagID, action.a_actionSiteID, action.a_actionPos, problems);
  } else if (subType == "actionInterview") {
    // A firm id marks the player's own firm hiring an applicant; without one, the person is
    // applying for an open city job.
    if (action.a_actionFirmID > 0) {
      HireAtFirm(action);
    } else {
      AttendCityInterview(action, owner);
    }
  } else if (subType == "actionRent") {
    RentHome(action);
  } else if (subType == "actionBuy") {
    BuyProperty(action);
  } else if (subType == "actionMoveIn") {
    if (action.a_actionFirmID > 0) {
      MoveFirm(action);
    } else {
      MoveHouseholdIn(action);
    }
  } else if (subType == "actionMoveOut") {
    MoveHouseholdOut();
  } else if (subType == "actionSellOnMarket" || subType == "actionRentOnMarket") {
    OfferProperty(action.a_actionTagID, subType == "actionSellOnMarket");
  } else if (subType == "actionSearchJob") {
    SearchJobs(action, owner.m_objectID);
  } else if (subType == "actionSearchSite") {
    SearchSites(action, owner.m_objectID);
  } else if (subType == "actionSearchRestate") {
    SearchRestate(action, owner.m_objectID);
  } else if (subType == "actionResearch") {
    Research(action);
  }
}

// The applicant is read before the hire, and its name is what the note shows.
void ActionM::HireAtFirm(const PlayerAction& action) {
  FirmM* firms = m_infoGen.a_firmM;
  if (!firms) return;
  const StaffStack applicant = firms->GetApplicant(action.a_actionFirmID, action.a_actionTagID, action.a_actionPropertyID);
  firms->HireApplicant(action.a_actionFirmID, action.a_actionTagID, action.a_actionPropertyID);
  PushNote(2, Text("firmHireStaff", "STAFFNAME", applicant.GetFullName(), "FIRMNAME",
                   firms->GetFirm(action.a_actionFirmID).a_firmName));
  QueueFirmPanelRefresh(action.a_actionFirmID);
}

// The person is added as an applicant whether or not the roll succeeds. The chance is the job's
// hire chance plus the person's offset, which grows by 0.15 after each failure and is cleared on
// success. For example, a 0.4 hire chance after two failures gives 0.7.
void ActionM::AttendCityInterview(const PlayerAction& action, Person& owner) {
  JobM* jobs = m_infoGen.a_jobM;
  if (!jobs || !m_infoGen.a_randGen) return;
  const int personID = owner.m_objectID;
  // The tag id is the open job's id; a default JobStack with a non-positive id means it is gone.
  const JobStack job = jobs->GetOpenJob(action.a_actionTagID);
  const std::string name = owner.m_charStack.GetFullName();
  if (job.a_jobID <= 0) {
    // Filled or withdrawn while the person was on the way: there is nothing to start.
    DebugLogInt("WARNING: The job of the interview is no longer open", action.a_actionTagID);
    PushNote(1, Text("jobNoLongerOpen", "PERSONNAME", name), "sfxError2");
    return;
  }
  jobs->AddJobApplicant(personID, job.a_jobID);
  float chance = jobs->GetHireChance(personID, job.a_jobInfoID) + owner.m_experience.GetJobInterviewSuccessOffset();
  if (m_infoGen.a_questM && m_infoGen.a_questM->IsEventAwaited(kQuestEventCharHasJob)) {
    DebugLog("Special job quest exists, guaranteeing job");
    chance = kCertainChance;
  }
  if (m_infoGen.a_randGen->GetStream(kRandPeople).Chance(chance)) {
    // The job is started from the local copy before it is removed from the open list.
    jobs->StartJob(personID, job);
    jobs->RemoveOpenJob(job.a_jobID);
    PushNote(1, Text("personGotJob", "PERSONNAME", name), "sfxNotifyWarm4");
    UpdateWorkHoursLabel(personID);
    RaiseNewBeginnings(kMoodNewJob);
    owner.m_experience.ClearJobInterviewSuccessOffset();
  } else {
    owner.m_experience.AddJobInterviewSuccessOffset(kInterviewOffsetStep);
    PushNote(1, Text("personNoGotJob", "PERSONNAME", name), "sfxError2");
  }
}

// The tag id selects the rent offer; the lease is added at that offer's current rent price, and
// the offer is then withdrawn so it cannot be taken twice.
void ActionM::RentHome(const PlayerAction& action) {
  RestateM* restate = m_infoGen.a_restateM;
  if (!restate) return;
  const HouseStack offer = restate->GetRentOffer(action.a_actionTagID);
  if (offer.a_propertyID <= 0) {
    // The month's offers were drawn afresh while the person was on the way.
    PushErrorNote(Text("propertyOfferGone"));
    return;
  }
  restate->AddRentedRestate(offer, offer.m_currentRentPrice);
  restate->RemoveRentOffer(offer.a_propertyID);
  PushNote(2, Text("playerRented", "HOUSEADDRESS", offer.houseAddress));
  RaiseNewBeginnings(kMoodNewHome);
}

// With a pending mortgage, the loan is the price minus the deposit already paid. For example, a
// 30000000-cent price and a 6000000-cent deposit add a 24000000-cent instrument secured on the
// property. Without a mortgage, the full price is paid only if CanAfford allows it. The pending
// mortgage is cleared in every mortgage case.
void ActionM::BuyProperty(const PlayerAction& action) {
  RestateM* restate = m_infoGen.a_restateM;
  PFM* pfm = m_infoGen.a_pfm;
  if (!restate || !pfm) return;
  const HouseStack offer = restate->GetSaleOffer(action.a_actionTagID);
  if (offer.a_propertyID <= 0) {
    PushErrorNote(Text("propertyOfferGone"));
    return;
  }
  const long long price = offer.a_buyPriceCents;
  std::list<ActionProblem> problems;
  DebtInvM& debts = pfm->m_debtInvM;
  Instrument mortgage = debts.GetPendingMortgage();
  if (mortgage.a_instrumentObjInfoID > 0) {
    // Its deposit was paid when the mortgage was arranged.
    const long long loan = price - mortgage.a_instrumentDepositCents;
    if (loan > 0) {
      mortgage.a_instrumentPrinciple = loan;
      mortgage.m_securedOnIDs.push_back(offer.a_propertyID);
      const std::string money = m_infoGen.a_gameData ? m_infoGen.a_gameData->FormatMoney(loan, true, false) : "";
      PushNote(2, Text("mortgageAdded", "MONEY", money));
      debts.AddInstrument(mortgage);
      RefreshAssetsTab(ViewKind::HouseholdDebts);
    } else if (loan < 0) {
      // The deposit was more than the price: the rest comes back.
      pfm->AddTransaction(-loan, mortgage.a_instrumentObjInfoID, false, 0, 0);
    }
    debts.ClearPendingMortgage();
  } else if (pfm->CanAfford(price, problems, 0, "")) {
    pfm->AddTransaction(-price, kMoneyTypeProperty, false, 0, 0);
  }
  if (!problems.empty()) {
    for (const ActionProblem& problem : problems) PushErrorNote(problem.a_problemString);
    return;
  }
  // Fees and one call of property tax at 1.0f are charged only after the purchase itself has gone
  // through, then ownership is recorded at the full price.
  pfm->AddTransaction(-offer.GetPurchaseFees(), kMoneyTypePropertyFees, true, 0, 0);
  pfm->AddTransaction(-offer.GetPropertyTax(1.0f), kMoneyTypePropertyFees, true, 0, 0);
  restate->AddOwnedRestate(offer, price);
  restate->RemoveSaleOffer(offer.a_propertyID);
  PushNote(2, Text("purchasedSomething", "OBJECT", offer.houseAddress));
  RaiseNewBeginnings(kMoodPurchase);
}

// The target must be a property the household already holds. The old home's auto stacks and fixed
// assets are released before the target's are taken, and the target's auto stacks are restored
// last.
void ActionM::MoveHouseholdIn(const PlayerAction& action) {
  PeopleM* people = m_infoGen.a_peopleM;
  RestateM* restate = m_infoGen.a_restateM;
  if (!people || !restate) return;
  const HouseStack current = people->GetCurrentHome();
  const HouseStack target = restate->GetPlayerRestate(action.a_actionTagID);
  if (target.a_propertyID <= 0) {
    PushNote(2, Text("moveUnsuccessful"));
    return;
  }
  AutoPlay* autoPlay = people->m_autoPlay.get();
  // A household with no current home (id 0 or below) skips the moving-out step.
  if (current.a_propertyID > 0) {
    if (autoPlay) autoPlay->RemoveAutoStacksOfRestate(current.a_propertyID);
    restate->LeaveFixedAssets(current.a_propertyID);
    PushNote(2, Text("movedOut", "HOUSEADDRESS", current.houseAddress));
  }
  restate->TakeFixedAssets(target.a_propertyID);
  people->SetCurrentHome(target.a_propertyID);
  PushNote(2, Text("movedIn", "HOUSEADDRESS", target.houseAddress));
  if (autoPlay) autoPlay->RestoreHouseholdAutoStacks(target);
  RaiseNewBeginnings(kMoodNewHome);
}

// The release calls run even when there is no current home, passing its id as it stands; only the
// note depends on having one. The home is always set to 0 afterwards.
void ActionM::MoveHouseholdOut() {
  PeopleM* people = m_infoGen.a_peopleM;
  RestateM* restate = m_infoGen.a_restateM;
  if (!people || !restate) return;
  const HouseStack current = people->GetCurrentHome();
  if (current.a_propertyID > 0) PushNote(2, Text("movedOut", "HOUSEADDRESS", current.houseAddress));
  if (people->m_autoPlay) people->m_autoPlay->RemoveAutoStacksOfRestate(current.a_propertyID);
  restate->LeaveFixedAssets(current.a_propertyID);
  people->SetCurrentHome(0);
}

void ActionM::MoveFirm(const PlayerAction& action) {
  FirmM* firms = m_infoGen.a_firmM;
  RestateM* restate = m_infoGen.a_restateM;
  if (!firms || !restate) return;
  const int firmID = action.a_actionFirmID;
  const FirmStack firm = firms->GetFirm(firmID);
  const HouseStack target = restate->GetPlayerRestate(action.a_actionPropertyID);
  // The target is checked first: a firm whose move cannot be made keeps its premises.
  if (firm.a_firmID <= 0 || target.a_propertyID <= 0) {
    DebugLogInt("WARNING: No property of the household to move the firm to, property", action.a_actionPropertyID);
    PushErrorNote(Text("firmMoveNoProperty", "FIRMNAME", firm.a_firmName));
    QueueFirmPanelRefresh(firmID);
    return;
  }
  // The old premises are cleared and marked empty before the new location is set, so a firm never
  // holds two premises at once.
  if (firm.a_houseStackID > 0) {
    const HouseStack old = restate->GetPlayerRestate(firm.a_houseStackID);
    firms->SetFirmLocation(firmID, 0, 0, 0);
    restate->SetOccupantState(firm.a_houseStackID, kOccupantEmpty);
    PushNote(2, Text("firmMovedOut", "HOUSEADDRESS", old.houseAddress, "FIRMNAME", firm.a_firmName));
  }
  firms->SetFirmLocation(firmID, target.a_siteID, target.a_siteIntPos, target.a_propertyID);
  restate->SetOccupantState(target.a_propertyID, kOccupantBusiness);
  // The firm's job site follows its premises, so its jobs are placed at the new site.
  firms->SetFirmJobSite(firmID, target.a_siteID);
  PushNote(2, Text("firmMovedIn", "HOUSEADDRESS", target.houseAddress, "FIRMNAME", firm.a_firmName));
  QueueFirmPanelRefresh(firmID);
}

// Only an owned property can be offered; state 1 puts it up for sale or for rent, depending on
// forSale.
void ActionM::OfferProperty(int propertyID, bool forSale) {
  RestateM* restate = m_infoGen.a_restateM;
  if (!restate) return;
  const HouseStack house = restate->GetOwnedRestate(propertyID);
  if (house.a_propertyID <= 0) {
    DebugLogInt("WARNING: The household does not own the property to offer", propertyID);
    return;
  }
  if (forSale) {
    restate->SetSaleState(propertyID, 1);
    PushNote(2, house.houseAddress + ": " + Text("onMarket"));
  } else {
    restate->SetRentState(propertyID, 1);
    PushNote(2, house.houseAddress + ": " + Text("forRent"));
  }
}

// The tag id is the searched site: vacancies are found there, it is recorded as searched, and the
// quest event gets the number found, even when that number is 0.
void ActionM::SearchJobs(const PlayerAction& action, int personID) {
  if (!m_infoGen.a_jobM) return;
  const std::vector<JobStack> found = m_infoGen.a_jobM->FindVacancies(action.a_actionTagID);
  if (m_infoGen.a_peopleM) m_infoGen.a_peopleM->AddSearchedSite(action.a_actionTagID);
  if (m_infoGen.a_questM) {
    m_infoGen.a_questM->QuestEvent(kQuestEventFoundJobs, action.a_actionTagID, static_cast<int>(found.size()));
  }
  m_infoGen.View().OpenFoundJobsPopup(found, Text("foundJobs") + ":", "TabPotentialWork");
  RebuildSiteLayout(action.a_actionSiteID, personID);
}

// The tag id is a site type. Each spawned site gets property offers from its group through
// RestateM before the popup lists the sites.
void ActionM::SearchSites(const PlayerAction& action, int personID) {
  if (!m_infoGen.a_mapM) return;
  const std::vector<Site> spawned = m_infoGen.a_mapM->m_mapSites.SpawnSitesOfType(action.a_actionTagID, 0);
  if (m_infoGen.a_restateM) {
    for (const Site& site : spawned) {
      std::vector<HouseStack> offers;
      m_infoGen.a_restateM->SpawnOffersFromGroup(offers, site);
    }
  }
  if (m_infoGen.a_peopleM) m_infoGen.a_peopleM->AddSearchedSite(action.a_actionTagID);
  m_infoGen.View().OpenFoundSitesPopup(spawned, Text("foundSites") + ":");
  RebuildSiteLayout(action.a_actionSiteID, personID);
}

void ActionM::SearchRestate(const PlayerAction& action, int personID) {
  if (!m_infoGen.a_restateM) return;
  std::vector<HouseStack> found;
  m_infoGen.a_restateM->SearchForRestate(found, action.a_actionTagID);
  if (m_infoGen.a_peopleM) m_infoGen.a_peopleM->AddSearchedSite(action.a_actionTagID);
  m_infoGen.View().OpenFoundPropertiesPopup(found, Text("foundProperties") + ":", "TabPotentialRestate");
  RebuildSiteLayout(action.a_actionSiteID, personID);
}

// The tag id is the market asset (masset) key; it is also recorded as a researched site, which
// ActionFact::CheckResearchAction uses to refuse repeating it.
void ActionM::Research(const PlayerAction& action) {
  if (m_infoGen.a_marketM) m_infoGen.a_marketM->ResearchMasset(action.a_actionTagID);
  if (m_infoGen.a_peopleM) m_infoGen.a_peopleM->AddResearchedSite(action.a_actionTagID);
  m_infoGen.View().MarkDirty(ViewKind::StockTrade);
}

// ---- Endings of the kind ----

void ActionM::RunEndingOfKind(const PlayerAction& action, Person& owner) {
  const std::string& kind = action.a_actionType;
  PeopleM* people = m_infoGen.a_peopleM;
  if (kind == kActionMove) {
    // A journey ends where it arrives.
  } else if (kind == kActionFirmBuyAsset) {
    FirmBuyAsset(action);
  } else if (kind == kActionFirmBuyInventory) {
    FirmBuyInventory(action);
  } else if (kind == kActionFirmContractAccept) {
    AcceptFirmContract(action, owner.m_objectID);
  } else if (kind == kActionPersonBuy) {
    // The purchase needs the shared pointer for AddPersonAssets, so the owner is locked again
    // here.
    PersonBuy(action, m_owner.lock());
  } else if (kind == kActionItemTransferHome) {
    if (people) people->MoveAssetToHousehold(owner.m_objectID, action.a_actionTagID);
  } else if (kind == kActionItemTransferPerson) {
    if (people) people->MoveAssetToPerson(owner.m_objectID, action.a_actionTagID);
  } else if (kind == kActionBreakLease) {
    BreakLease(action);
  } else if (kind == kActionQuit) {
    QuitJob(action, owner);
  } else if (kind == kActionStudyQuit) {
    QuitStudy(action, owner);
  } else {
    DebugLogText("WARNING end action not covered, does it need something at the end?", kind);
  }
}

// Charges the ware's "shop" money; when the charge fails, the error note is pushed here so callers
// need only return.
std::pair<bool, long long> ActionM::PayForWare(const PlayerAction& action, const XMLInfo& ware) {
  const std::pair<bool, long long> charged = ChargeActionMoney(action, ware, "shop", "money", true);
  if (!charged.first) PushErrorNote(Text("cannotAffordProduct", "PRODUCT", ware.GetName()));
  return charged;
}

void ActionM::FirmBuyAsset(const PlayerAction& action) {
  FirmM* firms = m_infoGen.a_firmM;
  if (!firms || !m_infoGen.a_xmlSheets || !m_infoGen.a_pfm) return;
  const XMLInfo ware = m_infoGen.a_xmlSheets->GetWareInfo(true, ObjInfo(action.a_actionTagID));
  const auto [paid, charged] = PayForWare(action, ware);
  if (!paid) return;
  // Each item carries its own share of what the purchase cost, as household items do.
  const long long count = std::max(action.a_actionAmt, 1);
  for (long long n = 0; n < count; ++n) {
    AssetStack item;
    item.a_objInfo = ObjInfo(action.a_actionTagID);
    item.a_propertyID = m_infoGen.a_pfm->GetNextValidFinID();
    item.a_buyPriceCents = charged / count;
    firms->AddAssetToFirm(action.a_actionFirmID, item);
  }
  firms->RefreshFirmAssets(action.a_actionFirmID);
  QueueFirmPanelRefresh(action.a_actionFirmID);
}

// Unlike assets, inventory is one entry holding the whole amount and the whole charge.
void ActionM::FirmBuyInventory(const PlayerAction& action) {
  FirmM* firms = m_infoGen.a_firmM;
  if (!firms || !m_infoGen.a_xmlSheets || !m_infoGen.a_pfm) return;
  const XMLInfo ware = m_infoGen.a_xmlSheets->GetWareInfo(true, ObjInfo(action.a_actionTagID));
  const auto [paid, charged] = PayForWare(action, ware);
  if (!paid) return;
  AssetStack entry;
  entry.a_objInfo = ObjInfo(action.a_actionTagID);
  entry.a_propertyID = m_infoGen.a_pfm->GetNextValidFinID();
  entry.a_buyPriceCents = charged;
  entry.a_assetAmt = action.a_actionAmt;
  firms->AddInventoryToFirm(action.a_actionFirmID, entry);
  m_infoGen.View().MarkDirty(ViewKind::FirmInventory, action.a_actionFirmID);
}

void ActionM::PersonBuy(const PlayerAction& action, const std::shared_ptr<Person>& owner) {
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people || !owner || !m_infoGen.a_xmlSheets) return;
  const XMLInfo ware = m_infoGen.a_xmlSheets->GetWareInfo(true, ObjInfo(action.a_actionTagID));
  const auto [paid, charged] = PayForWare(action, ware);
  if (!paid) return;
  // The ware's shop type chooses the stock: "household" and "character" are handled; any other
  // type adds nothing after payment.
  const std::string type = ware.GetText("shop", "type");
  if (type == "household") {
    const std::vector<AssetStack> held = people->m_householdStock.GetAssetsOfType(action.a_actionTagID);
    if (ware.GetStat("fixedAsset") != 0.0f && !held.empty()) {
      // A fixed item is mended rather than bought twice.
      people->m_householdStock.ChangeCondition(held.front().a_propertyID, 1.0f - held.front().a_condition);
    } else {
      AddHouseholdAssets(action.a_actionTagID, m_infoGen, charged, action.a_actionAmt);
    }
  } else if (type == "character") {
    AddPersonAssets(action.a_actionTagID, m_infoGen, owner, charged, action.a_actionAmt);
  }
}

// Breaking a lease needs a rented property and the money for its break cost; the last flag of the
// rent transaction is set when a business occupies the property.
void ActionM::BreakLease(const PlayerAction& action) {
  RestateM* restate = m_infoGen.a_restateM;
  PFM* pfm = m_infoGen.a_pfm;
  if (!restate || !pfm) return;
  const HouseStack house = restate->GetRentedRestate(action.a_actionTagID);
  if (house.a_propertyID <= 0) {
    DebugLogInt("WARNING: The household does not rent the property whose lease it breaks", action.a_actionTagID);
    return;
  }
  const long long cost = house.GetBreakLeaseCost();
  std::list<ActionProblem> problems;
  if (!pfm->CanAfford(cost, problems, 0, "")) {
    for (const ActionProblem& problem : problems) PushErrorNote(problem.a_problemString);
    return;
  }
  pfm->AddTransaction(-cost, kMoneyTypeRent, house.a_occupantState == kOccupantBusiness, 0, 0);
  restate->RemoveRentedRestate(house.a_propertyID);
  PushNote(2, Text("brokeLease", "HOUSEADDRESS", house.houseAddress));
  RefreshAssetsTab(ViewKind::HouseholdProperties);
}

void ActionM::QuitJob(const PlayerAction& action, Person& owner) {
  if (m_infoGen.a_jobM) m_infoGen.a_jobM->QuitJob(owner.m_objectID, action.a_actionTagID);
  PushNote(2, Text("personQuitJob", "PERSONNAME", owner.m_charStack.GetFullName()));
  UpdateWorkHoursLabel(owner.m_objectID);
}

void ActionM::QuitStudy(const PlayerAction& action, Person& owner) {
  owner.m_experience.QuitEducation(action.a_actionTagID);
  PushNote(2, Text("personQuitEdu", "PERSONNAME", owner.m_charStack.GetFullName()));
}

// A contract is accepted only when the firm exists and has a free contract slot. For a missing
// firm the note starts with an empty name.
void ActionM::AcceptFirmContract(const PlayerAction& action, int personID) {
  FirmM* firms = m_infoGen.a_firmM;
  if (!firms) return;
  const auto firm = firms->m_firms.find(action.a_actionFirmID);
  if (firm != firms->m_firms.end() && firm->second.GetFreeContractSlots() > 0) {
    firms->AcceptContract(action.a_actionFirmID, firms->GetFirmContract(action.a_actionFirmID, action.a_actionPropertyID));
  } else {
    const std::string name = firm == firms->m_firms.end() ? std::string() : firm->second.a_firmName;
    PushNote(2, name + ": " + Text("firmNoAcceptMoreContracts"));
  }
  m_infoGen.View().MarkDirty(ViewKind::FirmContracts, action.a_actionFirmID, personID, action.a_actionSiteID);
  QueueFirmPanelRefresh(action.a_actionFirmID);
}

// ---- Notes, moods and panels of the endings ----

void ActionM::PushNote(int priority, const std::string& text, const std::string& sound) const {
  if (m_infoGen.a_notesM) m_infoGen.a_notesM->PushNote(priority, text, sound, "");
}

// Without sheets the untranslated key is returned, so notes still carry text.
std::string ActionM::Text(const std::string& key, const std::string& placeholder1, const std::string& value1,
                          const std::string& placeholder2, const std::string& value2) const {
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(key, placeholder1, value1, placeholder2, value2) : key;
}

void ActionM::RaiseNewBeginnings(float amount) const {
  if (m_infoGen.a_moodM) m_infoGen.a_moodM->AddMood(kMoodNewBeginnings, amount);
}

void ActionM::RefreshAssetsTab(ViewKind tab) const { m_infoGen.View().MarkDirty(tab); }

void ActionM::QueueFirmPanelRefresh(int firmID) const { m_infoGen.View().MarkDirty(ViewKind::Firm, firmID); }

void ActionM::UpdateWorkHoursLabel(int personID) const {
  m_infoGen.View().MarkDirty(ViewKind::PersonWorkHours, personID);
}

void ActionM::RebuildSiteLayout(int siteID, int personID) const {
  m_infoGen.View().MarkDirty(ViewKind::SiteActions, personID, siteID);
}
