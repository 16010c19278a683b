#pragma once
// One choice a birthday offers: a change of two preferences in opposite
// directions (type 1) or a status (type 2). Puberty changes and their
// reversals are preference changes too, marked so that taking them does not
// count as the player's own change.
#include <boost/serialization/nvp.hpp>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"

inline constexpr int kBirthdayNothing = 0;
inline constexpr int kBirthdayPreference = 1;
inline constexpr int kBirthdayStatus = 2;

struct BirthdayStack {
  // Signed steps of a preference's level (-3..3 to 3..-3).
  static constexpr SavedRange<int> kPreferenceStepRange{-6, 6};
  bool a_changeForced = false;     // forced upon the person by a pool below zero
  bool m_isPubertyChange = false;  // not saved
  int a_changeType = kBirthdayNothing;
  int a_uniqueID = 0;
  int a_changePrefObjInfoID = 0;  // type 1: the first preference; type 2: the status
  int a_changePrefDirection = 0;  // type 1: signed steps of the first preference
  int a_changePrefObjInfoIDSecond = 0;
  int a_changePrefDirectionSecond = 0;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("a_uniqueID", a_uniqueID);
    archive& make_nvp("a_changeType", a_changeType);
    archive& make_nvp("a_changePrefObjInfoID", a_changePrefObjInfoID);
    archive& make_nvp("a_changePrefObjInfoIDSecond", a_changePrefObjInfoIDSecond);
    archive& make_nvp("a_changeForced", a_changeForced);
    if (patch >= kPatchDirections) {
      BindHeld(archive, "a_changePrefDirection", a_changePrefDirection, kPreferenceStepRange);
      BindHeld(archive, "a_changePrefDirectionSecond", a_changePrefDirectionSecond, kPreferenceStepRange);
    }
  }

  static constexpr int kPatchDirections = 1;  // a_changePrefDirection, a_changePrefDirectionSecond
  static constexpr int kPatch = kPatchDirections;
};
