#pragma once
// One automatic-play candidate of a person: an activity, job, education,
// purchase or research the player wants the person to do by itself, with
// the priority the player gave it and the terms of its last scoring; and a
// person's decision weights for the automatic choice.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <map>
#include <string>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"

// Kinds of candidate (a_autoActivityType).
inline constexpr int kAutoActivity = 1;      // an activity chosen in the site action panel
inline constexpr int kAutoStudy = 2;         // study of an enrolment
inline constexpr int kAutoFirmJob = 3;       // a job at one of the household's firms
inline constexpr int kAutoFirmActivity = 4;  // an activity chosen in the firm panel
inline constexpr int kAutoShopping = 7;      // keeping an item in stock
inline constexpr int kAutoWork = 10;         // work at a held job
inline constexpr int kAutoResearch = 11;     // research of a listed company

struct AutoStack {
  static constexpr SavedRange<int> kPriorityRange{0, 4};
  static constexpr SavedRange<int> kLastTickRange{-1, kMostHourCount};
  int a_autoActivityType = 0;
  int a_actionObjInfoID = 0;  // the action record (job record for 3 and 10, education for 2)
  int a_autoStackID = 0;      // unique, from personal finance's id counter
  int a_relatedFinID = 0;     // second key: job id (3, 10), enrolment id (2), company key (11)
  int a_firmID = 0;           // the firm of kinds 3 and 4 and of firm purchases
  int a_restateID = 0;        // the property the candidate belongs to (activities at home)
  int a_autoItemObjInfoID = 0;       // kind 7: the ware to keep
  int a_autoItemAmt = 0;             // kind 7: how many to keep
  std::string a_autoItemActionType;  // kind 7: "ActionPersonBuy" or "ActionFirmBuyInventory"
  int a_siteID = 0;
  int a_priority = 0;  // 1 highest .. 4 lowest; 0 none
  std::map<int, float> a_desireComponents;  // the terms of the last scoring, by component key
  float a_lastCalculatedDesire = 0.0f;
  int a_lastUniCount = -1;  // the clock's tick count at the last scoring; -1 never scored
  std::string a_lastDesireProblemString;  // the reasons of the last scoring, empty when it could be done

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    archive& make_nvp("a_siteID", a_siteID);
    archive& make_nvp("a_actionObjInfoID", a_actionObjInfoID);
    BindHeld(archive, "a_priority", a_priority, kPriorityRange);
    BindHeld(archive, "a_lastCalculatedDesire", a_lastCalculatedDesire, kFigureRange);
    archive& make_nvp("a_relatedFinID", a_relatedFinID);
    archive& make_nvp("a_autoStackID", a_autoStackID);
    BindHeldValues(archive, "a_autoValues", a_desireComponents, kFigureRange);
    archive& make_nvp("a_firmID", a_firmID);
    archive& make_nvp("a_lastDesireProblemString", a_lastDesireProblemString);
    archive& make_nvp("a_restateID", a_restateID);
    BindHeld(archive, "a_lastUniCount", a_lastUniCount, kLastTickRange);
    archive& make_nvp("a_autoActivityType", a_autoActivityType);
    archive& make_nvp("a_autoItemObjInfoID", a_autoItemObjInfoID);
    BindHeld(archive, "a_autoItemAmt", a_autoItemAmt, kAmountRange);
    archive& make_nvp("a_autoItemActionType", a_autoItemActionType);
  }

  static constexpr int kPatch = 0;
};

// A person's weights for the automatic choice: multipliers of the terms and
// the desire each priority level adds.
struct AutoWeightStack {
  float a_currentNeedsWeighting = 1.0f;      // need terms by the need's current level
  float a_afterActionNeedsWeighting = 1.0f;  // need terms by the level after the action
  float a_distanceWeighting = 1.0f;
  float a_statusWeighting = 1.0f;
  float a_jobHoursWeighting = 1.0f;
  float a_eduHoursWeighting = 1.0f;
  std::map<int, float> a_priorityWeights = {{1, 100.0f}, {2, 60.0f}, {3, 20.0f}, {4, -20.0f}};

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    BindHeld(archive, "a_currentNeedsWeighting", a_currentNeedsWeighting, kFigureRange);
    BindHeld(archive, "a_afterActionNeedsWeighting", a_afterActionNeedsWeighting, kFigureRange);
    BindHeld(archive, "a_distanceWeighting", a_distanceWeighting, kFigureRange);
    BindHeld(archive, "a_statusWeighting", a_statusWeighting, kFigureRange);
    BindHeld(archive, "a_jobHoursWeighting", a_jobHoursWeighting, kFigureRange);
    BindHeld(archive, "a_eduHoursWeighting", a_eduHoursWeighting, kFigureRange);
    BindHeldValues(archive, "a_priorityWeights", a_priorityWeights, kFigureRange);
  }

  static constexpr int kPatch = 0;
};
