#pragma once
// The firm options window beside the firm panel, with three faces: the
// options (sell, close or rename the business: actions of the selected
// person), the choice of the base job, and this month's offered contracts.
// Only one face shows at a time; opening any face first closes the window.
#include <string>

#include "ui/framework/UIParent.h"

namespace engine::ui {
class Layout;
}  // namespace engine::ui

struct FirmStack;

class UIFirmJob : public UIParent {
 public:
  static constexpr const char* kTabOptions = "WindowFirmOptions";
  static constexpr const char* kTabActiveJobs = "TabFirmActiveJobs";
  static constexpr const char* kTabContracts = "TabFirmContracts";

  void CreateLayout() override;
  // Hides the window and forgets the face, firm and site.
  void CloseFirmJob();

  // ---- The options face ----
  void OpenFirmOptions(int firmID);
  void RefreshOptions(int firmID);

  // ---- The base-job face ----
  void OpenActiveJobsTab(int personID, int siteID, int firmID);
  void RefreshActiveJobsTab(int personID, int siteID, int firmID);
  // Makes the job record the firm's base job (a click on its row).
  void SelectBaseJob(int personID, int siteID, int firmID, int oldJob, int newJob);
  // The factor that keeps the awareness's absolute weight when the base job
  // changes: scale(old) / scale(new); 1 when either scale is not positive.
  static float AwarenessRescale(float oldScale, float newScale);

  // ---- The offered-contracts face ----
  void OpenContractsTab(int personID, int siteID, int firmID);
  void RefreshContractsTab(int personID, int siteID, int firmID);
  // What awareness weighs on the offers: awareness x 0.8 + 0.2.
  static float ContractAwarenessFactor(float awareness) { return awareness * 0.8f + 0.2f; }
  static std::string AwarenessPercentText(float factor);

  std::string m_tabName;
  int m_siteID = 0;
  int m_firmID = 0;
  engine::ui::Layout* m_titleLayout = nullptr;
  engine::ui::Layout* m_listLayout = nullptr;

 private:
  std::string Text(const std::string& key, const std::string& placeholder = "", const std::string& value = "") const;
  // A title label at most that many pixels wide.
  void AddTitle(const std::string& text, float maxWidth);
  int SelectedPersonID() const;
};
