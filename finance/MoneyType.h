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
// Income tax: the record whose inflated prices set the tax-free threshold
// (and the market's size reference); withheld from wages, a tax debt, the
// refund at tax time.
inline constexpr int kTaxPriceRecord = 2301;
inline constexpr int kMoneyTypeTaxWithheld = 2311;
inline constexpr int kMoneyTypeTaxDebt = 2321;
inline constexpr int kMoneyTypeTaxSettlement = 2326;
// What a firm pays for its fittings and for the wares its work uses up.
inline constexpr int kMoneyTypeFirmAssets = 2501;
inline constexpr int kMoneyTypeFirmInventory = 2511;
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
// A listed company's monthly history: share price, equity per share, yearly
// dividend per share and yearly earnings per share.
inline constexpr int kHistorySharePrice = 2711;
inline constexpr int kHistoryShareEquity = 2716;
inline constexpr int kHistoryShareDividend = 2721;
inline constexpr int kHistoryShareEarnings = 2731;
// The market's books: its capitalisation (millions of cents), and its index
// change month on month and year on year (x 10000).
inline constexpr int kHistoryMarketCapitalisation = 1541;
inline constexpr int kHistoryIndexMonthOnMonth = 1546;
inline constexpr int kHistoryIndexYearOnYear = 1551;
// The household's net-worth book, one entry of each every month end.
inline constexpr int kNetWorthTotal = 1741;
inline constexpr int kNetWorthInvestments = 1743;
inline constexpr int kNetWorthDebts = 1745;
inline constexpr int kNetWorthPropertyEquity = 1747;
inline constexpr int kNetWorthShares = 1749;
inline constexpr int kNetWorthFirms = 1751;
inline constexpr int kNetWorthPossessions = 1756;
inline constexpr int kNetWorthSavings = 1761;
