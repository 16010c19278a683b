// The education requirement estimate: how many months of schooling and
// experience a job (or any record) asks of a person before it.
#include <algorithm>

#include "core/DebugLog.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"

namespace {

// Experience points that count as one month.
constexpr float kExperiencePerMonth = 160.0f;

}  // namespace

int XMLSheets::GetEducationRequirements(const XMLInfo& record) const {
  float educationCount = 0.0f;
  int monthSum = 0;
  int longest = 0;
  int experienceTotal = 0;
  float probabilitySum = 0.0f;
  for (const ObjInfo& entry : GetObjInfoListWithGroups(record, 0, "requires", "xpReq")) {
    const XMLInfo education = GetEduInfo(false, entry);
    if (education.GetObjInfoID() > 0) {
      const int months = TruncateToInt(education.GetFloat("study", "months"));
      monthSum += months;
      longest = std::max(longest, months);
      educationCount += 1.0f;
    } else if (GetTagInfo(false, entry).GetObjInfoID() > 0) {
      // An experience type; the cut to whole months happens at every entry.
      probabilitySum += entry.a_probability;
      experienceTotal = TruncateToInt(static_cast<float>(entry.a_amount) * entry.a_probability / kExperiencePerMonth +
                                      static_cast<float>(experienceTotal));
    }
  }
  int result = 0;
  if (educationCount > 0.0f) {
    result = std::max(TruncateToInt(static_cast<float>(monthSum) / educationCount), longest);
  }
  if (experienceTotal > 0) {
    if (probabilitySum == 0.0f) {
      // Probabilities that cancel out would divide by zero: the experience is left out.
      DebugLogInt("WARNING: Experience requirements weigh nothing in total, left out of the estimate",
                  record.GetObjInfoID());
    } else {
      result = TruncateToInt(static_cast<float>(experienceTotal) / probabilitySum + static_cast<float>(result));
    }
  }
  return result;
}
