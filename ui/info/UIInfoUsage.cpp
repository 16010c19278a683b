// The rows of small icons a person's, a firm's or the household's panel shows
// for the utilities used this month and for the household's home services.
// Their tooltips read the figures anew at every hover.
#include <cmath>

#include "business/FirmM.h"
#include "core/CentsMath.h"
#include "core/ActionProblemsText.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "people/HomeService.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sprite.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UITooltip.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/tips/TipM.h"
#include "world/Counter.h"
#include "scene/InputM.h"

namespace {

// Every usage icon is drawn at this scale, times the UI scale.
constexpr float kUsageIconScale = 0.6f;
constexpr float kUsageIconHover = 0.075f;
// The warning mark sits on the right of a service's icon.
const engine::Vec2 kServiceWarningAt(0.8f, 0.5f);

}  // namespace

// Creates the button at base plus cursor without moving the cursor. The calling rows check the
// factory before calling and advance the cursor afterwards.
std::shared_ptr<UIButton> UIInfoBuilder::CreateUsageIcon(engine::Node* parent, const engine::Vec2& base,
                                                         engine::Vec2& cursor, const XMLInfo& tag) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  std::shared_ptr<UIButton> icon = factory->CreateButton(parent, 0, false, false, true, false, kUsageIconHover,
                                                         RecordImage(tag), "", "", base + cursor);
  icon->SetScale(kUsageIconScale, UIScale());
  return icon;
}

// Lays out one icon per usage entry, left to right in ascending tag ID order, and returns them
// keyed by tag ID. The amounts in the map are not read here: each hover reads the current usage
// again through ShowMeasurementTip. A missing factory, sheet manager or parent gives an empty map.
std::map<int, std::shared_ptr<UIButton>> UIInfoBuilder::CreateMeasurementRow(engine::Node* parent,
                                                                             const engine::Vec2& base, int personID,
                                                                             int firmID,
                                                                             std::map<int, float> usage) const {
  std::map<int, std::shared_ptr<UIButton>> icons;
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!factory || !sheets || !parent) return icons;
  engine::Vec2 cursor;
  for (const auto& [tagID, amount] : usage) {
    const XMLInfo tag = sheets->GetTagInfo(false, ObjInfo(tagID));
    std::shared_ptr<UIButton> icon = CreateUsageIcon(parent, base, cursor, tag);
    icons[tagID] = icon;
    const UIInfoBuilder* builder = this;
    // The unit and name are read once and captured by value; only the amount and cost are read
    // anew on hover.
    const std::string unit = tag.GetStatText("measurement");
    const std::string name = tag.GetName();
    const int id = tagID;
    factory->CreateButtonListener(0, icon)->onMouseMove = [builder, icon, id, personID, firmID, unit,
                                                           name](engine::EventMouse* event) {
      builder->ShowMeasurementTip(icon, id, personID, firmID, unit, name, event);
    };
    factory->AdvanceLayoutCursor(cursor, icon, true, true);
  }
  return icons;
}

// Lays out one icon per home service key, in ascending ID order, each with a tip written at hover
// time. A missing people manager also gives an empty map.
std::map<int, std::shared_ptr<UIButton>> UIInfoBuilder::CreateUtilityUsageRow(
    engine::Node* parent, const engine::Vec2& base, const std::map<int, ServiceStack>& services) const {
  std::map<int, std::shared_ptr<UIButton>> icons;
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  PeopleM* people = m_infoGen.a_peopleM;
  if (!factory || !sheets || !parent || !people) return icons;
  engine::Vec2 cursor;
  for (const auto& entry : services) {
    const int serviceID = entry.first;
    const XMLInfo tag = sheets->GetTagInfo(false, ObjInfo(serviceID));
    std::shared_ptr<UIButton> icon = CreateUsageIcon(parent, base, cursor, tag);
    // The warning mark shows the service's problems at the time the row is built; later hovers do
    // not add or remove it.
    if (!people->m_homeService.GetService(serviceID).a_serviceProblems.empty()) {
      engine::Sprite* mark = factory->CreateCentredSprite(icon->a_back, false, 0, "UIArrowExclamation", engine::Vec2());
      const engine::Size size = icon->a_back->getContentSize();
      // The mark sits at 80% of the icon's width and half its height, so on a 40 by 40 icon it is
      // placed at (32, 20).
      mark->setPosition(size.width * kServiceWarningAt.x, size.height * kServiceWarningAt.y);
    }
    icons[serviceID] = icon;
    const UIInfoBuilder* builder = this;
    const std::string name = tag.GetName();
    factory->CreateButtonListener(0, icon)->onMouseMove = [builder, icon, serviceID, name](engine::EventMouse* event) {
      builder->ShowHomeServiceTip(icon, serviceID, name, event);
    };
    factory->AdvanceLayoutCursor(cursor, icon, true, true);
  }
  return icons;
}

void UIInfoBuilder::ShowMeasurementTip(const std::shared_ptr<UIButton>& icon, int tagID, int personID, int firmID,
                                       const std::string& unit, const std::string& name,
                                       engine::EventMouse* event) const {
  if (icon && IsHovered(icon->a_back, event)) AttachTip(GetMeasurementTipText(tagID, personID, firmID, unit, name));
}

void UIInfoBuilder::ShowHomeServiceTip(const std::shared_ptr<UIButton>& icon, int serviceID, const std::string& name,
                                       engine::EventMouse* event) const {
  if (icon && IsHovered(icon->a_back, event)) AttachTip(GetHomeServiceTipText(serviceID, name));
}

// Reads usage from the person's stockpile when personID is above 0, otherwise from the firm's
// stock when firmID is above 0, otherwise from the household stock. A tag not found in the usage
// shows 0. The cost is the base cost scaled by the amount, then inflated, and is shown below 0 as
// money spent.
std::string UIInfoBuilder::GetMeasurementTipText(int tagID, int personID, int firmID, const std::string& unit,
                                                 const std::string& name) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  PeopleM* people = m_infoGen.a_peopleM;
  if (!sheets || !people) return "";
  const XMLInfo tag = sheets->GetTagInfo(false, ObjInfo(tagID));
  std::map<int, float> usage;
  if (personID > 0) {
    if (const std::shared_ptr<Person> person = people->GetPerson(personID, false))
      usage = person->m_stockpile.GetUsage();
  } else if (firmID > 0) {
    // Without a firm manager the usage stays empty, so the amount shows as 0.
    if (m_infoGen.a_firmM) usage = m_infoGen.a_firmM->GetFirm(firmID).m_stock.GetUsage();
  } else {
    usage = people->m_householdStock.GetUsage();
  }
  const auto found = usage.find(tagID);
  const float amount = found == usage.end() ? 0.0f : found->second;
  // Example: an amount of 3.5 with unit "kg" reads "3.50 kg"; an empty unit adds no space.
  const std::string amountText = FloatToString(amount, 2) + (unit.empty() ? "" : " " + unit);
  const long long base = CentsTimes(tag.GetStatInt("baseCost"), static_cast<double>(amount));
  const long long cost = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInflatedPrice(tag, base) : base;
  std::string text = name + "\n\n" + PadTextToWidth(Text("usageThisMonth"), amountText) + "\n" +
                     PadTextToWidth(Text("moneyTitle"), FormatMoney(-cost));
  AddNetWorthText(tag, text, -1);
  AddIndustryImpactText(tag, text, -1);
  AddCityPolicyText(tag, text, -1, {});
  return text;
}

// Writes the service's problems first, then its inflated hourly rate, the hours used this month
// with each user's share, the month's cost and what the service covers. The trailing newlines are
// trimmed at the end.
std::string UIInfoBuilder::GetHomeServiceTipText(int serviceID, const std::string& name) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  PeopleM* people = m_infoGen.a_peopleM;
  if (!sheets || !people) return "";
  const int month = m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0;
  const ServiceStack service = people->m_homeService.GetService(serviceID);
  const XMLInfo tag = sheets->GetTagInfo(false, ObjInfo(serviceID));
  const long long rate = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInflatedValue(tag, "homeService", "money") : 0;
  // Example: a rate of 300 with 12 hours used gives 3600.
  const long long cost = rate * static_cast<long long>(service.a_serviceUsedHours);
  std::string text = ActionProblemsText(service.a_serviceProblems);
  text += PadTextToWidth(name, Text("moneyPerHour", "MONEY", FormatMoney(rate))) + "\n";
  text += PadTextToWidth(" " + Text("usageThisMonth"), sheets->FormatDuration(service.a_serviceUsedHours, true)) + "\n";
  // Newest first: this month's uses end at the first of an earlier month.
  for (const BrandHist& use : service.a_serviceUsage) {
    if (use.a_brandTotalMonth < month) break;
    const std::string user = sheets->GetAvailableData(ObjInfo(use.a_brandObjInfoID)).GetName();
    // Each use's change is cast to an int and written as a duration in hours.
    text += PadTextToWidth("  " + user, sheets->FormatDuration(static_cast<int>(use.a_brandChange), false)) + "\n";
  }
  text += PadTextToWidth(" " + Text("moneyTitle"), FormatMoney(cost)) + "\n\n";
  if (m_infoGen.a_tipM) {
    const std::string uses = m_infoGen.a_tipM->GetHomeServiceUsesTip(serviceID);
    if (!uses.empty()) text += uses + "\n";
  }
  TrimTrailingChar(text, "\n");
  return text;
}

// ---- Hovers ----

bool UIInfoBuilder::IsHovered(engine::Node* node, engine::EventMouse* event) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  return factory && node && event && factory->HitTest(node, true, event->getLocationInView());
}

// An empty tip, or a UI without a tooltip, attaches nothing.
void UIInfoBuilder::AttachTip(const std::string& tip) const {
  UI* ui = m_infoGen.a_ui;
  if (!tip.empty() && ui && ui->m_tooltip) ui->m_tooltip->AttachTooltip(tip, 0.0f, 0.0f, -1, UIFactory::kTooltipWrap);
}

// A tile of 0 or more is outlined on the map before the tip is attached; a negative tile only
// shows the tip.
void UIInfoBuilder::HoverRow(engine::Node* node, const std::string& tip, int tile, engine::EventMouse* event) const {
  if (!IsHovered(node, event)) return;
  if (tile >= 0 && m_infoGen.a_inputM) m_infoGen.a_inputM->PointOutlineAtTile(tile);
  AttachTip(tip);
}
