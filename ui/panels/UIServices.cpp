/*
 * Shows the household services of one action as a paged list: each row has a check box that takes
 * or cancels the service and a slider for its maximum hours. OpenServices stores the action id and
 * builds the header, which creates the pager and then the rows; RefreshTab rebuilds only the rows.
 * m_rows maps each shown service id to its check box and slider, so ToggleService can copy a
 * slider's hours into a new subscription and tick the box. Every change goes to the people
 * manager's home service.
 */
#include "ui/panels/UIServices.h"

#include <cmath>
#include <vector>

#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "people/HomeService.h"
#include "people/PeopleM.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Slider.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/framework/UISlider.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/PanelPlacement.h"
#include "ui/panels/UIAssets.h"

// Without a root or a factory the header and rows layouts are not created here, and every builder
// below checks for them.
void UIServices::CreateLayout() {
  UIParent::CreateLayout();
  if (!m_root || !m_infoGen.a_uiFactory) return;
  const float s = UIScale();
  panelplacement::PlaceInWindow(m_root, 0.65f, 0.85f);
  AddDragListeners(CreateBackground("UIBackService", m_root, engine::Vec2(0.5f, 1.0f)));
  m_headerLayout = panelplacement::AddLayout(m_root, engine::Vec2(-195.0f, -35.75f) * s);
  m_rowsLayout = panelplacement::AddLayout(m_root, engine::Vec2(-195.0f, -97.5f) * s);
  CreateCloseButton(true);
}

// Empties the rows layout and the id-to-row map together, so m_rows never names controls that were
// removed.
void UIServices::ClearContent() {
  if (m_rowsLayout) m_rowsLayout->removeAllChildren();
  m_rows.clear();
}

void UIServices::RefreshTab() {
  if (m_isVisible) CreateServiceRows();
}

// The panel is hidden and emptied before Open(), and the action id is 0 while Open() runs. The new
// id is set only afterwards, and the header, which also builds the rows, is made for it.
void UIServices::OpenServices(int actionObjInfoID) {
  SetVisible(false);
  if (m_headerLayout) m_headerLayout->removeAllChildren();
  ClearContent();
  m_serviceActionID = 0;
  Open();
  m_serviceActionID = actionObjInfoID;
  CreateServiceHeader();
}

// Needs the panel visible. It makes a new pager under the header layout each time, and the rows
// come after it because their paging reads m_scroll.
void UIServices::CreateServiceHeader() {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!m_isVisible || !factory || !m_headerLayout) return;
  const float s = UIScale();
  m_headerLayout->removeAllChildren();
  const XMLInfo action =
      m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetActionInfo(true, ObjInfo(m_serviceActionID)) : XMLInfo{};
  factory->CreateLeftLabel(m_headerLayout, false, action.GetName(), engine::Vec2());
  if (m_infoGen.a_uiInfoBuilder) {
    m_infoGen.a_uiInfoBuilder->CreateHelpButton(kHelpQuest, m_headerLayout, engine::Vec2(373.75f * s, 0.0f));
  }
  m_scroll = CreateScroll(m_headerLayout, engine::Vec2(195.0f, -390.0f) * s);
  CreateServiceRows();
}

// Turns stored hours into the slider's step index. A value of 0 or less stands for
// kServiceMaxHours, and the result is (hours - kMinimumHours) / kHoursStep, rounded and held to
// 0..kHoursSteps. For example, kMinimumHours + 3 * kHoursStep gives 3, and anything below
// kMinimumHours gives 0.
int UIServices::HoursPercent(int maxHours) {
  const int hours = maxHours > 0 ? maxHours : kServiceMaxHours;
  const long percent = std::lround(static_cast<double>(hours - kMinimumHours) / kHoursStep);
  return static_cast<int>(std::clamp<long>(percent, 0, kHoursSteps));
}

// The pager is told the list's length before the loop, so only the entries on its current page get
// rows and the rest are skipped.
void UIServices::CreateServiceRows() {
  UIFactory* factory = m_infoGen.a_uiFactory;
  PeopleM* people = m_infoGen.a_peopleM;
  if (!m_isVisible || !factory || !people || !m_rowsLayout || !m_infoGen.a_xmlSheets) return;
  const float s = UIScale();
  ClearContent();
  const XMLInfo action = m_infoGen.a_xmlSheets->GetActionInfo(false, ObjInfo(m_serviceActionID));
  const std::vector<ObjInfo> services = ReadObjInfoList(action, "action", "service");
  if (m_scroll) {
    m_scroll->ResetCounters();
    m_scroll->ScrollSetItems(static_cast<int>(services.size()), kServicesPerPage, factory);
  }
  engine::Vec2 cursor;
  for (const ObjInfo& entry : services) {
    // Without a pager no entry gets a row.
    if (!m_scroll || !m_scroll->ScrollNextItem()) continue;
    const int serviceID = entry.a_objInfoID;
    const XMLInfo tag = m_infoGen.a_xmlSheets->GetTagInfo(true, ObjInfo(serviceID));
    const engine::Vec2 rowAt = cursor + engine::Vec2(32.5f * s, 0.0f);
    // The name's base line near the row's middle, its detail icons under it.
    std::shared_ptr<UIButton> row =
        factory->CreateListItem(m_rowsLayout, 0, true, tag.GetImage("icon"), "", tag.GetName(), rowAt);
    engine::Vec2 boxCursor;
    if (m_infoGen.a_uiInfoBuilder) m_infoGen.a_uiInfoBuilder->AddHomeServiceInfo(m_rowsLayout, rowAt, boxCursor, serviceID);

    Row& shown = m_rows[serviceID];
    shown.checkBox = factory->CreateImageCheckBox(m_rowsLayout, cursor + engine::Vec2(16.25f * s, 0.0f), "UICheckEmpty",
                                                  "UICheckFull");
    // The box shows the household's state: only this panel ticks it.
    shown.checkBox->setTouchEnabled(false);
    shown.checkBox->setSelected(people->m_homeService.m_services.count(serviceID) != 0);
    engine::ui::CheckBox* box = shown.checkBox;
    engine::EventListenerMouse* boxListener = factory->CreateMouseListener(box, 0, 0, "");
    // A left click on the box toggles the service; a click while the panel is hidden does nothing.
    boxListener->onMouseUp = [this, factory, box, serviceID](engine::EventMouse* event) {
      if (m_isVisible && factory->IsLeftClick(event, box, true)) ToggleService(serviceID);
    };
    factory->SetHoverTooltip(boxListener, box, m_infoGen.a_ui,
                             m_infoGen.a_xmlSheets->Translate("clickToActivateDeactivate"));

    factory->AdvanceLayoutCursor(cursor, row, false, true);
    // The slider's title stands clear of the row above it.
    cursor.y -= 26.0f * s;
    const int stored = people->m_homeService.GetService(serviceID).a_serviceMaxHours;
    shown.hours = factory->CreateSlider(m_rowsLayout, kHoursSteps, 0.0f, static_cast<float>(kMinimumHours),
                                        static_cast<float>(kHoursStep), 3, 1,
                                        m_infoGen.a_xmlSheets->Translate("maximumHoursTitle"),
                                        cursor + engine::Vec2(195.0f * s, 0.0f), "", "UISliderBarLong", "UISliderBall");
    // Stored hours of 0 or less start the slider at kServiceMaxHours.
    shown.hours->a_slider->setPercent(HoursPercent(stored));
    FormatSliderValue(shown.hours, 3, 1, "");
    // A value is stored only by a release that ends a press on this slider.
    std::shared_ptr<UISlider> slider = shown.hours;
    // One flag per slider, shared by its down and up listeners; the press sets it from a hit test
    // on the slider.
    auto pressed = std::make_shared<bool>(false);
    engine::EventListenerMouse* sliderListener = factory->CreateMouseListener(slider->a_slider, 0, 0, "");
    sliderListener->onMouseDown = [factory, slider, pressed](engine::EventMouse* event) {
      *pressed = factory->HitTest(slider->a_slider, false, event->getLocationInView());
    };
    sliderListener->onMouseUp = [this, slider, pressed, serviceID](engine::EventMouse*) {
      // The flag is read and then cleared on every release, so a later release without a new press
      // stores nothing.
      const bool own = *pressed;
      *pressed = false;
      if (own && m_isVisible) SetServiceMaxHours(serviceID, static_cast<int>(std::lround(slider->GetValue())));
    };
    // Leaves room for the slider before the next row starts.
    cursor.y -= 65.0f * s;
  }
}

void UIServices::ToggleService(int serviceID) {
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people) return;
  HomeService& services = people->m_homeService;
  // Flips the subscription: a taken service is cancelled, an untaken one is subscribed.
  const bool had = services.m_services.count(serviceID) != 0;
  if (had) {
    services.CancelService(serviceID);
  } else {
    services.SubscribeService(serviceID);
    // A slider moved before the service was taken keeps its hours.
    const auto row = m_rows.find(serviceID);
    // SetServiceMaxHours ignores services that are not taken, so the slider's shown value is
    // copied in here at the moment of subscribing.
    if (row != m_rows.end() && row->second.hours) {
      services.m_services[serviceID].a_serviceMaxHours = static_cast<int>(std::lround(row->second.hours->GetValue()));
    }
  }
  // Without a shown row for the id only the household changes; otherwise the box is set to the new
  // state.
  const auto row = m_rows.find(serviceID);
  if (row != m_rows.end() && row->second.checkBox) row->second.checkBox->setSelected(!had);
  // The assets panel's items tab is rebuilt only when it is shown.
  if (m_infoGen.a_ui && m_infoGen.a_ui->m_assets) m_infoGen.a_ui->m_assets->RefreshTabIfShown(UIAssets::kTabItems);
}

// Stores hours only for a service already taken; an id not in the household's services is ignored.
void UIServices::SetServiceMaxHours(int serviceID, int hours) {
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people) return;
  const auto it = people->m_homeService.m_services.find(serviceID);
  if (it == people->m_homeService.m_services.end()) return;
  if (it->second.a_serviceMaxHours != hours) it->second.a_serviceMaxHours = hours;
}
