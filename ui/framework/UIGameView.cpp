/*
 * Passes game-side requests on to the UI object m_ui: opening popups and windows, refreshing
 * panels after a change, effects on person figures, figures and site buttons on the map, route
 * arrows and profiler timing. Nearly every method first checks that the panel or manager it needs
 * exists, and does nothing when it does not. MarkDirty is the entry point for changes: it sorts
 * each ViewKind to MarkPersonDirty, MarkPassionsDirty, MarkFirmDirty or MarkAssetsDirty, or
 * refreshes a single panel itself. The managers come from the shared bundle returned by
 * m_ui.GetInfoGen(), and any of its pointers may be null.
 */
#include "ui/framework/UIGameView.h"

#include <memory>

#include "actions/PassionM.h"
#include "business/AssetStack.h"
#include "business/JobM.h"
#include "core/OptionsData.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "ui/framework/AnimM.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UITopDash.h"
#include "ui/hud/UITutorial.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIAssets.h"
#include "ui/panels/UIAutoPlay.h"
#include "ui/panels/UIFirm.h"
#include "ui/panels/UIFirmJob.h"
#include "ui/panels/UILoan.h"
#include "ui/panels/UIPaction.h"
#include "ui/panels/UIPassion.h"
#include "ui/panels/UIRelations.h"
#include "ui/panels/UIServices.h"
#include "ui/panels/UIStocks.h"
#include "ui/panels/UITransfer.h"
#include "ui/popups/UIPopup.h"
#include "scene/AudioM.h"
#include "scene/InputM.h"
#include "scene/MyCam.h"
#include "scene/TextureM.h"
#include "scene/TileEngine.h"
#include "scene/TileFull.h"
#include "tools/UIDebug.h"
#include "world/MapM.h"

namespace {

// How an action panel flashes a need bar.
constexpr int kNeedFlashRed = 1;
// FlashNeed passes 2 when the need rises and kNeedFlashRed (1) otherwise, as the mode argument of
// FlashNeedBar.
constexpr int kNeedFlashBlue = 2;
// How a person's figure shows the progress of its action.
constexpr float kProgressAnimationSeconds = 0.5f;
// ShowActionProgress uses this as the upward offset of the bounce, which lasts
// kProgressAnimationSeconds (0.5 s).
constexpr float kBounceHeight = 30.0f;
// Given to CreateShakeAction together with the half-second duration when the figure shakes instead
// of bouncing.
constexpr float kPersonShakeDistance = 5.0f;
// How an action panel's arrow tells a change of points.
constexpr int kPointsArrowHealth = 1;
// ShowPointsChange passes 1 for a health change and this value for a happiness change.
constexpr int kPointsArrowHappiness = 2;

}  // namespace

// ---- Popups ----

void UIGameView::OpenPopup(PopupKind kind, int id, int second) {
  // When no popup is free the request is dropped, not queued, so the caller gets no sign that
  // nothing opened.
  UIPopup* popup = m_ui.GetFreePopup();
  if (!popup) return;
  switch (kind) {
    case PopupKind::QuestStage:
      // Only QuestStage, ExpiredItem and PerformanceReview read second; the other kinds use id
      // alone.
      popup->QuestStagePopup(id, second);
      break;
    case PopupKind::AdoptChild:
      popup->CreateAdoptChildPopup(id);
      break;
    case PopupKind::NameChange:
      popup->CreateNameChangePopup(id);
      break;
    case PopupKind::RenameFirm:
      popup->CreateRenameFirmPopup(id);
      break;
    case PopupKind::FirmCloseConfirm:
      popup->CreateFirmCloseConfirmPopup(id);
      break;
    case PopupKind::FirmAcceptSale:
      popup->CreateFirmAcceptSalePopup(id);
      break;
    case PopupKind::PropertyAcceptSale:
      popup->CreateRestateAcceptSalePopup(id);
      break;
    case PopupKind::PropertyAcceptTenant:
      popup->CreateRestateAcceptTenantPopup(id);
      break;
    case PopupKind::PropertyRenewTenant:
      popup->CreateRestateRenewTenantPopup(id);
      break;
    case PopupKind::RenewLease:
      popup->RenewLeasePopup(id);
      break;
    case PopupKind::ExpiredItem:
      popup->CreateExpiredAssetPopup(id, second);
      break;
    case PopupKind::PerformanceReview:
      // id and second both go to GetPersonJob; without a job manager no review popup is built.
      if (JobM* jobs = m_ui.GetInfoGen().a_jobM) popup->CreatePerformanceReviewPopup(id, jobs->GetPersonJob(id, second));
      break;
  }
}

void UIGameView::OpenCharacterPopup(CharacterPopupKind kind, const CharStack& character, int presetID,
                                    int actionRecordID, int personID) {
  UIPopup* popup = m_ui.GetFreePopup();
  if (!popup) return;
  switch (kind) {
    case CharacterPopupKind::Puberty:
      popup->CreatePubertyPopup(character);
      break;
    case CharacterPopupKind::GrownUp:
      popup->CreateBabyToGrownupPopup(character);
      break;
    case CharacterPopupKind::MeetStranger:
      // The meeting popup needs the XML sheets to look up the action record actionRecordID.
      // Without them it is skipped, and personID and presetID are read only in this case.
      if (XMLSheets* sheets = m_ui.GetInfoGen().a_xmlSheets) {
        popup->CreateMeetPersonPopup(personID, character, presetID,
                                     sheets->GetActionInfo(false, ObjInfo(actionRecordID)));
      }
      break;
  }
}

void UIGameView::OpenWageRequestPopup(const StaffStack& staff) {
  if (UIPopup* popup = m_ui.GetFreePopup()) popup->CreateStaffWageRequestPopup(staff);
}

void UIGameView::OpenFoundJobsPopup(const std::vector<JobStack>& jobs, const std::string& title,
                                    const std::string& tab) {
  if (UIPopup* popup = m_ui.GetFreePopup()) popup->CreateFoundJobsPopup(jobs, title, tab);
}

void UIGameView::OpenFoundSitesPopup(const std::vector<Site>& sites, const std::string& title) {
  if (UIPopup* popup = m_ui.GetFreePopup()) popup->CreateFoundSitesPopup(sites, title);
}

void UIGameView::OpenFoundPropertiesPopup(const std::vector<HouseStack>& properties, const std::string& title,
                                          const std::string& tab) {
  if (UIPopup* popup = m_ui.GetFreePopup()) popup->CreateFoundPropertiesPopup(properties, title, tab);
}

void UIGameView::ShowAlertOnce(const std::string& key, const std::string& textKey, const std::string& image) {
  m_ui.ShowAlertOnce(key, textKey, image);
}

void UIGameView::BringBackStagePopups(const std::vector<std::pair<int, int>>& stages) {
  // The stages are handed to a static UIPopup function together with the whole UI.
  UIPopup::BringBackLessons(m_ui, stages);
}

void UIGameView::CloseQuestPopups(int questID) {
  m_ui.CloseQuestPopups(questID);
  // Removes the dash highlight that HighlightQuestStage added for this quest, after its popups are
  // closed.
  if (m_ui.m_dash) m_ui.m_dash->RemoveHighlightSprite(questID);
}

// ---- Windows ----

void UIGameView::OpenWindow(WindowKind kind, int id, int second) {
  switch (kind) {
    case WindowKind::Loans:
      if (m_ui.m_loan) m_ui.m_loan->OpenForAction(id);
      break;
    case WindowKind::HomeServices:
      if (m_ui.m_services) m_ui.m_services->OpenServices(id);
      break;
    case WindowKind::HouseholdFirms:
      if (m_ui.m_assets) {
        // The panel is opened first and then switched to the firms tab, so the refresh acts on a
        // panel that is already open.
        m_ui.m_assets->OpenAssets(0);
        m_ui.m_assets->RefreshAssets("TabPlayerFirms");
      }
      break;
    case WindowKind::TaxStatement:
      // id and second are not used here.
      m_ui.OpenTaxSheetAtTaxTime();
      break;
    case WindowKind::CharacterEditor: {
      const InfoGen& bundle = m_ui.GetInfoGen();
      // The editor opens only when the person exists and the tile engine is present; second is
      // passed through unchanged.
      const std::shared_ptr<Person> person = bundle.a_peopleM ? bundle.a_peopleM->GetPerson(id, false) : nullptr;
      if (person && bundle.a_tileEngine) bundle.a_tileEngine->OpenCharEditMenu(person->m_charStack, second);
      break;
    }
    case WindowKind::Firm:
      break;  // opened by the player only
  }
}

void UIGameView::CloseWindow(WindowKind kind, int id) {
  // Only the Firm window can be closed by kind, and only while it shows firm id. Any other firm
  // keeps its window.
  if (kind != WindowKind::Firm) return;
  if (m_ui.m_firm && m_ui.m_firm->m_firmID == id) {
    m_ui.m_firm->CloseUIParent();
    m_ui.m_firm->ClearContent();
  }
}

void UIGameView::CloseAllWindows() { m_ui.CloseAllWindows(); }

// ---- What changed ----

UIPaction* UIGameView::Paction(int personID) const {
  // Null when there is no dash or no panel for this person, which is why every caller checks the
  // result.
  return m_ui.m_dash ? m_ui.m_dash->FindPaction(personID) : nullptr;
}

// id is the person, firm or asset ID, depending on the kind. second and third are read only by the
// kinds that need them.
void UIGameView::MarkDirty(ViewKind kind, int id, int second, int third) {
  switch (kind) {
    case ViewKind::PersonActionPanel:
    case ViewKind::PersonQueue:
    case ViewKind::PersonHealth:
    case ViewKind::PersonWorkHours:
    case ViewKind::PersonItems:
    case ViewKind::PersonItemWorn:
    case ViewKind::PersonNeeds:
    case ViewKind::PersonNeedsWarning:
    case ViewKind::PersonPanels:
    case ViewKind::PersonStatuses:
    case ViewKind::SelectedPerson:
    case ViewKind::CharacterSelector:
    case ViewKind::CharacterSelectorNow:
    case ViewKind::SiteActions:
    case ViewKind::AutoPlay:
    case ViewKind::AutoPlayIfShown:
    case ViewKind::Relations:
      // MarkPersonDirty takes id and second, and third is dropped.
      MarkPersonDirty(kind, id, second);
      break;
    case ViewKind::Passions:
    case ViewKind::PassionOutcomes:
    case ViewKind::PassionGoals:
    case ViewKind::PassionCache:
      MarkPassionsDirty(kind);
      break;
    case ViewKind::Transfers:
      if (m_ui.m_transfer) m_ui.m_transfer->RefreshTab();
      break;
    case ViewKind::Tutorial:
      if (m_ui.m_tutorial) m_ui.m_tutorial->RefreshTutorialList();
      break;
    case ViewKind::InfluenceLauncher:
      if (m_ui.m_topDash) m_ui.m_topDash->UpdateInfluenceLauncher();
      break;
    case ViewKind::StockTrade:
      if (m_ui.m_stocks) m_ui.m_stocks->RefreshTrade();
      break;
    case ViewKind::Firm:
    case ViewKind::FirmInventory:
    case ViewKind::FirmActivities:
    case ViewKind::FirmMeasures:
    case ViewKind::FirmIncome:
    case ViewKind::FirmRow:
    case ViewKind::FirmContract:
    case ViewKind::FirmContracts:
      MarkFirmDirty(kind, id, second, third);
      break;
    case ViewKind::HouseholdItems:
    case ViewKind::CurrentHome:
    case ViewKind::HouseholdProperties:
    case ViewKind::HouseholdDebts:
    case ViewKind::HouseholdFirms:
    case ViewKind::AssetRow:
      // Asset kinds take only id; second and third are dropped.
      MarkAssetsDirty(kind, id);
      break;
  }
}

void UIGameView::MarkPersonDirty(ViewKind kind, int personID, int second) {
  UIDash* dash = m_ui.m_dash;
  switch (kind) {
    case ViewKind::PersonActionPanel:
      if (dash) dash->QueuePactionRefresh(personID);
      break;
    case ViewKind::PersonQueue:
      if (dash) dash->RefreshPactionQueue(personID);
      break;
    case ViewKind::PersonHealth:
      if (UIPaction* panel = Paction(personID)) panel->CreateHealthHappiness();
      break;
    case ViewKind::PersonWorkHours:
      if (UIPaction* panel = Paction(personID)) panel->UpdateWorkHoursLabel();
      break;
    case ViewKind::PersonItems:
      if (UIPaction* panel = Paction(personID)) panel->CreateItemRow();
      break;
    case ViewKind::PersonItemWorn:
      ShowItemWorn(personID, second);
      break;
    case ViewKind::PersonNeeds:
      // Only raises the panel's pending flag. The rebuild itself is left to the panel.
      if (UIPaction* panel = Paction(personID)) panel->m_needsRefreshPending = 1;
      break;
    case ViewKind::PersonNeedsWarning:
      if (dash) dash->MarkNeedsWarning(personID);
      break;
    case ViewKind::PersonPanels:
      m_ui.RefreshPersonPanels(personID);
      break;
    case ViewKind::PersonStatuses:
      m_ui.QueuePersonRefresh(personID);
      break;
    case ViewKind::SelectedPerson:
      m_ui.RefreshForSelectedPerson();
      break;
    case ViewKind::CharacterSelector:
      // CharacterSelector only marks the selector dirty, while CharacterSelectorNow below rebuilds
      // it at once.
      if (dash) dash->m_charSelectDirty = true;
      break;
    case ViewKind::CharacterSelectorNow:
      if (dash) dash->RefreshCharSelect();
      break;
    case ViewKind::SiteActions:
      // A search that ended at a site (second) may bring that site new tabs.
      if (m_ui.m_aLayout && second != 0) {
        m_ui.m_aLayout->CreateSiteLayout(second, personID, m_ui.m_aLayout->m_currentTab);
      } else if (m_ui.m_aLayout) {
        // With no site (second == 0), the tab already shown is rebuilt for the person.
        m_ui.m_aLayout->RebuildTab(personID, 0);
      }
      break;
    case ViewKind::AutoPlay:
      if (m_ui.m_autoPlay) m_ui.m_autoPlay->RebuildAutoPlay(personID);
      break;
    case ViewKind::AutoPlayIfShown:
      // AutoPlay rebuilds even a hidden panel, whereas this kind refreshes only a visible one.
      if (m_ui.m_autoPlay && m_ui.m_autoPlay->IsUIParentVisible()) m_ui.m_autoPlay->RefreshAutoPlay(personID);
      break;
    case ViewKind::Relations:
      if (m_ui.m_relations) m_ui.m_relations->RefreshRelations(personID, "");
      break;
    default:
      break;
  }
}

void UIGameView::ShowItemWorn(int personID, int assetID) {
  UIPaction* panel = Paction(personID);
  // A hidden panel gets no life-bar or broken-icon update; it is not marked for later either.
  if (!panel || !panel->IsUIParentVisible()) return;
  const std::shared_ptr<UIButton> button = panel->GetItemButton(assetID);
  if (!button) return;
  const InfoGen& bundle = m_ui.GetInfoGen();
  const std::shared_ptr<Person> person = bundle.a_peopleM ? bundle.a_peopleM->GetPerson(personID, false) : nullptr;
  if (!person) return;
  const AssetStack asset = person->m_stockpile.GetAsset(assetID);
  // The life bar and the broken icon are both drawn from the same asset value on the item's
  // button.
  m_ui.UpdateItemLifeBar(asset, true, button);
  m_ui.AddBrokenIcon(asset, button);
}

void UIGameView::MarkPassionsDirty(ViewKind kind) {
  UIPassion* panel = m_ui.m_passion;
  // Without a passion panel every passion kind is ignored, clearing of its maps included.
  if (!panel) return;
  switch (kind) {
    case ViewKind::Passions:
      panel->RefreshTab();
      break;
    case ViewKind::PassionOutcomes:
      // Goes through ShowOutcomeChances, which updates only a visible panel. PassionGoals below
      // calls the same update even when the panel is hidden.
      ShowOutcomeChances();
      break;
    case ViewKind::PassionGoals:
      panel->SetTabGoalOutcomes();
      break;
    case ViewKind::PassionCache:
      panel->ClearPassionMaps();
      break;
    default:
      break;
  }
}

void UIGameView::ShowOutcomeChances() {
  UIPassion* panel = m_ui.m_passion;
  if (panel && panel->IsUIParentVisible()) panel->SetTabGoalOutcomes();
}

void UIGameView::MarkFirmDirty(ViewKind kind, int firmID, int second, int third) {
  UIFirm* firm = m_ui.m_firm;
  switch (kind) {
    case ViewKind::Firm:
      if (firm) firm->QueueFirmRefresh(firmID);
      break;
    case ViewKind::FirmInventory:
      if (firm) firm->RefreshInventory(firmID);
      break;
    case ViewKind::FirmActivities:
      if (firm) firm->RefreshActivities(firmID);
      break;
    case ViewKind::FirmMeasures:
      if (firm) firm->RefreshMeasureBars(firmID);
      break;
    case ViewKind::FirmIncome:
      if (firm) firm->RefreshIncome(firmID);
      break;
    case ViewKind::FirmRow:
      if (firm) firm->RefreshRow(firmID, second);
      break;
    case ViewKind::FirmContract:
      if (firm) firm->SetContractHoursTarget(firmID, second);
      break;
    case ViewKind::FirmContracts:
      // Contracts belong to the firm-job panel, not the firm panel, and its call takes second and
      // third before firmID.
      if (m_ui.m_firmJob) m_ui.m_firmJob->RefreshContractsTab(second, third, firmID);
      break;
    default:
      break;
  }
}

void UIGameView::MarkAssetsDirty(ViewKind kind, int id) {
  UIALayout* actions = m_ui.m_aLayout;
  // This runs before the assets check, so the action layout's current-home tab is rebuilt even
  // when there is no assets panel.
  if (kind == ViewKind::HouseholdItems && actions && actions->m_currentTab == "TabCurrentHome") {
    actions->CreateCurrentHomeTab();
  }
  UIAssets* assets = m_ui.m_assets;
  if (!assets) return;
  switch (kind) {
    case ViewKind::HouseholdItems:
      assets->RefreshTabIfShown("TabHouseholdAssets");
      break;
    case ViewKind::CurrentHome:
      assets->RefreshTabIfShown("TabCurrentHome");
      break;
    case ViewKind::HouseholdProperties:
      assets->RefreshTabIfShown("TabPlayerProperties");
      break;
    case ViewKind::HouseholdDebts:
      assets->RefreshTabIfShown("TabPlayerDebts");
      break;
    case ViewKind::HouseholdFirms:
      assets->RefreshTabIfShown("TabPlayerFirms");
      break;
    case ViewKind::AssetRow:
      // A single row is refreshed by asset id, whichever tab is shown.
      assets->RefreshAssetRow(id, true);
      break;
    default:
      break;
  }
}

void UIGameView::FocusAction(int personID, const PlayerAction& action) { m_ui.FocusPersonAction(personID, action); }

void UIGameView::CashChanged(long long cents) {
  // Only the target amount is stored; nothing else is redrawn here.
  if (m_ui.m_topDash) m_ui.m_topDash->m_cashTarget = cents;
}

// ---- Effects ----

void UIGameView::ShowActionProgress(const XMLInfo& record, const engine::Vec2& mapPosition, engine::Node* figure,
                                    bool bounce) {
  // The wage popup is shown even when the figure is null or busy, because it comes before the
  // early return.
  if (AnimM* animations = m_ui.GetInfoGen().a_animM) animations->ShowWagePopup(record, mapPosition);
  // A figure still moving keeps its motion.
  if (!figure || figure->getNumberOfRunningActions() > 0) return;
  if (bounce) {
    // Bounce rises kBounceHeight (30) over 0.5 s; otherwise the figure shakes by
    // kPersonShakeDistance (5) over the same time.
    figure->runAction(CreateBounceAction(kProgressAnimationSeconds, engine::Vec2(0.0f, kBounceHeight)));
  } else {
    figure->runAction(CreateShakeAction(0.0f, kProgressAnimationSeconds, kPersonShakeDistance));
  }
}

void UIGameView::FlashNeed(int personID, int needID, bool rising) {
  if (UIPaction* panel = Paction(personID)) panel->FlashNeedBar(needID, rising ? kNeedFlashBlue : kNeedFlashRed);
}

void UIGameView::ShowPointsChange(int personID, float amount, bool health) {
  if (UIPaction* panel = Paction(personID)) {
    panel->ShowNeedChangeArrow(amount, health ? kPointsArrowHealth : kPointsArrowHappiness);
  }
}

void UIGameView::HighlightQuestStage(int stageRecordID, int questID) {
  if (m_ui.m_dash) m_ui.m_dash->AddHighlightSprite(stageRecordID, questID);
  // The stage's popup was built before its highlight: now it can stand beside it.
  for (const auto& [key, popup] : m_ui.GetPopups()) {
    // Every open popup of this quest is moved, not only the popup of this stage.
    if (popup->m_questID == questID) popup->StandBesideTarget();
  }
}

void UIGameView::PlaySound(const std::string& sound) {
  if (AudioM* audio = m_ui.GetInfoGen().a_audioM) audio->PlayUISound(sound);
}

void UIGameView::DrawCharacter(CharStack& character, engine::Node* figure) {
  const InfoGen& bundle = m_ui.GetInfoGen();
  // Nothing is redrawn without the sheets, the factory or a figure. Without options data the scale
  // falls back to 1.
  if (!bundle.a_xmlSheets || !bundle.a_uiFactory || !figure) return;
  const float scale = bundle.a_optionsData ? bundle.a_optionsData->a_uiScale : 1.0f;
  character.RebuildSprites(*bundle.a_xmlSheets, *bundle.a_uiFactory, figure, scale);
}

// ---- The map ----

engine::Sprite* UIGameView::CreateFigure(int drawPriority, const engine::Vec2& mapPosition) {
  const InfoGen& bundle = m_ui.GetInfoGen();
  // Drawn by the map camera only.
  engine::Sprite* figure = engine::Sprite::create();
  figure->setCameraMask(kMapCameraMask);
  // Without a texture manager the sprite keeps no texture.
  if (bundle.a_textureM) bundle.a_textureM->SetSpriteTexture(figure, false, "CharBack");
  // Without a tile engine the figure is returned with no parent, so nothing shows it until the
  // caller adds it somewhere.
  if (bundle.a_tileEngine) bundle.a_tileEngine->addChild(figure, drawPriority);
  figure->setPosition(mapPosition);
  return figure;
}

void UIGameView::SiteOpened(const Site& site) {
  // Opening adds a button by site ID, while closing below removes the sprite by the site's int
  // position, so the two use different keys.
  if (TileFull* tiles = m_ui.GetInfoGen().a_tileFull) tiles->AddSiteButton(site.a_siteID);
}

void UIGameView::SiteClosed(const Site& site) {
  if (TileFull* tiles = m_ui.GetInfoGen().a_tileFull) tiles->RemoveMapSiteSprite(site.a_siteIntPos);
}

// ---- The way on the map ----

void UIGameView::ShowRoute(int personID, const std::list<int>& tiles) {
  // Arrows are sprites on the map: without a window nobody sees them, and
  // making them was a large share of an hour in which members set off.
  const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
  // ClearRoute and PassRouteTile have no such check, so clearing and scheduling still run without
  // a window.
  if (!view || view->isHeadless()) return;
  if (InputM* input = m_ui.GetInfoGen().a_inputM) input->DrawRouteArrows(personID, tiles);
}

void UIGameView::ClearRoute(int personID) {
  if (InputM* input = m_ui.GetInfoGen().a_inputM) input->ClearRouteArrows(personID);
}

void UIGameView::PassRouteTile(int personID, float secondsFromNow) {
  if (InputM* input = m_ui.GetInfoGen().a_inputM) {
    // The removal time is absolute: the input clock now plus the given delay, e.g. clock 12.0 and
    // 1.5 s give 13.5.
    input->ScheduleArrowRemoval(personID, input->m_inputClock + secondsFromNow);
  }
}

void UIGameView::PausedForIdlePerson(int /*personID*/) {
  InputM* input = m_ui.GetInfoGen().a_inputM;
  if (!input) return;
  // personID is ignored; the same two alert calls are made for every idle person.
  input->AdvanceAutoModeAlert(0, 1);
  input->AdvanceAutoModeAlert(3, 4);
}

// ---- The developer's profiler ----

void UIGameView::StartProfile(const std::string& label) {
  if (m_ui.m_debug) m_ui.m_debug->StartProfile(label);
}

void UIGameView::StopProfile(const std::string& label) {
  // A stop adds the elapsed time under the label instead of ending it by a separate call.
  if (m_ui.m_debug) m_ui.m_debug->AddProfileTime(false, label);
}
