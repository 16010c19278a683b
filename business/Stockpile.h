#pragma once
// The items of a household, a person or a firm: single assets, inventory
// entries counting units of a ware, what burglars took until the police find
// it or the owner gives up, and the usage of the month by usage tag.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <map>
#include <string>
#include <vector>

#include "business/AssetStack.h"
#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"

class EconomyM;
class GameData;
class PeopleM;
class RandUnit;
class XMLSheets;

// A quest event raised by a stock's items: its name and up to five integers
// (object id, amount, quest id, stage choice, last value).
struct TagEvent {
  std::string a_eventName;
  int a_values[5] = {};
};

inline constexpr float kWornOutCondition = 0.001f;

struct Stockpile {
  std::map<int, AssetStack> GetAssets() const { return m_assets; }
  std::map<int, float> GetUsage() const { return m_usage; }
  // The asset under its id, a default asset (id 0) when there is none.
  AssetStack GetAsset(int propertyID) const;
  // Copies of every asset of the ware, in key order.
  std::vector<AssetStack> GetAssetsOfType(int wareID) const;
  // Adds the change to the asset's condition; the asset goes when the
  // condition falls to 0.001 or below. True when it went; an absent asset
  // changes nothing.
  bool ChangeCondition(int propertyID, float change);

  // Units of a ware go into the ware's entry; a ware without one gets the
  // given entry under its own id.
  void AddInventory(const AssetStack& entry);
  // Takes units from the ware's entry; an entry left with none goes. A ware
  // without an entry changes nothing.
  void RemoveInventory(int wareID, int units);
  // Units held of the ware, 0 without an entry.
  int GetInventoryAmount(int wareID) const;

  // The assets the person may use now: those the person used already this
  // month, and those with fewer distinct users than their ware's ("tags",
  // "power") amounts allow. A ware without power entries is open to all.
  std::map<int, AssetStack> GetUsableByPower(int personID, const XMLSheets* sheets) const;
  // The same added to items, an item of a key items holds already left as it is.
  void AddUsableByPower(int personID, const XMLSheets* sheets, std::map<int, AssetStack>& items) const;
  static bool IsUsableByPower(const AssetStack& asset, int personID, const XMLSheets* sheets);
  // The same given the ware's power list.
  static bool IsUsableByPower(const AssetStack& asset, int personID, const std::vector<ObjInfo>& power);
  // One "QUESTHOUSEHOLDITEMTAG" event per power tag of the assets, in tag
  // order, with the summed power.
  std::vector<TagEvent> GetTagTotals(const XMLSheets* sheets) const;

  // The owner told the police: every stolen entry may now be found.
  void ReportStolen();
  // The month's police work: reported items come back by the recovery
  // chance, and an item not found is given up with even odds. What came back
  // is told in one notice (a firm's when ownerFirmID is above 0).
  void RecoverStolen(const GameData* gameData, RandUnit* stream, XMLSheets* sheets, PeopleM* people, int ownerFirmID,
                     const std::string& locationName);
  // What everything would fetch when sold.
  long long GetTotalValue(const EconomyM* economy) const;

  std::map<int, AssetStack> m_assets;            // by a_propertyID
  std::map<int, AssetStack> m_inventory;         // by a_propertyID
  std::map<int, AssetStack> m_stolenAssets;      // by their former key
  std::map<int, AssetStack> m_stolenInventory;   // by their former key
  std::map<int, float> m_usage;                  // usage tag id -> used since the last usage bill

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("m_assets", m_assets);
    archive& make_nvp("m_inventory", m_inventory);
    BindHeldValues(archive, "m_usage", m_usage, kFigureRange);
    if (patch >= kPatchStolen) {
      archive& make_nvp("m_stolenAssets", m_stolenAssets);
      archive& make_nvp("m_stolenInventory", m_stolenInventory);
    }
  }

  static constexpr int kPatchStolen = 1;  // m_stolenAssets, m_stolenInventory
  static constexpr int kPatch = kPatchStolen;
};

// Every entry of the source whose key the target lacks; the target's own stay.
void MergeStockMaps(std::map<int, AssetStack>& target, const std::map<int, AssetStack>& source);
// 0.25 / max(0.25, the city's crime level 5041): 1.0 in a city without crime.
float GetPoliceRecoveryChance(const GameData* gameData);
