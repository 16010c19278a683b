#pragma once
// The household's home services.
//
// TODO(people): subscriptions, hour capacity, use in activities, baby care
// and payments complete this service; the subscribed services are kept.
#include <map>
#include <utility>

#include "world/InfoGen.h"

// One subscribed home service.
struct ServiceStack {
  int a_serviceID = 0;
  float a_serviceHours = 1000.0f;
  float a_serviceUsedHours = 0.0f;
};

class HomeService {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }
  // TODO(people): the home services' work every 26 ticks; nothing yet.
  void UpdateServices() {}
  // TODO(people): pays the month's hours of the service; nothing yet.
  void PayServiceHours(int /*serviceID*/) {}
  // The service and activity that look after a baby; (0, 0) when none.
  // TODO(people): baby-care services; none yet.
  std::pair<int, int> FindBabyCareService() const { return {0, 0}; }

  std::map<int, ServiceStack> m_services;  // by service id

 private:
  InfoGen m_infoGen;
};
