#pragma once
// The names of the achievements and statistics the game reports to Steam.
// They must match the names registered with the store, so they live here
// once and every caller uses these.

// Tested at every new month by AchieveM::CheckAchievements.
inline constexpr const char* kAchThreeJobs = "ach_3_jobs";
inline constexpr const char* kAchWalk500 = "ach_walk_500";
inline constexpr const char* kAchHealth25k = "ach_health_25k";
inline constexpr const char* kAchHappy25k = "ach_happy_25k";
inline constexpr const char* kAchThreeStatuses = "ach_status_3";
inline constexpr const char* kAchBankrupt = "ach_bankrupt";
inline constexpr const char* kAchMillionCash = "ach_million_cash";
inline constexpr const char* kAchMiddleClassNetWorth = "ach_middleClass_networth";
inline constexpr const char* kAchMillionaireNetWorth = "ach_millionaire_networth";
inline constexpr const char* kAchMultimillionaireNetWorth = "ach_multimillionaire_networth";
inline constexpr const char* kAchOwnThreeProperties = "ach_restate_own_3";

// Unlocked when the event happens (AchieveM::UnlockAchievement).
// An activity action ended: this prefix and the activity's record id.
inline constexpr const char* kAchActivityPrefix = "ach_activity_";
inline constexpr const char* kAchEducationLoan = "ach_edu_loan";
inline constexpr const char* kAchHighSchoolDiplomaAdult = "ach_hs_diploma_adult";
inline constexpr const char* kAchSellFirm = "ach_sell_firm";
inline constexpr const char* kAchBirthChild = "ach_birth_child";
inline constexpr const char* kAchInviteHousehold = "ach_invite_household";
inline constexpr const char* kAchVotePolicy = "ach_vote_policy";

// Counted statistics (AchieveM::AddStat).
inline constexpr const char* kStatRestateRent = "stat_restate_rent";
inline constexpr const char* kStatHousingHobo = "stat_housing_hobo";
inline constexpr const char* kStatHousingLuxury = "stat_housing_luxury";
inline constexpr const char* kStatEducationComplete = "stat_edu_complete";
inline constexpr const char* kStatStocksDividends = "stat_stocks_dividends";
inline constexpr const char* kStatStocksGains = "stat_stocks_gains";
inline constexpr const char* kStatBusinessEarnings = "stat_business_earnings";
inline constexpr const char* kStatAddictionsMonths = "stat_addictions_months";
inline constexpr const char* kStatAllergiesMonths = "stat_allergies_months";
inline constexpr const char* kStatEarnAllergicWork = "stat_earn_allergic_work";
