#pragma once
// What the current city offers: its sites and the derived tables of its data.
//
// TODO(business): the catalogue of the city (display names, cached values,
// job education estimates, floorspace and power of stocks) completes this class.
#include <map>
#include <vector>

#include "business/Stockpile.h"
#include "core/ObjInfo.h"
#include "world/InfoGen.h"

class CityCatalogue {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // Fills the data store's derived tables for the city at set-up.
  // TODO(business): display names, cached values and lists, job education
  // estimates and the business tables; only the life-stage months so far.
  void BuildCityCatalogue();

  // The product of the "floorspaceDesireOffset" of the stock's assets, 1.0 for none.
  float GetFloorspaceDesireOffset(const Stockpile& stock) const;
  // The floorspace the stock's assets and inventory take.
  float GetFloorspaceUse(const Stockpile& stock) const;
  // Tag id -> the total "power" the assets give it.
  // TODO(business): the wares' ("tags", "power") lists; none yet.
  std::map<int, int> GetPowerByTag(const std::map<int, AssetStack>& /*assets*/) const { return {}; }

  // The city's "site"/"siteFixed" list: site kind, column in the probability,
  // row in the condition.
  std::vector<ObjInfo> m_fixedSites;

 private:
  InfoGen m_infoGen;
};
