#include "ui/tips/TipM.h"

#include "business/AssetStack.h"
#include "core/XMLSheets.h"

std::string TipM::GetItemTip(const AssetStack& item) const {
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetWareInfo(false, item.a_objInfo).GetName() : "";
}
