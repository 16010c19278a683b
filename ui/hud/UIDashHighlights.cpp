// The tutorial highlights: a stretched, pulsing sprite over the widget or the
// place on the map that a quest stage talks about, kept until the stage moves on.
#include <cmath>

#include "core/HexGeometry.h"
#include "core/XMLSheets.h"
#include "finance/HouseStack.h"
#include "finance/RestateM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Action.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UITopDash.h"
#include "ui/hud/UITutorial.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIPaction.h"
#include "ui/panels/UISearch.h"
#include "ui/panels/UIShopping.h"
#include "world/MapM.h"
#include "scene/MyCam.h"
#include "scene/TileFull.h"

namespace {

const engine::Rect kHighlightCentre(0.4f, 0.4f, 0.1f, 0.1f);
constexpr float kHighlightStartScale = 10.0f;
constexpr float kHighlightMargin = 12.0f;
constexpr float kHighlightSettleSeconds = 3.0f;
constexpr float kHighlightPulseScale = 1.05f;
constexpr float kHighlightPulseSeconds = 0.5f;
constexpr unsigned int kHighlightPulses = 100000;  // a day and more: for as long as the stage lasts
// A place on the map counts as in view this far inside the window's edges.
constexpr float kInViewMarginX = 330.0f;
constexpr float kInViewMarginY = 150.0f;

engine::Node* ButtonNode(const std::shared_ptr<UIButton>& button) { return button ? button->a_back : nullptr; }

engine::Node* TopMostAncestor(engine::Node* node) {
  while (node && node->getParent()) node = node->getParent();
  return node;
}

}  // namespace

void UIDash::AddHighlightSprite(int stageRecordID, int questID) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return;
  const XMLInfo stage = sheets->GetQuestInfo(false, ObjInfo(stageRecordID));
  const std::string type = stage.GetText("thisStage", "HLType");
  if (type.empty()) return;
  const std::string image = stage.GetText("thisStage", "HLImage");
  const std::string tab = stage.GetText("thisStage", "HLString");
  const float rawID = stage.GetFloat("thisStage", "HLID");
  const int id = std::isfinite(rawID) && std::fabs(rawID) < 2.0e9f ? static_cast<int>(std::trunc(rawID)) : 0;
  const HighlightTarget target = FindHighlightTarget(type, tab, id);
  if (!target.a_node) return;
  if (target.a_onMap) BringSiteIntoView(target.a_siteID);
  // A second stage of one quest replaces the first one's highlight.
  m_highlightSprites.Put(questID, CreateHighlightSprite(target.a_node, target.a_offset.x, target.a_offset.y,
                                                        target.a_onMap, image));
}

void UIDash::RemoveHighlightSprite(int questID) { m_highlightSprites.Remove(questID); }

UIDash::HighlightTarget UIDash::FindHighlightTarget(const std::string& type, const std::string& tab, int id) const {
  HighlightTarget target;
  const PeopleM* people = m_infoGen.a_peopleM;
  UI* ui = m_infoGen.a_ui;
  if (!people || !ui || !people->GetPerson(people->m_selectedPerson, false)) return target;
  UITopDash* bar = ui->m_topDash;
  if (type == "HLTime") {
    target.a_node = bar ? bar->GetDateLabel() : nullptr;
  } else if (type == "HLSpeed") {
    target.a_node = bar ? bar->GetSpeedBar() : nullptr;
  } else if (type == "HLOptions") {
    target.a_node = bar ? ButtonNode(bar->GetMenuButton()) : nullptr;
  } else if (type == "HLUITutorial") {
    target.a_node = ui->m_tutorial ? ui->m_tutorial->GetBackground() : nullptr;
  } else if (type == "HLCash") {
    target.a_node = bar ? bar->GetCashLabel() : nullptr;
  } else if (type == "HLPaction") {
    const UIPaction* paction = FindPaction(people->m_selectedPerson);
    target.a_node = paction ? paction->GetBackground() : nullptr;
  } else if (type == "HLSwitchPerson") {
    target.a_node = m_charSelectLayout;
    target.a_offset = engine::Vec2(0.0f, -0.5f);
  } else if (type == "HLLocation") {
    target.a_siteID = FirstSiteOfRecord(id);
    target.a_node = FindSiteSprite(target.a_siteID);
    target.a_onMap = true;
  } else if (type == "HLSearchListButton") {
    target.a_node = bar ? ButtonNode(bar->GetLauncher(UITopDash::kSearch)) : nullptr;
  } else if (type == "HLActionLayoutClose") {
    target.a_node = ui->m_aLayout ? ButtonNode(ui->m_aLayout->GetCloseButton()) : nullptr;
  } else {
    target.a_node = FindPanelWidget(type, tab, id);
  }
  return target;
}

int UIDash::FirstSiteOfRecord(int siteRecordID) const {
  const MapM* map = m_infoGen.a_mapM;
  if (!map) return 0;
  // Sites in id order: of two with the record, the lower id is highlighted.
  for (const auto& [siteID, site] : map->m_mapSites.m_sites) {
    if (site.a_siteObjInfoID == siteRecordID) return siteID;
  }
  return 0;
}

engine::Node* UIDash::FindSiteSprite(int siteID) const {
  const MapM* map = m_infoGen.a_mapM;
  const TileFull* tiles = m_infoGen.a_tileFull;
  if (!map || !tiles || siteID == 0) return nullptr;
  const auto button = tiles->m_siteButtons.find(map->m_mapSites.GetSite(siteID).a_siteIntPos);
  return button == tiles->m_siteButtons.end() ? nullptr : ButtonNode(button->second);
}

void UIDash::BringSiteIntoView(int siteID) const {
  MyCam* camera = m_infoGen.a_myCam;
  const MapM* map = m_infoGen.a_mapM;
  if (!camera || !map || map->m_mapSize.x <= 0 || siteID == 0) return;
  const int tile = map->m_mapSites.GetSite(siteID).a_siteIntPos;
  const engine::Vec2 place = HexToPixel(tile % map->m_mapSize.x, tile / map->m_mapSize.x);
  // In view means clear of the screen's edges, where the top bar, the
  // members' panels and the checklist stand.
  const float s = m_infoGen.a_uiFactory ? m_infoGen.a_uiFactory->GetUIScale() : 1.0f;
  if (camera->GetVisibleRect(-kInViewMarginX * s, -kInViewMarginY * s).containsPoint(place)) return;
  camera->MoveToSite(siteID);
}

engine::Node* UIDash::FindPanelWidget(const std::string& type, const std::string& tab, int id) const {
  // The search window's tab by name, find-job button and found-job row by job record id.
  const UISearch* search = m_infoGen.a_ui ? m_infoGen.a_ui->m_search : nullptr;
  if (search && type == "HLSearchListTab") {
    const auto found = search->m_tabButtons.find(tab);
    return found == search->m_tabButtons.end() ? nullptr : ButtonNode(found->second);
  }
  if (search && (type == "HLFindJobButton" || type == "HLSearchListFoundJob")) {
    const auto& buttons = type == "HLFindJobButton" ? search->m_findJobButtons : search->m_foundJobRows;
    const auto found = buttons.find(id);
    return found == buttons.end() ? nullptr : ButtonNode(found->second);
  }
  if (type == "HLActionLayoutTab" || type == "HLPriorityChangeButton") return FindActionsPanelWidget(type, tab, id);
  if (type == "HLShoppingBuy") {
    const UIShopping* shopping = m_infoGen.a_ui ? m_infoGen.a_ui->m_shopping : nullptr;
    if (!shopping) return nullptr;
    const auto found = shopping->m_itemButtons.find(id);
    return found == shopping->m_itemButtons.end() ? nullptr : ButtonNode(found->second);
  }
  return FindPactionWidget(type);
}

engine::Node* UIDash::FindActionsPanelWidget(const std::string& type, const std::string& tab, int id) const {
  const UIALayout* actions = m_infoGen.a_ui ? m_infoGen.a_ui->m_aLayout : nullptr;
  if (!actions) return nullptr;
  if (type == "HLActionLayoutTab") {
    const auto found = actions->m_tabButtons.find(tab);
    return found == actions->m_tabButtons.end() ? nullptr : ButtonNode(found->second);
  }
  const auto found = actions->m_priorityButtons.find(id);
  return found == actions->m_priorityButtons.end() ? nullptr : ButtonNode(found->second);
}

engine::Node* UIDash::FindPactionWidget(const std::string& type) const {
  const PeopleM* people = m_infoGen.a_peopleM;
  const UIPaction* paction = people ? FindPaction(people->m_selectedPerson) : nullptr;
  if (!paction) return nullptr;
  if (type == "HLCharSheetButton") return ButtonNode(paction->GetStatusSheetButton());
  if (type == "HLUIPactionAutoAction") return ButtonNode(paction->GetAutoActionsButton());
  if (type != "HLShortcuts" || !m_infoGen.a_restateM || people->m_currentHomeStackID == 0) return nullptr;
  // The quick-site button of the household's home, when the panel shows one.
  const int homeSite = m_infoGen.a_restateM->GetPlayerRestate(people->m_currentHomeStackID).a_siteID;
  const auto& quickSites = paction->GetQuickSiteButtons();
  const auto found = quickSites.find(homeSite);
  return homeSite == 0 || found == quickSites.end() ? nullptr : ButtonNode(found->second);
}

engine::Node* UIDash::CreateHighlightSprite(engine::Node* target, float offsetX, float offsetY, bool onMap,
                                            const std::string& image) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  engine::Node* parent = TopMostAncestor(target);
  if (!factory || !target || !parent) return nullptr;
  // The target as drawn: its size through every scale above it (a label is
  // rendered at twice its shown size, a button's back at its own factor).
  const engine::Size local = factory->GetContentSizeWithLabels(target);
  const engine::Vec2 corner = target->convertToWorldSpace(engine::Vec2(local.width, local.height)) -
                              target->convertToWorldSpace(engine::Vec2());
  const MyCam* camera = m_infoGen.a_myCam;
  const float zoom = camera ? camera->GetZoom() : 1.0f;
  // A place on the map measures in map units; its frame is made at its size
  // on the screen and scaled with the zoom, so it frames that one place.
  const float toFrame = onMap && zoom > 0.0f ? 1.0f / zoom : 1.0f;
  const engine::Size targetSize(std::fabs(corner.x) * toFrame, std::fabs(corner.y) * toFrame);
  engine::Sprite* sprite = factory->CreateSprite(parent, onMap, 0, image, engine::Vec2());
  if (onMap) sprite->setCameraMask(kMapCameraMask, true);
  const engine::Vec2 anchor = target->getAnchorPoint();
  sprite->setAnchorPoint(anchor);
  sprite->setCenterRectNormalized(kHighlightCentre);
  // The frame stands around the target, its border outside the target's
  // edges, so no digit or letter of it lies under the border. A label's line
  // has room above and below its letters already, and a wider frame would
  // lay its border over the caption above (the cash's).
  const float margin = kHighlightMargin * factory->GetUIScale();
  const float marginY = dynamic_cast<const engine::Label*>(target) ? 0.0f : margin;
  const engine::Size size(targetSize.width + 2.0f * margin, targetSize.height + 2.0f * marginY);
  sprite->setContentSize(size);
  const engine::Vec2 outward((2.0f * anchor.x - 1.0f) * margin, (2.0f * anchor.y - 1.0f) * marginY);
  sprite->setPosition(target->convertToWorldSpaceAR(engine::Vec2()) + outward +
                      engine::Vec2(targetSize.width * offsetX, targetSize.height * offsetY));
  sprite->setScale(kHighlightStartScale);
  if (!onMap) {
    // The frame settles on its target first, then pulses there: run at once,
    // the pulse fought the settling and the frame swung across the screen.
    engine::FiniteTimeAction* pulse =
        engine::Sequence::create(engine::ScaleTo::create(kHighlightPulseSeconds, kHighlightPulseScale),
                                 engine::ScaleTo::create(kHighlightPulseSeconds, 1.0f), nullptr);
    sprite->runAction(engine::Sequence::create(engine::ScaleTo::create(kHighlightSettleSeconds, 1.0f),
                                               engine::Repeat::create(pulse, kHighlightPulses), nullptr));
    return sprite;
  }
  sprite->setScale(zoom);
  engine::EventListenerMouse* listener = factory->CreateMouseListener(sprite, 0, 0, "");
  listener->onMouseScroll = [this, sprite](engine::EventMouse* /*event*/) {
    const MyCam* cam = m_infoGen.a_myCam;
    sprite->setScale(cam ? cam->GetZoom() : 1.0f);
  };
  return sprite;
}
