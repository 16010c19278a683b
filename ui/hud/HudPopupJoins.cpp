/*
 * Each function takes the popup that UI::GetFreePopup returns and builds the repay-debt or
 * performance-review popup in it for the given ids.
 */
#include "ui/hud/HudPopupJoins.h"

#include "business/JobStack.h"
#include "core/DebugLog.h"
#include "core/XMLSheets.h"
#include "finance/PFM.h"
#include "ui/framework/UI.h"
#include "ui/popups/UIPopup.h"
#include "world/GameData.h"

void OpenRepayDebtPopup(UI& ui, int debtID) { ui.GetFreePopup()->CreateRepayDebtPopup(debtID); }

void OpenPerformanceReviewPopup(UI& ui, int personID, const JobStack& job) {
  ui.GetFreePopup()->CreatePerformanceReviewPopup(personID, job);
}
