// The person's action panel below its backdrop: the quick sites, the
// passion and firm shortcuts and the purchase shortcuts; and the items row.
#include <algorithm>
#include <cmath>
#include <list>

#include "actions/ActionM.h"
#include "actions/PassionM.h"
#include "actions/QuestM.h"
#include "business/FirmM.h"
#include "business/JobM.h"
#include "business/Shopping.h"
#include "core/ActionProblemsText.h"
#include "core/DebugLog.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/HouseStack.h"
#include "finance/RestateM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/AnimM.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UITopDash.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIFirm.h"
#include "ui/panels/UIPaction.h"
#include "ui/popups/UIPopup.h"
#include "ui/panels/UIPassion.h"
#include "world/GameData.h"
#include "ui/panels/UITransfer.h"
#include "ui/tips/TipM.h"
#include "scene/InputM.h"
#include "world/MapM.h"

namespace paction_grid {

// Badge size handed to AddBadge, the hover zoom for every grid button, and the scale of the
// transfer button.
const engine::Vec2 kBadge(16.0f, 16.0f);
constexpr float kHoverZoom = 0.075f;
constexpr float kTransferScale = 0.7f;

}  // namespace paction_grid

// ---- The grid ----

void UIPaction::AdvanceGrid(engine::Vec2& cursor, float cellWidth, int columns, float rowHeight, float uiScale) {
  // The step is whole pixels; the row height is not.
  const float step = std::trunc(cellWidth * uiScale);
  cursor.x += step;
  // Because the step is truncated, x lands exactly on columns × step. For example, a cell of 40 at
  // scale 1.5 gives a step of 60; with 6 columns the sixth advance reaches 360 and wraps to x 0,
  // one scaled row lower.
  if (std::fabs(cursor.x) >= static_cast<float>(columns) * step) {
    cursor.x = 0.0f;
    cursor.y -= rowHeight * uiScale;
  }
}

void UIPaction::AdvanceShortcutCursor(engine::Vec2& cursor, float uiScale) {
  AdvanceGrid(cursor, kCell, kShortcutsPerRow, kCell, uiScale);
}

// Rebuilds the whole shortcut grid in a fixed order: home, enrolments, jobs, passions, every firm
// in FirmM, pinned sites, then purchase shortcuts. All of them share one cursor, so they fill one
// continuous grid. AddQuickSite and both remove methods call this after each change.
void UIPaction::CreateQuickSites() {
  if (!IsShown() || !m_shortcutLayout) return;
  m_shortcutLayout->removeAllChildren();
  m_quickSiteButtons.clear();
  // Buttons of removed shortcuts must not outlive them.
  m_quickBuyButtons.clear();
  m_passionButtons.clear();
  engine::Vec2 cursor;
  PeopleM* people = m_infoGen.a_peopleM;
  const int personID = m_person->m_objectID;
  if (people && m_infoGen.a_restateM) {
    const HouseStack home = m_infoGen.a_restateM->GetPlayerRestate(people->m_currentHomeStackID);
    // A home counts as present only when its property ID differs from that of a default
    // HouseStack.
    if (home.a_propertyID != HouseStack{}.a_propertyID) {
      CreateQuickSiteButton(home.a_siteID, &cursor, false, "UIIconRealEstateHome", "TabCurrentHome");
    }
  }
  for (const auto& [id, enrolment] : m_person->m_experience.m_enrolments) {
    CreateQuickSiteButton(enrolment.a_eduSiteID, &cursor, false, "UIIconEducationStudy", "TabCurrentEducations");
  }
  if (const JobM* jobs = m_infoGen.a_jobM) {
    if (const auto held = jobs->m_personJobs.find(personID); held != jobs->m_personJobs.end()) {
      for (const JobStack& job : held->second) {
        CreateQuickSiteButton(job.a_jobSiteID, &cursor, false, "UIIconJob", "TabCurrentWork");
      }
    }
  }
  if (people) {
    for (const PassionStack& passion : people->m_passionM.GetPassionsOfPerson(personID)) {
      CreatePassionShortcut(passion, &cursor);
    }
  }
  if (const FirmM* firms = m_infoGen.a_firmM) {
    for (const auto& [id, firm] : firms->m_firms) CreateFirmShortcut(firm, &cursor);
  }
  const std::list<int> pinned = m_person->m_siteList;
  // Pinned sites are the only removable quick sites, and they carry no badge.
  for (int siteID : pinned) CreateQuickSiteButton(siteID, &cursor, true, "", "TabGeneralActions");
  const std::map<int, ShortcutStack> shortcuts = m_person->m_shortcuts;
  for (const auto& [id, shortcut] : shortcuts) CreateShortcutButton(shortcut, &cursor);
}

// ---- Quick sites ----

void UIPaction::CreateQuickSiteButton(int siteID, engine::Vec2* cursor, bool removable, const std::string& smallIcon,
                                      const std::string& tab) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!IsShown() || !factory || !sheets || !cursor) return;
  // An unknown site, or no map, yields a default Site, and its icon is looked up as usual.
  const Site site = m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSites.GetSite(siteID) : Site{};
  const std::string icon = sheets->GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID)).GetImage("icon");
  std::shared_ptr<UIButton> button = factory->CreateButton(m_shortcutLayout, 0, true, false, true, false,
                                                           paction_grid::kHoverZoom, "UIItemActivate", icon, "", *cursor);
  // Keyed by site: a site shown twice, such as the home that is also pinned, keeps only the later
  // button here.
  m_quickSiteButtons[siteID] = button;
  AttachQuickSiteHandlers(button, siteID, tab, removable);
  if (!smallIcon.empty()) AddBadge(button, smallIcon, paction_grid::kBadge);
  AdvanceShortcutCursor(*cursor, UIScale());
}

void UIPaction::AttachQuickSiteHandlers(const std::shared_ptr<UIButton>& button, int siteID, const std::string& tab,
                                        bool removable) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  engine::Sprite* back = button->a_back;
  const Site site = m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSites.GetSite(siteID) : Site{};
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, button);
  // Left click opens the site's actions. Right click removes the site, but only for removable
  // (pinned) buttons, and the removal rebuilds the grid.
  listener->onMouseUp = [this, factory, back, siteID, tab, removable](engine::EventMouse* event) {
    if (!IsShown()) return;
    if (factory->IsLeftClick(event, back, true)) {
      OpenQuickSite(siteID, tab);
    } else if (removable && factory->IsRightClick(event, back)) {
      RemoveQuickSite(siteID);
    }
  };
  // The site is captured by value when the button is built. Hovering outlines its tile on the map
  // and shows the tip.
  listener->onMouseMove = [this, factory, back, site, removable](engine::EventMouse* event) {
    if (!IsShown() || !factory->HitTest(back, true, event->getLocationInView())) return;
    if (m_infoGen.a_inputM) m_infoGen.a_inputM->PointOutlineAtTile(site.a_siteIntPos);
    ShowTip(GetQuickSiteTip(site, removable));
  };
}

void UIPaction::OpenQuickSite(int siteID, const std::string& tab) {
  UIALayout* actions = m_infoGen.a_ui ? m_infoGen.a_ui->m_aLayout : nullptr;
  if (!actions || !m_person) return;
  actions->OpenActionLayout(siteID, m_person->m_objectID, tab);
  // Only the home tab raises the quest event, and only when QuestM exists.
  if (tab != "TabCurrentHome" || !m_infoGen.a_questM) return;
  const Site site = m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSites.GetSite(siteID) : Site{};
  m_infoGen.a_questM->QuestEvent("QUESTCLICKSHORTCUTHOME", site.a_siteObjInfoID, 0, 0, 0, -1);
}

// Returns false without a person or when the site is already pinned. Otherwise it appends the site
// and rebuilds the grid.
bool UIPaction::AddQuickSite(int siteID) {
  if (!m_person) return false;
  std::list<int>& pinned = m_person->m_siteList;
  if (std::find(pinned.begin(), pinned.end(), siteID) != pinned.end()) return false;
  pinned.push_back(siteID);
  CreateQuickSites();
  return true;
}

void UIPaction::RemoveQuickSite(int siteID) {
  if (!m_person) return;
  // std::list::remove drops every occurrence of the ID.
  m_person->m_siteList.remove(siteID);
  CreateQuickSites();
}

std::string UIPaction::GetQuickSiteTip(const Site& site, bool removable) const {
  std::string text = m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSites.GetSiteName(site.a_siteID) : "";
  if (const TipM* tips = m_infoGen.a_tipM) {
    // Each of the work, education and firm tips is added on its own line, and empty ones are
    // skipped.
    for (const std::string& tip : {tips->GetSiteWorkTip(m_person, site, true),
                                   tips->GetSiteEducationTip(site, true, m_person),
                                   tips->GetSiteFirmsTip(m_person, site, true)}) {
      if (!tip.empty()) text += "\n" + tip;
    }
  }
  text += "\n" + Text("clickOpen");
  if (removable) text += "\n" + Text("rightClickRemove");
  return text;
}

// Returns the world position of the button background's anchor point. For an unknown site it logs
// a warning and returns the origin.
engine::Vec2 UIPaction::GetQuickSitePixPos(int siteID) const {
  const auto found = m_quickSiteButtons.find(siteID);
  if (found == m_quickSiteButtons.end() || !found->second->a_back) {
    DebugLogInt("WARNING: No quick site for pixpos", siteID);
    return engine::Vec2();
  }
  engine::Node* back = found->second->a_back;
  return back->convertToWorldSpace(back->getAnchorPointInPoints());
}

// ---- Purchase shortcuts ----

void UIPaction::CreateShortcutButton(const ShortcutStack& shortcut, engine::Vec2* cursor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!IsShown() || !factory || !sheets || !cursor) return;
  std::string placeIcon;
  // The badge comes from the site when there is one, else from the firm. With neither, the button
  // has no badge.
  if (shortcut.a_shortcutSiteID > 0) {
    const Site site = m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSites.GetSite(shortcut.a_shortcutSiteID) : Site{};
    placeIcon = sheets->GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID)).GetImage("icon");
  } else if (shortcut.a_shortcutFirmID > 0 && m_infoGen.a_firmM) {
    const FirmStack firm = m_infoGen.a_firmM->GetFirm(shortcut.a_shortcutFirmID);
    placeIcon = sheets->GetBusinessInfo(false, ObjInfo(firm.a_businessObjInfoID)).GetImage("icon");
  }
  const std::string wareIcon = sheets->GetWareInfo(false, ObjInfo(shortcut.a_shortcutItemObjInfoID)).GetImage("icon");
  std::shared_ptr<UIButton> button = factory->CreateButton(m_shortcutLayout, 0, true, false, true, false,
                                                           paction_grid::kHoverZoom, "UIItemBlank", wareIcon, "", *cursor);
  // Buttons are keyed by shortcut ID, so GetQuickBuyPixPos can find them.
  m_quickBuyButtons[shortcut.a_shortcutID] = button;
  AttachShortcutHandlers(button, shortcut);
  if (!placeIcon.empty()) AddBadge(button, placeIcon, paction_grid::kBadge);
  AdvanceShortcutCursor(*cursor, UIScale());
}

void UIPaction::AttachShortcutHandlers(const std::shared_ptr<UIButton>& button, const ShortcutStack& shortcut) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  engine::Sprite* back = button->a_back;
  // -1 marks "no tile", since tile 0 is valid.
  const int tile = shortcut.a_shortcutSiteID > 0 && m_infoGen.a_mapM
                       ? m_infoGen.a_mapM->m_mapSites.GetSite(shortcut.a_shortcutSiteID).a_siteIntPos
                       : -1;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, button);
  // The shortcut is copied into both handlers when built. Later edits to m_person->m_shortcuts
  // reach a button only through a rebuild.
  listener->onMouseUp = [this, factory, back, shortcut](engine::EventMouse* event) {
    if (!IsShown()) return;
    if (factory->IsLeftClick(event, back, true)) {
      UseShortcut(shortcut, back);
    } else if (factory->IsRightClick(event, back)) {
      RemoveShortcut(shortcut.a_shortcutID);
    }
  };
  listener->onMouseMove = [this, factory, back, shortcut, tile](engine::EventMouse* event) {
    if (!IsShown() || !factory->HitTest(back, true, event->getLocationInView())) return;
    // Tile 0 is the map's first tile, not "no tile".
    if (tile >= 0 && m_infoGen.a_inputM) m_infoGen.a_inputM->PointOutlineAtTile(tile);
    ShowTip(GetShortcutTip(shortcut));
  };
}

// Builds a buy action from the shortcut. Any problem, or an empty action type, pushes the first
// problem's text (or the generic disabled title) to the top dash and returns false. On success it
// queues the action, flies its second image from `from` to the queue, and marks it pending.
bool UIPaction::UseShortcut(const ShortcutStack& shortcut, engine::Node* from) {
  if (!m_person) return false;
  std::list<ActionProblem> problems;
  const PlayerAction action =
      CreateBuyAction(m_infoGen, m_person->m_objectID, shortcut.a_shortcutSiteID, shortcut.a_shortcutItemObjInfoID,
                      shortcut.a_shortcutAmt, &problems, shortcut.a_shortcutFirmID, shortcut.a_shortcutActionType);
  UI* ui = m_infoGen.a_ui;
  if (!problems.empty() || action.a_actionType.empty()) {
    const std::string reason = problems.empty() ? Text("disabledTitle") : problems.front().a_problemString;
    if (ui && ui->m_topDash) ui->m_topDash->PushErrorNote(reason);
    return false;
  }
  m_person->m_actionM.AddAction(action, true);
  if (m_infoGen.a_animM) {
    m_infoGen.a_animM->FlyActionToQueue(from, m_person->m_objectID, action.a_secondImage, engine::Vec2(0.0f, 0.5f));
  }
  if (ui) ui->SetPendingAction(action);
  return true;
}

void UIPaction::RemoveShortcut(int shortcutID) {
  if (!m_person) return;
  // Erasing an unknown ID changes nothing, but the grid is still rebuilt.
  m_person->m_shortcuts.erase(shortcutID);
  CreateQuickSites();
}

std::string UIPaction::GetShortcutTip(const ShortcutStack& shortcut) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return "";
  const std::string ware = sheets->GetWareInfo(false, ObjInfo(shortcut.a_shortcutItemObjInfoID)).GetName();
  const std::string amount = " (x" + IntToString(shortcut.a_shortcutAmt) + ")";
  std::string first;
  // A site takes precedence over a firm. With neither, the first line is empty and the tip opens
  // with blank lines.
  if (shortcut.a_shortcutSiteID > 0) {
    const std::string site =
        m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSites.GetSiteName(shortcut.a_shortcutSiteID) : "";
    first = sheets->Translate("buyFromSite", "WARE", ware, "SITE", site) + amount;
  } else if (shortcut.a_shortcutFirmID > 0) {
    const std::string firm = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirm(shortcut.a_shortcutFirmID).a_firmName : "";
    first = sheets->Translate("buyForFirm", "WARE", ware, "FIRM", firm) + amount;
  }
  return first + "\n\n" + Text("clickToAdd") + "\n" + Text("rightClickRemove");
}

// Same lookup as GetQuickSitePixPos, keyed by shortcut ID.
engine::Vec2 UIPaction::GetQuickBuyPixPos(int shortcutID) const {
  const auto found = m_quickBuyButtons.find(shortcutID);
  if (found == m_quickBuyButtons.end() || !found->second->a_back) {
    DebugLogInt("WARNING: No quick buy for pixpos", shortcutID);
    return engine::Vec2();
  }
  engine::Node* back = found->second->a_back;
  return back->convertToWorldSpace(back->getAnchorPointInPoints());
}

// ---- Firm and passion shortcuts ----

void UIPaction::CreateFirmShortcut(const FirmStack& firm, engine::Vec2* cursor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!IsShown() || !factory || !sheets || !cursor) return;
  // A firm with object info ID 0 shows a question mark.
  const std::string icon = firm.a_businessObjInfoID != 0
                               ? sheets->GetBusinessInfo(false, ObjInfo(firm.a_businessObjInfoID)).GetImage("icon")
                               : "UIIconQuestionMark";
  std::shared_ptr<UIButton> button = factory->CreateButton(m_shortcutLayout, 0, true, false, true, false,
                                                           paction_grid::kHoverZoom, "UIItemActivate", icon, "", *cursor);
  engine::Sprite* back = button->a_back;
  // ID, tile and name are copied out, so the handlers do not depend on the FirmStack reference
  // staying in place.
  const int firmID = firm.a_firmID;
  const int tile = firm.a_siteIntPos;
  const std::string name = firm.a_firmName;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, button);
  listener->onMouseUp = [this, factory, back, firmID](engine::EventMouse* event) {
    if (IsShown() && factory->IsLeftClick(event, back, true)) ToggleFirm(firmID);
  };
  listener->onMouseMove = [this, factory, back, tile, name](engine::EventMouse* event) {
    if (!IsShown() || !factory->HitTest(back, true, event->getLocationInView())) return;
    if (tile >= 0 && m_infoGen.a_inputM) m_infoGen.a_inputM->PointOutlineAtTile(tile);
    ShowTip(name + "\n" + Text("clickOpen"));
  };
  AddBadge(button, "UIIconBusiness", paction_grid::kBadge);
  AdvanceShortcutCursor(*cursor, UIScale());
}

// Clicking the firm already shown closes and clears the panel. Any other firm, including while a
// different one is open, is opened instead.
void UIPaction::ToggleFirm(int firmID) {
  UIFirm* panel = m_infoGen.a_ui ? m_infoGen.a_ui->m_firm : nullptr;
  if (!panel) return;
  if (panel->IsUIParentVisible() && panel->m_firmID == firmID) {
    panel->SetVisible(false);
    panel->ClearContent();
    return;
  }
  panel->OpenFirm(firmID);
}

void UIPaction::CreatePassionShortcut(const PassionStack& passion, engine::Vec2* cursor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!IsShown() || !factory || !sheets || !cursor) return;
  const XMLInfo record = sheets->GetPassionInfo(false, ObjInfo(passion.a_passionObjInfoID));
  std::shared_ptr<UIButton> button =
      factory->CreateButton(m_shortcutLayout, 0, true, false, true, false, paction_grid::kHoverZoom, "UIItemActivate",
                            record.GetImage("icon"), "", *cursor);
  // Keyed by passion ID, for GetPassionPixPos.
  m_passionButtons[passion.a_passionID] = button;
  engine::Sprite* back = button->a_back;
  const int passionID = passion.a_passionID;
  const std::string name = record.GetName();
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, button);
  listener->onMouseUp = [this, factory, back, passionID](engine::EventMouse* event) {
    if (IsShown() && factory->IsLeftClick(event, back, true)) TogglePassion(passionID);
  };
  listener->onMouseMove = [this, factory, back, name](engine::EventMouse* event) {
    if (IsShown() && factory->HitTest(back, true, event->getLocationInView())) ShowTip(name + "\n" + Text("clickOpen"));
  };
  AddBadge(button, "UIIconPassion", paction_grid::kBadge);
  AdvanceShortcutCursor(*cursor, UIScale());
}

void UIPaction::TogglePassion(int passionID) {
  UIPassion* panel = m_infoGen.a_ui ? m_infoGen.a_ui->m_passion : nullptr;
  if (panel) panel->TogglePassion(passionID);
}

engine::Vec2 UIPaction::GetPassionPixPos(int passionID) const {
  const auto found = m_passionButtons.find(passionID);
  if (found == m_passionButtons.end() || !found->second->a_back) {
    DebugLogInt("WARNING: No finID for pixpos", passionID);
    return engine::Vec2();
  }
  engine::Node* back = found->second->a_back;
  return back->convertToWorldSpace(back->getAnchorPointInPoints());
}

// ---- Items ----

float UIPaction::ItemStep(int count, float uiScale) {
  if (count <= kShortcutsPerRow) return kCell * uiScale;
  return 5.0f / static_cast<float>(count - 1) * kCell * uiScale;
}

void UIPaction::CreateItemRow() {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!IsShown() || !factory || !m_itemLayout) return;
  m_itemLayout->removeAllChildren();
  m_itemButtons.clear();
  const float s = UIScale();
  std::shared_ptr<UIButton> transfer =
      factory->CreateButton(m_itemLayout, 0, true, false, true, false, paction_grid::kHoverZoom, "UIItemTitleFlat",
                            "UIIconTransferSmall", "", engine::Vec2(19.5f * s, TransferTabY() * s));
  transfer->a_scale = paction_grid::kTransferScale;
  transfer->SetScale(paction_grid::kTransferScale, s);
  const PeopleM* people = m_infoGen.a_peopleM;
  // With one person or fewer the button is greyed but still clickable. OpenTransfer repeats the
  // check and reports the reason.
  const bool alone = !people || people->GetPersonIDs().size() <= 1;
  if (alone) factory->GreyOutNode(transfer->a_back);
  engine::Sprite* transferBack = transfer->a_back;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, transfer);
  listener->onMouseUp = [this, factory, transferBack](engine::EventMouse* event) {
    if (IsShown() && factory->IsLeftClick(event, transferBack, true)) OpenTransfer();
  };
  // Greyed, it says why, as a greyed action does.
  const std::string tip = Text("transferItems");
  factory->SetHoverTooltip(listener, transferBack, m_infoGen.a_ui,
                           alone ? ActionProblemsText(std::list<ActionProblem>{{Text("transferNeedsTwo")}}) + tip : tip);
  engine::Vec2 position;
  const std::map<int, AssetStack> items = m_person->m_stockpile.m_assets;
  // The full item count is passed to each button so they all share one step.
  for (const auto& [key, item] : items) AddItemButton(key, static_cast<int>(items.size()), position);
}

void UIPaction::AddItemButton(int key, int count, engine::Vec2& position) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  UI* ui = m_infoGen.a_ui;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!ui || !sheets) return;
  const AssetStack item = m_person->m_stockpile.GetAsset(key);
  const long long value = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetAssetSaleValue(item) : 0;
  const std::string money = m_infoGen.a_gameData ? m_infoGen.a_gameData->FormatMoney(value, true, false) : "";
  // Items with no sale value are offered for throwing away; others show the price for selling.
  const std::string hint = value == 0 ? "\n\n" + Text("rightClickThrow") : "\n\n" + Text("rightClickSell", "MONEY", money);
  const auto [button, hover] = ui->CreateItemButton(m_itemLayout, position, false, item, engine::Vec2(), hint);
  if (!button) return;
  m_itemButtons[key] = button;
  engine::Sprite* back = button->a_back;
  factory->CreateButtonListener(0, button)->onMouseUp = [this, factory, back, key](engine::EventMouse* event) {
    if (IsShown() && factory->IsRightClick(event, back)) SellItem(key);
  };
  // The position advances only once a button exists, so a failed item leaves no gap.
  position.x += ItemStep(count, UIScale());
}

void UIPaction::OpenTransfer() {
  const PeopleM* people = m_infoGen.a_peopleM;
  UI* ui = m_infoGen.a_ui;
  if (!people || !ui || !m_person) return;
  if (people->GetPersonIDs().size() <= 1) {
    if (ui->m_topDash) ui->m_topDash->PushErrorNote(Text("transferNeedsTwo"));
    return;
  }
  if (UITransfer* transfer = ui->m_transfer) transfer->OpenTransfer();
}

void UIPaction::SellItem(int assetID) {
  // Nothing happens if the asset has left the stockpile since the button was built.
  if (!m_person || !m_person->m_stockpile.m_assets.contains(assetID)) return;
  // Priced now, not when the button was built: the popup sells at the price it shows.
  const AssetStack item = m_person->m_stockpile.GetAsset(assetID);
  const long long price = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetAssetSaleValue(item) : 0;
  UIPopup::SellPersonAssetOrAsk(m_infoGen, m_person->m_objectID, assetID, price);
}

std::shared_ptr<UIButton> UIPaction::GetItemButton(int assetID) const {
  const auto found = m_itemButtons.find(assetID);
  // Returns null for an asset that has no button.
  return found == m_itemButtons.end() ? nullptr : found->second;
}
