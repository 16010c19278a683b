#pragma once
// A reference to a data record: which record, how many, how likely, and a
// condition that list filters compare. Plain value type, copied freely.
#include <boost/serialization/nvp.hpp>
#include <cstdint>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"

struct ObjInfo {
  // An amount of a record: a count or a sum of money.
  static constexpr SavedRange<std::int64_t> kRecordAmountRange{-kMostMoneyCents, kMostMoneyCents};
  static constexpr SavedRange<double> kConditionRange{-kMostFigure, kMostFigure};
  std::int64_t a_amount = 1;
  float a_probability = 1.0f;
  int a_objInfoID = 0;  // 0: no record
  double a_cond = 1.0;

  ObjInfo() = default;
  explicit ObjInfo(int id) : a_objInfoID(id) {}

  friend bool operator==(const ObjInfo&, const ObjInfo&) = default;

  // Saved as "patch", the id, the amount, the probability, then the condition.
  template <class Archive>
  void serialize(Archive& ar, const unsigned int /*version*/) {
    BindPatch(ar, kPatch);
    ar & boost::serialization::make_nvp("a_objInfoID", a_objInfoID);
    BindHeld(ar, "a_amount", a_amount, kRecordAmountRange);
    BindHeld(ar, "a_probability", a_probability, kFigureRange);
    BindHeld(ar, "a_cond", a_cond, kConditionRange);
  }
  static constexpr int kPatch = 0;
};
