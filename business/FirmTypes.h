#pragma once
#include <cstddef>
// The ids the firm code names itself: the sources of brand changes (data
// records; they key the pending changes and the brand histories) and the
// firm's fixed figures.

// A contract pays its milestones every six months from its start.
inline constexpr int kMilestoneMonths = 6;

// Reputation from staff performance.
inline constexpr int kBrandSourceJobReputation = 4051;
// Job hours not worked at the month end.
inline constexpr int kBrandSourceHoursMissed = 4056;
// Every job hour worked at the month end.
inline constexpr int kBrandSourceHoursWorked = 4058;
// A contract the firm cancelled.
inline constexpr int kBrandSourceContractCancelled = 4061;
// Awareness from staff performance.
inline constexpr int kBrandSourceJobAwareness = 4086;
// The monthly decay of the brand.
inline constexpr int kBrandSourceDecay = 4091;

inline constexpr float kMinReputation = 0.01f;
inline constexpr float kMaxReputation = 2.0f;
inline constexpr float kMinAwareness = 0.01f;
// Gains of awareness fade to nothing at 4/3 (DampAwarenessGain), but a
// firm's first gains and those of a sheet's branding records are not damped:
// awareness has no upper bound the rules keep, only this one, far above any
// firm's, where the hours and chances made from it stay far inside their
// ranges.
inline constexpr float kMostAwareness = 1000.0f;
inline constexpr std::size_t kBrandHistoryLength = 10;
// The chance that an hour of work at a firm's job moves its reputation.
inline constexpr float kJobReputationChance = 0.02f;
// Staff hours a month given to automatic supply.
inline constexpr int kAutoSupplyHours = 20;
// A sale at this price or more earns the achievement.
inline constexpr long long kSellFirmAchievementCents = 100000000LL;
