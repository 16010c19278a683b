#pragma once
// What the current city offers: its sites and the derived tables of its data.
//
// TODO(business): the catalogue of the city (display names, cached values,
// job education estimates, floorspace and power of stocks) completes this class.
#include "world/InfoGen.h"

class CityCatalogue {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // Fills the data store's derived tables for the city at set-up.
  // TODO(business): display names, cached values and lists, job education
  // estimates and the business tables; only the life-stage months so far.
  void BuildCityCatalogue();

 private:
  InfoGen m_infoGen;
};
