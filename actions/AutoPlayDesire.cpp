// The terms automatic play adds up to score what a person might do next.
#include <algorithm>
#include <cmath>

#include "actions/ActionFact.h"
#include "actions/AutoPlay.h"
#include "business/FirmM.h"
#include "business/JobM.h"
#include "business/Stockpile.h"
#include "core/DebugLog.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/MarketM.h"
#include "finance/PFM.h"
#include "people/EduStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/Counter.h"
#include "world/MapM.h"
#include "world/VGONeeds.h"

namespace {

// Scores the candidate actions of automatic play as a sum of separate desire terms, each a float
// that is higher when an action is more wanted. The terms read the shared bundle m_infoGen for
// people, firms, map, market, sheets, household finance and the clock. Most of them are scaled by
// the person's weight stack from GetAutoWeightStack. Record facts and ware kinds come from
// m_recordCache, and need effects are gathered into the member buffer m_needEffects. Many terms
// fall back to a neutral or fixed value when a part of the bundle is absent.
constexpr float kPointPoolCap = 500.0f;
// Floor for GetNeedsDesire, so the needs term never drops below -160 however large the losses it
// sums.
constexpr float kLowestNeedsDesire = -160.0f;
// The two answers of GetBuyItemDesire: something is short, or nothing is short or the action type
// is wrong.
constexpr float kWanted = 50.0f;
constexpr float kNotWanted = -1000.0f;
// Pixel size of one tile, used by TilePixels to place tiles on the screen grid.
constexpr int kTilePixelsX = 50;
constexpr int kTilePixelsY = 39;
// GetDistanceDesire counts each whole 60 pixels of straight-line distance as one tile of way, each
// costing -0.35 before weighting.
constexpr float kPixelsPerTileOfWay = 60.0f;
constexpr float kDesirePerTile = -0.35f;
// Used when the education record gives 0 study hours a month.
constexpr int kDefaultMonthlyStudyHours = 120;

// The pixel point of a tile, odd rows shifted by half a tile.
void TilePixels(int column, int row, float& x, float& y) {
  // Example: column 2, row 3 is an odd row, so x = 100 + 25 = 125 and y = 117.
  x = static_cast<float>(column * kTilePixelsX + (row % 2 != 0 ? kTilePixelsX / 2 : 0));
  y = static_cast<float>(row * kTilePixelsY);
}

}  // namespace

// Sums, need by need, how much doing the action for the given hours would help or hurt the person,
// using the current-needs weight for how low a need is now and the after-action weight for the
// change.
float AutoPlay::GetNeedsDesire(const std::shared_ptr<Person>& person, const XMLInfo& record, float hours) const {
  if (!person || !m_infoGen.a_peopleM || !m_infoGen.a_peopleM->m_actionFact) return 0.0f;
  const AutoWeightStack& weights = GetAutoWeightStack(person->m_objectID);
  const float wc = weights.a_currentNeedsWeighting;
  const float wa = weights.a_afterActionNeedsWeighting;
  const std::map<int, float>& levels = person->m_needs.m_needs;
  // The buffer is refilled by CollectActionNeedPrefEffects on each call.
  std::vector<NeedEffect>& effects = m_needEffects;
  m_infoGen.a_peopleM->m_actionFact->CollectActionNeedPrefEffects(record, person.get(), effects);
  float desire = 0.0f;
  // Walks runs of adjacent effects that share one need ID; end is advanced before the continue
  // below, so a skipped run is passed over whole.
  for (std::size_t first = 0, end = 0; first < effects.size(); first = end) {
    const int needID = effects[first].need;
    while (end < effects.size() && effects[end].need == needID) ++end;
    float current = 0.0f;
    if (needID == kNeedHealth) {
      // Health and happiness come from experience points clamped to [0, 500] rather than from the
      // needs map.
      current = std::min(kPointPoolCap, std::max(0.0f, person->m_experience.m_healthPoints));
    } else if (needID == kNeedHappiness) {
      current = std::min(kPointPoolCap, std::max(0.0f, person->m_experience.m_happinessPoints));
    } else if (const auto level = levels.find(needID); level != levels.end()) {
      current = level->second;
    } else {
      continue;  // a need the person does not have (one that comes with a liking) moves nothing
    }
    float change = 0.0f;
    // Example: effects of 10 and -4 per hour over 2 hours give a change of 12.
    for (std::size_t i = first; i < end; ++i) change += effects[i].perHour * hours;
    const float after = current + change;
    if (change > 0.0f) {
      // Past kNeedMax, extra hunger or energy costs a little, while any other need still gains a
      // little.
      const float overshoot = (needID == kNeedHunger || needID == kNeedEnergy) ? -0.02f : 0.02f;
      // Example with both weights 1, current 200 and change 50, staying within kNeedMax: 30 + 2.5,
      // then 2.5, then 5 below, for 40 in all.
      if (500.0f - current > 0.0f) desire += (500.0f - current) * 0.1f * wc + change * 0.05f * wc;
      if (300.0f - current > 0.0f) desire += change * 0.05f * wc;
      if (after <= kNeedMax) {
        desire += change * 0.1f * wa;
      } else {
        // Only the part of the gain up to kNeedMax counts at the full rate.
        desire += (kNeedMax - current) * 0.1f * wa + (after - kNeedMax) * overshoot * wa;
      }
    } else if (change < 0.0f && after < 100.0f) {
      desire += (after - 100.0f) * 1.5f * 0.3f * wa;
    }
  }
  return std::max(kLowestNeedsDesire, desire);
}

// For each bad potential status of the record, pushes the score by how the action would move a
// status the person already has. Each status adds at most 40 times the weight either way.
float AutoPlay::GetStatusDesire(const std::shared_ptr<Person>& person, const XMLInfo& record, float hours) const {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!person || !sheets) return 0.0f;
  const float weight = GetAutoWeightStack(person->m_objectID).a_statusWeighting;
  const std::map<int, float>& potentials = person->m_experience.m_potentialStatuses;
  float desire = 0.0f;
  for (const ObjInfo& entry : m_recordCache.RecordFacts(*sheets, record).badPotentials) {
    const auto held = potentials.find(entry.a_objInfoID);
    const float current = held == potentials.end() ? 0.0f : held->second;
    // Example: amount 2 over 3 hours at probability 0.5 adds 3.
    const float add = static_cast<float>(entry.a_amount) * hours * entry.a_probability;
    float value = 0.0f;
    // A status with no current potential contributes 0. Example: current 0.1 and add -2 give 30 +
    // 8 = 38, while add 2 gives -38.
    if (current > 0.0f && add < 0.0f) value = 300.0f * current - 4.0f * add;
    if (current > 0.0f && add > 0.0f) value = -300.0f * current - 4.0f * add;
    desire += weight * std::clamp(value, -40.0f, 40.0f);
  }
  return desire;
}

// Only spending counts. The household cash is compared with the cost. Example: cash 5000 cents and
// cost 1000 give times 5 and -20. Cost above cash gives -1000, and cash at least ten times the
// cost gives 0.
float AutoPlay::GetMoneyDesire(const std::shared_ptr<Person>& /*person*/, long long amountCents) const {
  // An amount of 0 returns here, so the division below never divides by zero.
  if (amountCents >= 0 || !m_infoGen.a_pfm) return 0.0f;
  const float times = static_cast<float>(m_infoGen.a_pfm->m_cashAmtCents) / static_cast<float>(-amountCents);
  if (times < 1.0f) return -1000.0f;
  if (times < 10.0f) return -100.0f / times;
  return 0.0f;
}

// Percentage of the record's spawned wares that are missing, with each shortfall weighted by its
// spawn probability.
float AutoPlay::GetWareSpawnDesire(const std::shared_ptr<Person>& person, const XMLInfo& record) const {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return 0.0f;
  const AutoRecordFacts& facts = m_recordCache.RecordFacts(*sheets, record);
  if (facts.ignoreSpawn) return 0.0f;
  float extra = 1.0f;
  if (facts.householdSizeSpawn && m_infoGen.a_peopleM) {
    // Household-size spawns scale with the number of people. Example: 3 people give 1.0 extra, and
    // a lone person gives 0.
    extra = static_cast<float>(static_cast<int>(m_infoGen.a_peopleM->m_personIDs.size()) - 1) * 0.5f;
  }
  float missingShare = 0.0f;
  int total = 0;
  for (const ObjInfo& spawn : facts.wareSpawns) {
    // Truncated. Example: amount 2 with extra 1.0 wants 3, but with extra 0.5 wants 2.
    const int wanted = static_cast<int>(static_cast<float>(spawn.a_amount) + extra);
    const int missing = wanted - CountItemsByShopType(person, spawn.a_objInfoID, wanted);
    missingShare += spawn.a_probability * static_cast<float>(missing);
    total += wanted;
  }
  // Example: one spawn wanting 3, holding 1, at probability 0.5 gives 100 * 1.0 / 3, about 33.3.
  return total > 0 ? 100.0f * missingShare / static_cast<float>(total) : 0.0f;
}

// Yes/no desire: kWanted when at least one unit is short, otherwise kNotWanted. Any other action
// type is refused.
float AutoPlay::GetBuyItemDesire(const std::shared_ptr<Person>& person, const AutoStack& purchase) const {
  if (purchase.a_autoItemActionType != kActionPersonBuy && purchase.a_autoItemActionType != kActionFirmBuyInventory) {
    DebugLog("WARNING: ActionType for buy item desire invalid: " + purchase.a_autoItemActionType);
    return kNotWanted;
  }
  return GetItemShortfall(person, purchase) >= 1 ? kWanted : kNotWanted;
}

// Units still needed for a purchase. Firm purchases are checked against that firm's inventory, and
// others against the household or the person's own stock, by ware kind.
int AutoPlay::GetItemShortfall(const std::shared_ptr<Person>& person, const AutoStack& purchase) const {
  const int ware = purchase.a_autoItemObjInfoID;
  // A firm that cannot be found counts as holding nothing, so the whole amount is short.
  if (purchase.a_firmID > 0) {
    int held = 0;
    if (m_infoGen.a_firmM) {
      const auto firm = m_infoGen.a_firmM->m_firms.find(purchase.a_firmID);
      if (firm != m_infoGen.a_firmM->m_firms.end()) held = firm->second.m_stock.GetInventoryAmount(ware);
    }
    return purchase.a_autoItemAmt - held;
  }
  if (!m_infoGen.a_xmlSheets) return 0;
  // Wares of any other kind, or no sheets, are never short.
  switch (m_recordCache.WareKind(*m_infoGen.a_xmlSheets, ware)) {
    case AutoWareKind::kHousehold:
      return purchase.a_autoItemAmt - CountHouseholdItems(ware);
    case AutoWareKind::kCharacter:
      return GetPersonItemShortfall(person, ware, purchase.a_autoItemAmt);
    case AutoWareKind::kOther:
      break;
  }
  return 0;
}

int AutoPlay::GetPersonItemShortfall(const std::shared_ptr<Person>& person, int wareID, int wanted) const {
  if (!person) return 0;
  return wanted - CountItems(person->m_stockpile, wareID);
}

// Each matching asset entry counts as one, matched by its object-info ID.
int AutoPlay::CountItems(const Stockpile& stock, int wareID) {
  int count = 0;
  for (const auto& [id, asset] : stock.m_assets) {
    if (asset.a_objInfo.a_objInfoID == wareID) ++count;
  }
  return count;
}

int AutoPlay::CountHouseholdItems(int wareID) const {
  return m_infoGen.a_peopleM ? CountItems(m_infoGen.a_peopleM->m_householdStock, wareID) : 0;
}

// Returns how many of a ware are held, by where that kind of ware lives. Returning wanted makes
// the caller see nothing missing, while a missing person makes every character ware missing.
int AutoPlay::CountItemsByShopType(const std::shared_ptr<Person>& person, int wareID, int wanted) const {
  if (!m_infoGen.a_xmlSheets) return wanted;
  switch (m_recordCache.WareKind(*m_infoGen.a_xmlSheets, wareID)) {
    case AutoWareKind::kHousehold:
      return CountHouseholdItems(wareID);
    case AutoWareKind::kCharacter:
      return person ? CountItems(person->m_stockpile, wareID) : 0;
    case AutoWareKind::kOther:
      break;
  }
  return wanted;  // nothing is missing of any other kind
}

float AutoPlay::GetDistanceDesire(const std::shared_ptr<Person>& person, int tileIndex) const {
  const int width = m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSize.x : 0;
  // Indexes below 1 mean no site; SiteTile gives -1 without a map.
  if (!person || tileIndex < 1 || width <= 0) return 0.0f;
  float siteX = 0.0f;
  float siteY = 0.0f;
  // Example: width 40 and index 85 give column 5, row 2.
  TilePixels(tileIndex % width, tileIndex / width, siteX, siteY);
  float personX = 0.0f;
  float personY = 0.0f;
  TilePixels(person->m_pos.x, person->m_pos.y, personX, personY);
  const float pixels = std::hypot(siteX - personX, siteY - personY);
  // Truncated to whole tiles. Example: 130 pixels give 2 tiles, so -0.7 times the distance weight.
  const int tiles = static_cast<int>(pixels / kPixelsPerTileOfWay);
  return static_cast<float>(tiles) * kDesirePerTile * GetAutoWeightStack(person->m_objectID).a_distanceWeighting;
}

float AutoPlay::GetJobHoursDesire(const std::shared_ptr<Person>& person, const JobStack& job) const {
  if (!person) return 0.0f;
  const int all = m_infoGen.a_jobM ? m_infoGen.a_jobM->GetPersonRemainingHours(person->m_objectID) : 0;
  // Hours still open on this job, overtime included, never negative.
  const int thisJob = std::max(0, job.a_jobHoursAllowed + job.a_jobHoursOvertime - job.a_jobHoursWorked);
  // A job with no hours left is scored -40 times the weight.
  float term = -40.0f;
  if (thisJob > 0) {
    // Remaining hours over all jobs weigh three times as much as this job's. Example: 40 and 80
    // mix to 70. With 70 hours left in the month the term is 100, and with 200 left it is 67.5,
    // never below 40.
    const int mix = static_cast<int>(thisJob * 0.25 + all * 0.75);
    const int hoursLeft = Counter::kHoursPerMonth - (m_infoGen.a_counter ? m_infoGen.a_counter->hours : 0);
    term = std::max(40.0f, static_cast<float>(mix - hoursLeft) * 0.25f + 100.0f);
  }
  return term * GetAutoWeightStack(person->m_objectID).a_jobHoursWeighting;
}

// Urges study by how far the month's studied ticks lag the record's monthly hours, measured
// against the hours left in the month. The score is floored at 20 before weighting.
float AutoPlay::GetStudyHoursDesire(const std::shared_ptr<Person>& person, const EduStack& enrolment) const {
  if (!person || !m_infoGen.a_xmlSheets) return 0.0f;
  const XMLInfo education = m_infoGen.a_xmlSheets->GetEduInfo(false, ObjInfo(enrolment.a_eduObjInfoID));
  int monthly = education.GetInt("study", "hours");
  if (monthly == 0) monthly = kDefaultMonthlyStudyHours;
  const int done = enrolment.m_eduTicksCompleted;
  const int hoursLeft = Counter::kHoursPerMonth - (m_infoGen.a_counter ? m_infoGen.a_counter->hours : 0);
  const float behind = static_cast<float>(monthly - done - hoursLeft);
  // Example: monthly 120, done 60 and 100 hours left give behind -40 and 90. Done 130 gives -22 +
  // 40 = 18, raised to 20 by the floor.
  const float term = done < monthly ? behind * 0.25f + 100.0f : behind * 0.2f + 40.0f;
  return std::max(20.0f, term) * GetAutoWeightStack(person->m_objectID).a_eduHoursWeighting;
}

// Actions that need no baby are neutral. Baby care is wanted only while a baby waits for an adult
// and no care is already queued, and is refused in every other case, including a missing people
// manager.
float AutoPlay::GetBabyCareDesire(const PlayerAction& action) const {
  if (action.a_requireBaby == 0) return 0.0f;
  const PeopleM* people = m_infoGen.a_peopleM;
  return people && people->IsBabyWaitingForAdult() && !people->IsBabyCareQueued() ? 100.0f : -500.0f;
}

// Research already booked for this month or later is refused; without a market manager it is
// always wanted.
float AutoPlay::GetResearchDesire(int companyKey) const {
  if (!m_infoGen.a_marketM) return 50.0f;
  return m_infoGen.a_marketM->GetMasset(companyKey).a_researchMonth >= CurrentMonthIndex() ? -500.0f : 50.0f;
}

int AutoPlay::SiteTile(int siteID) const {
  return m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSites.GetSite(siteID).a_siteIntPos : -1;
}

int AutoPlay::CurrentMonthIndex() const { return m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0; }
