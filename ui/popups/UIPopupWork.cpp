// The popups of work: the yearly job review, a firm cancelling a contract,
// and the choice of the site where a passion's goal is pursued.
#include <string>

#include "actions/PassionM.h"
#include "business/FirmM.h"
#include "business/JobM.h"
#include "business/PerformanceReview.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/panels/UIFirm.h"
#include "ui/panels/UIPassion.h"
#include "ui/panels/UISearch.h"
#include "ui/popups/UIPopup.h"
#include "scene/AudioM.h"
#include "scene/InputM.h"
#include "world/MapM.h"

// The makers of the popups built here, by the names they open them under.
const PopupMaker kPerformanceReview{"CreatePerformanceReviewPopup"};
// Cancel popups are told apart by contract id.
const PopupMaker kCancelContract{"CreateCancelContractPopup"};
// Called with no argument, so there is a single goal-site popup id.
const PopupMaker kChooseGoalSite{"CreateChooseGoalSitePopup"};

namespace popup_work {

// Percent multiplies by this: Percent(0.853, 0) formats 85.3 with no decimals.
constexpr float kPercent = 100.0f;
// How far left of the cursor the choice rows start, before scaling.
constexpr float kChoiceIndent = 205.0f;
constexpr float kChoiceRowLift = 140.0f;  // the kit hangs a choice row this far below its cursor
// Unscaled space left under the last choice row.
constexpr float kChoiceGap = 32.5f;
// Space between the "none" label's right edge and the search button.
constexpr float kSearchGap = 5.0f;
// Scale given to the search button, passed along with s.
constexpr float kSearchScale = 0.5f;
// How far the cursor drops below the search row.
constexpr float kSearchDrop = 65.0f;
// Where the goal-site popup puts its close button.
const engine::Vec2 kMiddle(0.0f, 1.0f);

std::string Percent(double share, int decimals) { return FloatToString(share * kPercent, decimals); }

}  // namespace popup_work

// ---- The yearly review ----

void UIPopup::CreatePerformanceReviewPopup(int personID, const JobStack& job) {
  using namespace popup_work;
  // A random click sound, or none without an input manager.
  const std::string sound = m_infoGen.a_inputM ? m_infoGen.a_inputM->GetRandomClickSound() : "";
  // One popup per person and job pair.
  OpenPopup(sound, kPerformanceReview.Id(personID, job.a_jobID),
            engine::Vec2());
  AwaitAnswer();
  PeopleM* people = m_infoGen.a_peopleM;
  JobM* jobs = m_infoGen.a_jobM;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID, false) : nullptr;
  // With no person, no job manager or no job record id, the popup holds only the cancel button.
  if (person && jobs && job.a_jobInfoID > 0) {
    const PerformanceReview review = jobs->GetPerformanceReview(personID, job);
    engine::Vec2 cursor;
    // Already reviewed this month: only a note, and no accept button.
    if (review.reviewedThisMonth) {
      AddPopupText(cursor, false, Text("nothingToDo"));
      FitBackdrop(cursor);
    } else {
      const std::string jobName =
          m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetJobInfo(false, ObjInfo(job.a_jobInfoID)).GetName() : "";
      // Performance and its minimum are shares shown as whole percents; the wage is the agreed
      // pay.
      AddPopupText(cursor, false,
                   Text("performanceReviewTime", "PERSONNAME", person->m_charStack.GetFullName(), "JOBNAME", jobName) +
                       "\n\n" + Text("currentPerformance") + " " + Percent(review.performance, 0) + "%\n" +
                       Text("minimumPerformance") + " " + Percent(review.minimumPerformance, 0) + "%\n" +
                       Text("currentWage") + " " + Money(review.agreedPayCents) + "\n\n" + Text("makeAChoice"));
      AddReviewChoices(cursor, review);
      FitBackdrop(cursor);
      std::shared_ptr<UIButton> accept = AddPopupButton(Text("accept"), kLeft);
      // The choice is read from m_selectedChoice at click time, so a row picked after the popup
      // opened counts; the review is captured by copy.
      OnAnswer(accept, [this, review] {
        if (m_infoGen.a_jobM) m_infoGen.a_jobM->AnswerPerformanceReview(review, m_selectedChoice);
        ClosePopup();
      });
      AddHoverTip(accept, Text("clickConfirm"));
    }
  }
  // Added in every branch, so the popup can always be dismissed.
  AddPopupCloseButton(Text("cancel"), kRight);
}

// Lays out three choice rows (compliment, bonus, raise) from the review's money, wires their
// listeners, moves the cursor below them and preselects the compliment.
void UIPopup::AddReviewChoices(engine::Vec2& cursor, const PerformanceReview& review) {
  using namespace popup_work;
  const UI* ui = m_infoGen.a_ui;
  const PopupRowBuilder* rows = ui ? ui->GetPopupRowBuilder() : nullptr;
  UIFactory* factory = m_infoGen.a_uiFactory;
  // Without a row builder or factory nothing is added and m_selectedChoice is left as it was.
  if (!rows || !factory) return;
  const float s = UIScale();
  const ReviewMoney& money = review.money;
  struct Choice {
    const char* key;
    float change;
    long long newWage, bonus;
    int jobRecord;
    std::string title;
    const char* icon;
  };
  // The compliment carries no wage, bonus or job record; the bonus row carries only the bonus
  // cents and the raise row only the new wage. Array order is row order.
  const Choice choices[] = {
      {kReviewCompliment, kReviewComplimentChange, 0, 0, 0, Text("performanceReviewSchmooze"),
       "UIChoiceComplimentBoss"},
      {kReviewBonus, kReviewBonusChange, 0, money.bonusCents, review.jobRecordID,
       Text("performanceReviewBonus", "PERCENT", Percent(money.bonusRate, 2)), "UIIconLoanMoneyBag"},
      {kReviewRaise, kReviewRaiseChange, money.newWageCents, 0, review.jobRecordID,
       Text("performanceReviewRaise", "PERCENT", Percent(money.raiseRate, 2)), "UIIconWage"},
  };
  // The rows start at the cursor's left, below the text.
  engine::Vec2 rowCursor(cursor.x - kChoiceIndent * s, cursor.y + kChoiceRowLift * s);
  for (const Choice& choice : choices) {
    // Each row and its listeners get the problems the review lists for that row's key.
    rows->CreateChoiceRow(m_choiceButtons, m_contentLayout, rowCursor, choice.change, choice.newWage, choice.bonus,
                          choice.jobRecord, choice.key, choice.title, choice.icon, review.ProblemsOf(choice.key));
    AttachChoiceListeners(choice.key, review.ProblemsOf(choice.key));
  }
  // The cursor is placed below where rowCursor ended: with s = 1 and rowCursor.y at -300 it
  // becomes -300 - 140 - 32.5 = -472.5.
  cursor.y = rowCursor.y - kChoiceRowLift * s - kChoiceGap * s;
  // With the compliment preselected, accepting without clicking a row answers with it.
  m_selectedChoice = kReviewCompliment;
  factory->ShowTabGlow(m_choiceButtons, m_selectedChoice, "UIGlowTabBlue");
  PopupRowBuilder::FitChoiceGlow(m_choiceButtons, m_selectedChoice);
}

// ---- Cancelling a contract ----

void UIPopup::CreateCancelContractPopup(int firmID, int contractID) {
  using namespace popup_work;
  const std::string sound = m_infoGen.a_inputM ? m_infoGen.a_inputM->GetRandomClickSound() : "";
  OpenPopup(sound, kCancelContract.Id(contractID), engine::Vec2());
  m_isModal = 1;
  FirmM* firms = m_infoGen.a_firmM;
  // The reputation change for cancelling, as a share; 0 without a firm manager.
  const float change = firms ? firms->GetCancelReputationChange(firmID, contractID) : 0.0f;
  engine::Vec2 cursor;
  AddPopupText(cursor, false,
               Text("contractConfirmCancel") + "\n" + Text("reputationTitle") + " " + Percent(change, 2) + "%");
  FitBackdrop(cursor);
  // Yes cancels with the same change that was shown, refreshes the firm panel's brand and queues a
  // firm refresh, plays a negative sound and closes.
  OnAnswer(AddPopupButton(Text("yes"), kLeft), [this, firmID, contractID, change] {
    if (m_infoGen.a_firmM) m_infoGen.a_firmM->CancelContract(firmID, contractID, change);
    if (UI* ui = m_infoGen.a_ui; ui && ui->m_firm) {
      ui->m_firm->RefreshBrand(firmID);
      ui->m_firm->QueueFirmRefresh(firmID);
    }
    if (m_infoGen.a_audioM) m_infoGen.a_audioM->PlayUISound("sfxNotifyNegative2");
    ClosePopup();
  });
  // No only closes.
  AddPopupCloseButton(Text("no"), kRight);
}

// ---- The site of a passion's goal ----

void UIPopup::CreateChooseGoalSitePopup(int passionID, int goalNumber) {
  using namespace popup_work;
  // Opens without a sound.
  OpenPopup("", kChooseGoalSite.Id(), engine::Vec2());
  PeopleM* people = m_infoGen.a_peopleM;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // An unknown passion id, or no people manager, leaves a default PassionStack, whose record id is
  // still looked up below.
  PassionStack passion;
  if (people) {
    const auto found = people->m_passionM.m_passions.find(passionID);
    if (found != people->m_passionM.m_passions.end()) passion = found->second;
  }
  const XMLInfo record = sheets ? sheets->GetPassionInfo(true, ObjInfo(passion.a_passionObjInfoID)) : XMLInfo();
  engine::Vec2 cursor;
  AddPopupText(cursor, false, Text("clickToChooseSite"));
  // When the goal lists no sites, a search button is offered instead of site buttons.
  const std::vector<int> sites = people ? people->m_passionM.GetGoalSite(record, goalNumber) : std::vector<int>();
  if (sites.empty()) {
    AddGoalSiteSearch(cursor, record, goalNumber);
  } else {
    AddGoalSiteButtons(cursor, passionID, sites);
  }
  FitBackdrop(cursor);
  AddPopupCloseButton(Text("close"), kMiddle);
}

// AddSiteButtons fills the map by site id; the loop then makes each button set the passion's site
// on click and highlight its tile on hover.
void UIPopup::AddGoalSiteButtons(engine::Vec2& cursor, int passionID, const std::vector<int>& sites) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  std::map<int, std::shared_ptr<UIButton>> buttons;
  AddSiteButtons(buttons, sites, cursor, false, "");
  // Without a factory or map manager the buttons are shown but react to nothing.
  if (!factory || !m_infoGen.a_mapM) return;
  const std::string tip = Text("clickToSet");
  for (const auto& [siteID, button] : buttons) {
    engine::EventListenerMouse* listener = factory->CreateButtonListener(0, button);
    engine::Sprite* back = button->a_back;
    // Copied because a structured binding cannot be captured by a lambda before C++20.
    const int chosen = siteID;
    listener->onMouseUp = [this, factory, back, passionID, chosen](engine::EventMouse* event) {
      if (!factory->IsLeftClick(event, back, true)) return;
      PeopleM* people = m_infoGen.a_peopleM;
      // Stores the chosen site, refreshes the passion tab when that panel exists, and closes.
      if (people) people->m_passionM.SetPassionSite(passionID, chosen);
      if (UI* ui = m_infoGen.a_ui; ui && ui->m_passion) ui->m_passion->RefreshTab();
      ClosePopup();
    };
    const int tile = m_infoGen.a_mapM->m_mapSites.GetSite(siteID).a_siteIntPos;
    listener->onMouseMove = [this, back, tip, tile](engine::EventMouse* event) { HoverMapButton(back, tip, tile, event); };
  }
}

// Shows a "none" label centred on the cursor and a small search button to its right whose tip
// lists the goal's valid sites; clicking it opens the site search for the selected person.
void UIPopup::AddGoalSiteSearch(engine::Vec2& cursor, const XMLInfo& passion, int goalNumber) {
  using namespace popup_work;
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!factory || !sheets) return;
  const float s = UIScale();
  engine::Label* none = factory->CreateLabel(m_contentLayout, false, 0, Text("none"), cursor);
  none->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // Half the label's width plus the gap, scaled: a label 60 wide with s = 1 puts the button 35 to
  // the right.
  const engine::Vec2 at = cursor + engine::Vec2((0.5f * none->getContentSize().width + kSearchGap) * s, 0.0f);
  std::shared_ptr<UIButton> search =
      factory->CreateLeftButton(m_contentLayout, 0, false, "UIItemActivate", "UIIconSearchSite", "", at);
  search->SetScale(kSearchScale, s);
  std::string tip = Text("siteSearchShowCurrentTip") + "\n\n" +
                    sheets->ObjInfoNamesText(ReadObjInfoList(passion, GetGoalKey(goalNumber), "goalSite"), false, 0,
                                             -1, 0, -1, Text("validSitesTitle"), " ", Text("home"), 1.0f);
  while (!tip.empty() && tip.back() == '\n') tip.pop_back();
  AddHoverTip(search, tip);
  OnAnswer(search, [this] {
    PeopleM* people = m_infoGen.a_peopleM;
    UI* ui = m_infoGen.a_ui;
    const std::shared_ptr<Person> selected = people ? people->GetSelectedPerson() : nullptr;
    // Nobody to search for: the popup stays.
    if (!selected || !ui || !ui->m_search) return;
    // The search panel is closed and reopened before it is refreshed on the potential-sites tab
    // for the selected person's object id.
    ui->m_search->CloseSearch();
    ui->m_search->Open();
    ui->m_search->RefreshSearch(selected->m_objectID, "TabPotentialSites");
    ClosePopup();
  });
  // Moves the cursor below the search row for FitBackdrop.
  cursor.y -= kSearchDrop * s;
}
