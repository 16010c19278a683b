#pragma once
// The household's home services: each a "tag" record with a "homeService"
// section that, once subscribed, buys wares and does activities for the
// household every 26 ticks, counts its hours of work (at most
// a_serviceMaxHours a month) and is paid for them at the month's end.
// A service is subscribed exactly when it is in m_services.
#include <boost/serialization/library_version_type.hpp>  // list.hpp needs it first
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <list>
#include <map>
#include <memory>
#include <utility>

#include "actions/ActionProblem.h"
#include "business/BrandHist.h"
#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "world/InfoGen.h"

class Person;
struct XMLInfo;

inline constexpr int kServiceMaxHours = 1000;
inline constexpr std::size_t kServiceUsageEntries = 10;

// One subscribed home service.
struct ServiceStack {
  int a_serviceObjInfoID = 0;
  int a_serviceMaxHours = kServiceMaxHours;
  int a_serviceUsedHours = 0;                  // since the last monthly payment
  std::list<ActionProblem> a_serviceProblems;  // why its last attempt failed
  std::list<BrandHist> a_serviceUsage;         // hours by action and month, newest first

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    archive& make_nvp("a_serviceObjInfoID", a_serviceObjInfoID);
    archive& make_nvp("a_serviceProblems", a_serviceProblems);
    BindShortLists<BrandHist>(archive, "a_serviceHistory", a_serviceUsage, kServiceUsageEntries, false);
    BindHeld(archive, "a_serviceMaxHours", a_serviceMaxHours, kHourCountRange);
    BindHeld(archive, "a_serviceUsedHours", a_serviceUsedHours, kHourCountRange);
  }
  static constexpr int kPatch = 0;
};

class HomeService {
 public:
  void SetInfoGen(const SimContext& infoGen) { m_infoGen = infoGen; }

  // Every 26 ticks, each subscribed service in id order: its purchases, its
  // activities, then whether it has an hour left.
  void UpdateServices();
  // Buys the service's purchases that are wanted, for the household (or,
  // with a person, for that person).
  void BuyThroughService(const std::shared_ptr<Person>& person, const XMLInfo& service);
  // Does the service's activities with the household's items.
  void UseServiceForActivities(const XMLInfo& service);
  // Counts hours of work of an action in this month's usage.
  void AddServiceUse(int serviceID, int actionID, int hours);
  // Books the hours worked at the service's hourly price (the caller resets them).
  void PayServiceHours(int serviceID);
  void SetServiceProblems(int serviceID, const std::list<ActionProblem>& problems);
  // The subscribed service with the highest id that has an hour left and does
  // an activity needing a baby, with that activity; (0, 0) when none.
  std::pair<int, int> FindBabyCareService() const;
  std::map<int, ServiceStack> GetServices() const { return m_services; }
  // A copy of the service, a default one when it is not subscribed.
  ServiceStack GetService(int serviceID) const;
  // What the services panel does: a new subscription starts at 0 hours; a
  // cancelled one is paid for its hours and goes.
  void SubscribeService(int serviceID);
  void CancelService(int serviceID);

  std::map<int, ServiceStack> m_services;  // by service tag id

  // The one saved class without a patch of its own: its archive is the map alone.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    archive& boost::serialization::make_nvp("m_services", m_services);
  }

 private:
  // True when the service is subscribed and has room for the hours; otherwise
  // the reason is added to the problems.
  bool HasRoom(int serviceID, int hours, std::list<ActionProblem>& problems) const;

  SimContext m_infoGen;
};
