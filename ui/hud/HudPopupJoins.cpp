#include "ui/hud/HudPopupJoins.h"

#include "business/JobStack.h"
#include "core/DebugLog.h"
#include "core/XMLSheets.h"
#include "finance/PFM.h"
#include "ui/framework/UI.h"
#include "ui/popups/UIPopup.h"
#include "world/GameData.h"

void OpenRepayDebtPopup(UI& ui, int debtID) { ui.GetFreePopup()->CreateRepayDebtPopup(debtID); }

void OpenPerformanceReviewPopup(UI& /*ui*/, int personID, const JobStack& job) {
  // TODO(ui/popups): UIPopup::CreatePerformanceReviewPopup(personID, job)
  // offers to compliment the boss, take a bonus or ask for a raise.
  DebugLogInt("Performance review asked for person", personID);
  DebugLogInt("Performance review job", job.a_jobID);
}
