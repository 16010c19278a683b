#pragma once
// A property: a home or other real estate owned, rented or on offer.
//
// TODO(finance): the property's remaining fields (lease, prices, tenants).
#include <string>

struct HouseStack {
  int a_propertyID = 0;
  int a_objInfoID = 0;  // its "restate" record
  int a_siteID = 0;
  int a_siteIntPos = -1;
  float a_houseFloorspace = 0.0f;
  int a_houseType = 0;  // 2: rented by the household
  int a_housePlayerOwnedOrRentedMonths = 0;
  int a_occupantState = 0;  // 1: the household lives here
  std::string houseAddress;
  long long m_currentRentPrice = 0;
};
