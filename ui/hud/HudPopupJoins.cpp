#include "ui/hud/HudPopupJoins.h"

#include "business/JobStack.h"
#include "core/DebugLog.h"
#include "core/XMLSheets.h"
#include "finance/PFM.h"
#include "ui/framework/UI.h"
#include "ui/popups/UIPopup.h"
#include "world/GameData.h"

void OpenRepayDebtPopup(UI& ui, int debtID) {
  // TODO(ui/popups): UIPopup::CreateRepayDebtPopup(debtID) lets the player
  // repay part or all of the debt; until it lands the player is told what is owed.
  const InfoGen& bundle = ui.GetInfoGen();
  if (!bundle.a_pfm || !bundle.a_xmlSheets || !bundle.a_gameData) return;
  const auto found = bundle.a_pfm->m_debtInvM.m_debts.find(debtID);
  if (found == bundle.a_pfm->m_debtInvM.m_debts.end()) return;
  const std::string amount = bundle.a_gameData->FormatMoney(found->second.a_instrumentPrinciple, true, false);
  ui.GetFreePopup()->CreateMessagePopup("taxDebtOwed", debtID, false,
                                        bundle.a_xmlSheets->Translate("taxDebtOwed", "AMOUNT", amount));
}

void OpenPerformanceReviewPopup(UI& /*ui*/, int personID, const JobStack& job) {
  // TODO(ui/popups): UIPopup::CreatePerformanceReviewPopup(personID, job)
  // offers to compliment the boss, take a bonus or ask for a raise.
  DebugLogInt("Performance review asked for person", personID);
  DebugLogInt("Performance review job", job.a_jobID);
}
