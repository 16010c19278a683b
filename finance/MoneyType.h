#pragma once
// The money types the code names itself. Every transfer of money carries a
// money type, the id of a data record (data/misc/moneyTypes.xml) whose name
// the player reads in the statements; most come from the data ("finType"),
// these are fixed in code. The books sum amounts by these ids.

// Rent received and paid, and the cost of breaking a lease.
inline constexpr int kMoneyTypeRent = 2021;
// Savings interest and deductible loan interest (taxable book only, no cash).
inline constexpr int kMoneyTypeInterest = 2031;
// Wages, severance, staff pay and review bonuses.
inline constexpr int kMoneyTypeWages = 2041;
// Gifts and transfers: the starting money, money a new member brings.
inline constexpr int kMoneyTypeGifts = 2051;
// Shares: the price of a purchase or sale, the trading fee, dividends.
inline constexpr int kMoneyTypeShareTrade = 2061;
inline constexpr int kMoneyTypeShareFee = 2063;
inline constexpr int kMoneyTypeDividends = 2066;
// Property: the price and deposits, then fees and property taxes.
inline constexpr int kMoneyTypeProperty = 2081;
inline constexpr int kMoneyTypePropertyFees = 2086;
// Paying into and taking out of a savings account.
inline constexpr int kMoneyTypeSavings = 2111;
inline constexpr int kMoneyTypeEducationFees = 2121;
// The running costs of wares (lamp oil, water, peat).
inline constexpr int kMoneyTypeUsage = 2181;
// Taxes: withheld from wages, a tax debt, the refund at tax time.
inline constexpr int kMoneyTypeTaxWithheld = 2311;
inline constexpr int kMoneyTypeTaxDebt = 2321;
inline constexpr int kMoneyTypeTaxSettlement = 2326;
// A firm sold at its offered price.
inline constexpr int kMoneyTypeBusinessSale = 2506;
// What a firm earns by selling its work hours.
inline constexpr int kMoneyTypeBusinessSales = 2517;
// A firm's money in the household's statement and taxable books: every
// positive amount of a firm is booked there as business income, every
// negative one as business expense (the firm's own book keeps the real type).
inline constexpr int kMoneyTypeBusinessIncome = 2521;
inline constexpr int kMoneyTypeContractPayout = 2524;
inline constexpr int kMoneyTypeBusinessExpense = 2526;
// Job hours a firm buys in from outside.
inline constexpr int kMoneyTypeOutsourced = 2541;

// Codes of books that count something other than money.
// The share price in a listed company's monthly history.
inline constexpr int kHistorySharePrice = 2711;
