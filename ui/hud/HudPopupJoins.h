#pragma once
// The popups that the game screen's windows open but that the popups do not
// offer yet: each is called here by the popup's own name, so that when the
// popup lands only these bodies change.
struct JobStack;
class UI;

// The repayment of the debt, in part or whole, now.
void OpenRepayDebtPopup(UI& ui, int debtID);
// The person's job's performance review (compliment, bonus or raise).
void OpenPerformanceReviewPopup(UI& ui, int personID, const JobStack& job);
