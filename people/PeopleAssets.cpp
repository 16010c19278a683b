// The household's and the members' items: wear by use and by time with the
// notices of worn-out items, passive consumption, moves between stocks and
// selling a household item.
#include <algorithm>

#include "business/StackM.h"
#include "core/GameTime.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/PFM.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/Counter.h"

namespace {

// Both decay methods multiply each decay rate by this, so one call applies this many periods of
// wear at once.
constexpr int kDecayPeriod = 28;
// ConsumePersonPassive runs only when the counter is a multiple of this, and both passive methods
// add this many hours of usage.
constexpr int kPassivePeriod = 26;
constexpr int kLongLastingUsageHours = 500;
// A worn-out item's note plays the error sound only when its usageHours exceeds this.
constexpr int kLoudExpiryUsageHours = 300;

// Each entry adds its probability times the hours to the usage under its id: probability 0.5 over
// 4 hours adds 2.
void AddUsage(Stockpile& stock, const std::vector<ObjInfo>& usage, float hours) {
  for (const ObjInfo& entry : usage) stock.m_usage[entry.a_objInfoID] += entry.a_probability * hours;
}

}  // namespace

// Items lasting over a year or more than 500 usage hours open a popup when they wear out, besides
// the note.
bool IsLongLastingItem(const XMLInfo& ware) {
  return ware.GetStatInt("decayHours") > kHoursPerYear ||
         ware.GetStatInt("usageHours") > kLongLastingUsageHours;
}

// ---- Wear by use ----

void PeopleM::UseHouseholdAsset(const AssetStack& asset, int personID, const std::vector<ObjInfo>& usage, int hours) {
  // An asset with property id 0 is ignored entirely: no usage, no redraw, no wear.
  if (asset.a_propertyID == 0) return;
  const auto held = m_householdStock.m_assets.find(asset.a_propertyID);
  // Users and usage are counted only for an item the household holds, but the wear below is
  // applied either way.
  if (held != m_householdStock.m_assets.end()) {
    // Person ids below 1 add no user count.
    if (personID >= 1) held->second.m_assetUsers[personID] += 1;
    AddUsage(m_householdStock, usage, static_cast<float>(hours));
  }
  m_infoGen.View().MarkDirty(ViewKind::AssetRow, asset.a_propertyID);
  // Without the stack manager, or with a zero usage rate, the item does not wear.
  const float rate = m_infoGen.a_stackM ? m_infoGen.a_stackM->GetUsageRate(asset.a_objInfo.a_objInfoID) : 0.0f;
  if (rate == 0.0f) return;
  // The change is negative; a true result means the item wore out, and the note then names no
  // person.
  if (ChangeHouseholdAssetCondition(asset.a_propertyID, -rate * static_cast<float>(hours))) {
    NotifyExpiredAsset(asset.a_objInfo.a_objInfoID, nullptr);
  }
}

void PeopleM::UsePersonAsset(int personID, const AssetStack& asset, const std::vector<ObjInfo>& usage, int hours) {
  const auto person = GetPerson(personID, true);
  if (!person) return;
  // Usage is added only when the person holds the item; wear is still attempted.
  if (person->m_stockpile.m_assets.count(asset.a_propertyID) > 0) {
    AddUsage(person->m_stockpile, usage, static_cast<float>(hours));
  }
  const float rate = m_infoGen.a_stackM ? m_infoGen.a_stackM->GetUsageRate(asset.a_objInfo.a_objInfoID) : 0.0f;
  if (rate == 0.0f) return;
  if (ChangePersonAssetCondition(person, asset.a_propertyID, -rate * static_cast<float>(hours))) {
    NotifyExpiredAsset(asset.a_objInfo.a_objInfoID, person);
  }
}

bool PeopleM::ChangeHouseholdAssetCondition(int assetID, float change) {
  const bool wornOut = m_householdStock.ChangeCondition(assetID, change);
  // A worn-out item refreshes the household's tags and redraws the whole item list; otherwise only
  // its row is redrawn.
  if (wornOut) {
    RefreshHouseholdTags();
    m_infoGen.View().MarkDirty(ViewKind::HouseholdItems);
  } else {
    m_infoGen.View().MarkDirty(ViewKind::AssetRow, assetID);
  }
  return wornOut;
}

bool PeopleM::ChangePersonAssetCondition(const std::shared_ptr<Person>& person, int assetID, float change) {
  if (!person) return false;
  const bool wornOut = person->m_stockpile.ChangeCondition(assetID, change);
  // The whole person item list is redrawn for a worn-out item; otherwise only that item's wear.
  m_infoGen.View().MarkDirty(wornOut ? ViewKind::PersonItems : ViewKind::PersonItemWorn, person->m_objectID, assetID);
  return wornOut;
}

void PeopleM::NotifyExpiredAsset(int wareID, const std::shared_ptr<Person>& person) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return;
  const XMLInfo ware = sheets->GetWareInfo(true, ObjInfo(wareID));
  const std::string text = person ? sheets->Translate("expiredPersonAsset", "ASSETNAME", ware.GetName(), "PERSONNAME",
                                                      person->m_charStack.GetFullName())
                                  : sheets->Translate("expiredHouseholdAsset", "ASSETNAME", ware.GetName());
  // The popup carries the person's object id, or 0 for a household item.
  if (IsLongLastingItem(ware))
    m_infoGen.View().OpenPopup(PopupKind::ExpiredItem, person ? person->m_objectID : 0, wareID);
  const bool loud = ware.GetStatInt("usageHours") > kLoudExpiryUsageHours;
  // The note is pushed at priority 2 whenever the notes manager exists, whether or not the popup
  // opened.
  if (m_infoGen.a_notesM) m_infoGen.a_notesM->PushNote(2, text, loud ? "sfxError2" : "", "");
}

// ---- Wear by time ----

void PeopleM::DecayHouseholdAssets() {
  StackM* stacks = m_infoGen.a_stackM;
  if (!stacks) return;
  // The loop runs over a copy of the assets, so condition changes made inside it do not affect the
  // iteration.
  const std::map<int, AssetStack> assets = m_householdStock.m_assets;
  std::vector<int> wornOut;
  for (const auto& [id, asset] : assets) {
    const float rate = stacks->GetDecayRate(asset.a_objInfo.a_objInfoID);
    if (rate == 0.0f) continue;
    if (!ChangeHouseholdAssetCondition(id, -static_cast<float>(kDecayPeriod) * rate)) continue;
    const int ware = asset.a_objInfo.a_objInfoID;
    // Worn-out wares are collected without repeats, so several worn-out items of one ware give a
    // single note after the loop.
    if (std::find(wornOut.begin(), wornOut.end(), ware) == wornOut.end()) wornOut.push_back(ware);
  }
  for (int ware : wornOut) NotifyExpiredAsset(ware, nullptr);
}

void PeopleM::DecayPersonAssets() {
  StackM* stacks = m_infoGen.a_stackM;
  if (!stacks) return;
  for (int id : GetPersonIDs()) {
    const auto person = GetPerson(id, true);
    if (!person) continue;
    const std::map<int, AssetStack> assets = person->m_stockpile.m_assets;
    for (const auto& [assetID, asset] : assets) {
      const float rate = stacks->GetDecayRate(asset.a_objInfo.a_objInfoID);
      if (rate == 0.0f) continue;
      // Unlike the household, each worn-out person item gives its own note at once, even when the
      // same ware repeats.
      if (ChangePersonAssetCondition(person, assetID, -static_cast<float>(kDecayPeriod) * rate)) {
        NotifyExpiredAsset(asset.a_objInfo.a_objInfoID, person);
      }
    }
  }
}

// ---- Passive consumption ----

void PeopleM::ConsumeHouseholdPassive() {
  // Unlike ConsumePersonPassive, this makes no counter check: each call adds a full period of
  // passive usage.
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return;
  const std::map<int, AssetStack> assets = m_householdStock.m_assets;
  for (const auto& [id, asset] : assets) {
    const XMLInfo ware = sheets->GetWareInfo(false, asset.a_objInfo);
    AddUsage(m_householdStock, sheets->GetObjInfoListWithGroups(ware, 0, "tags", "consumptionPassive"),
             static_cast<float>(kPassivePeriod));
  }
}

void PeopleM::ConsumePersonPassive() {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // Runs only on counter values that are multiples of 26: at 52 it runs, at 53 it returns.
  if (!sheets || !m_infoGen.a_counter || m_infoGen.a_counter->uniCount % kPassivePeriod != 0) return;
  for (int id : GetPersonIDs()) {
    const auto person = GetPerson(id, true);
    if (!person) continue;
    const std::map<int, AssetStack> assets = person->m_stockpile.m_assets;
    for (const auto& [assetID, asset] : assets) {
      const XMLInfo ware = sheets->GetWareInfo(false, asset.a_objInfo);
      AddUsage(person->m_stockpile, sheets->GetObjInfoListWithGroups(ware, 0, "tags", "consumptionPassive"),
               static_cast<float>(kPassivePeriod));
    }
  }
}

// ---- Moves and sales ----

void PeopleM::MoveAssetToHousehold(int personID, int assetID) {
  const auto person = GetPerson(personID, true);
  if (!person) return;
  const auto held = person->m_stockpile.m_assets.find(assetID);
  if (held == person->m_stockpile.m_assets.end()) return;
  // The item is copied before any change, and it leaves the person's stock only after the
  // household holds it and the tags are refreshed.
  AssetStack asset = held->second;
  asset.a_assetPersonID = 0;
  m_householdStock.m_assets[assetID] = asset;
  RefreshHouseholdTags();
  person->m_stockpile.m_assets.erase(assetID);
}

void PeopleM::MoveAssetToPerson(int personID, int assetID) {
  const auto person = GetPerson(personID, true);
  if (!person) return;
  const auto held = m_householdStock.m_assets.find(assetID);
  if (held == m_householdStock.m_assets.end()) return;
  AssetStack asset = held->second;
  asset.a_assetPersonID = personID;
  person->m_stockpile.m_assets[assetID] = asset;
  // The person's vehicle speed is recomputed now that the item is theirs.
  person->m_common.UpdateVehicleSpeed();
  m_householdStock.m_assets.erase(assetID);
}

void PeopleM::TransferPersonAsset(int fromPersonID, int toPersonID, int assetID) {
  const auto giver = GetPerson(fromPersonID, true);
  const auto receiver = GetPerson(toPersonID, true);
  if (!giver || !receiver) return;
  const auto held = giver->m_stockpile.m_assets.find(assetID);
  if (held == giver->m_stockpile.m_assets.end()) return;
  AssetStack asset = held->second;
  asset.a_assetPersonID = toPersonID;
  // The asset was copied first, because this erase invalidates the iterator into the giver's map.
  giver->m_stockpile.m_assets.erase(held);
  receiver->m_stockpile.m_assets[assetID] = asset;
  giver->m_common.UpdateVehicleSpeed();
  GameView& view = m_infoGen.View();
  view.MarkDirty(ViewKind::Transfers);
  // Both people's item lists are redrawn.
  for (int personID : {fromPersonID, toPersonID}) view.MarkDirty(ViewKind::PersonItems, personID);
}

void PeopleM::SellHouseholdAsset(int assetID) {
  const AssetStack asset = m_householdStock.GetAsset(assetID);
  // The sale happens only when the id is really held; GetAsset's result alone is not relied on.
  if (asset.a_propertyID > 0 && m_householdStock.m_assets.count(assetID) > 0) {
    // Without the economy manager the sale books 0; without the sheets the money type is 0.
    const long long value = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetAssetSaleValue(asset) : 0;
    const int moneyType =
        m_infoGen.a_xmlSheets
            ? m_infoGen.a_xmlSheets->GetWareInfo(true, asset.a_objInfo).GetInt("shop", "finType")
            : 0;
    if (m_infoGen.a_pfm) m_infoGen.a_pfm->AddTransaction(value, moneyType, false, 0, 0);
    m_householdStock.m_assets.erase(assetID);
    RefreshHouseholdTags();
  }
  // The item list is redrawn even when nothing was sold.
  m_infoGen.View().MarkDirty(ViewKind::HouseholdItems);
}
