#pragma once
#include "finance/MoneyType.h"
// The data records of people the code names itself.

// The data record of every person ("encounter").
inline constexpr int kPersonRecordID = 19001;

// Causes (data/misc/causes.xml and others): changes of needs, point pools,
// potentials and relations are summed by the id of their cause and shown
// under the record's name.
inline constexpr int kCauseNeedDecay = 1211;
inline constexpr int kCauseMonthlyPotential = 1221;
inline constexpr int kCauseStatusEmerged = 1226;
inline constexpr int kCauseOvercrowding = 1241;
inline constexpr int kCauseConversation = 1246;
inline constexpr int kCauseHouseholdHarmony = 1251;
inline constexpr int kCauseBirth = 1831;
inline constexpr int kCauseStartingConditions = 1841;
inline constexpr int kCauseBabyHealthFloor = 1851;
inline constexpr int kCauseDifficulty = 5211;
// Causes booked under the record of gifts and transfers, the money type of
// the same id, whose name the histories show: living in one household (the
// ties of the starting household, the break when a member leaves), and the
// developer tools' gifts of points.
inline constexpr int kCauseHousehold = kMoneyTypeGifts;
inline constexpr int kCauseGiftsAndTransfers = kMoneyTypeGifts;

// Preferences the code reads itself.
inline constexpr int kPreferenceWork = 10005;
// The preference for company: actions that speak to it can meet strangers.
inline constexpr int kPreferenceSocial = 10065;
inline constexpr int kPreferenceSpace = 10090;
// A preference of old saves that the data no longer has: removed on load.
inline constexpr int kObsoletePreference = 10110;

// Statuses the code gives or reads itself.
inline constexpr int kStatusPregnancy = 12611;
inline constexpr int kStatusFrailty = 12011;
