#include "ui/panels/UIShopping.h"

#include "business/Shopping.h"

std::vector<ObjInfo> UIShopping::GetShopWares(int siteID) const { return ::GetShopWares(m_infoGen, siteID); }

int UIShopping::GetPlaceRecordID(int siteID, int firmID) const { return ::GetPlaceRecordID(m_infoGen, siteID, firmID); }

PlayerAction UIShopping::CreateBuyAction(int personID, int siteID, int wareID, int amount,
                                         std::list<ActionProblem>* problems, int firmID,
                                         const std::string& actionType) const {
  return ::CreateBuyAction(m_infoGen, personID, siteID, wareID, amount, problems, firmID, actionType);
}
