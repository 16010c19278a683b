// The six launchers of the top bar: the search list, the household assets,
// the stock market, the monthly summary, the household statement and the
// influence window. One of these windows is open at a time; its launcher
// sits lower than the others.
#include "actions/QuestM.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "finance/PFM.h"
#include "finance/RichM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UIStatement.h"
#include "ui/hud/UISummary.h"
#include "ui/hud/UITopDash.h"
#include "ui/panels/UIAssets.h"
#include "ui/panels/UIRich.h"
#include "ui/panels/UISearch.h"
#include "ui/panels/UIStocks.h"
#include "ui/tips/TipM.h"
#include "world/GameData.h"

namespace {

// Launcher n sits at x = 130 + 48.75 * (n - 1), y = -39, times the UI scale, so launcher 3 sits at
// (227.5, -39). While its window is open it drops 16.25 lower.
constexpr float kLauncherX = 130.0f;
constexpr float kLauncherStep = 48.75f;
constexpr float kLauncherY = -39.0f;
constexpr float kOpenDrop = 16.25f;

// One row per launcher, indexed by launcher number minus 1, so the rows must keep the order of the
// Launcher enum.
struct LauncherInfo {
  const char* a_sprite;
  const char* a_titleKey;
  const char* a_keyAction;
};
constexpr LauncherInfo kLaunchers[UITopDash::kLauncherCount] = {
    {"UIIconLists", "searchListTitle", "keyOpenSearchWindow"},
    {"UIIconAssets", "assetListTitle", "keyOpenAssetWindow"},
    {"UIIconStockMarket", "stockMarketTitle", "keyOpenStocksWindow"},
    {"UIIconSummaryMonth", "monthlySummaryTitle", "keyOpenSummaryWindow"},
    {"UIIconIncomeSt", "householdFinanceTitle", "keyOpenFinanceWindow"},
    {"UIIconInfluenceWindow", "influenceTitle", "keyOpenInfluenceWindow"},
};

// Launcher numbers run from 1 to 6, matching the enum, so 0 and 7 are rejected.
bool ValidLauncher(int launcher) { return launcher >= 1 && launcher <= UITopDash::kLauncherCount; }

}  // namespace

std::shared_ptr<UIButton> UITopDash::GetLauncher(int launcher) const {
  // Returns nullptr for an invalid number, or before CreateWindowLaunchers has filled the array.
  return ValidLauncher(launcher) ? m_launchers[static_cast<std::size_t>(launcher - 1)] : nullptr;
}

engine::Vec2 UITopDash::GetLauncherHome(int launcher) const {
  const auto found = m_launcherHomes.find(launcher);
  // An unknown launcher gets a zero vector.
  return found == m_launcherHomes.end() ? engine::Vec2() : found->second;
}

bool UITopDash::HasStockMarket() const {
  // Without game data the stock market counts as available.
  return !(m_infoGen.a_gameData && m_infoGen.a_gameData->a_customData.a_disableStockMarket);
}

// ---- Layout ----

void UITopDash::CreateWindowLaunchers() {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_root) return;
  const float s = UIScale();
  for (int launcher = 1; launcher <= kLauncherCount; ++launcher) {
    // The homes are computed first, so the buttons and UpdateWindowButtons place them from the
    // same positions.
    m_launcherHomes[launcher] = engine::Vec2(kLauncherX + kLauncherStep * static_cast<float>(launcher - 1), kLauncherY) * s;
  }
  for (int launcher = 1; launcher <= kLauncherCount; ++launcher) {
    const LauncherInfo& info = kLaunchers[launcher - 1];
    std::shared_ptr<UIButton> button = factory->CreateButton(
        m_root, 0, true, false, true, false, UIFactory::kButtonHover, info.a_sprite, "", "", m_launcherHomes[launcher]);
    m_launchers[static_cast<std::size_t>(launcher - 1)] = button;
    engine::Sprite* back = button->a_back;
    engine::EventListenerMouse* listener = factory->CreateButtonListener(0, button);
    // Only the finance launcher reacts to the right button.
    listener->onMouseUp = [this, factory, back, launcher](engine::EventMouse* event) {
      if (factory->IsLeftClick(event, back, true)) {
        ClickLauncher(launcher, false);
      } else if (launcher == kFinance && factory->IsRightClick(event, back)) {
        ClickLauncher(launcher, true);
      }
    };
    if (launcher == kSearch || launcher == kInfluence) {
      // Built when shown: the key binding or the net worth may have changed.
      listener->onMouseMove = [this, back, launcher](engine::EventMouse* event) {
        UIFactory* f = m_infoGen.a_uiFactory;
        if (f && event && f->HitTest(back, false, event->getLocationInView())) {
          HoverTooltip(event, back, launcher == kInfluence ? InfluenceLauncherTip() : LauncherTip(launcher),
                       UIFactory::kTooltipWrap);
        }
      };
    } else if (launcher == kStocks && !HasStockMarket()) {
      // A disabled stock market gets a fixed notice as its tip and a disabled node. ClickLauncher
      // also ignores this launcher.
      XMLSheets* sheets = m_infoGen.a_xmlSheets;
      factory->SetHoverTooltip(listener, back, m_infoGen.a_ui, sheets ? sheets->Translate("stockDisabledCityTip") : "");
      factory->SetNodeEnabled(back, false);
    } else {
      // Other launchers get a fixed tip, built once here.
      factory->SetHoverTooltip(listener, back, m_infoGen.a_ui, LauncherTip(launcher));
    }
  }
  // Sets the influence launcher's enabled state from the current level. It must be called again
  // when that level changes.
  UpdateInfluenceLauncher();
}

// Gives the title, a newline and the key shortcut. Without TipM only the title and the newline
// remain.
std::string UITopDash::LauncherTip(int launcher) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets || !ValidLauncher(launcher)) return "";
  const LauncherInfo& info = kLaunchers[launcher - 1];
  const std::string shortcut = m_infoGen.a_tipM ? m_infoGen.a_tipM->GetShortcutTip(info.a_keyAction) : "";
  return sheets->Translate(info.a_titleKey) + "\n" + shortcut;
}

std::string UITopDash::InfluenceLauncherTip() const {
  // Once influence is unlocked the tip is the plain launcher tip. Before that it shows progress as
  // worth * 100 / threshold, e.g. 150000 against 200000 gives 75%. A zero threshold gives 0%.
  const RichM* rich = m_infoGen.a_richM;
  if (rich && rich->a_richMLevel > 0) return LauncherTip(kInfluence);
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const PFM* pfm = m_infoGen.a_pfm;
  const GameData* game = m_infoGen.a_gameData;
  if (!sheets || !pfm || !game) return "";
  const long long worth = pfm->GetNetWorth();
  const long long threshold = pfm->GetNetWorthBaseline();
  // Past the threshold the progress runs on over 100% until the month's end unlocks influence.
  const double percent = threshold != 0 ? static_cast<double>(worth) * 100.0 / static_cast<double>(threshold) : 0.0;
  return sheets->Translate("influenceTitle") + "\n" + " " +
         sheets->Translate("progressToUnlockInfluence", "PERCENT", FloatToString(percent, 0) + "%") + "\n" + " " +
         sheets->Translate("influenceCurrentNetWorth", "NETWORTH", game->FormatMoney(worth, true, false)) + "\n" +
         " " + sheets->Translate("influenceMinimumNetWorth", "THRESHOLD", game->FormatMoney(threshold, true, false));
}

void UITopDash::UpdateInfluenceLauncher() {
  const std::shared_ptr<UIButton> launcher = GetLauncher(kInfluence);
  if (!launcher || !m_infoGen.a_uiFactory) return;
  const bool unlocked = m_infoGen.a_richM && m_infoGen.a_richM->a_richMLevel > 0;
  m_infoGen.a_uiFactory->SetNodeEnabled(launcher->a_back, unlocked);
}

// ---- Placing ----

bool UITopDash::IsLauncherWindowOpen(int launcher) const {
  // Without the UI every window counts as closed.
  const UI* ui = m_infoGen.a_ui;
  if (!ui) return false;
  switch (launcher) {
    case kSearch:
      return ui->m_search && ui->m_search->IsUIParentVisible();
    case kAssets:
      return ui->m_assets && ui->m_assets->IsUIParentVisible();
    case kStocks:
      return ui->m_stocks && ui->m_stocks->IsUIParentVisible();
    case kSummary:
      return ui->m_summary && ui->m_summary->IsUIParentVisible();
    case kFinance:
      return ui->GetHouseholdStatement() && ui->GetHouseholdStatement()->IsUIParentVisible();
    case kInfluence:
      return ui->m_rich && ui->m_rich->IsUIParentVisible();
    default:
      return false;
  }
}

void UITopDash::UpdateWindowButtons() {
  const float drop = kOpenDrop * UIScale();
  // Each launcher is placed from its home every time, so repeated calls never stack the drop.
  for (int launcher = 1; launcher <= kLauncherCount; ++launcher) {
    const std::shared_ptr<UIButton> button = GetLauncher(launcher);
    if (!button || !button->a_back) continue;
    engine::Vec2 at = GetLauncherHome(launcher);
    if (IsLauncherWindowOpen(launcher)) at.y -= drop;
    button->a_back->setPosition(at);
  }
}

// The summary is hidden and cleared rather than closed by its own method. The statement is closed
// only when visible, and then the launchers are put back in place.
void UITopDash::CloseAllWindows() {
  UI* ui = m_infoGen.a_ui;
  if (!ui) return;
  if (ui->m_search) ui->m_search->CloseSearch();
  if (ui->m_assets) ui->m_assets->CloseAssets();
  if (ui->m_stocks) ui->m_stocks->CloseStocks();
  if (ui->m_summary) {
    ui->m_summary->SetVisible(false);
    ui->m_summary->ClearContent();
  }
  if (ui->m_rich) ui->m_rich->CloseRich();
  UIStatement* statement = ui->GetHouseholdStatement();
  if (statement && statement->IsUIParentVisible()) {
    statement->CloseStatement();
    UpdateWindowButtons();
  }
}

// ---- Clicks ----

void UITopDash::ClickLauncher(int launcher, bool rightButton) {
  // Invalid numbers, a disabled stock launcher and a locked influence launcher are ignored before
  // any window is touched.
  if (!ValidLauncher(launcher)) return;
  if (launcher == kStocks && !HasStockMarket()) return;
  if (launcher == kInfluence && !(m_infoGen.a_richM && m_infoGen.a_richM->a_richMLevel > 0)) return;
  // The right button opens the tax book instead; a second right click closes it.
  const bool open = rightButton ? IsLauncherWindowOpen(kFinance) : IsLauncherWindowOpen(launcher);
  if (open) {
    CloseLauncherWindow(launcher, rightButton);
  } else {
    OpenLauncherWindow(launcher, rightButton);
  }
}

// Closes the one window of this launcher. With the right button the finance launcher closes the
// UI's household statement. With the left button it closes the statement and puts the launchers
// back in place.
void UITopDash::CloseLauncherWindow(int launcher, bool rightButton) {
  UI* ui = m_infoGen.a_ui;
  if (!ui) return;
  switch (launcher) {
    case kSearch:
      ui->m_search->CloseSearch();
      break;
    case kAssets:
      ui->m_assets->CloseAssets();
      break;
    case kStocks:
      ui->m_stocks->CloseStocks();
      break;
    case kSummary:
      ui->m_summary->SetVisible(false);
      ui->m_summary->ClearContent();
      break;
    case kFinance:
      if (rightButton) {
        ui->CloseHouseholdStatement();
      } else if (ui->GetHouseholdStatement()) {
        ui->GetHouseholdStatement()->CloseStatement();
        UpdateWindowButtons();
      }
      break;
    case kInfluence:
      ui->m_rich->CloseRich();
      break;
    default:
      break;
  }
}

void UITopDash::OpenLauncherWindow(int launcher, bool rightButton) {
  UI* ui = m_infoGen.a_ui;
  if (!ui) return;
  // Everything is closed first, so only one launcher window is open at a time.
  CloseAllWindows();
  const PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> selected = people ? people->GetSelectedPerson() : nullptr;
  // The id is 0 when nobody is selected. The search opens only with a selected person, and only
  // then is its quest event sent.
  const int personID = selected ? selected->m_objectID : 0;
  switch (launcher) {
    case kSearch:
      if (!selected) break;
      ui->m_search->OpenSearch(personID);
      if (m_infoGen.a_questM) m_infoGen.a_questM->QuestEvent("QUESTCLICKTOPBARSEARCH", 0, 0, 0, 0, -1);
      break;
    case kAssets:
      ui->m_assets->OpenAssets(personID);
      // The asset list is refreshed with an empty filter as soon as it opens.
      ui->m_assets->RefreshAssets("");
      break;
    case kStocks:
      ui->m_stocks->OpenStocks(personID);
      break;
    case kSummary:
      ui->m_summary->OpenSummary();
      break;
    case kFinance:
      // The statement opens with 1 for the right button and 0 for the left.
      ui->OpenHouseholdStatement(rightButton ? 1 : 0);
      break;
    case kInfluence:
      ui->m_rich->OpenRich(personID);
      break;
    default:
      break;
  }
}
