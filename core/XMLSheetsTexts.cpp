// The data store's text builders: numbers of the simulation as translated
// words (preference levels, ages, durations, titles, months) and lists of
// records as aligned label and value columns.
#include <algorithm>
#include <array>

#include "core/DebugLog.h"
#include "core/GameTime.h"
#include "core/MoneyText.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"

namespace {

// Indexed by month minus one in GetMonthName; each key is also the base of its "Short" key.
const std::array<const char*, 12> kMonthKeys = {"january", "february", "march",     "april",   "may",      "june",
                                                "july",    "august",   "september", "october", "november", "december"};

// An empty header adds no line at all rather than an empty "[]".
std::string HeaderLine(const std::string& header) { return header.empty() ? std::string() : "[" + header + "]\n"; }

// " {25%}" for a probability of 0.25.
std::string ProbabilityNote(float probability) {
  // Printed with 0 decimals, so 0.25 gives 25 and 0.333 gives 33.
  return " {" + FloatToString(static_cast<double>(probability) * 100.0, 0) + "%}";
}

constexpr int kLineColumns = 36;  // the columns of a label and value line (PadTextToWidth)

// The label and, beside it, its run of signs no longer than the room the
// label leaves on its line: the data's amounts can ask for dozens of signs,
// which would wrap into a second line of signs under the label.
std::string LabelWithSigns(const std::string& label, int direction, float value) {
  // Room left on the line after the label and one space, never below 1. For a 10-column label the
  // room is 36 − 10 − 1 = 25, so a value of 40 shows 25 signs and −40 shows −25. A 40-column label
  // leaves room for 1. The debug display shows the value unclamped.
  const float room = static_cast<float>(std::max(1, kLineColumns - Utf8Length(label) - 1));
  const float shown = IsDebugDisplay() ? value : std::clamp(value, -room, room);
  return PadTextToWidth(label, SignSymbolsText(direction, shown));
}

}  // namespace

// ---- Preference levels, ages, durations, titles, months ----

std::string XMLSheets::PreferenceLevelText(float level, bool full) {
  // Negative thresholds are tested first, and every bound is inclusive. For example, −2.5 is
  // "hate", exactly 2 is "love", 1.5 is "like", and 0.9 or −0.9 stay "neutral". The short form
  // looks up the key with "Short" appended.
  const char* key = "neutral";
  if (level <= -3.0f) {
    key = "allergic";
  } else if (level <= -2.0f) {
    key = "hate";
  } else if (level <= -1.0f) {
    key = "dislike";
  } else if (level >= 3.0f) {
    key = "addicted";
  } else if (level >= 2.0f) {
    key = "love";
  } else if (level >= 1.0f) {
    key = "like";
  }
  return Translate(full ? std::string(key) : std::string(key) + "Short");
}

std::string XMLSheets::FormatAge(int ageMonths) {
  // Integer division and remainder: 30 months gives YEARS "2" and MONTHS "6". A negative age such
  // as −5 gives 0 years and −5 months, since both truncate toward zero.
  return Translate("ageDisplay", "YEARS", IntToString(ageMonths / 12), "MONTHS", IntToString(ageMonths % 12));
}

std::string XMLSheets::FormatDuration(int hours, bool hoursOnly) {
  if (hoursOnly) return Translate("timeHoursTranslate", "HOURS", IntToString(hours));
  // The hours split into whole years, whole months of what is left, and the remaining hours. For
  // example, kHoursPerYear + 2·kHoursPerMonth + 5 gives one year, two months and five hours. Zero
  // parts are left out, and negative input gives negative parts.
  const int years = hours / kHoursPerYear;
  const int months = (hours % kHoursPerYear) / kHoursPerMonth;
  const int rest = hours % kHoursPerMonth;
  std::string text;
  // Spans of a hundred years or more, either sign, collapse into the lifetime symbol.
  if (years >= 100) {
    text = Translate("lifetimeSymbol");
  } else if (years <= -100) {
    text = "-" + Translate("lifetimeSymbol");
  } else {
    if (years != 0) text += Translate("timeYearsTranslate", "YEARS", IntToString(years)) + " ";
    if (months != 0) text += Translate("timeMonthsTranslate", "MONTHS", IntToString(months)) + " ";
    if (rest != 0) text += Translate("timeHoursTranslate", "HOURS", IntToString(rest));
  }
  // Drops the space left behind when the last shown part is not the hours. A zero span falls
  // through to an explicit "0" hours text.
  TrimTrailingChar(text, " ");
  if (text.empty()) text = Translate("timeHoursTranslate", "HOURS", "0");
  return text;
}

std::string XMLSheets::GetGenderTitle(int sex) {
  // Any sex other than 1 or 2 gives an empty title.
  if (sex == 1) return Translate("maleTitle");
  if (sex == 2) return Translate("femaleTitle");
  return {};
}

std::string XMLSheets::GetMonthName(int month, bool shortName) {
  // Months wrap by twelve: 12 and 0 both become 12 (december), and 13 becomes 1. Only negative
  // inputs, such as −3, reach the error branch and give an empty string.
  int m = month % 12;
  if (m == 0) m = 12;
  if (m < 1 || m > 12) {
    DebugLogInt("ERROR: Month not accounted for", m);
    return {};
  }
  const std::string key = kMonthKeys[m - 1];
  return Translate(shortName ? key + "Short" : key);
}

// ---- Value texts ----

std::string XMLSheets::FormatValueText(const ObjInfo& entry, int includeNumType, bool showProbability,
                                       const std::string& prefix, float mult) {
  // Currency amounts go through MoneyValueText instead; type 5 is refused here with a logged
  // error.
  if (includeNumType == 5) {
    DebugLog("ERROR: Using includeNumType 5 when should be on new system for currency");
    return {};
  }
  const float amount = static_cast<float>(entry.a_amount);
  const float probability = entry.a_probability;
  // The note is added whenever the probability is not exactly 1, or when it is asked for.
  const std::string note = (probability != 1.0f || showProbability) ? ProbabilityNote(probability) : std::string();
  const std::string plain = prefix + GetAvailableData(entry).GetName();
  const std::string withNote = plain + note;
  // Types 0 to 4 ignore the probability in the number and 6 to 9 include it. For example, amount
  // 4, probability 0.5 and mult 2 give scaled 8 and weighted 4: type 0 shows "8" with " {50%}",
  // while type 8 shows "4.00".
  const float scaled = amount * mult;                  // types 0 to 4
  const float weighted = amount * probability * mult;  // types 6 to 9
  switch (includeNumType) {
    case -1:
      return PadTextToWidth(plain, "") + "\n";
    case 0:
      return PadTextToWidth(withNote, IntToString(TruncateToInt(scaled))) + "\n";
    case 1:
      return PadTextToWidth(withNote, "x" + IntToString(TruncateToInt(scaled))) + "\n";
    case 2:
      return PadTextToWidth(withNote, SignedNumberText(1, scaled, 0)) + "\n";
    case 3:
      // Levels show the bare name, without the probability note.
      return PadTextToWidth(plain, "LVL " + IntToString(TruncateToInt(scaled))) + "\n";
    case 4:
      return PadTextToWidth(withNote, FormatDuration(TruncateToInt(scaled), false)) + "\n";
    case 6: {
      // The colour follows the sign of scaled, while the symbols come from weighted; zero counts
      // as red. "@@" closes the colour.
      const std::string colour = scaled > 0.0f ? "@BLUE@" : "@RED@";
      return PadTextToWidth(withNote, colour + SignSymbolsText(0, weighted)) + "@@\n";
    }
    case 7:
      return LabelWithSigns(plain, 1, weighted) + "\n";
    case 8:
      return PadTextToWidth(plain, FloatToString(weighted, 2)) + "\n";
    case 9:
      return PadTextToWidth(plain, FormatDuration(TruncateToInt(weighted), false)) + "\n";
    default:
      // Any unlisted type shows only the name and the note, with no value column.
      return withNote + "\n";
  }
}

std::string XMLSheets::ObjInfoListText(const std::vector<ObjInfo>& list, int includeNumType, float mult,
                                       bool showProbability, const std::string& header, const std::string& prefix) {
  // An empty list gives no text, not even the header.
  if (list.empty()) return {};
  std::string text = HeaderLine(header);
  for (const ObjInfo& entry : list) text += FormatValueText(entry, includeNumType, showProbability, prefix, mult);
  return text;
}

std::string XMLSheets::ObjInfoListWithGroupsText(const XMLInfo& record, int includeNumType, float mult,
                                                 bool showProbability, const std::string& header,
                                                 const std::string& section, const std::string& key,
                                                 const std::string& prefix) {
  return ObjInfoListText(GetObjInfoListWithGroups(record, 0, section, key), includeNumType, mult, showProbability,
                         header, prefix);
}

std::string XMLSheets::ValueLineText(const ObjInfo& entry, bool showProbability, int signMode, int decimals,
                                     int colourDirection, int valueKind, const std::string& prefix,
                                     const std::string& label, float mult) {
  const float amount = static_cast<float>(entry.a_amount);
  const float probability = entry.a_probability;
  const std::string note = (showProbability && probability != 1.0f) ? ProbabilityNote(probability) : std::string();
  std::string sign;
  // Only positive scaled amounts get "+". Mode 2 marks every value as a multiplier with "x".
  if (signMode == 1 && amount * mult > 0.0f) sign = "+";
  if (signMode == 2) sign = "x";
  std::string value;
  // With decimals −1 the value is the truncated amount × mult, without the probability. Otherwise
  // it is weighted by the probability. For example, amount 3, mult 1 and probability 0.5 give "3"
  // or, with 1 decimal, "1.5". A valueKind other than 0 or 1 leaves the value empty.
  if (valueKind == 0) {
    value = decimals == -1 ? IntToString(TruncateToInt(amount * mult))
                           : FloatToString(amount * mult * probability, decimals);
  } else if (valueKind == 1) {
    value = FormatDuration(TruncateToInt(amount * mult), false);
  }
  std::string open;
  std::string close;
  // Blue when colourDirection × mult × amount is positive, red otherwise, so a direction of −1
  // turns a gain red.
  if (colourDirection != 0) {
    open = static_cast<float>(colourDirection) * mult * amount > 0.0f ? "@BLUE@" : "@RED@";
    close = "@@";
  }
  // The label replaces the record's name only for entries with id 0.
  const std::string name = (entry.a_objInfoID != 0 || label.empty()) ? GetAvailableData(entry).GetName() : label;
  return open + PadTextToWidth(prefix + name + note, sign + value) + close + "\n";
}

std::string XMLSheets::ObjInfoNamesText(const std::vector<ObjInfo>& list, bool showProbability, int signMode,
                                        int decimals, int colourDirection, int valueKind, const std::string& header,
                                        const std::string& prefix, const std::string& label, float mult) {
  // Every entry of the list shares the same prefix, label and formatting settings.
  if (list.empty()) return {};
  std::string text = HeaderLine(header);
  for (const ObjInfo& entry : list) {
    text += ValueLineText(entry, showProbability, signMode, decimals, colourDirection, valueKind, prefix, label, mult);
  }
  return text;
}

std::string XMLSheets::ObjInfoNamesWithGroupsText(const XMLInfo& record, const std::string& header,
                                                  const std::string& section, const std::string& key, float mult,
                                                  bool showProbability, int signMode, int decimals, int colourDirection,
                                                  int valueKind, const std::string& prefix) {
  // Reads the record's list at group level 0 and always passes an empty label, so every line shows
  // its record's name.
  return ObjInfoNamesText(GetObjInfoListWithGroups(record, 0, section, key), showProbability, signMode, decimals,
                          colourDirection, valueKind, header, prefix, "", mult);
}

std::string XMLSheets::MoneyValueText(long long denomination, const ObjInfo& entry, const std::string& currency,
                                      const std::string& prefix, float mult) {
  // In double, so that large sums keep their cents.
  const long long cents = TruncateToInt64(static_cast<double>(entry.a_amount) * mult * entry.a_probability);
  // The money text is in cents at the given denomination. For example, an amount of 1000 with mult
  // 1.5 and probability 0.5 gives 750 cents before formatting.
  const std::string money = FormatMoneyInCurrency(cents, denomination, false, currency, true);
  return PadTextToWidth(prefix + GetAvailableData(entry).GetName(), money) + "\n";
}

std::string XMLSheets::MoneyListText(const std::vector<ObjInfo>& list, long long denomination, float mult,
                                     const std::string& currency, const std::string& header,
                                     const std::string& prefix) {
  if (list.empty()) return {};
  std::string text = HeaderLine(header);
  for (const ObjInfo& entry : list) text += MoneyValueText(denomination, entry, currency, prefix, mult);
  return text;
}

std::string XMLSheets::ConsequenceSymbolsText(const std::vector<ObjInfo>& list, int direction,
                                              const std::string& header, const std::string& prefix, float mult) {
  if (list.empty()) return {};
  std::string text = HeaderLine(header);
  for (const ObjInfo& entry : list) {
    const XMLInfo record = GetAvailableData(entry);
    // A direction of 0 lets each record's own consequence stat choose the direction of its signs.
    const int d = direction != 0 ? direction : TruncateToInt(record.GetStat("consequence"));
    const float value = static_cast<float>(entry.a_amount) * entry.a_probability * mult;
    text += LabelWithSigns(prefix + record.GetName(), d, value) + "\n";
  }
  return text;
}

std::string XMLSheets::ConsequencePercentText(const std::vector<ObjInfo>& list, const std::string& header,
                                              const std::string& prefix, float mult) {
  if (list.empty()) return {};
  std::string text = HeaderLine(header);
  for (const ObjInfo& entry : list) {
    const XMLInfo record = GetAvailableData(entry);
    const int d = TruncateToInt(record.GetStat("consequence"));
    const float value = static_cast<float>(entry.a_amount) * entry.a_probability * mult;
    // The colour tags come from the record's direction together with the signed value. The percent
    // is shown with 2 decimals and its sign.
    const auto [open, close] = GetColourTagsForValue(d, value);
    text += open + PadTextToWidth(prefix + record.GetName(), SignedNumberText(2, value, 2) + "%") + close + "\n";
  }
  return text;
}

std::string XMLSheets::ConsequenceDurationText(const std::vector<ObjInfo>& list, bool useConsequence,
                                               const std::string& header, const std::string& prefix) {
  if (list.empty()) return {};
  std::string text = HeaderLine(header);
  for (const ObjInfo& entry : list) {
    const XMLInfo record = GetAvailableData(entry);
    const int consequence = TruncateToInt(record.GetStat("consequence"));
    // The direction is 1 unless useConsequence is set and the record has a nonzero consequence.
    // Amounts are months: 3 becomes 3 × kHoursPerMonth hours, shown as "3 months", blue when
    // direction × amount is positive.
    const int d = (useConsequence && consequence != 0) ? consequence : 1;
    const std::string colour = static_cast<double>(d) * static_cast<double>(entry.a_amount) > 0.0 ? "@BLUE@" : "@RED@";
    const std::string duration =
        FormatDuration(TruncateToInt(static_cast<double>(entry.a_amount) * kHoursPerMonth), false);
    // An empty duration text drops the whole line, colour included.
    if (duration.empty()) continue;
    const std::string note = entry.a_probability != 1.0f ? ProbabilityNote(entry.a_probability) : std::string();
    text += colour + PadTextToWidth(prefix + record.GetName() + note, duration) + "@@\n";
  }
  return text;
}

std::string XMLSheets::ConsequencePreferenceText(const std::vector<ObjInfo>& list, const std::map<int, int>& levels,
                                                 float mult, float directionScale, const std::string& header,
                                                 const std::string& prefix) {
  if (list.empty()) return {};
  std::string text = HeaderLine(header);
  for (const ObjInfo& entry : list) {
    const XMLInfo record = GetAvailableData(entry);
    const auto found = levels.find(entry.a_objInfoID);
    const int level = found == levels.end() ? 0 : found->second;
    // Only entries with a nonzero level in the map get the short level word before their name.
    // Missing entries count as level 0.
    const std::string word = level != 0 ? NameTag(PreferenceLevelText(static_cast<float>(level), false)) : std::string();
    // The consequence is truncated, scaled, then truncated again. A consequence of 1 with scale −1
    // gives −1, and with scale 0.5 it gives 0.
    const int d = TruncateToInt(static_cast<float>(TruncateToInt(record.GetStat("consequence"))) * directionScale);
    const float value = static_cast<float>(entry.a_amount) * entry.a_probability * mult;
    text += PadTextToWidth(prefix + word + record.GetName(), SignSymbolsText(d, value)) + "\n";
  }
  return text;
}

std::string XMLSheets::XpContributionText(const std::vector<ObjInfo>& list, const std::string& header) {
  if (list.empty()) return {};
  std::string text = HeaderLine(header);
  for (const ObjInfo& entry : list) {
    text += " " + GetAvailableData(entry).GetName() + "\n";
    // Each entry takes two lines: its name, then an indented tip with the raw amount and the
    // probability as a whole percent (0.3 shows as 30).
    text += PadTextToWidth("  ", Translate("xpContributionTip", "AMOUNT", LongLongToString(entry.a_amount), "PERCENT",
                                           FloatToString(static_cast<double>(entry.a_probability) * 100.0, 0))) +
            "\n";
  }
  return text;
}
