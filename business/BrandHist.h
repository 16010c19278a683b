#pragma once
// An entry of a history list: a record, a change and the month it belongs to.
#include <boost/serialization/nvp.hpp>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"

struct BrandHist {
  int a_brandObjInfoID = 0;
  float a_brandChange = 0.0f;
  int a_brandTotalMonth = 0;  // month index

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    archive& make_nvp("a_brandObjInfoID", a_brandObjInfoID);
    BindHeld(archive, "a_brandChange", a_brandChange, kFigureRange);
    BindHeld(archive, "a_brandTotalMonth", a_brandTotalMonth, kMonthIndexRange);
  }
  static constexpr int kPatch = 0;
};
