/*
 * Creates items of a ware and files them into the household's shared stock or into one person's
 * own stock, and books the use of items taken for an action. Both adders split the total price
 * evenly over the new items and give each a fresh id from the finance manager's counter. Each new
 * item is stored under that id, and the views that show the stock are then refreshed. The
 * consumption step routes each item by its owner id to the household or to the person booking in
 * PeopleM.
 */
#include "business/StockRules.h"

#include "core/DebugLog.h"
#include "core/XMLSheets.h"
#include "finance/PFM.h"
#include "people/PeopleM.h"
#include "people/Person.h"

namespace {

// An owner id of 0 marks a household item; without a finance manager the property id stays 0.
AssetStack NewAsset(int wareID, const SimContext& infoGen, long long price, int ownerID) {
  AssetStack asset;
  asset.a_objInfo = ObjInfo(wareID);
  asset.a_assetPersonID = ownerID;
  asset.a_buyPriceCents = price;
  asset.a_propertyID = infoGen.a_pfm ? infoGen.a_pfm->GetNextValidFinID() : 0;
  return asset;
}

}  // namespace

std::vector<AssetStack> AddHouseholdAssets(int wareID, const SimContext& infoGen, long long totalPriceCents,
                                           long long count) {
  std::vector<AssetStack> made;
  PeopleM* people = infoGen.a_peopleM;
  if (!people || count < 1) return made;
  for (long long n = 0; n < count; ++n) {
    // Integer division: 1000 cents over 3 items gives 333 each, and the cent left over is on no
    // item.
    const AssetStack asset = NewAsset(wareID, infoGen, totalPriceCents / count, 0);
    people->m_householdStock.m_assets[asset.a_propertyID] = asset;
    made.push_back(asset);
  }
  // Tags and views are refreshed once, after all items are in.
  people->RefreshHouseholdTags();
  infoGen.View().MarkDirty(ViewKind::HouseholdItems);
  infoGen.View().MarkDirty(ViewKind::CurrentHome);
  return made;
}

std::vector<AssetStack> AddPersonAssets(int wareID, const SimContext& infoGen, const std::shared_ptr<Person>& person,
                                        long long totalPriceCents, long long count) {
  std::vector<AssetStack> made;
  if (!person || count < 1) return made;
  for (long long n = 0; n < count; ++n) {
    const AssetStack asset = NewAsset(wareID, infoGen, totalPriceCents / count, person->m_objectID);
    person->m_stockpile.m_assets[asset.a_propertyID] = asset;
    made.push_back(asset);
  }
  person->m_common.UpdateVehicleSpeed();
  infoGen.View().MarkDirty(ViewKind::PersonActionPanel, person->m_objectID);
  return made;
}

void UseAssetConsumption(const SimContext& infoGen, const std::vector<AssetStack>& taken, int hours,
                         const std::shared_ptr<Person>& person) {
  PeopleM* people = infoGen.a_peopleM;
  if (!people || !infoGen.a_xmlSheets) return;
  const int personID = person ? person->m_objectID : 0;
  for (const AssetStack& asset : taken) {
    const XMLInfo ware = infoGen.a_xmlSheets->GetWareInfo(false, asset.a_objInfo);
    const std::vector<ObjInfo> usage = infoGen.a_xmlSheets->GetObjInfoListWithGroups(ware, 0, "tags", "consumption");
    // An owner of 0 is tested first, so a household item goes to the household booking even when
    // no person is given.
    if (asset.a_assetPersonID == 0) {
      people->UseHouseholdAsset(asset, personID, usage, hours);
    } else if (asset.a_assetPersonID == personID) {
      people->UsePersonAsset(personID, asset, usage, hours);
    } else {
      DebugLog("WARNING: Person does not have asset they are using and not household item!");
    }
  }
}
