#pragma once
// The activity records the code names itself (data/activities/), and the
// month the bookkeeping of repeated activities gives for "never done".

// Booked as the hour's activity of a person with nothing queued.
inline constexpr int kActivityIdle = 70006;
// Put in front of a baby's action that needs an adult while no one looks after it.
inline constexpr int kActivityWaitForCare = 70008;
// The journeys, one for each way of travelling: by road, by rail (the
// ferries), on foot.
inline constexpr int kActivityTravelRoad = 70011;
inline constexpr int kActivityTravelRail = 70014;
inline constexpr int kActivityTravelWalk = 70017;
// Finishing it unlocks its own achievement ("ach_activity_" and its id).
inline constexpr int kActivityWithAchievement = 71311;

// Automatic play's first school day: the child enrols in a course it may take.
inline constexpr int kActivityStartSchool = 70431;

// The month index of an activity never finished.
inline constexpr int kNeverDoneMonth = -999;
