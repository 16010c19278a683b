#pragma once
// The household's home services.
//
// TODO(people): subscriptions, hours and payments complete this service.
#include "world/InfoGen.h"

class HomeService {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }
  // TODO(people): the home services' work every 26 ticks; nothing yet.
  void UpdateServices() {}

 private:
  InfoGen m_infoGen;
};
