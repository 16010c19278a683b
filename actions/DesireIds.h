#pragma once
// The terms of automatic play's scoring: a scored candidate keeps its terms in
// its component map under these keys, and a tooltip names a term by the tag
// record of its key.
inline constexpr int kDesireWorkAdjust = 4001;  // work: the adjustment with hours left; study: 10
inline constexpr int kDesireBuyItem = 4006;
inline constexpr int kDesireHours = 4011;  // job or study hours
inline constexpr int kDesireMoney = 4016;
inline constexpr int kDesireDistance = 4021;
inline constexpr int kDesirePriority = 4031;
inline constexpr int kDesireWares = 4033;
inline constexpr int kDesireResearch = 4036;
inline constexpr int kDesireNeeds = 4041;
inline constexpr int kDesireStatus = 4043;
inline constexpr int kDesireBabyCare = 4046;
