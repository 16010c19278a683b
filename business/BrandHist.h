#pragma once
// An entry of a history list: a record, a change and the month it belongs to.
#include <boost/serialization/nvp.hpp>

struct BrandHist {
  int a_brandObjInfoID = 0;
  float a_brandChange = 0.0f;
  int a_brandTotalMonth = 0;  // month index

  // TODO(business): the entry's saved fields belong to the firms' records;
  // these three so far.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    int patch = 0;
    archive& make_nvp("patch", patch);
    archive& make_nvp("a_brandObjInfoID", a_brandObjInfoID);
    archive& make_nvp("a_brandChange", a_brandChange);
    archive& make_nvp("a_brandTotalMonth", a_brandTotalMonth);
  }
};
