#include "business/StackM.h"

#include "core/XMLSheets.h"

namespace {

float InverseOf(float hours) { return hours > 0.0f ? 1.0f / hours : 0.0f; }

}  // namespace

float StackM::GetUsageRate(int wareID) const {
  if (!m_infoGen.a_xmlSheets) return 0.0f;
  return InverseOf(m_infoGen.a_xmlSheets->GetWareInfo(false, ObjInfo(wareID)).GetStat("usageHours"));
}

float StackM::GetDecayRate(int wareID) const {
  if (!m_infoGen.a_xmlSheets) return 0.0f;
  return InverseOf(m_infoGen.a_xmlSheets->GetWareInfo(false, ObjInfo(wareID)).GetStat("decayHours"));
}
