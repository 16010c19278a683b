#pragma once
// The household's passions and goals.
//
// TODO(actions): passions, goals and their outcomes complete this service.
#include "world/InfoGen.h"

class PassionM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }
  // TODO(actions): drops outcome weights the chosen goals no longer offer.
  void ValidatePassionOutcomes() {}

 private:
  InfoGen m_infoGen;
};
