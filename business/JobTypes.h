#pragma once
// The fixed numbers of jobs: employment types, the month's hours, and the
// records the job code names by id.

// a_jobType of a JobStack.
inline constexpr int kJobTypeFullTime = 1;
inline constexpr int kJobTypePartTime = 2;
inline constexpr int kJobTypeCasual = 3;
inline constexpr int kJobTypeFirm = 4;  // a job of one of the household's firms

// A full month of work; part-time and casual hours are drawn around it.
inline constexpr int kFullTimeHours = 160;
inline constexpr int kCasualHoursMin = 60;
inline constexpr int kCasualHoursMax = 120;
inline constexpr double kCasualHoursMean = 80.0;
inline constexpr double kCasualHoursDeviation = 20.0;
inline constexpr double kCasualRedrawDeviation = 5.0;
inline constexpr double kPartTimeShareMean = 0.5;
inline constexpr double kPartTimeShareDeviation = 0.1;
inline constexpr double kPartTimeShareMin = 0.3;
inline constexpr double kPartTimeShareMax = 0.7;

// A new job's performance before it is agreed, and what each hour short of
// the month's allowed hours costs at the month end.
inline constexpr float kJobStartPerformance = 0.25f;
inline constexpr float kPerformanceLossPerShortHour = 0.003f;
// Performance an hour of work adds at efficiency 1 and performance 0.
inline constexpr float kPerformanceGainPerHour = 0.0004f;

// The month ends between yearly reviews, and the one that starts the
// fourth-month quest.
inline constexpr int kMonthsBetweenReviews = 12;
inline constexpr int kJobSettledMonths = 4;
// Happiness lost by being fired.
inline constexpr float kFiredHappiness = -500.0f;

// The city policy whose effect moves every job's base pay.
inline constexpr int kPolicyBasePay = 5061;

// The efficiency thresholds of an experience stat that names none
// ("subEffective", "effective", "superEffective").
inline constexpr float kDefaultSubEffective = 2000.0f;
inline constexpr float kDefaultEffective = 6000.0f;
inline constexpr float kDefaultSuperEffective = 10000.0f;

// Starting experience: the attempts of one walk back through a job's
// requirements, the fewest points a grant books, and the working life
// counted at most.
inline constexpr int kStartXPAttempts = 20;
inline constexpr int kStartXPFloor = 99;
inline constexpr int kStartXPMaxMonths = 240;
// Points of a job stat that stand for one month of full-time work.
inline constexpr int kJobPointsPerMonth = 160;
