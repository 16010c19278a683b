#pragma once
// The action queue of one person. Only the front action is carried out: each
// tick it advances one game hour (its start, the hours in progress, its end),
// then it leaves the queue. Journeys, forced activities and waiting for care
// are put in front of whatever the person was doing, which keeps its
// progress and continues when it is at the front again.
#include <boost/serialization/library_version_type.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actions/ActionProblem.h"
#include "actions/PlayerAction.h"
#include "business/AssetStack.h"
#include "business/JobStack.h"
#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "platform/engine/Types.h"
#include "world/InfoGen.h"

class Person;
struct RelationWeightStack;
struct XMLInfo;

class ActionM {
 public:
  virtual ~ActionM() = default;

  // Keeps the bundle and the owner (set again after a load).
  virtual void Init(const SimContext& infoGen, const std::shared_ptr<Person>& owner);
  // Called when the person is set up, reset, and at the start of every
  // update; the queue itself has nothing to do then.
  virtual void OnPersonSetup() {}
  virtual void OnPersonReset() {}
  virtual void OnPersonUpdate() {}

  // ---- The queue ----
  // Queues the action at the back (or the front) with the household's next
  // action id and returns that id. A dead owner refuses it with a note and
  // the action's own id is returned.
  int AddAction(PlayerAction action, bool toBack);
  // Removes the front action when its kind is the one given, or whatever it
  // is when kind is empty.
  void PopFrontAction(const std::string& kind);
  // Empties the queue (at the person's month step).
  void ClearActions() { m_actions.clear(); }
  // The front action, or a default one when the queue is empty.
  PlayerAction GetFrontAction() const { return m_actions.empty() ? PlayerAction{} : m_actions.front(); }
  // The hours still to run of the queued actions of this kind, site and tag.
  int GetQueuedTicks(const std::string& kind, int siteID, int tagID) const;

  // ---- The hour ----
  // One tick: forced activity, baby care, travel first, the hour booked,
  // the front action's tick effects and phase, then the removal of one
  // finished action.
  void UpdatePlayerActions();
  // Removes the first finished action of the queue (a journey when the route
  // is used up, any other when its ticks are done).
  void RemoveFinishedAction();

  // The phases of an action. A start or end test that holds is tried before
  // the end test, and the end test runs after a start in the same tick, so
  // an action of one tick starts and ends in that tick.
  static bool IsActionStarting(const PlayerAction& action);
  static bool IsActionInProgress(const PlayerAction& action);
  static bool IsActionEnding(const PlayerAction& action, int offset);

  // ---- Repeated and forced activities ----
  // The month index the person last finished the activity, -999 when never.
  int GetActionLastMonth(int activityID) const;
  // Notes the current month index as the activity's last.
  void SetActionLastMonth(int activityID);
  // Queues the forced activity in front and puts the person on its site;
  // true when the activity got a site.
  bool ApplyForcedActivity();
  // Builds the forced activity at a site of its "forceSite" types and queues it in front.
  PlayerAction QueueForcedActivity();

  // ---- Travel ----
  // Finds a route from the person's tile to the tile and puts a journey
  // along it in front of the queue. Without a route the action waiting for
  // the journey is dropped with a note.
  void QueueTravelTo(int tile);
  // One tick of the front journey: the tiles the travel time allows at the
  // current speed are passed, and the sprite curves along them.
  void TravelTick(PlayerAction& action);
  // Hands the owner's current route to the input manager's route arrows.
  virtual void ShowTravelPath();
  // The tiles of the route passed in one tick at the speed (tiles a tick),
  // adding each tile's time to elapsed (the travel time in ticks) while it
  // is at most 1.
  static int CountTilesThisTick(const std::list<int>& route, float speed, float& elapsed);
  // The sprite's curve over the passed tiles: control points at a third and
  // two thirds of them, ending on the last.
  static engine::BezierConfig TravelCurve(const std::vector<int>& passed, int mapWidth);

  // ---- Effects of one tick ----
  // The needs and preferences of the record change the person's needs; its
  // potentials grow and its experience is gained by chance.
  void ApplyActionTickEffects(const XMLInfo& record, const PlayerAction& action, const std::string& section);
  // The wares the action needs this tick are used; a shortfall ends the
  // action without its end effects.
  void UseActionWaresForTick(PlayerAction& action, const XMLInfo& record);
  // The items that meet the record's "wareTagReq" and "wareReq" this tick,
  // each requirement applying by its chance; a shortfall appends a reason.
  std::vector<AssetStack> GetActionTickWares(const XMLInfo& record, std::list<ActionProblem>& problems);
  // One reason per ware or property requirement not met at the site.
  void CheckActionWares(const XMLInfo& record, std::list<ActionProblem>& problems, int siteID);
  // The action's money of (section, key) for the person, times a_actionAmt:
  // a cost (negative) or an income (positive) is booked when affordable and
  // allowed by costsOnly. {paid, amount}.
  std::pair<bool, long long> ChargeActionMoney(const PlayerAction& action, const XMLInfo& record,
                                               const std::string& section, const std::string& key, bool costsOnly);
  // Now and then in the hours of an action in progress, while the figure is
  // still: the activity's icon flies from the person, who bounces or shakes.
  void ShowActionProgress(const PlayerAction& action, const XMLInfo& record);

  // ---- Work, study and the end ----
  // One hour of a shift at the person's city job (a_actionTagID): the hour's
  // wage is accrued and the job books the hour. A shift whose month's hours
  // are used up, or whose job is of no known type, ends at once unpaid.
  void WorkJobHour(PlayerAction& action);
  // One hour at the job a_actionTagID of the firm a_actionFirmID: the firm
  // gets the hour's output; no wage is accrued.
  void WorkFirmJobHour(PlayerAction& action);
  // One hour at the enrolment a_actionTagID; the shift ends at once when the
  // enrolment is gone or has its month's most hours.
  void StudyHour(PlayerAction& action);
  // The chance, at the end of a social action or a shift, of meeting a
  // stranger. True when the action's record is social (its "pref" list
  // holds the preference 10065), whatever the draw gave.
  bool TryMeetPerson(const PlayerAction& action);
  // What an action achieves at its end, in this order: the meeting chance,
  // household interaction, the month of a repeated activity, wares taken and
  // made, passions; for an activity its income, statuses, police report and
  // special endings ("ending", then the sub-type); for the other kinds the
  // ending of the kind; then the achievement of the activity.
  void EndAction(const PlayerAction& action);

  // ---- Meeting strangers ----
  // The spread of a stranger's age around the person's: 60 months for a
  // person of at least childMonths, 6 below.
  static double StrangerAgeDeviation(int personAgeMonths, int childMonths);
  // The stranger's age from the draw: truncated and, for a person of at
  // least childMonths, reflected above childMonths when it fell below.
  static int StrangerAgeFromDraw(double draw, int personAgeMonths, int childMonths);
  // Whether the person's meeting preferences accept the stranger: the score
  // above the minimum, the age difference within the band (years), the sex
  // and the personality allowed.
  static bool AcceptsStranger(const RelationWeightStack& weights, float score, int ageDifferenceMonths, int sex,
                              int presetID);

  std::list<PlayerAction> m_actions;  // the front is the current action
  int m_autoPlayIdleTicks = 0;        // while not 0 the front action waits
  std::map<int, int> m_actionToLastMonth;  // activity -> month index last finished
  int m_forcedActivity = 0;                // activity the person must do, 0 none

  // The queue's owner and bundle are set again when the person is set up
  // after a load.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("m_actions", m_actions);
    BindHeld(archive, "m_autoPlayIdleTicks", m_autoPlayIdleTicks, kHourCountRange);
    if (patch >= kPatchLastMonths) {
      BindHeldValues(archive, "m_actionToLastMonth", m_actionToLastMonth, kMonthIndexRange);
    }
    if (patch >= kPatchForcedActivity) archive& make_nvp("m_forcedActivity", m_forcedActivity);
  }

  static constexpr int kPatchLastMonths = 1;      // m_actionToLastMonth
  static constexpr int kPatchForcedActivity = 2;  // m_forcedActivity
  static constexpr int kPatch = kPatchForcedActivity;

 private:
  // ---- The end (ActionEndings.cpp) ----
  void EndActivity(const PlayerAction& action, const XMLInfo& record, Person& owner);
  void ApplyEndStatuses(const XMLInfo& record, Person& owner);
  void FilePoliceReport();
  // A stranger met by the owner; kept or refused by its meeting preferences.
  void MeetStranger(Person& owner, const XMLInfo& record);
  // The special ending of the record's "ending", of the sub-type and of the kind.
  void RunEndingOfRecord(const PlayerAction& action, const std::string& ending, Person& owner);
  void RunEndingOfSubType(const PlayerAction& action, Person& owner);
  void RunEndingOfKind(const PlayerAction& action, Person& owner);
  // Firms of the household.
  void RegisterNewFirm();
  void PutFirmOnMarket(int firmID);
  void AskToCloseFirm(int firmID);
  // The end of a firm's interview: the applicant is hired, with a note.
  void HireAtFirm(const PlayerAction& action);
  // The end of a city job's interview: hired by chance, a better chance next time when not.
  void AttendCityInterview(const PlayerAction& action, Person& owner);
  // The end of accepting a contract: taken while the firm has a free slot.
  void AcceptFirmContract(const PlayerAction& action, int personID);
  // Properties.
  void RentHome(const PlayerAction& action);
  void BuyProperty(const PlayerAction& action);
  void MoveHouseholdIn(const PlayerAction& action);
  void MoveHouseholdOut();
  void MoveFirm(const PlayerAction& action);
  void OfferProperty(int propertyID, bool forSale);
  void BreakLease(const PlayerAction& action);
  // Searches and research.
  void SearchJobs(const PlayerAction& action, int personID);
  void SearchSites(const PlayerAction& action, int personID);
  void SearchRestate(const PlayerAction& action, int personID);
  void Research(const PlayerAction& action);
  // Purchases: the ware a_actionTagID paid for the person, the household or a firm.
  void FirmBuyAsset(const PlayerAction& action);
  void FirmBuyInventory(const PlayerAction& action);
  void PersonBuy(const PlayerAction& action, const std::shared_ptr<Person>& owner);
  // {paid, the charged amount}; a "cannotAffordProduct" note when not paid.
  std::pair<bool, long long> PayForWare(const PlayerAction& action, const XMLInfo& ware);
  void QuitJob(const PlayerAction& action, Person& owner);
  void QuitStudy(const PlayerAction& action, Person& owner);
  // Notes and moods of the endings.
  void PushNote(int priority, const std::string& text, const std::string& sound = "") const;
  std::string Text(const std::string& key, const std::string& placeholder1 = "", const std::string& value1 = "",
                   const std::string& placeholder2 = "", const std::string& value2 = "") const;
  void RaiseNewBeginnings(float amount) const;
  void RefreshAssetsTab(ViewKind tab) const;
  void QueueFirmPanelRefresh(int firmID) const;
  void UpdateWorkHoursLabel(int personID) const;
  void RebuildSiteLayout(int siteID, int personID) const;

  // The steps of one tick.
  bool ApplyForcedActivityStep(const std::shared_ptr<Person>& owner);
  void BabyCareStep(const std::shared_ptr<Person>& owner);
  void TravelFirstStep(const std::shared_ptr<Person>& owner);
  void AdvanceFrontAction(const std::shared_ptr<Person>& owner);
  // The start of the action; false when it was dropped or cut short.
  bool RunStartPhase(PlayerAction& action, const XMLInfo& record);
  void RunEndPhase(const PlayerAction& action, const XMLInfo& record);
  // True when the activity has an ending or an interval and cannot finish
  // in the hours left in the month.
  bool MustFinishThisMonth(const PlayerAction& action, const XMLInfo& record) const;

  // The front action, whose tile has no route from the person, leaves the
  // queue with a note.
  void DropUnreachableFrontAction(const Person& owner, int tile);
  // Takes the first tiles off the route and moves the person and its sprite there.
  void PassTiles(Person& owner, int tiles, float speed);
  void GainTickExperience(Person& owner, const XMLInfo& record, const std::string& section);
  // The brand of the firm the action is done for, when the firm has a main
  // job: awareness and reputation changes by chance, each scaled to the brand.
  void ChangeTickBrand(const XMLInfo& record, const PlayerAction& action, const std::string& section);
  // The record of any kind, an empty one for id 0 or less.
  XMLInfo RecordOf(int id) const;
  // Whether the city catalogue lists the site type among those that may be spawned.
  bool IsSpawnableSiteType(int siteObjInfoID) const;
  int CurrentMonthIndex() const;
  bool IsBaby(const Person& owner) const;
  void AddHourSpent(Person& owner, int activityID) const;
  void PlaceOwnerOnTile(Person& owner, int tile) const;
  void QueuePanelRefresh(int personID) const;
  void PushErrorNote(const std::string& text) const;
  // The progress animation while a shift runs, the meeting chance at its end.
  void FinishShiftHour(const PlayerAction& action, const XMLInfo& record);
  // A copy of the firm's job, a default one when there is none.
  JobStack FindFirmJob(int firmID, int jobID) const;
  // Whether the firm can have the job worked now; each reason it cannot is
  // shown as an error note.
  bool FirmJobWorkable(int firmID, const JobStack& job, const XMLInfo& record) const;

  SimContext m_infoGen;
  std::weak_ptr<Person> m_owner;
};
