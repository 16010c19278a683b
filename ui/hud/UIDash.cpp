/*
 * Builds and drives the bottom dashboard: a selector card for each living household member, each
 * member's action panel, two faint large labels and a read-out of the tile under the mouse. Update
 * rebuilds queued action panels, updates every panel and the read-out, and at most once per
 * kRequestsMs serves the icon, warning and selector requests that other code leaves in the public
 * fields. RebuildCharSelect empties the selector's maps and refills them through AddCharButton,
 * which also gives each member an action panel; no code here removes a panel.
 */
#include "ui/hud/UIDash.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "actions/AutoPlay.h"
#include "core/DebugLog.h"
#include "core/HexGeometry.h"
#include "core/OptionsData.h"
#include "core/TextConv.h"
#include "core/TimerM.h"
#include "core/XMLSheets.h"
#include "people/BodyStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"
#include "tools/UIMapEditor.h"
#include "ui/framework/AnimM.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UITooltip.h"
#include "ui/hud/UITopDash.h"
#include "scene/KeyMap.h"
#include "world/MapM.h"
#include "scene/MyCam.h"
#include "scene/TextureM.h"
#include "tools/UIDebug.h"

namespace {

// Positions as fractions of the window's width and height; CreateLayout multiplies them by the
// window size.
const engine::Vec2 kSelectorAt(0.5f, 0.05f);
const engine::Vec2 kDebugAt(0.9f, 0.025f);
const engine::Vec2 kForcePausedAt(0.5f, 0.2f);
const engine::Vec2 kGameOverAt(0.5f, 0.5f);
const engine::Color3B kDebugColour(196, 127, 196);
const engine::Color3B kWarningColour(241, 83, 83);
constexpr float kLargeLabelScale = 2.0f;
constexpr float kBounceGrowth = 1.1f;
// A large label spans at most this share of the window, about its middle:
// clear of the member's panel at the left and the tutorial's checklist at the
// right, which stand on the screen whenever the label shows.
constexpr float kLabelWidthShare = 0.5f;
constexpr float kBounceSeconds = 0.15f;
// Opacity out of 255, so a shown large label stays faint.
constexpr engine::GLubyte kShownLabelOpacity = 96;
// Shortest gap between two servings of the icon, warning and selector requests.
constexpr int kRequestsMs = 150;
constexpr float kPortraitX = 0.3f;
constexpr float kIconX = 0.75f;
constexpr float kCardPortraitScale = 0.55f;  // the 64-pixel portrait fills the card's round frame
constexpr float kIconScale = 0.6f;
// Negative, so the switch sits left of the card's position by a fifth of the backdrop's width
// times the interface scale: a 130-pixel backdrop at scale 1 gives 26 pixels.
constexpr float kCheckBoxX = -0.2f;
constexpr float kHopSeconds = 0.25f;
const engine::Vec2 kHop(0.0f, 80.0f);
// A warning flash fades in, holds and fades out, about 1.17 seconds in all.
constexpr float kFlashFadeSeconds = 1.0f / 3.0f;
constexpr float kFlashHoldSeconds = 0.5f;

// A large label's scale: twice the interface's; a label that shares the
// screen with the panels beside it is held to its share of the window.
float LargeLabelScale(const engine::Label& label, float uiScale, bool heldToShare) {
  const float width = label.getContentSize().width;
  const float window = engine::Director::getInstance()->getWinSize().width;
  const float large = kLargeLabelScale * uiScale;
  // An empty label or an unsized window would divide by zero or give no bound, so the plain large
  // scale is used. Example: uiScale 1 and an 800-pixel label in a 1280-pixel window give min(2,
  // 0.5 × 1280 / 800) = 0.8.
  if (!heldToShare || width <= 0.0f || window <= 0.0f) return large;
  return std::min(large, kLabelWidthShare * window / width);
}

}  // namespace

UIDash::~UIDash() = default;

// ---- Layout ----

void UIDash::CreateLayout() {
  // The base layout comes first; without a factory or the m_root it provides, nothing of the
  // dashboard is built.
  UIParent::CreateLayout();
  SetVisible(true);
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_root) return;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // An unsized window puts every element at half the window's size rather than at its fraction.
  const bool sized = window.width > 0.0f && window.height > 0.0f;
  const auto at = [&window, sized](const engine::Vec2& fraction) {
    return sized ? engine::Vec2(window.width * fraction.x, window.height * fraction.y)
                 : engine::Vec2(window.width * 0.5f, window.height * 0.5f);
  };
  m_charSelectLayout = engine::ui::Layout::create();
  m_charSelectLayout->setPosition(at(kSelectorAt));
  m_root->addChild(m_charSelectLayout);

  m_debugLabel = factory->CreateLabel(m_root, false, 0, "", at(kDebugAt));
  m_debugLabel->setColor(kDebugColour);

  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const float s = UIScale();
  // Each large label takes the translated text, or empty text without sheets. Its scale is set
  // after the large font is applied, because the held-to-share bound reads the label's width. It
  // starts fully transparent and centred on its anchor, so a bounce grows about its point.
  const auto largeLabel = [&](const char* key, const engine::Vec2& fraction, bool heldToShare) {
    engine::Label* label = factory->CreateLabel(m_root, false, 0, sheets ? sheets->Translate(key) : "", at(fraction));
    factory->ApplyLargeFont(label);
    label->setScale(LargeLabelScale(*label, s, heldToShare));
    label->setOpacity(0);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return label;
  };
  m_forcePausedLabel = largeLabel("forcePaused", kForcePausedAt, true);
  // Nothing is left to play when the household is gone: the label has the screen to itself.
  m_gameOverLabel = largeLabel("gameOver", kGameOverAt, false);
}

// ---- The update ----

void UIDash::Update() {
  UIParent::Update();
  // Each queued panel is rebuilt once; hidden or missing panels are skipped, and their entries are
  // dropped all the same by the clear below.
  for (int personID : m_pactionRefreshQueue) {
    UIPaction* paction = FindPaction(personID);
    if (!paction || !paction->IsUIParentVisible()) continue;
    paction->CreateActionList();
    paction->CreateItemRow();
    paction->CreateQuickSites();
    paction->CreateHealthHappiness();
  }
  m_pactionRefreshQueue.clear();
  for (const auto& [id, paction] : m_pactions) paction->Update();
  UpdateDebugLabel();
  // Throttled through the timer's "CharIconRefresh" interval, so a burst of requests between two
  // servings is served once.
  if (m_infoGen.a_timerM && m_infoGen.a_timerM->IntervalPassed(kRequestsMs, "CharIconRefresh")) ServeRequests();
}

void UIDash::ServeRequests() {
  PeopleM* people = m_infoGen.a_peopleM;
  // A request for someone the game does not know is dropped: it could never be served.
  const auto serve = [people](std::map<int, bool>& requests, auto&& work) {
    for (auto it = requests.begin(); it != requests.end();) {
      const int personID = it->first;
      const bool wanted = it->second;
      it = requests.erase(it);
      if (wanted && people && people->GetPerson(personID, false)) work(personID);
    }
  };
  serve(m_iconRefreshRequests, [this](int personID) { RefreshCharIcon(personID); });
  serve(m_warningRequests, [this](int personID) { FlashNeedsWarning(personID); });
  // The flag is cleared before the rebuild, so one rebuild answers every request made since the
  // last serving.
  if (m_charSelectDirty) {
    m_charSelectDirty = false;
    RefreshCharSelect();
  }
}

void UIDash::UpdateDebugLabel() {
  if (!m_debugLabel) return;
  const OptionsData* options = m_infoGen.a_optionsData;
  const UI* ui = m_infoGen.a_ui;
  const bool editing = ui && ui->m_mapEditor && ui->m_mapEditor->IsUIParentVisible();
  const MyCam* camera = m_infoGen.a_myCam;
  const MapM* map = m_infoGen.a_mapM;
  // The read-out shows in debug mode or while the map editor is visible. Otherwise it is emptied,
  // but only when it holds text, so a hidden read-out is not reset on each update.
  if (!((options && options->a_isDebug) || editing) || !camera || !map) {
    if (!m_debugLabel->getString().empty()) m_debugLabel->setString("");
    return;
  }
  const engine::Vec2 mouse = camera->GetMouseWorldPos();
  const int x = static_cast<int>(mouse.x);
  const int y = static_cast<int>(mouse.y);
  const v2i tile = PixelToHex(static_cast<float>(x), static_cast<float>(y));
  // Row-major tile index: on a map 50 tiles wide, tile (3, 2) gives 2 × 50 + 3 = 103, shown as
  // "103 / 3, 2 / x, y" with the truncated world position.
  const int index = tile.y * map->m_mapSize.x + tile.x;
  m_debugLabel->setString(IntToString(index) + " / " + IntToString(tile.x) + ", " + IntToString(tile.y) + " / " +
                          IntToString(x) + ", " + IntToString(y));
}

// ---- The selector ----

void UIDash::RefreshCharSelect() {
  RebuildCharSelect();
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people) return;
  int selected = people->m_selectedPerson;
  // A selected id the manager no longer knows falls back to the first id GetPersonIDs gives; with
  // none, the id is 0 and the selection and panels are left untouched.
  if (!people->GetPerson(selected, false)) {
    const std::vector<int> members = people->GetPersonIDs();
    selected = members.empty() ? 0 : members.front();
  }
  if (selected <= 0) return;
  people->m_selectedPerson = selected;
  if (m_infoGen.a_ui) m_infoGen.a_ui->RefreshForSelectedPerson();
}

// All four selector maps and the layout's children are cleared together, so they hold only the
// living members of the last rebuild. Action panels are kept, and AddPaction skips those that
// already exist.
void UIDash::RebuildCharSelect() {
  if (m_charSelectLayout) m_charSelectLayout->removeAllChildren();
  m_charButtons.clear();
  m_charIcons.clear();
  m_charWarnings.clear();
  m_autoModeBoxes.clear();
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people || !m_charSelectLayout) return;
  std::vector<int> living;
  for (int personID : people->GetPersonIDs()) {
    const std::shared_ptr<Person> person = people->GetPerson(personID, true);
    // Only persons whose m_isDead is 0 get a card, and the grid is asked for exactly that many
    // cells.
    if (person && person->m_isDead == 0) living.push_back(personID);
  }
  // The grid is centred on the buttons it holds, so a death leaves no gap.
  const float s = UIScale();
  const std::vector<engine::Vec2> cells = GetGridPositions(
      kSelectorColumns, -1, engine::Size(kSelectorCellWidth * s, kSelectorCellHeight * s), static_cast<int>(living.size()));
  for (std::size_t i = 0; i < living.size(); ++i) AddCharButton(living[i], cells[i]);
}

void UIDash::AddCharButton(int personID, const engine::Vec2& at) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID, false) : nullptr;
  if (!factory || !person) return;
  const float s = UIScale();

  std::shared_ptr<UIButton> button = factory->CreateLeftButton(m_charSelectLayout, 0, false, "UICharSelect", "", "", at);
  // Every per-member map is keyed by person id, which is how RefreshCharIcon, FlashNeedsWarning
  // and ToggleAutoMode find the member's nodes.
  m_charButtons[personID] = button;
  engine::Sprite* back = button->a_back;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, button);
  // A left click on the card's backdrop selects the member; hovering over it shows the member's
  // selection key as a tooltip.
  listener->onMouseUp = [this, factory, back, personID](engine::EventMouse* event) {
    if (factory->IsLeftClick(event, back, true)) SelectPerson(personID);
  };
  listener->onMouseMove = [this, factory, back, personID](engine::EventMouse* event) {
    if (!factory->HitTest(back, true, event->getLocationInView())) return;
    if (m_infoGen.a_ui && m_infoGen.a_ui->m_tooltip) {
      m_infoGen.a_ui->m_tooltip->AttachTooltip(CharButtonTip(personID), 0.0f, 0.0f, -1, UIFactory::kTooltipWrap);
    }
  };

  // The warning shares the card's position, anchored at its left middle, and stays transparent
  // until FlashNeedsWarning fades it in.
  engine::Sprite* warning = factory->CreateSprite(m_charSelectLayout, false, 0, "UICharSelectWarning", at);
  warning->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  warning->setOpacity(0);
  m_charWarnings[personID] = warning;

  // The portrait and icon are children of the backdrop, placed in its own unscaled size.
  const engine::Size size = back->getContentSize();
  if (m_infoGen.a_xmlSheets) {
    ComposeCharacterSprite(person->m_charStack.m_bodyStack, *m_infoGen.a_xmlSheets, *factory, back, false,
                           kCardPortraitScale, person->m_charStack.a_ageMonths,
                           engine::Vec2(kPortraitX * size.width, 0.5f * size.height));
  }
  engine::Sprite* icon =
      factory->CreateSpriteFromFrame(false, "", engine::Vec2(kIconX * size.width, 0.5f * size.height));
  back->addChild(icon);
  icon->setScale(kIconScale);
  m_charIcons[personID] = icon;
  // The icon is made with no image; this call sets it from the member's front action straight
  // away.
  RefreshCharIcon(personID);

  engine::ui::CheckBox* box = factory->CreateImageCheckBox(
      m_charSelectLayout, at + engine::Vec2(kCheckBoxX * size.width * s, 0.0f), "UICheckEmpty", "UICheckFull");
  box->setSelected(IsAutoPlayOn(personID));
  m_autoModeBoxes[personID] = box;
  engine::EventListenerMouse* boxListener = factory->CreateMouseListener(box, 0, 0, "");
  boxListener->onMouseUp = [this, factory, box, personID](engine::EventMouse* event) {
    // The box ticked itself already: it shows the switch as it was until the click counts.
    box->setSelected(IsAutoPlayOn(personID));
    if (factory->IsLeftClick(event, box, true)) ToggleAutoMode(personID);
  };
  boxListener->onMouseMove = [this, factory, box](engine::EventMouse* event) {
    if (!factory->HitTest(box, true, event->getLocationInView())) return;
    XMLSheets* sheets = m_infoGen.a_xmlSheets;
    if (!sheets || !m_infoGen.a_ui || !m_infoGen.a_ui->m_tooltip) return;
    m_infoGen.a_ui->m_tooltip->AttachTooltip(sheets->Translate(box->isSelected() ? "autoModeEnabled" : "autoModeDisabled"),
                                             0.0f, 0.0f, -1, UIFactory::kTooltipWrap);
  };

  // Each member with a card also gets an action panel.
  AddPaction(personID);
}

bool UIDash::IsPointOverSelector(const engine::Vec2& point) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory) return false;
  for (const auto& [id, button] : m_charButtons) {
    if (button && factory->HitTest(button->a_back, false, point)) return true;
  }
  for (const auto& [id, box] : m_autoModeBoxes) {
    if (factory->HitTest(box, false, point)) return true;
  }
  return false;
}

// Automatic play counts as on unless the auto-play object exists and reports it off, so without a
// people manager every switch shows ticked.
bool UIDash::IsAutoPlayOn(int personID) const {
  const PeopleM* people = m_infoGen.a_peopleM;
  return !(people && people->m_autoPlay && people->m_autoPlay->IsAutoPlayOff(personID));
}

std::string UIDash::CharButtonTip(int personID) const {
  const PeopleM* people = m_infoGen.a_peopleM;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!people || !sheets) return "";
  const std::vector<int> members = people->GetPersonIDs();
  const auto found = std::find(members.begin(), members.end(), personID);
  // This is a 1-based place in GetPersonIDs, so the key name follows that order. With ids 7, 9 and
  // 12, person 9 gets "keySelectChar2"; an id that is not listed gets "keySelectChar0".
  const int place = found == members.end() ? 0 : static_cast<int>(found - members.begin()) + 1;
  const std::string key = m_infoGen.a_keyMap ? m_infoGen.a_keyMap->GetBoundKeyName("keySelectChar" + IntToString(place)) : "";
  return sheets->Translate("shortcut") + ": " + key;
}

void UIDash::SelectPerson(int personID) {
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people) return;
  people->m_selectedPerson = personID;
  if (m_infoGen.a_ui) m_infoGen.a_ui->RefreshForSelectedPerson();
  const std::shared_ptr<Person> person = people->GetPerson(personID, false);
  // The hop starts only while the figure runs no action, so quick repeated clicks do not stack
  // hops.
  if (person && person->m_sprite && person->m_sprite->getNumberOfRunningActions() == 0) {
    person->m_sprite->runAction(CreateBounceAction(kHopSeconds, kHop));
  }
}

void UIDash::ToggleAutoMode(int personID) {
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people || !people->m_autoPlay) return;
  // The stored flag becomes the opposite of what was read, and the box is ticked with the old
  // disabled value: a member whose play was off is switched on and ticked.
  const bool disabled = people->m_autoPlay->IsAutoPlayOff(personID);
  people->m_autoPlay->m_disableAutoAction[personID] = !disabled;
  const auto box = m_autoModeBoxes.find(personID);
  if (box != m_autoModeBoxes.end() && box->second) box->second->setSelected(disabled);
  const std::shared_ptr<Person> selected = GetSelectedPerson(personID);
  UI* ui = m_infoGen.a_ui;
  if (selected && ui && ui->m_topDash && m_infoGen.a_xmlSheets) {
    ui->m_topDash->PushNote(
        2, m_infoGen.a_xmlSheets->Translate("autoModeChanged", "PERSONNAME", selected->m_charStack.GetFullName()), "",
        "");
  }
}

void UIDash::RefreshCharIcon(int personID) {
  PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID, false) : nullptr;
  const auto icon = m_charIcons.find(personID);
  if (!person || icon == m_charIcons.end() || !icon->second || !m_infoGen.a_textureM) return;
  // A member whose front action id is 0 or less shows the question mark; otherwise the card shows
  // the action's second image.
  const PlayerAction front = person->m_actionM.GetFrontAction();
  const std::string image = front.a_actionID > 0 ? front.a_secondImage : "UIIconQuestionMark";
  m_infoGen.a_textureM->SetSpriteTexture(icon->second, true, image);
}

void UIDash::FlashNeedsWarning(int personID) {
  PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID, false) : nullptr;
  const auto warning = m_charWarnings.find(personID);
  if (!person || !IsUIParentVisible() || warning == m_charWarnings.end() || !warning->second) return;
  const auto& needs = person->m_needs.m_needs;
  // The flash needs at least one need at or below 0; with all needs above it, nothing happens.
  if (std::none_of(needs.begin(), needs.end(), [](const auto& need) { return need.second <= 0.0f; })) return;
  engine::Sprite* sprite = warning->second;
  sprite->setColor(kWarningColour);
  // The colour is reset each time, but a flash that is already running is not restarted.
  if (sprite->getNumberOfRunningActions() != 0) return;
  sprite->runAction(engine::Sequence::create(engine::FadeIn::create(kFlashFadeSeconds),
                                             engine::DelayTime::create(kFlashHoldSeconds),
                                             engine::FadeOut::create(kFlashFadeSeconds), nullptr));
}

// ---- Action panels ----

void UIDash::ShowPaction(int personID) {
  m_shownPaction = personID;
  // Any other panel is hidden and cleared. A person with no panel leaves every panel hidden, with
  // m_shownPaction still set to that id.
  for (const auto& [id, paction] : m_pactions) {
    if (id == personID) {
      paction->OpenPaction(personID);
    } else {
      paction->SetVisible(false);
      paction->ClearContent();
    }
  }
}

UIPaction* UIDash::GetPaction(int personID) {
  UIPaction* paction = FindPaction(personID);
  if (!paction) DebugLogInt("ERROR: Trying to get nonexistent UIPaction", personID);
  return paction;
}

UIPaction* UIDash::FindPaction(int personID) const {
  const auto found = m_pactions.find(personID);
  return found == m_pactions.end() ? nullptr : found->second.get();
}

std::vector<UIPaction*> UIDash::GetPactions() const {
  std::vector<UIPaction*> pactions;
  for (const auto& [id, paction] : m_pactions) pactions.push_back(paction.get());
  return pactions;
}

void UIDash::AddPaction(int personID) {
  PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID, false) : nullptr;
  // Missing persons, dead persons and persons who already have a panel get nothing, so repeated
  // selector rebuilds add no second panel.
  if (!person || person->m_isDead != 0 || m_pactions.count(personID) != 0) return;
  UIDebug* profile = m_infoGen.a_ui ? m_infoGen.a_ui->m_debug : nullptr;
  if (profile) profile->StartProfile("UID Add");
  DebugLogInt("Adding UIPaction", personID);
  auto paction = std::make_unique<UIPaction>(personID);
  paction->SetInfoGen(m_infoGen);
  paction->CreateLayout();
  m_pactions[personID] = std::move(paction);
  if (profile) profile->AddProfileTime(false, "UID Add");
}

int UIDash::QueuePactionRefresh(int personID) {
  // Example: with 4 queued, queuing 7 returns 2, and queuing 4 again returns 0 without changing
  // the queue.
  if (std::find(m_pactionRefreshQueue.begin(), m_pactionRefreshQueue.end(), personID) != m_pactionRefreshQueue.end()) {
    return 0;
  }
  m_pactionRefreshQueue.push_back(personID);
  return static_cast<int>(m_pactionRefreshQueue.size());
}

void UIDash::RefreshPactionQueue(int personID) {
  UIPaction* paction = FindPaction(personID);
  if (!paction || !paction->IsUIParentVisible()) return;
  paction->UpdateActionTimers();
  paction->UpdateTravelIcon();
}

// ---- Labels ----

// A faint label on the dashboard, under the windows: a window the player
// reads or answers may cover it.
void UIDash::SetForcePausedShown(bool shown) {
  if (m_forcePausedLabel) m_forcePausedLabel->setOpacity(shown ? kShownLabelOpacity : 0);
}

void UIDash::BounceForcePaused() {
  if (!m_forcePausedLabel) return;
  // The base scale is recomputed each time, and both steps scale to absolute values, so
  // overlapping bounces still end at the base: a base of 0.8 goes to 0.88 and back within 0.3
  // seconds.
  const float scale = LargeLabelScale(*m_forcePausedLabel, UIScale(), true);
  m_forcePausedLabel->runAction(engine::Sequence::create(engine::ScaleTo::create(kBounceSeconds, kBounceGrowth * scale),
                                                         engine::ScaleTo::create(kBounceSeconds, scale), nullptr));
}

void UIDash::ShowGameOver() {
  if (m_gameOverLabel) m_gameOverLabel->setOpacity(kShownLabelOpacity);
  HideMemberPanels();
}

void UIDash::HideMemberPanels() {
  // m_shownPaction goes to 0 even when no panel was visible; hidden panels are left as they are.
  m_shownPaction = 0;
  for (const auto& [id, paction] : m_pactions) {
    if (!paction->IsUIParentVisible()) continue;
    paction->SetVisible(false);
    paction->ClearContent();
  }
}
