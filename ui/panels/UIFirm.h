#pragma once
// The firm panel: one of the household's firms. The main page names the firm,
// its business type and premises and carries the open sign; the left column
// holds the brand, assets, inventory, staff and activities, the right column
// the jobs and the contracts. Each part is rebuilt by its own Refresh...
// hook, which does nothing unless the panel is visible and shows that firm;
// changes made during a tick or a click queue one rebuild for the next
// 100 ms tick of the panel.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actions/ActionProblem.h"
#include "ui/framework/UIParent.h"

namespace engine {
class EventMouse;
class Label;
class Node;
class Sprite;
namespace ui {
class CheckBox;
class Layout;
}  // namespace ui
}  // namespace engine

class IncomeSt;
class Person;
struct AssetStack;
struct BrandHist;
struct FirmStack;
struct JobStack;
struct UIButton;
struct XMLInfo;

class UIFirm : public UIParent {
 public:
  // Sale kinds of the right click on an item.
  static constexpr const char* kSellInventory = "ActionFirmSellInventory";
  static constexpr const char* kSellAsset = "ActionFirmSellAsset";

  // ---- The frame ----
  void CreateLayout() override;
  void Update() override;
  void ClearContent() override;
  // Shows the firm: how every opener brings it up.
  void OpenFirm(int firmID);
  // Rebuilds the main page and every section; only for the shown firm.
  void RefreshFirm(int firmID);
  // One rebuild at the next panel tick, however often it is asked for.
  void QueueFirmRefresh(int firmID);
  // A job's or a staff member's row changed (the rules do not say which).
  void RefreshRow(int firmID, int jobOrPersonID);
  // The open/close problems of the firm (no base job chosen yet).
  std::list<ActionProblem> GetOpenCloseProblems(int firmID) const;
  // Open, or a base job chosen, or a business that lists no default jobs.
  bool IsBaseJobSet(int firmID) const;
  // The panel is visible and shows this set-up firm.
  bool ShowsFirm(int firmID) const;

  // ---- Jobs, contracts and job rows ----
  void ClearWorkColumn();
  void RefreshWorkColumn(int firmID);
  void RefreshJobsPage(const FirmStack& firm, engine::Vec2& cursor);
  void RefreshContractsPage(const FirmStack& firm, engine::Vec2& cursor);
  void SetContractHoursTarget(int firmID, int contractID);
  std::shared_ptr<UIButton> CreateJobRow(const FirmStack& firm, const JobStack& job, const engine::Vec2& cursor);
  void CreateOutsourceBox(const FirmStack& firm, const JobStack& job, const XMLInfo& business,
                          const engine::Vec2& position);
  // Whether the business lets the job be outsourced (its overrides decide last).
  static bool IsOutsourcingAllowed(const XMLInfo& business, const XMLInfo& job, int jobRecordID);
  void RefreshJob(int firmID, int jobID);
  void RefreshJobStaff(int firmID, int jobID);
  void UpdateJobRowEnabled(int firmID, int jobID);
  void SetStaffGlow(int firmID, int jobID);
  // The hours labels glide 60 % of the way to their targets.
  void StepHoursLabels();
  // The next value on the way from shown to target.
  static int NextShownHours(int shown, int target);
  // The title of the contracts column: "Contracts" and, with a limit, the count.
  std::string ContractsTitle(int active, int limit) const;
  std::string GetContractHoursTip(int firmID, int contractID) const;
  std::string GetJobHoursTip(int firmID, int jobID) const;

  // ---- Staff, assets, inventory and floorspace ----
  void RefreshStaff(const FirmStack& firm);
  void RefreshStaffHours(int firmID, int personID);
  // Grey when the member's job has no hours left, black when it can be
  // worked, red when it cannot.
  engine::Color3B StaffHoursColour(int firmID, int jobID) const;
  std::string GetStaffSpeedTip(int firmID) const;
  void RefreshAssets(int firmID);
  void RefreshInventorySection(int firmID);
  void RefreshInventory(int firmID);
  void CreateFloorspaceRow(const FirmStack& firm, engine::Node* parent, const engine::Vec2& position);
  void RefreshFloorspace(int firmID);
  std::string GetFloorspaceTip(int firmID) const;
  void UpdateStockCount(int firmID, int wareID, bool shake);
  void RefreshAssetTag(int firmID, int assetID);
  void AddSellOnRightClick(const std::shared_ptr<UIButton>& item, const std::string& kind, const AssetStack& entry);
  // Sells at once within 30 s of a confirmed sale, else asks first.
  void SellItem(const std::string& kind, const AssetStack& entry);
  // The step between the items of a strip: seven or more share the width of six.
  static float ItemStep(int count, float uiScale);
  // An item's figure (stock count, staff hours) under the item, centred,
  // shrunk to the strip's step so that neighbours' figures never meet.
  static void PlaceItemFigure(const std::shared_ptr<UIButton>& item, float step);
  // A stock count as its item shows it: whole below 10000, else "12K" or "12M".
  static std::string StockCountText(long long amount);

  // ---- Brand and activities ----
  void RefreshBrandSection(int firmID);
  void RefreshBrand(int firmID);
  std::string GetAwarenessTip(int firmID) const;
  std::string GetReputationTip(int firmID) const;
  std::string GetBrandChangesText(std::string& text, const std::list<BrandHist>& history) const;
  std::string GetActivityTip(int firmID, int tagID) const;
  void ToggleActivity(int firmID, int tagID, engine::Sprite* icon);
  void RefreshActivities(int firmID);
  void UpdateAutoPriority(int firmID, int personID, int autoStackID);

  // ---- Income, usage bars and fit-out ----
  void CreateIncomeRow(const FirmStack& firm, const engine::Vec2& cursor);
  void RefreshIncome(int firmID);
  void RefreshMeasureBars(int firmID);
  void CreateFitoutRow(const FirmStack& firm, const engine::Vec2& position);
  void RefreshFitout(int firmID);
  // The product of supply over need for every needed tag, at most 100000; 1 with no need.
  static float FitoutLevel(const std::map<int, int>& need, const std::map<int, int>& have);
  std::string GetFitoutTip(int firmID) const;

  // How much work an hour of a worker of that experience gets done at the
  // firm's job (the worker's skill times the firm's furnishing and fit-out),
  // and the text that explains it; with a name, a lead sentence first.
  std::pair<float, std::string> GetWorkEfficiencyTip(int firmID, int jobInfoID, const IncomeSt& experience,
                                                     const std::string& name) const;

  int m_firmID = 0;
  std::vector<int> m_refreshQueue;
  std::map<int, int> m_hoursTarget;  // job or contract id -> hours the label moves to
  std::map<int, int> m_hoursShown;   // job or contract id -> hours on the label
  int m_glowJobID = 0;
  bool m_glowShown = false;

  // The layouts and rows, for the hooks (and the tests) to find.
  engine::ui::Layout* m_mainLayout = nullptr;
  engine::ui::Layout* m_assetsLayout = nullptr;
  engine::ui::Layout* m_inventoryLayout = nullptr;
  engine::ui::Layout* m_staffLayout = nullptr;
  engine::ui::Layout* m_activitiesLayout = nullptr;
  engine::ui::Layout* m_measureLayout = nullptr;
  engine::ui::Layout* m_brandLayout = nullptr;
  engine::ui::Layout* m_workLayout = nullptr;
  std::shared_ptr<UIButton> m_titleRow;
  std::shared_ptr<UIButton> m_locationRow;
  std::shared_ptr<UIButton> m_openSignButton;
  std::shared_ptr<UIButton> m_fitoutButton;
  std::shared_ptr<UIButton> m_incomeRow;
  std::shared_ptr<UIButton> m_floorspaceButton;
  std::shared_ptr<UIButton> m_jobsTitle;
  std::shared_ptr<UIButton> m_contractsTitle;
  std::shared_ptr<UIButton> m_messageRow;
  std::map<int, std::shared_ptr<UIButton>> m_jobRows;
  std::map<int, engine::Sprite*> m_jobPriorityNumbers;
  std::map<int, engine::Sprite*> m_jobPriorityArrows;
  std::map<int, engine::Sprite*> m_activityPriorityNumbers;
  std::map<int, engine::Sprite*> m_activityPriorityArrows;
  std::map<int, engine::Label*> m_jobHoursLabels;
  std::map<int, engine::Label*> m_jobStaffNodes;
  std::map<int, engine::ui::CheckBox*> m_outsourceBoxes;
  std::map<int, engine::Label*> m_contractHoursLabels;
  std::map<int, std::shared_ptr<UIButton>> m_contractCancelButtons;
  std::map<int, std::shared_ptr<UIButton>> m_staffRows;
  std::map<int, std::shared_ptr<UIButton>> m_assetRows;
  std::map<int, std::shared_ptr<UIButton>> m_inventoryRows;
  std::map<int, std::shared_ptr<UIButton>> m_activityIcons;  // brand activity (tag) -> icon
  engine::ui::CheckBox* m_autoInventoryBox = nullptr;
  engine::ui::CheckBox* m_autoAssetBox = nullptr;
  engine::Label* m_awarenessLabel = nullptr;
  engine::Label* m_reputationLabel = nullptr;
  engine::Vec2 m_leftOrigin;
  engine::Vec2 m_rightOrigin;

 private:
  // The selected person; empty when none.
  std::shared_ptr<Person> SelectedPerson() const;
  FirmStack Firm(int firmID) const;
  XMLInfo Business(const FirmStack& firm) const;
  std::string Text(const std::string& key, const std::string& placeholder = "", const std::string& value = "") const;
  std::string Money(long long cents) const;
  // A picture named by a record: a plain name the art folders have, else the blank hexagon.
  std::string RecordImage(const XMLInfo& record, const std::string& key) const;
  int MonthIndex() const;
  void Tip(const std::string& text) const;
  void Note(const std::string& text) const;
  void ErrorNotes(const std::list<ActionProblem>& problems) const;
  void Shake(engine::Node* node, float delay) const;

  // Parts of the main page.
  void BuildTitleRow(const FirmStack& firm, engine::Vec2& cursor);
  void BuildLocationRow(const FirmStack& firm, engine::Vec2& cursor);
  void BuildOpenSign(const FirmStack& firm, const engine::Vec2& cursor);
  void ClickOpenSign(int firmID);
  // Parts of the jobs column.
  void BuildAutoSupplyBoxes(const FirmStack& firm, const engine::Vec2& titlePoint);
  void ToggleAutoSupply(int firmID, bool inventory);
  void BuildJobsMessage(const FirmStack& firm, const XMLInfo& business, engine::Vec2& cursor);
  void ClickJobRow(int firmID, int jobID);
  std::string GetJobRowTip(int firmID, int jobID) const;
  void ClickOutsource(int firmID, int jobID, const std::list<ActionProblem>& problems);
  void ClickContractsTitle(int firmID, int siteID, int limit, bool newOffers);
  // Parts of the staff section.
  std::string GetStaffMemberTip(int firmID, int personID) const;
  // The confirmation the panel asks before it cancels a contract: the shared cancellation popup.
  void AskToCancelContract(int firmID, int contractID);
};
