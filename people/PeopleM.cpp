/*
 * Implements the household registry. Members are found by checking the household's id list first
 * and then the object registry in the shared bundle. The person's own items are combined with the
 * household items they may use. Baby care is judged from the members' action queues and the home
 * services. New persons are built: the starting household, random characters, and babies whose
 * colours come from both parents. The floorspace the household wants is derived from its wealth.
 * The monthly step runs overcrowding, stock checks, each member's month, bills and statistics.
 * Every service in the bundle is checked for null before use, so SetInfoGen must come before
 * everything that reads it.
 */
#include "people/PeopleM.h"

#include <algorithm>
#include <cmath>

#include "actions/QuestM.h"
#include "business/CityCatalogue.h"
#include "business/StackM.h"
#include "core/DebugLog.h"
#include "core/RandGen.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "finance/EconomyM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "world/AchieveM.h"
#include "world/Counter.h"
#include "world/GOM.h"
#include "world/GameData.h"
#include "world/MapM.h"

namespace {



}  // namespace

// ---- Floorspace rules ----

float GetWealthFloorspace(int members, int spaceLevel, long long netWorth, long long minimumWealth) {
  // A minimum of 0 or less would divide by zero below, and a household with no members wants
  // nothing.
  if (minimumWealth <= 0 || members < 1) return 0.0f;
  const float factor = 1.0f + 0.1f * static_cast<float>(spaceLevel);
  // Example: space level 2 gives factor 1.2; net worth 5000 against minimum 1000 gives g = 6.
  const auto g = static_cast<float>(static_cast<double>(factor * static_cast<float>(netWorth)) /
                                    static_cast<double>(minimumWealth));
  if (g <= 1.0f) return 0.0f;
  const float s = std::sqrt(static_cast<float>(members));
  // Only whole steps of the root count: for g = 6 the root is about 2.45, so r = 2, and g must
  // reach 4, 9, 16 for r to grow.
  const auto r = static_cast<float>(std::trunc(std::sqrt(g)));
  const float a = 25.0f * s + 75.0f;
  const float b = 5.0f * s * r + 2.5f * r;
  // Continuing with 4 members (s = 2): a = 25·2 + 75 = 125 and b = 5·2·2 + 2.5·2 = 25, so 25 is
  // returned; a caps the result once r is large.
  return std::min(a, b);
}

// For 3 members this gives 1.3.
float GetWealthSizeFactor(int members) { return 1.0f + 0.1f * static_cast<float>(members); }

// ---- Construction and set-up ----

PeopleM::PeopleM() : m_autoPlay(std::make_unique<AutoPlay>()), m_actionFact(std::make_unique<ActionFact>()) {}

PeopleM::~PeopleM() = default;

// The parts get the same bundle as this registry, so all of them see the same services.
void PeopleM::SetInfoGen(const SimContext& infoGen) {
  m_infoGen = infoGen;
  m_autoPlay->Init(infoGen);
  m_actionFact->Init(infoGen);
  m_homeService.SetInfoGen(infoGen);
  m_passionM.SetInfoGen(infoGen);
}

void PeopleM::InitNeeds() {
  if (m_infoGen.a_xmlSheets) {
    for (const auto& [id, tag] : m_infoGen.a_xmlSheets->GetKindIndex(kKindTag)) {
      const float decayRate = tag.GetFloat("stats", "decayRate");
      if (decayRate > 0.0f) m_needDecayRates[id] = decayRate;
      // The structured binding is copied in by an init-capture, because C++17 lambdas cannot
      // capture a binding directly. Empty lists are not stored, so a missing key means the need
      // has no impact.
      auto keep = [id = id](std::map<int, std::vector<ObjInfo>>& lists, std::vector<ObjInfo> list) {
        if (!list.empty()) lists[id] = std::move(list);
      };
      keep(m_needImpactZero, ReadObjInfoList(tag, "need", "impactZero"));
      keep(m_needImpactFull, ReadObjInfoList(tag, "need", "impactFull"));
      keep(m_potentialImpactZero, m_infoGen.a_xmlSheets->GetObjInfoListWithGroups(tag, 0, "potential", "impactZero"));
      keep(m_potentialImpactFull, m_infoGen.a_xmlSheets->GetObjInfoListWithGroups(tag, 0, "potential", "impactFull"));
    }
  }
  m_autoPlay->InitAfterNeeds();
  m_actionFact->InitAfterNeeds();
  RefreshHouseholdTags();
}

void PeopleM::PostLoadInit() {
  // The retired preference is dropped before the parts' InitAfterLoad, so they only see members
  // without it.
  RemoveObsoletePreference();
  m_autoPlay->InitAfterLoad();
  m_actionFact->InitAfterLoad();
}

void PeopleM::RemoveObsoletePreference() {
  for (int id : m_personIDs) {
    const auto person = GetPerson(id, false);
    if (!person) continue;
    // erase returns 0 when the person never had the preference; their needs are then left alone.
    // The need maps are only touched when the person has needs.
    if (person->m_charStack.m_preferences.erase(kObsoletePreference) == 0) continue;
    if (person->m_needs.m_hasNeeds) {
      person->m_needs.m_needs.erase(kObsoletePreference);
      person->m_needs.m_needsSecond.erase(kObsoletePreference);
    }
  }
}

// ---- Lookups ----

const std::shared_ptr<VGO>* PeopleM::MemberEntry(int personID, bool warn) const {
  // Membership is checked first: an object in the registry under an id that is not a household
  // member still gives null.
  if (std::find(m_personIDs.begin(), m_personIDs.end(), personID) == m_personIDs.end()) {
    if (warn) DebugLogInt("ERROR: No person found with id", personID);
    return nullptr;
  }
  if (!m_infoGen.a_gom) return nullptr;
  const std::map<int, std::shared_ptr<VGO>>& objects = m_infoGen.a_gom->GetObjects();
  const auto found = objects.find(personID);
  // Returns the address of the registry's own entry, valid only while that entry stays in the map.
  return found == objects.end() ? nullptr : &found->second;
}

std::shared_ptr<Person> PeopleM::GetPerson(int personID, bool warn) const {
  const std::shared_ptr<VGO>* entry = MemberEntry(personID, warn);
  // Gives an empty pointer when the object is not a Person.
  return entry ? std::dynamic_pointer_cast<Person>(*entry) : nullptr;
}

const Person* PeopleM::FindMember(int personID, bool warn) const {
  const std::shared_ptr<VGO>* entry = MemberEntry(personID, warn);
  // Takes no share: the pointer is only good while the registry still holds the object.
  return entry ? dynamic_cast<const Person*>(entry->get()) : nullptr;
}

bool PeopleM::IsPersonAlive(int personID) const {
  const auto person = GetPerson(personID, false);
  // A missing person counts as not alive; m_isDead 0 means alive.
  return person && person->m_isDead == 0;
}

HouseStack PeopleM::GetCurrentHome() const {
  return m_infoGen.a_restateM ? m_infoGen.a_restateM->GetPlayerRestate(m_currentHomeStackID) : HouseStack{};
}

int PeopleM::GetHomeTile() const {
  const HouseStack home = GetCurrentHome();
  // A property id below 1 means no home, reported as -1.
  return home.a_propertyID < 1 ? -1 : home.a_siteIntPos;
}

void PeopleM::SetCurrentHome(int propertyID) {
  // The old home is cleared before the new one is marked. When the id is unchanged, it ends up
  // occupied, because the set comes last.
  if (m_infoGen.a_restateM) m_infoGen.a_restateM->SetOccupantState(m_currentHomeStackID, 0);
  m_currentHomeStackID = propertyID;
  if (m_infoGen.a_restateM) m_infoGen.a_restateM->SetOccupantState(propertyID, 1);
}

bool PeopleM::IsActionQueuedByPerson(int personID, const PlayerAction& action) const {
  // Asked for every candidate of every choice: the person is looked at, not shared.
  const Person* person = FindMember(personID, true);
  if (!person) return false;
  // An asked value below 1 matches anything. For example, an asked record of 0 matches any queued
  // record, while 5 matches only 5. The action type must always be equal.
  auto matches = [](int asked, int queued) { return asked < 1 || asked == queued; };
  return std::any_of(person->m_actionM.m_actions.begin(), person->m_actionM.m_actions.end(),
                     [&](const PlayerAction& queued) {
                       return queued.a_actionType == action.a_actionType &&
                              matches(action.a_actionObjInfoID, queued.a_actionObjInfoID) &&
                              matches(action.a_actionPropertyID, queued.a_actionPropertyID) &&
                              matches(action.a_actionTagID, queued.a_actionTagID);
                     });
}

bool PeopleM::IsActionQueuedByAnyone(const PlayerAction& action) const {
  return std::any_of(m_personIDs.begin(), m_personIDs.end(),
                     [&](int id) { return IsActionQueuedByPerson(id, action); });
}

std::map<int, AssetStack> PeopleM::GetItemsUsableBy(const Person& person) const {
  // Starts from a copy of the person's own items; usable household items are then added into the
  // same map.
  std::map<int, AssetStack> items = person.m_stockpile.m_assets;
  m_householdStock.AddUsableByPower(person.m_objectID, m_infoGen.a_xmlSheets, items);
  return items;
}

void PeopleM::ForEachItemUsableBy(
    const Person& person, const PowerListOf& powerOf,
    const std::function<void(const AssetStack&, const std::vector<ObjInfo>&)>& visit) const {
  const std::map<int, AssetStack>& own = person.m_stockpile.m_assets;
  for (const auto& [key, item] : own) visit(item, powerOf(item.a_objInfo.a_objInfoID));
  // Household items come after the person's own, in key order, as the header promises.
  for (const auto& [key, item] : m_householdStock.m_assets) {
    // An item of the person's own under the same key stands for it, as in the merged stock.
    if (own.count(key) != 0) continue;
    // The power list is looked up once per household item and used both for the check and the
    // visit.
    const std::vector<ObjInfo>& power = powerOf(item.a_objInfo.a_objInfoID);
    if (Stockpile::IsUsableByPower(item, person.m_objectID, power)) visit(item, power);
  }
}

bool PeopleM::IsAnyoneEnrolledAtSite(int siteID) const {
  return std::any_of(m_personIDs.begin(), m_personIDs.end(), [&](int id) {
    const auto person = GetPerson(id, false);
    return person && !person->m_experience.GetEnrolmentsAtSite(siteID).empty();
  });
}

// ---- Notices and small lists ----

void PeopleM::AddIssue(const IssueStack& issue, bool atBack) {
  if (atBack) {
    m_issues.push_back(issue);
  } else {
    m_issues.push_front(issue);
  }
}

void PeopleM::RemovePendingBirthday(int personID) {
  // Only the first occurrence of the id is removed.
  const auto it = std::find(m_pendingBirthdays.begin(), m_pendingBirthdays.end(), personID);
  if (it != m_pendingBirthdays.end()) m_pendingBirthdays.erase(it);
}

void PeopleM::SetGlobalActionLastMonth(int key) {
  // Without a counter nothing is recorded; the value is the total month index.
  if (m_infoGen.a_counter) m_globalActionToLastMonth[key] = m_infoGen.a_counter->GetTotalMonth();
}

int PeopleM::GetGlobalActionLastMonth(int key) const {
  const auto it = m_globalActionToLastMonth.find(key);
  return it == m_globalActionToLastMonth.end() ? kNeverDoneMonth : it->second;
}

void PeopleM::RefreshHouseholdTags() {
  // The tags are replaced, not merged; without a catalogue the old ones stay.
  if (m_infoGen.a_cityCatalogue) m_householdTags = m_infoGen.a_cityCatalogue->GetPowerByTag(m_householdStock.m_assets);
  if (!m_infoGen.a_questM) return;
  for (const TagEvent& event : m_householdStock.GetTagTotals(m_infoGen.a_xmlSheets)) {
    const int* v = event.a_values;
    // Each event passes on its name and its five values; nothing is sent without a quest manager.
    m_infoGen.a_questM->QuestEvent(event.a_eventName, v[0], v[1], v[2], v[3], v[4]);
  }
}

// ---- Baby care ----

namespace {

bool RequiresBaby(const XMLSheets* sheets, const PlayerAction& action) {
  // With no sheets, or a record id of 0 or less, no baby is needed; any nonzero "requireBaby"
  // counts.
  if (!sheets || action.a_actionObjInfoID <= 0) return false;
  return sheets->GetAvailableData(ObjInfo(action.a_actionObjInfoID)).GetFloat("action", "requireBaby") != 0.0f;
}

}  // namespace

std::tuple<bool, int, int> PeopleM::IsBabyCareActive() const {
  bool active = false;
  // Only each member's front action counts here, unlike IsBabyCareQueued, which scans whole
  // queues.
  for (int id : m_personIDs) {
    const auto person = GetPerson(id, false);
    if (person && !person->m_actionM.m_actions.empty() &&
        RequiresBaby(m_infoGen.a_xmlSheets, person->m_actionM.GetFrontAction())) {
      active = true;
      break;
    }
  }
  const auto [serviceID, activityID] = m_homeService.FindBabyCareService();
  // A service id of 1 or more makes care active. The service and activity ids are returned even
  // when a member's action already did.
  return {active || serviceID >= 1, serviceID, activityID};
}

bool PeopleM::IsBabyCareQueued() const {
  for (int id : m_personIDs) {
    const auto person = GetPerson(id, false);
    if (!person) continue;
    for (const PlayerAction& action : person->m_actionM.m_actions) {
      if (RequiresBaby(m_infoGen.a_xmlSheets, action)) return true;
    }
  }
  return m_homeService.FindBabyCareService().first > 0;
}

bool PeopleM::IsBabyWaitingForAdult() const {
  if (!m_infoGen.a_xmlSheets) return false;
  // A baby is a member younger than the cached month count of the baby stage.
  const int babyMonths = m_infoGen.a_xmlSheets->GetCachedAgeGroupMonths(kStageBaby);
  return std::any_of(m_personIDs.begin(), m_personIDs.end(), [&](int id) {
    const auto person = GetPerson(id, false);
    return person && person->m_charStack.a_ageMonths < babyMonths && !person->m_actionM.m_actions.empty() &&
           person->m_actionM.GetFrontAction().a_requireAdult >= 1;
  });
}

// ---- New persons ----

std::shared_ptr<Person> PeopleM::CreatePerson(const CharStack& character, int column, int row) {
  std::shared_ptr<Person> person;
  ObjInfo record(kPersonRecordID);
  record.a_cond = 1.0;
  // The new-game screen's characters carry names the player typed.
  CharStack named = character;
  named.SetTypedName(character.a_name.first, character.a_name.second);
  Person::Create(person, m_infoGen, named, column, row, record);
  return person;
}

void PeopleM::CreateRandomCharStack(CharStack& character, int ageMonths, int presetID) {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // Without sheets or a random generator, the character is left untouched.
  if (!sheets || !m_infoGen.a_randGen) return;
  const int cityID = m_infoGen.a_gameData ? m_infoGen.a_gameData->a_customData.a_cityObjInfoID : 0;
  RandUnit& people = m_infoGen.a_randGen->GetStream(kRandPeople);
  character = CreateRandomCityCharacter(*sheets, people, cityID, ageMonths, presetID);
  // The character id comes from the finance ids; it is 0 without a finance manager.
  character.a_charID = m_infoGen.a_pfm ? m_infoGen.a_pfm->GetNextValidFinID() : 0;
}

v2i PeopleM::GetStartPosition() const {
  if (m_infoGen.a_xmlSheets && m_infoGen.a_gameData) {
    const XMLInfo city =
        m_infoGen.a_xmlSheets->GetCityInfo(true, ObjInfo(m_infoGen.a_gameData->a_customData.a_cityObjInfoID));
    const std::string where = "city " + std::to_string(city.GetObjInfoID()) + ", startConditions/";
    const int x = CheckedToInt(city.GetFloat("startConditions", "startX"), where + "startX");
    const int y = CheckedToInt(city.GetFloat("startConditions", "startY"), where + "startY");
    // (0, 0) counts as unset and falls through to the fixed site, so that tile cannot be given as
    // a start.
    if (x != 0 || y != 0) return v2i(x, y);
  }
  if (m_infoGen.a_cityCatalogue && !m_infoGen.a_cityCatalogue->m_siteFixed.empty()) {
    const ObjInfo& first = m_infoGen.a_cityCatalogue->m_siteFixed.front();
    // The fixed site keeps the column in its probability field and the row in its condition field.
    return v2i(CheckedToInt(first.a_probability, "siteFixed/site prob"), CheckedToInt(first.a_cond, "siteFixed/site cond"));
  }
  const v2i size = m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSize : v2i();
  // Integer halves: a 101 by 80 map gives (50, 40); without a map manager the result is (0, 0).
  return v2i(size.x / 2, size.y / 2);
}

void PeopleM::ApplyStartConditions() {
  for (int id : GetPersonIDs()) ApplyStartingItems(id, "startConditions");
  // The household as the game starts is where its first month's changes
  // count from: nothing given at the start shows as a change of that month.
  StartMonthTotalsOfMembers();
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  PFM* pfm = m_infoGen.a_pfm;
  if (!sheets || !pfm) return;
  for (const ObjInfo& loan : sheets->GetGameplayConstantList("startConditions", "loan")) {
    // The loan's money is booked first, then its instrument is registered. The probability field
    // holds years, so 2.5 becomes 30 months.
    pfm->AddTransaction(loan.a_amount, loan.a_objInfoID, false, 0, 0);
    Instrument instrument;
    instrument.a_instalmentType = 1;
    instrument.a_instrumentObjInfoID = loan.a_objInfoID;
    instrument.a_instrumentTotalMonths = CheckedToInt(loan.a_probability * 12.0, "startConditions/loan prob");
    instrument.a_instrumentPrinciple = loan.a_amount;
    pfm->m_debtInvM.AddInstrument(instrument);
  }
}

void PeopleM::StartMonthTotalsOfMembers() {
  for (int id : GetPersonIDs()) {
    if (const auto person = GetPerson(id, true)) person->m_experience.StartMonthTotals();
  }
}

void PeopleM::ApplyStartingItems(int personID, const std::string& section) {
  const auto person = GetPerson(personID, true);
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!person || !sheets) return;
  for (const ObjInfo& entry : sheets->GetGameplayConstantList(section, "inventory")) {
    // Each unit is an item of its own: an amount from a sheet is held to
    // what one person's stock can carry.
    const long long amount = std::min<long long>(entry.a_amount, kMaxStartItemsOfAKind);
    if (amount < entry.a_amount) {
      DebugLogText("WARNING: Start items left out, more than a stock holds",
                   section + "/inventory " + std::to_string(entry.a_objInfoID) + ", " +
                       std::to_string(entry.a_amount - amount) + " of " + std::to_string(entry.a_amount));
    }
    for (long long n = 0; n < amount; ++n) {
      AssetStack asset;
      asset.a_objInfo = ObjInfo(entry.a_objInfoID);
      asset.a_assetPersonID = personID;
      asset.a_buyPriceCents = 0;
      // Each unit gets a fresh finance id, used both as its property id and as its key in the
      // stock.
      asset.a_propertyID = m_infoGen.a_pfm ? m_infoGen.a_pfm->GetNextValidFinID() : 0;
      person->m_stockpile.m_assets[asset.a_propertyID] = asset;
      person->m_common.UpdateVehicleSpeed();
    }
  }
  for (const ObjInfo& entry : sheets->GetGameplayConstantList(section, "potential")) {
    person->m_experience.AddPotentialStatus(entry.a_objInfoID, kCauseStartingConditions, entry.a_probability);
  }
  for (const ObjInfo& entry : sheets->GetGameplayConstantList(section, "status")) {
    // The status amount is truncated to a whole number.
    person->m_experience.AddStatus(entry.a_objInfoID, static_cast<int>(entry.a_amount));
  }
}

std::shared_ptr<Person> PeopleM::CreateBaby(int motherID, int column, int row) {
  const auto mother = GetPerson(motherID, true);
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!mother || !sheets || !m_infoGen.a_randGen) return nullptr;
  RandUnit& people = m_infoGen.a_randGen->GetStream(kRandPeople);
  CharStack baby;
  // The first name is the translated "baby"; the family name is the mother's.
  baby.a_name = {sheets->Translate("baby"), mother->m_charStack.a_name.second};
  // Either count has an even chance. It is drawn before the body parts, which are spawned from it.
  baby.a_XChromosomes = people.RandFloat() < 0.5f ? 1 : 2;
  baby.m_bodyStack.SpawnBodyParts(*sheets, people, baby.a_XChromosomes);
  baby.a_ageMonths = 0;
  const int fatherID = mother->m_charStack.a_pregnantShooter;
  const engine::Color3B skin = GetBabySkinColour(motherID, fatherID);
  const engine::Color3B hair = GetBabyHairColour(motherID, fatherID);
  DebugLogInt3("babySkinColour", skin);
  DebugLogInt3("babyHairColour", hair);
  baby.m_bodyStack.SetPartColour(kPartFace, skin);
  baby.m_bodyStack.SetPartColour(kPartHair, hair);
  for (const auto& [id, level] : sheets->GetPreferenceDefaults()) {
    // A nonzero default level is kept; a default of 0 becomes 1 or -1 at random, then is clamped.
    baby.m_preferences[id] = level != 0 ? level : (people.RandFloat() < 0.5f ? 1 : -1);
    baby.ClampPreference(id);
  }
  const auto person = CreatePerson(baby, column, row);
  m_infoGen.View().MarkDirty(ViewKind::CharacterSelector);
  if (m_infoGen.a_achieveM) m_infoGen.a_achieveM->UnlockAchievement(kAchBirthChild);
  return person;
}

engine::Color3B PeopleM::GetBabySkinColour(int motherID, int fatherID) const {
  const auto mother = GetPerson(motherID, true);
  const engine::Color3B a = mother ? mother->m_charStack.m_bodyStack.GetPartColour(kPartFace) : engine::Color3B::WHITE;
  // Starting from the mother's colour means that with no known father the mean is her colour
  // unchanged.
  engine::Color3B b = a;
  if (m_infoGen.a_relationM) {
    if (const CharStack* father = m_infoGen.a_relationM->FindCharStack(fatherID)) {
      b = father->m_bodyStack.GetPartColour(kPartFace);
    }
  }
  // The sum is taken as int, so it cannot wrap; the half is truncated: 200 and 101 give 150.
  auto mean = [](unsigned char x, unsigned char y) { return static_cast<unsigned char>((x + y) * 0.5); };
  return engine::Color3B(mean(a.r, b.r), mean(a.g, b.g), mean(a.b, b.b));
}

engine::Color3B PeopleM::GetBabyHairColour(int motherID, int fatherID) const {
  // The draw happens on every call that has a generator. Without one, fromMother is false, so the
  // father's hair is used when he is known.
  const bool fromMother = m_infoGen.a_randGen && m_infoGen.a_randGen->GetStream(kRandPeople).RandFloat() < 0.5f;
  const auto mother = GetPerson(motherID, true);
  const engine::Color3B motherHair =
      mother ? mother->m_charStack.m_bodyStack.GetPartColour(kPartHair) : engine::Color3B::WHITE;
  if (fromMother || !m_infoGen.a_relationM) return motherHair;
  const CharStack* father = m_infoGen.a_relationM->FindCharStack(fatherID);
  // An unknown father falls back to the mother's hair.
  return father ? father->m_bodyStack.GetPartColour(kPartHair) : motherHair;
}

// ---- Floorspace ----

float PeopleM::GetWantedFloorspace(int personID) const {
  const auto person = GetPerson(personID, true);
  if (!person) return 0.0f;
  // Without a finance manager the net worth is 0, which wants no floorspace.
  const long long netWorth = m_infoGen.a_pfm ? m_infoGen.a_pfm->GetNetWorth() : 0;
  long long minimum = 0;
  if (const XMLSheets* sheets = m_infoGen.a_xmlSheets) {
    minimum = static_cast<long long>(sheets->GetGameplayConstant("gameplay", "overcrowdingMinimumWealth"));
    // The minimum is raised to today's prices when an economy is present.
    if (m_infoGen.a_economyM)
      minimum = m_infoGen.a_economyM->GetInflatedPrice(sheets->GetGameplayConstantsInfo(), minimum);
  }
  const float desire =
      m_infoGen.a_cityCatalogue ? m_infoGen.a_cityCatalogue->GetFloorspaceDesireOffset(m_householdStock) : 1.0f;
  // The member count is the whole household's, while the space preference is the asked person's.
  return GetWealthFloorspace(static_cast<int>(m_personIDs.size()), person->m_charStack.GetPreference(kPreferenceSpace),
                             netWorth, minimum) *
         desire;
}

float PeopleM::GetFloorspaceShortfall(int personID) const {
  // Example: wanting 25 in a home of 20 gives 5; a home of 30 gives 0.
  return std::max(0.0f, GetWantedFloorspace(personID) - GetCurrentHome().a_houseFloorspace);
}

float PeopleM::GetHouseholdFloorspaceUse() const {
  const CityCatalogue* catalogue = m_infoGen.a_cityCatalogue;
  if (!catalogue) return 0.0f;
  float use = catalogue->GetFloorspaceUse(m_householdStock);
  for (int id : m_personIDs) {
    if (const auto person = GetPerson(id, false)) use += catalogue->GetFloorspaceUse(person->m_stockpile);
  }
  return use;
}

// ---- The month ----

void PeopleM::CheckStock(Stockpile& stock, const std::string& ownerName) {
  if (!m_infoGen.a_stackM) return;
  for (int pass = 0; pass < kMaxStockCheckPasses; ++pass) {
    // Use is measured again on every pass, because a check can remove items. The loop stops at the
    // first pass that reports nothing more to do.
    const float use = GetHouseholdFloorspaceUse();
    if (!m_infoGen.a_stackM->MonthlyStockCheck(stock, 0, GetCurrentHome(), ownerName, use)) break;
  }
}

void PeopleM::MonthlyHouseholdUpdate() {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  m_researchedSites.clear();
  // Loops over a copy, so changes to the member list during a member's month do not disturb the
  // loop.
  const std::vector<int> members = m_personIDs;
  const std::vector<ObjInfo> overcrowding =
      sheets ? sheets->GetGameplayConstantList("gameplay", "overcrowding") : std::vector<ObjInfo>{};
  bool overcrowded = false;
  for (int id : members) {
    const auto person = GetPerson(id, true);
    if (!person) continue;
    const float shortfall = GetFloorspaceShortfall(id);
    if (shortfall > 0.0f) {
      overcrowded = true;
      for (const ObjInfo& entry : overcrowding) {
        // The potential grows with the shortfall: probability 0.2 and a shortfall of 5 give 1.0.
        person->m_experience.AddPotentialStatus(entry.a_objInfoID, kCauseOvercrowding, entry.a_probability * shortfall);
      }
    }
    // The member's stock is checked before that member's own monthly update.
    CheckStock(person->m_stockpile, person->m_charStack.GetFullName());
    person->MonthlyUpdate();
  }
  // One notice is filed for the whole household, however many members are short of space.
  if (overcrowded && sheets) {
    IssueStack notice;
    notice.a_issueDescription = sheets->Translate("houseTooSmallOvercrowded");
    notice.a_issueTooltip = sheets->Translate("clickView");
    notice.a_issueImage = "UIIconOvercrowded";
    notice.a_issueTabToOpen = "TabHouseholdAssets";
    notice.a_issueType = kIssueFloorspace;
    AddIssue(notice, true);
  }
  if (m_infoGen.a_relationM) {
    // The household interactions run only after every member's month.
    for (int id : members) m_infoGen.a_relationM->InteractWithHousehold(id);
  }

  const long long usage = m_infoGen.a_stackM ? m_infoGen.a_stackM->GetUsageCost(m_householdStock.m_usage) : 0;
  // The usage cost is booked as a negative amount; usage and users are then cleared for the next
  // month.
  if (m_infoGen.a_pfm) m_infoGen.a_pfm->AddTransaction(-usage, kMoneyTypeUsage, false, 0, 0);
  m_householdStock.m_usage.clear();
  for (auto& [id, asset] : m_householdStock.m_assets) asset.m_assetUsers.clear();
  for (auto& [id, service] : m_homeService.m_services) {
    // Each service is paid for its hours before those hours are reset.
    m_homeService.PayServiceHours(id);
    service.a_serviceUsedHours = 0;
  }
  // The household stock is checked after all members' stocks, then stolen items are recovered.
  CheckStock(m_householdStock, GetCurrentHome().houseAddress);
  RandUnit* people = m_infoGen.a_randGen ? &m_infoGen.a_randGen->GetStream(kRandPeople) : nullptr;
  m_householdStock.RecoverStolen(m_infoGen.a_gameData, people, sheets, this, 0, GetCurrentHome().houseAddress);

  const int homeTile = GetHomeTile();
  // Housing statistics count only when the home tile is inside the map; without a home the tile is
  // -1.
  if (m_infoGen.a_mapM && m_infoGen.a_mapM->IsInsideMap(homeTile) && m_infoGen.a_achieveM) {
    const int record = GetCurrentHome().a_objInfo.a_objInfoID;
    if (record == kHomeHobo) m_infoGen.a_achieveM->AddStat(kStatHousingHobo, 1);
    if (record == kHomeLuxury) m_infoGen.a_achieveM->AddStat(kStatHousingLuxury, 1);
  }
  m_searchedSites.clear();
}
