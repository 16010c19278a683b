#pragma once
// The hiring window of a firm, on one of two pages: "TabFirmHiring" lists the
// applicants for one of the firm's jobs, each with the interview the selected
// member can queue (its end hires the applicant); "TabFirmStaffM" lists the
// firm's staff, each with a fire button whose tip states the severance.
#include <memory>
#include <string>
#include <vector>

#include "ui/framework/UIParent.h"

namespace engine {
class EventMouse;
class Label;
namespace ui {
class Layout;
}
}  // namespace engine

class UIScroll;
struct StaffStack;
struct UIButton;

class UIHiring : public UIParent {
 public:
  static constexpr const char* kTabHiring = "TabFirmHiring";
  static constexpr const char* kTabStaff = "TabFirmStaffM";
  static constexpr int kApplicantsShown = 5;
  static constexpr int kStaffPerPage = 12;
  static constexpr int kMaxSeveranceQuarters = 3;
  static constexpr int kSeveranceMoneyType = 2041;

  void CreateLayout() override;
  // The staff page's rows again (the pager); nothing on the hiring page.
  void RefreshTab() override;

  // The hire button of a firm's job row: the applicants for that job.
  void OpenHiring(int firmID, int jobID);
  // The applicants page for the selected person, when it is the page shown.
  void ShowHiringTab(int personID);
  // Opens the staff page of the firm.
  void ShowStaffTab(int siteID, int firmID);
  // The staff rows again, when the staff page is shown.
  void ShowStaffRows(int siteID, int firmID);
  // When visible for the selected person and (0: any) that site and firm,
  // the page shown again.
  void RefreshHiring(int personID, int siteID, int firmID);
  // Hides the window and forgets the firm and page.
  void CloseHiring();
  // Lets the member go: off the staff, the severance paid by the firm, a note.
  void FireStaff(int firmID, int charID, int siteID);
  // A member's severance: a monthly wage for each quarter begun since hiring, at most three.
  static long long GetSeverance(long long monthlyWageCents, int startMonth, int currentMonth);
  std::string GetFireTipText(const StaffStack& member) const;

  engine::ui::Layout* m_listLayout = nullptr;
  engine::ui::Layout* m_contentLayout = nullptr;
  std::string m_currentTab;
  int m_siteID = 0;
  int m_firmID = 0;
  int m_jobID = 0;
  std::shared_ptr<UIScroll> m_pager;
  engine::Label* m_title = nullptr;
  // The shown page's interview buttons (applicants) or fire buttons (staff),
  // in order, with the char ids they act on.
  std::vector<std::shared_ptr<UIButton>> m_rowButtons;
  std::vector<int> m_shownCharIDs;

 private:
  void ClearLayouts();
  void SetTitle(const std::string& text);
  void AddFireButton(const engine::Vec2& at, int firmID, int charID, int siteID);
  int CurrentMonth() const;
  std::string Text(const std::string& key) const;
};
