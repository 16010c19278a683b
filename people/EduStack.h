#pragma once
// One enrolment of a person in an education: where it is taken, when it
// began, the hours studied this month and how well it goes.
#include <boost/serialization/nvp.hpp>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"

struct XMLInfo;

// Performance below this is a warning the first month and expulsion the next.
inline constexpr float kEduPerformanceThreshold = 0.25f;
// Hours a month an education asks for when its record names none.
inline constexpr int kDefaultStudyHours = 120;

struct EduStack {
  int a_eduID = 0;              // unique in the game; 0 = no enrolment
  int a_eduObjInfoID = 0;       // the education record
  int a_eduSiteID = 0;          // where the person studies
  int a_eduSiteIntPos = 0;      // that site's tile
  int a_eduEnrolMonth = 0;      // month index of the enrolment
  int m_eduTicksCompleted = 0;  // hours studied this month
  float m_eduPerformance = 0.5f;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("a_eduID", a_eduID);
    archive& make_nvp("a_eduObjInfoID", a_eduObjInfoID);
    archive& make_nvp("a_eduSiteID", a_eduSiteID);
    BindHeld(archive, "a_eduSiteIntPos", a_eduSiteIntPos, kTileRange);
    BindHeld(archive, "m_eduTicksCompleted", m_eduTicksCompleted, kHourCountRange);
    if (patch >= kPatchPerformance) {
      BindHeld(archive, "m_eduPerformance", m_eduPerformance, kFigureRange);
      BindHeld(archive, "a_eduEnrolMonth", a_eduEnrolMonth, kMonthIndexRange);
    }
  }

  static constexpr int kPatchPerformance = 1;  // m_eduPerformance, a_eduEnrolMonth
  static constexpr int kPatch = kPatchPerformance;
};

// The hours a month the education asks for ("study"/"hours", 120 when not
// set), or, with maximum, twice that: the most the study action allows.
int GetMaxStudyHours(const XMLInfo& education, bool maximum);
