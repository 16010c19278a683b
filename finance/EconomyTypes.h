#pragma once
// The fixed ids of the economy: the base industry, the codes of its history
// books and the policy effects that prices follow.
#include "finance/MoneyType.h"

// The base industry: its price level is the city's general price level and
// its growth the weighted mean of every industry's growth.
inline constexpr int kBaseIndustry = 1531;

// Codes of the growth book (IncomeSt type codes; every industry id is a code too).
inline constexpr int kHistoryEconomicGrowth = 1511;  // growth x 10000
inline constexpr int kHistoryReserveRate = 1521;     // central-bank rate x 10000
// Code of the price book's general price level (x 100); every other industry
// id is booked there x 10000.
inline constexpr int kHistoryBasePriceLevel = kBaseIndustry;

// Policy effects (ids of the game data's policy-effect map) that multiply prices.
inline constexpr int kPolicyWarePrices = 5016;       // every ware and every action of a sales-tax money type
inline constexpr int kPolicyEducationPrices = 5021;  // records with "eduPolicy"
inline constexpr int kPolicyHealthPrices = 5026;     // records with "healthPolicy"
inline constexpr int kPolicyWelfarePrices = 5029;    // records with "welfarePolicy"
inline constexpr int kPolicyTransitPrices = 5036;    // records with "transitPolicy"
inline constexpr int kPolicyRents = 5046;            // every rent
inline constexpr int kPolicyPropertyPrices = 5051;   // every property's price

// Keys of the policy manager's influence map, both written at each month's
// start from the household's net worth: the influence shown, and the base
// influence that weighs the player's stances in the policy votes.
inline constexpr int kInfluenceNetWorth = kNetWorthTotal;  // keyed by the net-worth record
inline constexpr int kInfluenceBase = 1811;
