#pragma once
// The home services window: the services an action offers, each with its
// detail box, a check box to take it up or cancel it and a slider for its
// most hours a month. It opens when an action with the ending "HomeServices"
// ends; the clock waits while it is open.
#include <memory>

#include "ui/framework/UIParent.h"

namespace engine {
namespace ui {
class CheckBox;
}
}  // namespace engine

class UIScroll;
struct UISlider;

class UIServices : public UIParent {
 public:
  static constexpr int kServicesPerPage = 3;
  static constexpr int kMinimumHours = 40;
  static constexpr int kHoursStep = 40;
  static constexpr int kHoursSteps = 24;  // 40 to 1000 hours
  static constexpr int kHelpQuest = 98401;

  void CreateLayout() override;
  // The close button and the layer's close-all remove the rows, and their listeners with them.
  void ClearContent() override;
  // The pager's arrows: the rows of the page shown.
  void RefreshTab() override;

  // Opens the window on the services of the action record.
  void OpenServices(int actionObjInfoID);
  void CreateServiceHeader();
  void CreateServiceRows();
  // Takes the service up (1000 hours, none used) or cancels it (its hours paid).
  void ToggleService(int serviceID);
  // Stores the hours when the household has the service and they changed.
  void SetServiceMaxHours(int serviceID, int hours);
  // The slider's percent of a stored maximum (0 or none counts as 1000).
  static int HoursPercent(int maxHours);

  int m_serviceActionID = 0;
  engine::ui::Layout* m_headerLayout = nullptr;
  engine::ui::Layout* m_rowsLayout = nullptr;
  std::shared_ptr<UIScroll> m_scroll;
  // The rows of the page shown, by service id.
  struct Row {
    engine::ui::CheckBox* checkBox = nullptr;
    std::shared_ptr<UISlider> hours;
  };
  std::map<int, Row> m_rows;
};
