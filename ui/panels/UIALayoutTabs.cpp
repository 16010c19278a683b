// The actions panel's tabs: home and general activities, property, work,
// education and passions. Each builder runs the common preamble (BeginTab),
// then pages over its records and lays out the rows of the shown page.
#include <algorithm>

#include "actions/ActionFact.h"
#include "actions/AutoPlay.h"
#include "business/JobM.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/DebtInvM.h"
#include "finance/EconomyM.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UIALayout.h"
#include "ui/tips/TipM.h"
#include "world/Counter.h"
#include "world/GameData.h"
#include "world/MapM.h"

namespace alayout_tabs {

constexpr float kDetailShift = 32.5f;  // detail boxes start this far left of the cursor
// The progress and grade bars share one x offset and have equal and opposite y offsets around the
// row's cursor line; AddStudyRows multiplies both by Scale() before adding them to the cursor.
const engine::Vec2 kProgressBarAt(325.0f, 9.75f);
const engine::Vec2 kGradeBarAt(325.0f, -9.75f);
// Unscaled x offset of an offer's price label from the row cursor, and the widest that label may
// be; AddOfferRow multiplies both by Scale().
constexpr float kPriceX = 487.5f;
constexpr float kPriceMaxWidth = 120.0f;
// Left edge, vertical middle: the fill bar's texture rect is cut from its left, so anchoring both
// sprites here keeps the fill starting where the outline starts while it shrinks to the right.
const engine::Vec2 kBarAnchor(0.0f, 0.5f);
// Section of a sheet record under which property, opening and course actions are looked up by
// name.
constexpr const char* kSpecial = "special";
constexpr float kStripRoom = 10.0f;  // below an opening's detail strip, before its interview button

// Every call site builds its options here, so boxFirmID is always zero; the callers in this file
// pass 0, 1 or 2 for the queued check.
ActionCheckOptions Checks(bool money, int queued, bool currentJob) {
  ActionCheckOptions options;
  options.checkMoney = money;
  options.queuedCheck = queued;
  options.checkCurrentJob = currentJob;
  options.boxFirmID = 0;
  return options;
}

}  // namespace alayout_tabs

// ---- Home and general activities ----

void UIALayout::CreateCurrentHomeTab() {
  // Unlike the other tabs, this one passes 0 rather than a caller's person ID; everything below
  // uses the m_objectID of the person BeginTab returns.
  const std::shared_ptr<Person> person = BeginTab(0, "TabCurrentHome", true);
  PeopleM* people = m_infoGen.a_peopleM;
  // A missing manager leaves the tab with only what BeginTab laid out.
  if (!person || !people || !m_infoGen.a_restateM || !m_infoGen.a_xmlSheets) return;
  const HouseStack home = m_infoGen.a_restateM->GetPlayerRestate(people->m_currentHomeStackID);
  // A player with no current home, that is a property ID of zero or below, gets no rows at all.
  if (home.a_propertyID <= 0) return;
  const XMLInfo homeType = m_infoGen.a_xmlSheets->GetRestateInfo(false, home.a_objInfo);
  engine::Vec2 cursor;
  BeginRow();
  // The builder moves the cursor it is given, so the action rows below start under the property
  // row.
  if (m_infoGen.a_uiInfoBuilder) m_infoGen.a_uiInfoBuilder->CreatePropertyRow(m_listLayout, &cursor, true, home);
  EndRow(cursor);
  // The home's own record supplies the actions, read from its "home" section under "activity"; the
  // rows are tied to the home's site and property.
  CreateActionRows(cursor, person->m_objectID, home.a_siteID, home.a_propertyID, homeType, "home", "activity");
}

void UIALayout::CreateGeneralActionsTab(int personID, Site site) {
  const std::shared_ptr<Person> person = BeginTab(personID, "TabGeneralActions", true);
  if (!person || !m_infoGen.a_xmlSheets) return;
  const XMLInfo siteRecord = m_infoGen.a_xmlSheets->GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID));
  engine::Vec2 cursor;
  // General activities belong to the site rather than a property, so the property ID passed is 0
  // and the site's record supplies the actions.
  CreateActionRows(cursor, person->m_objectID, site.a_siteID, 0, siteRecord, "activities", "activity");
}

// ---- Property ----

void UIALayout::CreateCurrentRestateTab(int personID, Site site) {
  const std::shared_ptr<Person> person = BeginTab(personID, "TabCurrentRestate", false);
  const RestateM* restate = m_infoGen.a_restateM;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  if (!person || !restate || !builder) return;
  const std::vector<HouseStack> owned = restate->GetOwnedRestatesAtSite(site.a_siteID);
  const std::vector<HouseStack> rented = restate->GetRentedRestatesAtSite(site.a_siteID);
  // Owned and rented properties page together: NextOnPage is called once per record in this order,
  // so a page may end among the owned ones and the next page may begin there. For example, with 3
  // owned and 4 rented and a page starting at the fourth record, every owned property is skipped
  // and the rented ones are shown.
  SetPaging(static_cast<int>(owned.size() + rented.size()), kOwnedPropertiesPerPage);
  engine::Vec2 cursor;
  for (const HouseStack& property : owned) {
    if (!NextOnPage()) continue;
    BeginRow();
    builder->CreatePropertyRow(m_listLayout, &cursor, false, property);
    EndRow(cursor);
    // m_listedIDs collects, in display order, the property IDs of the rows actually shown.
    m_listedIDs.push_back(property.a_propertyID);
    // Owned properties get move in or out, sell and rent buttons; the rented loop below gets move
    // and break-lease buttons instead.
    AddOwnedPropertyRows(&cursor, person->m_objectID, property, site);
  }
  for (const HouseStack& property : rented) {
    if (!NextOnPage()) continue;
    BeginRow();
    builder->CreatePropertyRow(m_listLayout, &cursor, false, property);
    EndRow(cursor);
    m_listedIDs.push_back(property.a_propertyID);
    AddRentedPropertyRows(&cursor, person->m_objectID, property, site);
  }
}

// Returns true only when a button was made and kept in m_rows. The problem list is taken by value,
// so CreateActionButton can write into it without touching the caller's list.
bool UIALayout::AddPropertyButton(engine::Vec2* cursor, int personID, const HouseStack& property, const Site& site,
                                  const std::string& name, const std::string& actionType,
                                  std::list<ActionProblem> problems) {
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!builder || !sheets || !cursor) return false;
  const XMLInfo propertyType = sheets->GetRestateInfo(false, property.a_objInfo);
  // A property type without the action offers no button for it, and says nothing.
  if (propertyType.GetObjInfo(alayout_tabs::kSpecial, name).a_objInfoID == 0) return false;
  engine::Vec2 detailCursor;
  BeginRow();
  // The detail cursor is filled in by the builder and tells AddBreakFeeInfo where the fee box
  // goes.
  const std::shared_ptr<UIButton> button = builder->CreateActionButton(
      personID, site.a_siteID, propertyType, property.a_propertyID, 0, &problems, m_listLayout, cursor, &detailCursor,
      0, 0, actionType, alayout_tabs::kSpecial, name, alayout_tabs::Checks(true, 2, true), "");
  // EndRow still runs on failure, so every BeginRow here is matched and the cursor stays where it
  // was.
  if (!button) {
    EndRow(*cursor);
    return false;
  }
  if (name == "actionBreakLease") builder->AddBreakFeeInfo(property, m_listLayout, *cursor, detailCursor);
  EndRow(*cursor);
  m_rows.push_back(button);
  // Moves the cursor below the button so the next property action starts on a new line.
  if (m_infoGen.a_uiFactory) m_infoGen.a_uiFactory->AdvanceLayoutCursor(*cursor, button, false, true);
  return true;
}

// Returns the number of buttons made, 0 or 1, so AddOwnedPropertyRows and AddRentedPropertyRows
// can add it to their counts.
int UIALayout::AddMoveInOutRow(engine::Vec2* cursor, int personID, const HouseStack& property, Site site) {
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people || !m_infoGen.a_restateM || !m_infoGen.a_xmlSheets) return 0;
  const XMLInfo propertyType = m_infoGen.a_xmlSheets->GetRestateInfo(false, property.a_objInfo);
  const HouseStack home = m_infoGen.a_restateM->GetPlayerRestate(people->m_currentHomeStackID);
  // The current home offers only move-out. The nonzero test keeps a player with no home, whose
  // stack has ID 0, from matching a property whose ID is also 0.
  if (home.a_propertyID != 0 && home.a_propertyID == property.a_propertyID) {
    return AddPropertyButton(cursor, personID, property, site, "actionMoveOut", kActionGen, {}) ? 1 : 0;
  }
  // A property type whose "home" "enable" value is zero cannot be lived in, so it gets no move-in
  // button.
  if (propertyType.GetFloat("home", "enable") == 0.0f) return 0;
  std::list<ActionProblem> problems;
  // An occupied property still gets its move-in button, but with the problem attached.
  if (property.a_occupantState != 0) problems.push_back(ActionProblem{Text("alreadyOccupied")});
  return AddPropertyButton(cursor, personID, property, site, "actionMoveIn", kActionGen, problems) ? 1 : 0;
}

int UIALayout::AddOwnedPropertyRows(engine::Vec2* cursor, int personID, const HouseStack& property, Site site) {
  if (!m_infoGen.a_peopleM || !m_infoGen.a_peopleM->GetPerson(personID)) return 0;
  int made = AddMoveInOutRow(cursor, personID, property, site);
  std::list<ActionProblem> sale;
  // Only a sale state of exactly 1 adds the problem; any other value leaves the sale button
  // without it.
  if (property.a_houseSaleState == 1) sale.push_back(ActionProblem{Text("alreadyMarkedForSale")});
  if (AddPropertyButton(cursor, personID, property, site, "actionSellOnMarket", kActionGen, sale)) ++made;
  std::list<ActionProblem> rent;
  if (property.a_occupantState != 0) rent.push_back(ActionProblem{Text("alreadyOccupied")});
  // Both problems can apply at once: an occupied property that is already listed for rent carries
  // two.
  if (property.a_houseRentState == 1) rent.push_back(ActionProblem{Text("alreadyMarkedForRent")});
  if (AddPropertyButton(cursor, personID, property, site, "actionRentOnMarket", kActionGen, rent)) ++made;
  return made;
}

int UIALayout::AddRentedPropertyRows(engine::Vec2* cursor, int personID, const HouseStack& property, Site site) {
  if (!m_infoGen.a_peopleM || !m_infoGen.a_peopleM->GetPerson(personID) || !m_infoGen.a_restateM) return 0;
  int made = AddMoveInOutRow(cursor, personID, property, site);
  // A lease already at or past its longest term offers no break-lease button. For example, 12
  // months lived in out of 12 ends here with only the move row.
  if (property.a_housePlayerOwnedOrRentedMonths >= property.a_leaseMonthsMax) return made;
  // The fee as the lease stands now, not as the list was gathered.
  HouseStack rented = m_infoGen.a_restateM->GetRentedRestate(property.a_propertyID);
  // If the fresh lookup finds no lease, the copy from the gathered list is used instead.
  if (rented.a_propertyID == 0) rented = property;
  std::list<ActionProblem> problems;
  // The affordability check writes into the same problem list the button receives; without a
  // finance manager the button has no cost problem.
  if (m_infoGen.a_pfm) m_infoGen.a_pfm->CanAfford(rented.GetBreakLeaseCost(), problems, 0, "");
  // The fresh copy is passed, so the fee that AddPropertyButton shows for "actionBreakLease" comes
  // from the current lease.
  if (AddPropertyButton(cursor, personID, rented, site, "actionBreakLease", "ActionBreakLease", problems)) ++made;
  return made;
}

// Returns an empty string when there is no pending mortgage (an object info ID of zero or below)
// or no game data; AddOfferRow then leaves the tip unchanged.
std::string UIALayout::GetMortgageLines(const HouseStack& forSale) const {
  const Instrument mortgage = m_infoGen.a_pfm ? m_infoGen.a_pfm->m_debtInvM.GetPendingMortgage() : Instrument{};
  const GameData* data = m_infoGen.a_gameData;
  if (mortgage.a_instrumentObjInfoID <= 0 || !data) return "";
  const long long deposit = mortgage.a_instrumentDepositCents;
  // A deposit above the price borrows nothing; it never reads as a negative loan.
  const long long borrowed = std::max(0LL, forSale.a_buyPriceCents - deposit);
  // A separator line, the title in brackets, then the deposit and the borrowed amount, each padded
  // so the money lines up on the right.
  return "------------\n[" + Text("mortgageDetailsTitle") + "]\n" +
         PadTextToWidth(" " + Text("depositAmount"), data->FormatMoney(deposit, true, false)) + "\n" +
         PadTextToWidth(" " + Text("borrowedAmount"), data->FormatMoney(borrowed, true, false));
}

void UIALayout::CreatePotentialRestateTab(int personID, Site site) {
  const std::shared_ptr<Person> person = BeginTab(personID, "TabPotentialRestate", false);
  const RestateM* restate = m_infoGen.a_restateM;
  if (!person || !restate) return;
  const std::vector<HouseStack> forRent = restate->GetRentOffersAtSite(site.a_siteID);
  const std::vector<HouseStack> forSale = restate->GetSaleOffersAtSite(site.a_siteID);
  // Rent offers come first in the paging order and sale offers after them, all counted against one
  // page size.
  SetPaging(static_cast<int>(forRent.size() + forSale.size()), kRecordsPerPage);
  engine::Vec2 cursor;
  for (const HouseStack& offer : forRent) {
    if (NextOnPage()) AddOfferRow(&cursor, person->m_objectID, offer, false);
  }
  for (const HouseStack& offer : forSale) {
    if (NextOnPage()) AddOfferRow(&cursor, person->m_objectID, offer, true);
  }
}

// Each offer takes two rows: a list item with the property info, tooltip and price, and below it
// the site row that carries the buy or rent action.
void UIALayout::AddOfferRow(engine::Vec2* cursor, int personID, const HouseStack& offer, bool forSale) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const GameData* data = m_infoGen.a_gameData;
  if (!factory || !builder || !sheets || !data) return;
  const float u = Scale();
  const XMLInfo propertyType = sheets->GetRestateInfo(false, offer.a_objInfo);
  BeginRow();
  // The item starts kDetailShift scaled units left of the cursor; with a Scale() of 2 that is 65
  // units. The restate info uses the same point, so it lines up with the item.
  const engine::Vec2 itemAt = *cursor - engine::Vec2(alayout_tabs::kDetailShift * u, 0.0f);
  const std::shared_ptr<UIButton> item =
      factory->CreateListItem(m_listLayout, 0, true, propertyType.GetImage("icon"), "", offer.houseAddress, itemAt);
  builder->AddRestateInfo(offer, m_listLayout, itemAt);
  // Without a tip manager the tip starts empty and only the mortgage lines can fill it.
  std::string tip = m_infoGen.a_tipM ? m_infoGen.a_tipM->GetRestateTypeTip(propertyType.GetObjInfoID()) : "";
  if (forSale) {
    const std::string mortgage = GetMortgageLines(offer);
    // Mortgage lines are added for sale offers only, and only when a pending mortgage produced
    // any.
    if (!mortgage.empty()) tip += "\n" + mortgage;
  }
  factory->CreateTooltipListener(item->a_back, m_infoGen.a_ui, tip);
  // A sale shows its buy price and a rental its current rent; the same amount goes to both the
  // price label and the site row.
  const long long money = forSale ? offer.a_buyPriceCents : offer.m_currentRentPrice;
  // The label stands kPriceX scaled units right of the cursor and is capped at kPriceMaxWidth
  // scaled; the flag passed is true for rentals.
  builder->CreateOfferPriceLabel(m_listLayout, *cursor + engine::Vec2(alayout_tabs::kPriceX * u, 0.0f), money,
                                 !forSale, alayout_tabs::kPriceMaxWidth * u, builder->OfferText(offer));
  EndRow(*cursor);
  // The cursor moves past the item before the site row is built, so the action row sits beneath
  // it.
  factory->AdvanceLayoutCursor(*cursor, item, false, true);
  m_listedIDs.push_back(offer.a_propertyID);
  engine::Vec2 detailCursor;
  std::list<ActionProblem> problems;
  BeginRow();
  const std::shared_ptr<UIButton> row =
      builder->CreateSiteRow(personID, &problems, m_listLayout, cursor, &detailCursor, money, offer, kActionGen,
                             alayout_tabs::kSpecial, forSale ? "actionBuy" : "actionRent");
  EndRow(*cursor);
  if (row) m_rows.push_back(row);
}

// ---- Work ----

void UIALayout::CreateCurrentWorkTab(int personID, Site site) {
  const std::shared_ptr<Person> person = BeginTab(personID, "TabCurrentWork", false);
  if (!person || !m_infoGen.a_jobM) return;
  const std::vector<JobStack> jobs = m_infoGen.a_jobM->GetPersonJobsAtSite(person->m_objectID, site.a_siteID);
  engine::Vec2 cursor;
  // The lambda takes the cursor by reference, so each job's rows continue below those of the job
  // before it.
  BuildPage(jobs, kRecordsPerPage, [&](const JobStack& job) { AddWorkRows(&cursor, job.a_jobID, person->m_objectID); });
}

void UIALayout::AddWorkRows(engine::Vec2* cursor, int jobID, int personID) {
  PeopleM* people = m_infoGen.a_peopleM;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  if (!people || !people->GetPerson(personID) || !builder || !m_infoGen.a_jobM || !m_infoGen.a_xmlSheets) return;
  // The job is looked up again by ID for this person rather than using the record from the list.
  const JobStack job = m_infoGen.a_jobM->GetPersonJob(personID, jobID);
  const XMLInfo jobRecord = m_infoGen.a_xmlSheets->GetJobInfo(false, ObjInfo(job.a_jobInfoID));
  m_listedIDs.push_back(jobID);
  BeginRow();
  builder->CreateEmploymentRow(personID, m_listLayout, cursor, 1, job, "UIIconJob");
  EndRow(*cursor);
  std::list<ActionProblem> problems;
  // The work hours come back with any problems written into the list; without an action factory
  // the hours are 0.
  const int hours = people->m_actionFact ? people->m_actionFact->CheckWorkHours(personID, job, problems) : 0;
  BeginRow();
  const std::shared_ptr<UIButton> work = AddHoursRow(cursor, kAutoWork, personID, job.a_jobSiteID, jobRecord, jobID,
                                                     hours, problems, kActionWork, "employment", "actionWork");
  EndRow(*cursor);
  if (work) m_rows.push_back(work);
  engine::Vec2 detailCursor;
  // Quitting is offered with an empty problem list, and its options below skip the money check.
  std::list<ActionProblem> none;
  BeginRow();
  const std::shared_ptr<UIButton> quit = builder->CreateActionButton(
      personID, job.a_jobSiteID, jobRecord, jobID, 0, &none, m_listLayout, cursor, &detailCursor, 0, 0, "ActionQuit",
      "employment", "actionQuit", alayout_tabs::Checks(false, 1, true), "");
  EndRow(*cursor);
  // With no quit button the cursor is not advanced past it.
  if (!quit) return;
  m_rows.push_back(quit);
  if (m_infoGen.a_uiFactory) m_infoGen.a_uiFactory->AdvanceLayoutCursor(*cursor, quit, false, true);
}

// Two paths lead to a row. If the record's sheet names an action under section and key, the
// builder makes the row from that. Otherwise the record itself becomes the action, with a priority
// control for automatic play. Returns nullptr when a manager is missing, no action comes back or
// no row is made.
std::shared_ptr<UIButton> UIALayout::AddHoursRow(engine::Vec2* cursor, int candidateKind, int personID, int siteID,
                                                 const XMLInfo& record, int tagID, int hours,
                                                 std::list<ActionProblem> problems, const std::string& actionType,
                                                 const std::string& section, const std::string& key) {
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  UIFactory* factory = m_infoGen.a_uiFactory;
  PeopleM* people = m_infoGen.a_peopleM;
  if (!builder || !factory || !people || !people->m_actionFact || !people->m_autoPlay || !cursor) return nullptr;
  // Both paths use the same options: money is checked, the queued check is 0 and the current job
  // is not checked.
  const ActionCheckOptions options = alayout_tabs::Checks(true, 0, false);
  // x position, in scaled units, of the priority control; the row's name is fitted to leave room
  // for it.
  const float column = UIInfoBuilder::kActionPriorityColumn * Scale();
  if (record.GetObjInfo(section, key).a_objInfoID != 0) {
    std::shared_ptr<UIButton> row = builder->CreateActionRow(candidateKind, personID, siteID, record, tagID, 0,
                                                             &problems, m_listLayout, cursor, actionType, section, key,
                                                             options);
    FitNameBesideControl(*factory, row, column);
    return row;
  }
  // A job or course whose sheet names no action of its own for its hours is
  // worked or studied as automatic play does it: the record itself is the
  // action, for the hours that may still be queued.
  const int recordID = record.GetObjInfoID();
  const PlayerAction action = people->m_actionFact->CheckActionRequirements(
      personID, recordID, siteID, tagID, &problems, 0, hours, 0, 0, actionType, options);
  // An empty action type means the requirement check produced no action, so no row is made.
  if (action.a_actionType.empty()) return nullptr;
  const std::string tip =
      m_infoGen.a_tipM ? m_infoGen.a_tipM->GetActionTip(action, recordID, 0, 1.0f, problems, "") : "";
  engine::Vec2 detailCursor;
  const std::shared_ptr<UIButton> row =
      builder->CreateItemRow(action, m_listLayout, cursor, &detailCursor, record.GetName(), tip, problems, options);
  if (!row) return nullptr;
  FitNameBesideControl(*factory, row, column);
  bool existed = false;
  const AutoStack candidate =
      people->m_autoPlay->CreateAutoStack(candidateKind, personID, siteID, recordID, tagID, 0, 0, existed);
  // The priority row is placed on the row's own line at the column, before the cursor moves past
  // the row.
  builder->CreatePriorityRow(m_listLayout, personID, false, *cursor + engine::Vec2(column, 0.0f), candidate);
  factory->AdvanceLayoutCursor(*cursor, row, false, true);
  return row;
}

std::string UIALayout::GetInterviewChanceLine(float chance) const {
  // Negative chances show as 0; values above 1 are not capped. For example, 0.375 becomes 37.5
  // before it is formatted.
  const float shown = std::max(0.0f, chance) * 100.0f;
  // The trailing newline ends the line that the interview button receives as its last argument.
  return PadTextToWidth(Text("jobInterviewChance"), FloatToString(shown, 2) + "%") + "\n";
}

void UIALayout::CreatePotentialWorkTab(int personID, Site site) {
  const std::shared_ptr<Person> person = BeginTab(personID, "TabPotentialWork", false);
  if (!person || !m_infoGen.a_jobM) return;
  const std::vector<JobStack> openings = m_infoGen.a_jobM->GetJobsAtSite(site.a_siteID);
  engine::Vec2 cursor;
  BuildPage(openings, kRecordsPerPage,
            [&](const JobStack& job) { AddOpenPositionRows(&cursor, person->m_objectID, site, job); });
}

void UIALayout::AddOpenPositionRows(engine::Vec2* cursor, int personID, const Site& site, const JobStack& job) {
  PeopleM* people = m_infoGen.a_peopleM;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID, false) : nullptr;
  if (!person || !builder || !m_infoGen.a_xmlSheets || !m_infoGen.a_jobM) return;
  const XMLInfo jobRecord = m_infoGen.a_xmlSheets->GetJobInfo(false, ObjInfo(job.a_jobInfoID));
  m_listedIDs.push_back(job.a_jobID);
  BeginRow();
  // Openings use 2 here where current jobs in AddWorkRows pass 1, together with their own icon.
  builder->CreateEmploymentRow(personID, m_listLayout, cursor, 2, job, "UIIconJobOpening");
  EndRow(*cursor);
  std::list<ActionProblem> problems;
  if (people->m_actionFact) people->m_actionFact->CheckCurrentJobRequirement(jobRecord, problems, person);
  // Applicants are tracked per opening in JobM; an opening that is missing from m_openJobs adds no
  // problem.
  const auto& openings = m_infoGen.a_jobM->m_openJobs;
  const auto opening = openings.find(job.a_jobID);
  if (opening != openings.end()) {
    const std::vector<int>& applied = opening->second.m_appliedPersonIDs;
    if (std::find(applied.begin(), applied.end(), personID) != applied.end()) {
      problems.push_back(ActionProblem{Text("jobAppliedPreviously")});
    }
  }
  // The hire chance is computed for this person and the job's info ID, then passed to the
  // interview button as text.
  const std::string chance = GetInterviewChanceLine(m_infoGen.a_jobM->GetHireChance(personID, job.a_jobInfoID));
  engine::Vec2 detailCursor;
  // The opening's detail strip hangs below its row: the interview button stands clear of it.
  cursor->y -= alayout_tabs::kStripRoom * UIScale();
  BeginRow();
  const std::shared_ptr<UIButton> interview = builder->CreateActionButton(
      personID, site.a_siteID, jobRecord, job.a_jobID, 0, &problems, m_listLayout, cursor, &detailCursor, 0, 0,
      kActionGen, alayout_tabs::kSpecial, "actionInterview", alayout_tabs::Checks(false, 2, true), chance);
  EndRow(*cursor);
  if (!interview) return;
  m_rows.push_back(interview);
  if (m_infoGen.a_uiFactory) m_infoGen.a_uiFactory->AdvanceLayoutCursor(*cursor, interview, false, true);
}

// ---- Education ----

float UIALayout::GetStudyProgress(int monthsStudied, int courseMonths) {
  // Zero or negative input gives 0, which also keeps the division below from using a zero length.
  if (monthsStudied <= 0 || courseMonths <= 0) return 0.0f;
  // Past its length a course stays full; the bar never draws beyond its outline.
  return std::min(1.0f, static_cast<float>(monthsStudied) / static_cast<float>(courseMonths));
}

void UIALayout::CreateCurrentEducationsTab(int personID, Site site) {
  const std::shared_ptr<Person> person = BeginTab(personID, "TabCurrentEducations", false);
  if (!person) return;
  const std::vector<EduStack> enrolments = person->m_experience.GetEnrolmentsAtSite(site.a_siteID);
  engine::Vec2 cursor;
  BuildPage(enrolments, kRecordsPerPage,
            [&](const EduStack& enrolment) { AddStudyRows(&cursor, person->m_objectID, enrolment); });
}

// The outline and the fill are placed at the same point with the same anchor; the fill's texture
// is cut to a share of the outline's width, and the tooltip hangs on the outline.
void UIALayout::AddStudyBar(const engine::Vec2& position, const std::string& bar, float share,
                            const std::string& tipKey) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory) return;
  engine::Sprite* outline = factory->CreateSprite(m_listLayout, false, 0, "UICompletionOutline", position);
  outline->setAnchorPoint(alayout_tabs::kBarAnchor);
  engine::Sprite* fill = factory->CreateSprite(m_listLayout, false, 0, bar, position);
  fill->setAnchorPoint(alayout_tabs::kBarAnchor);
  const engine::Size full = outline->getContentSize();
  // The share is clamped here too because the grade is passed straight from m_eduPerformance. For
  // example, a share of 0.4 on a 200-wide outline leaves an 80-wide fill.
  const float cut = std::clamp(share, 0.0f, 1.0f);
  fill->setTextureRect(engine::Rect(0.0f, 0.0f, cut * full.width, full.height));
  factory->CreateTooltipListener(outline, m_infoGen.a_ui, Text(tipKey));
}

void UIALayout::AddStudyRows(engine::Vec2* cursor, int personID, EduStack enrolment) {
  PeopleM* people = m_infoGen.a_peopleM;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID) : nullptr;
  if (!person || !builder || !sheets || !m_infoGen.a_mapM || !cursor) return;
  const float u = Scale();
  // The site is needed only for the education tip below.
  const Site site = m_infoGen.a_mapM->m_mapSites.GetSite(enrolment.a_eduSiteID);
  const XMLInfo course = sheets->GetEduInfo(false, ObjInfo(enrolment.a_eduObjInfoID));
  m_listedIDs.push_back(enrolment.a_eduID);
  engine::Vec2 detailCursor;
  BeginRow();
  builder->AddEnrolmentInfo(personID, enrolment, m_listLayout,
                            *cursor - engine::Vec2(alayout_tabs::kDetailShift * u, 0.0f), detailCursor);
  // Progress stays 0 when the enrolment is not stored on the person or there is no counter.
  float progress = 0.0f;
  const auto stored = person->m_experience.m_enrolments.find(enrolment.a_eduID);
  if (stored != person->m_experience.m_enrolments.end() && m_infoGen.a_counter) {
    const XMLInfo storedCourse = sheets->GetEduInfo(false, ObjInfo(stored->second.a_eduObjInfoID));
    // The course length is the sheet's "study" "months" value, truncated to an int.
    const int length = static_cast<int>(storedCourse.GetFloat("study", "months"));
    // For example, enrolling at month 30 and reading month 36 on a 12-month course gives 6 of 12,
    // a half-full bar.
    const int studied = m_infoGen.a_counter->GetTotalMonth() - stored->second.a_eduEnrolMonth;
    progress = GetStudyProgress(studied, length);
  }
  AddStudyBar(*cursor + alayout_tabs::kProgressBarAt * u, "UICompletionBar", progress, "educationProgressTip");
  // The grade bar takes the enrolment's performance directly as its share.
  AddStudyBar(*cursor + alayout_tabs::kGradeBarAt * u, "UICompletionBarGold", enrolment.m_eduPerformance,
              "educationGradeTip");
  const std::string tip = m_infoGen.a_tipM ? m_infoGen.a_tipM->GetSiteEducationTip(site, false, person) : "";
  builder->CreateIconItem(course, m_listLayout, *cursor, tip);
  EndRow(*cursor);
  std::list<ActionProblem> problems;
  const int hours = people->m_actionFact ? people->m_actionFact->CheckStudyHours(personID, enrolment, problems) : 0;
  BeginRow();
  const std::shared_ptr<UIButton> study =
      AddHoursRow(cursor, kAutoStudy, personID, enrolment.a_eduSiteID, course, enrolment.a_eduID, hours, problems,
                  kActionStudy, alayout_tabs::kSpecial, "actionStudy");
  EndRow(*cursor);
  if (study) m_rows.push_back(study);
  engine::Vec2 quitDetail;
  std::list<ActionProblem> none;
  BeginRow();
  const std::shared_ptr<UIButton> quit = builder->CreateActionButton(
      personID, enrolment.a_eduSiteID, course, enrolment.a_eduID, 0, &none, m_listLayout, cursor, &quitDetail, 0, 0,
      "ActionStudyQuit", alayout_tabs::kSpecial, "actionStudyQuit", alayout_tabs::Checks(true, 1, true), "");
  EndRow(*cursor);
  if (!quit) return;
  m_rows.push_back(quit);
  if (m_infoGen.a_uiFactory) m_infoGen.a_uiFactory->AdvanceLayoutCursor(*cursor, quit, false, true);
}

void UIALayout::CreatePotentialEducationsTab(int personID, Site site) {
  const std::shared_ptr<Person> person = BeginTab(personID, "TabPotentialEducations", false);
  PeopleM* people = m_infoGen.a_peopleM;
  if (!person || !people || !people->m_actionFact || !m_infoGen.a_xmlSheets) return;
  const XMLInfo siteRecord = m_infoGen.a_xmlSheets->GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID));
  // The courses on offer are the "education" "course" entries that the action factory finds for
  // this person at the site.
  const std::vector<ObjInfo> courses = people->m_actionFact->GetPassionActions(
      person->m_objectID, site.a_siteObjInfoID, siteRecord, site.a_siteID, "education", "course");
  engine::Vec2 cursor;
  BuildPage(courses, kRecordsPerPage,
            [&](const ObjInfo& course) { AddCourseRows(&cursor, person->m_objectID, site, course); });
}

void UIALayout::AddCourseRows(engine::Vec2* cursor, int personID, const Site& site, const ObjInfo& course) {
  PeopleM* people = m_infoGen.a_peopleM;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID, false) : nullptr;
  if (!person || !builder || !sheets) return;
  const float u = Scale();
  const XMLInfo record = sheets->GetEduInfo(false, course);
  // Rows here are listed by the course's object info ID, not by an enrolment ID as on the
  // current-educations tab.
  m_listedIDs.push_back(course.a_objInfoID);
  const engine::Vec2 detailStart = *cursor - engine::Vec2(alayout_tabs::kDetailShift * u, 0.0f);
  engine::Vec2 detailCursor;
  BeginRow();
  builder->AddActionInfo(personID, course.a_objInfoID, m_listLayout, detailStart, detailCursor,
                         ActionInfoOptions(alayout_tabs::Checks(true, 1, true)));
  builder->AddCourseInfo(record, m_listLayout, detailStart, detailCursor);
  const std::string tip = m_infoGen.a_tipM ? m_infoGen.a_tipM->GetCourseTip(course.a_objInfoID) : "";
  builder->CreateIconItem(record, m_listLayout, *cursor, tip);
  EndRow(*cursor);
  std::list<ActionProblem> problems;
  if (people->m_actionFact) people->m_actionFact->CheckCurrentJobRequirement(record, problems, person);
  // A course the person is already enrolled in still gets its enrol button, but with the problem
  // attached.
  if (person->m_experience.IsEnrolledIn(course.a_objInfoID)) {
    problems.push_back(ActionProblem{Text("alreadyEnrolled")});
  }
  // Without an economy manager the enrol button carries no cost.
  const long long cost = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetStudyCost(record) : 0;
  engine::Vec2 buttonDetail;
  BeginRow();
  const std::shared_ptr<UIButton> enrol = builder->CreateActionButton(
      personID, site.a_siteID, record, course.a_objInfoID, cost, &problems, m_listLayout, cursor, &buttonDetail, 0, 0,
      kActionGen, alayout_tabs::kSpecial, "actionEnrol", alayout_tabs::Checks(true, 1, true), "");
  EndRow(*cursor);
  if (!enrol) return;
  m_rows.push_back(enrol);
  if (m_infoGen.a_uiFactory) m_infoGen.a_uiFactory->AdvanceLayoutCursor(*cursor, enrol, false, true);
}

// ---- Passions ----

void UIALayout::CreatePassionsTab(int personID, Site site) {
  const std::shared_ptr<Person> person = BeginTab(personID, "TabPassions", false);
  // The passion list takes only the site ID, not the whole site.
  if (person) CreatePassionList(person->m_objectID, site.a_siteID);
}
