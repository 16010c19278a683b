// The ready-made buttons the layer offers the panels: an owned item with its
// condition bar, broken look and tooltip, and the city explorer button; and
// the tooltip of a site on the map.
#include "actions/QuestM.h"
#include "business/AssetStack.h"
#include "core/DebugLog.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "platform/engine/Action.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sprite.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/panels/UIPlanner.h"
#include "ui/tips/TipM.h"
#include "world/MapM.h"

namespace {

// The back picture of every item button, drawn under the item's own icon.
constexpr const char* kItemBack = "UIItemActivate";
constexpr const char* kBrokenIcon = "UIIconBroken";
constexpr const char* kBrokenIconName = "brokenIcon";
// One blink fades the bar out, waits and fades it back in, so it lasts 0.25 + 0.5 + 0.25 = 1
// second in all.
constexpr float kBlinkFadeSeconds = 0.25f;
constexpr float kBlinkWaitSeconds = 0.5f;

}  // namespace

// Without the factory both parts come back null. Otherwise the button stands at offset plus
// cursor, and its tooltip listener sits on its back and is returned with it. Its bar and broken
// look are set from the item's condition at once, with no blink.
std::pair<std::shared_ptr<UIButton>, engine::EventListenerMouse*> UI::CreateItemButton(
    engine::Node* parent, const engine::Vec2& cursor, bool withUsers, const AssetStack& item,
    const engine::Vec2& offset, const std::string& extraTip) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory) return {nullptr, nullptr};
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // Without the sheets the icon name is empty.
  const std::string icon = sheets ? sheets->GetWareInfo(true, item.a_objInfo).GetImage("icon") : "";
  std::shared_ptr<UIButton> button = factory->CreateLeftBarButton(parent, 0, kItemBack, icon, "", offset + cursor);
  engine::EventListenerMouse* listener =
      factory->CreateTooltipListener(button->a_back, this, ItemButtonTip(item, withUsers, extraTip));
  UpdateItemLifeBar(item, false, button);
  AddBrokenIcon(item, button);
  return {button, listener};
}

// The users' tip comes first, set off by a blank line, then the item's own tip, then extraTip.
// Trailing newlines are trimmed, so an empty extraTip leaves no gap at the end. Without the tip
// manager only extraTip is left.
std::string UI::ItemButtonTip(const AssetStack& item, bool withUsers, const std::string& extraTip) const {
  std::string tip;
  if (TipM* tips = m_infoGen.a_tipM) {
    if (withUsers) tip = tips->GetItemUsersTip(item) + "\n\n";
    tip += tips->GetItemTip(item);
  }
  tip += extraTip;
  TrimTrailingChar(tip, "\n");
  return tip;
}

void UI::UpdateItemLifeBar(const AssetStack& item, bool blink, const std::shared_ptr<UIButton>& button) {
  // A button without its bar or back is left as it is.
  if (!button || !button->a_bar || !button->a_back) return;
  const engine::Size picture = button->a_back->getTextureRect().size;
  // The condition is held to 0..1. For example, 0.4 on a picture 96 wide draws a bar 38.4 wide,
  // and a condition of 1.7 draws the full width.
  const float condition = item.a_condition > 0.0f ? std::min(item.a_condition, 1.0f) : 0.0f;
  // The bar shows the remaining condition from its left end.
  button->a_bar->setTextureRect(engine::Rect(0.0f, 0.0f, condition * picture.width, picture.height));
  // A blink starts only while the bar runs no other action, so calls made during a blink do not
  // stack sequences on it.
  if (blink && button->a_bar->getNumberOfRunningActions() == 0) {
    button->a_bar->runAction(engine::Sequence::create(engine::FadeOut::create(kBlinkFadeSeconds),
                                                      engine::DelayTime::create(kBlinkWaitSeconds),
                                                      engine::FadeIn::create(kBlinkFadeSeconds), nullptr));
  }
}

void UI::AddBrokenIcon(const AssetStack& item, const std::shared_ptr<UIButton>& button) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !button || !button->a_back) return;
  engine::Sprite* back = button->a_back;
  // Only an item at condition zero or below is drawn broken, and only once. The icon's name lets a
  // later call find it and stop there.
  if (item.a_condition > 0.0f || back->getChildByName(kBrokenIconName)) return;
  factory->GreyOutNode(back);
  engine::Sprite* icon = factory->CreateCentredSprite(back, false, 0, kBrokenIcon, engine::Vec2());
  icon->setName(kBrokenIconName);
  icon->setPosition(back->getContentSize().width * 0.5f, back->getContentSize().height * 0.5f);
  DebugLogInt("Adding broken icon", item.a_propertyID);
}

// The person is whoever is selected, and is null when there is no people manager. Without the tip
// manager the site text comes back alone. Otherwise each non-empty work, education and firms part
// goes on its own line under it, in that order.
std::string UI::GetSiteHoverTip(const Site& site, const std::string& siteText) const {
  TipM* tips = m_infoGen.a_tipM;
  const std::shared_ptr<Person> person = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetSelectedPerson() : nullptr;
  if (!tips) return siteText;
  std::string tip = siteText;
  for (const std::string& part :
       {tips->GetSiteWorkTip(person, site, true), tips->GetSiteEducationTip(site, true, person),
        tips->GetSiteFirmsTip(person, site, true)}) {
    if (!part.empty()) tip += "\n" + part;
  }
  return tip;
}

std::shared_ptr<UIButton> UI::CreateCityExplorerButton(engine::Node* parent, const engine::Vec2& position,
                                                       const std::string& plannerTab) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  // Without the factory no button is made and null is returned.
  if (!factory) return nullptr;
  std::shared_ptr<UIButton> button =
      factory->CreateLeftButton(parent, 0, false, "UIItemActivate", "UIIconPlanner", "", position);
  // The panel that placed it shows it where it applies.
  button->SetVisible(false);
  engine::Sprite* back = button->a_back;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, button);
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  factory->SetHoverTooltip(listener, back, this, sheets ? sheets->Translate("openCityExplorer") : "");
  // Only a left click released over the button's back acts. It hides the planner, resets its
  // choices, opens it, builds it on the tab given when the button was made, and then asks the
  // quest manager for the city explorer quest.
  listener->onMouseUp = [this, factory, back, plannerTab](engine::EventMouse* event) {
    if (!factory->IsLeftClick(event, back, true)) return;
    m_planner->SetVisible(false);
    m_planner->ResetChoices();
    m_planner->Open();
    m_planner->CreatePlanner(plannerTab);
    if (m_infoGen.a_questM) m_infoGen.a_questM->CreateQuest(kQuestCityExplorer, 0);
  };
  return button;
}
