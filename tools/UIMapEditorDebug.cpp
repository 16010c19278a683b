// The map editor's "TabDebug": two fields (an id and an amount) and the
// developer's levers on the running game: money, the clock, the developer
// switches, the interface, brands, the selected person, relations, sites and
// a test career. Every tool reads the fields when it runs and checks what
// they name before it acts.
#include <algorithm>
#include <vector>

#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "business/JobM.h"
#include "core/ArchiveRange.h"
#include "core/DebugLog.h"
#include "core/ObjInfo.h"
#include "core/OptionsData.h"
#include "core/RandGen.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "finance/IncomeSt.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "people/CharStack.h"
#include "people/Experience.h"
#include "people/PeopleIds.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/TextField.h"
#include "scene/InputM.h"
#include "scene/TileEngine.h"
#include "tools/UIMapEditor.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UITopDash.h"
#include "ui/popups/UIPopup.h"
#include "world/Counter.h"
#include "world/MapM.h"
#include "world/VGONeeds.h"

namespace {

// The second column of the tab, times the UI scale.
constexpr float kDebugColumnX = 195.0f;
const engine::Vec2 kFieldAnchor(0.0f, 0.5f);
// What "More Health" and "More Happiness" add.
constexpr float kDebugPoints = 1000.0f;
// The preference the relation tool's changes are booked under.
constexpr int kDebugRelationPreference = 10005;
// "Die now": the status the person dies of (malnutrition).
constexpr int kDebugDeathStatus = 12011;
// "Career": the age the test career is built for, in months.
constexpr int kCareerAgeMonths = 100000;
// A typed amount of money beyond this (in cents, either way) is cut to it.
constexpr long long kMaxDebugMoneyCents = 1000000000000000LL;

// The 1 or 0 that a switch's note shows for its new state.
std::string Flag(bool on) { return on ? "1" : "0"; }

}  // namespace

// ---- Building the tab ----

void UIMapEditor::OpenDebugTab() {
  // The tab builds on an empty window. Its name is set even when the checks below leave it empty.
  ClearToolContent();
  m_currentTab = "TabDebug";
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_toolLayout) return;
  const float s = Scale();
  factory->CreateTextFieldWithListener(m_idField, m_toolLayout, engine::Vec2(), m_infoGen.a_keyMap,
                                       "UIChoiceTextBoxMedium", Text("devIdHere"), kFieldAnchor);
  factory->CreateTextFieldWithListener(m_amountField, m_toolLayout, engine::Vec2(kDebugColumnX * s, 0.0f),
                                       m_infoGen.a_keyMap, "UIChoiceTextBoxMedium", Text("devAmountHere"),
                                       kFieldAnchor);
  // Both columns of buttons start one field height, times the scale, below the row of fields.
  const float top = -m_amountField->getContentSize().height * s;

  engine::Vec2 cursor(0.0f, top);
  AddToolButton(
      cursor, "devFreeMoney", [this] { OnClickFreeMoney(); }, "devFreeMoneyTip");
  AddToolButton(
      cursor, "devNoMoney", [this] { OnClickNoMoney(); }, "devNoMoneyTip");
  AddToolButton(
      cursor, "devEndMonth", [this] { FastForwardMonths(1); }, "devEndMonthTip");
  AddToolButton(
      cursor, "devEndYear", [this] { FastForwardMonths(12); }, "devEndYearTip");
  AddToolButton(
      cursor, "devEndDecade", [this] { FastForwardMonths(120); }, "devEndDecadeTip");
  AddToolButton(
      cursor, "devGodMode", [this] { OnClickGodMode(); }, "devGodModeTip");
  AddToolButton(
      cursor, "devFasterXP", [this] { OnClickFasterXP(); }, "devFasterXPTip");
  AddToolButton(
      cursor, "devNoPause", [this] { OnClickNoPause(); }, "devNoPauseTip");
  AddToolButton(
      cursor, "devMoreHealth", [this] { OnClickMoreHealth(); }, "devMoreHealthTip");
  AddToolButton(
      cursor, "devMoreHappiness", [this] { OnClickMoreHappiness(); }, "devMoreHappinessTip");
  AddToolButton(
      cursor, "devFiveHoursLeft", [this] { OnClickFiveHoursLeft(); }, "devFiveHoursLeftTip");
  AddToolButton(
      cursor, "devGainStatus", [this] { OnClickGainStatus(); }, "devGainStatusTip");
  AddToolButton(
      cursor, "devGainXP", [this] { OnClickGainXP(); }, "devGainXPTip");
  AddToolButton(
      cursor, "devChangePreference", [this] { OnClickChangePreference(); }, "devChangePreferenceTip");
  AddToolButton(
      cursor, "devSpawnBaby", [this] { OnClickSpawnBaby(); }, "devSpawnBabyTip");
  AddToolButton(
      cursor, "devDieNow", [this] { OnClickDieNow(); }, "devDieNowTip");

  // The second column restarts at that height, under the amount field.
  cursor = engine::Vec2(kDebugColumnX * s, top);
  AddToolButton(
      cursor, "devSpawnSite", [this] { OnClickSpawnSite(); }, "devSpawnSiteTip");
  AddToolButton(
      cursor, "devDeleteSite", [this] { OnClickDeleteSite(); }, "devDeleteSiteTip");
  AddToolButton(
      cursor, "devChangeRelation", [this] { OnClickChangeRelation(); }, "devChangeRelationTip");
  // This button has no tip key, so it gets no hover tooltip.
  AddToolButton(cursor, "devDisableTooltip", [this] { OnClickDisableTooltip(); });
  // "Hide UI" answers every release: its own click hides the interface, any
  // other release (the hidden button cannot be hit) brings it back.
  std::shared_ptr<UIButton> hide =
      factory->CreateLeftButton(m_toolLayout, 0, false, "UIButtonActivate128x36", "", Text("devHideUI"), cursor);
  engine::Sprite* hideBack = hide->a_back;
  // This button takes its own listener instead of OnClick's rule, so releases that are not a left
  // click on it still reach OnReleaseHideUI.
  factory->CreateButtonListener(0, hide)->onMouseUp = [this, hideBack](engine::EventMouse* event) {
    OnReleaseHideUI(event, hideBack);
  };
  // Moves the cursor below the button, as AddToolButton does for the others.
  factory->AdvanceLayoutCursor(cursor, hide, false, true);
  AddToolButton(
      cursor, "devCareer", [this] { OnClickCareer(); }, "devCareerTip");
  AddToolButton(
      cursor, "devBrand100", [this] { OnClickBrand100(); }, "devBrand100Tip");
}

// ---- Reading the fields ----

int UIMapEditor::IdField(const std::string& label) const {
  const std::string text = m_idField ? UIPopup::EntryText(m_idField) : "";
  const int value = StringToInt(text);
  // Only a text that is neither empty nor "0" and still reads as 0 is logged, under the tool's
  // label. So "abc" warns, while "" and "0" do not.
  if (value == 0 && !text.empty() && text != "0") DebugLogText("WARNING: Not a number in the id field, " + label, text);
  return value;
}

int UIMapEditor::AmountField(const std::string& label) const {
  const std::string text = m_amountField ? UIPopup::EntryText(m_amountField) : "";
  const int value = StringToInt(text);
  // Same rule as the id field. The value is an int, unlike Free Money's own long long read of this
  // field.
  if (value == 0 && !text.empty() && text != "0") {
    DebugLogText("WARNING: Not a number in the amount field, " + label, text);
  }
  return value;
}

// A missing field counts as empty, so Free Money then gives its default.
bool UIMapEditor::AmountFieldEmpty() const { return !m_amountField || UIPopup::EntryText(m_amountField).empty(); }

// ---- Money and the clock ----

void UIMapEditor::OnClickFreeMoney() {
  PFM* pfm = m_infoGen.a_pfm;
  if (!pfm) return;
  long long amount = kFreeMoneyCents;
  // The typed amount is read in cents as a long long, then cut to plus or minus 10^15 cents. So
  // "-500" takes 500 cents, and an empty field gives the default.
  if (!AmountFieldEmpty()) amount = StringToLongLong(UIPopup::EntryText(m_amountField));
  amount = std::clamp(amount, -kMaxDebugMoneyCents, kMaxDebugMoneyCents);
  // A gift past the most money a game holds is refused.
  if (amount > 0 && pfm->m_cashAmtCents > kMostMoneyCents - amount) {
    DebugLogLongLong("ERROR: Free money refused, the cash cannot hold it", amount);
    return;
  }
  // The amount is booked as a gift with whatever sign it has.
  pfm->AddTransaction(amount, kMoneyTypeGifts, true, 0, 0);
}

void UIMapEditor::OnClickNoMoney() {
  PFM* pfm = m_infoGen.a_pfm;
  // The cash's negative, booked as a gift, brings a balance of either sign to zero.
  if (pfm) pfm->AddTransaction(-pfm->m_cashAmtCents, kMoneyTypeGifts, true, 0, 0);
}

void UIMapEditor::FastForwardMonths(int months) {
  TileEngine* game = m_infoGen.a_tileEngine;
  Counter* clock = m_infoGen.a_counter;
  if (!game || !clock) return;
  // Each month runs, in this order: its end, the clock's jump of a whole month, and the new
  // month's start.
  for (int month = 0; month < months; ++month) {
    // A household that died out has no months left to run.
    if (!game->HasHousehold()) break;
    game->EndOfMonth();
    clock->FastForward(Counter::kHoursPerMonth);
    game->StartNewMonth();
  }
  // The date labels are refreshed once after the loop, even when no month ran.
  if (m_infoGen.a_ui && m_infoGen.a_ui->m_topDash) m_infoGen.a_ui->m_topDash->UpdateDateLabels();
}

void UIMapEditor::OnClickFiveHoursLeft() {
  Counter* clock = m_infoGen.a_counter;
  if (!clock) return;
  // Jumps by the gap to hour 723. At hour 100 of the month, it moves 623 hours.
  clock->FastForward(kFiveHoursLeftHour - clock->hours);
  if (m_infoGen.a_ui && m_infoGen.a_ui->m_topDash) m_infoGen.a_ui->m_topDash->UpdateDateLabels();
}

// ---- Switches and the interface ----

void UIMapEditor::OnClickGodMode() {
  OptionsData* options = m_infoGen.a_optionsData;
  if (!options) return;
  // Each switch flips, and its note shows the new state as 1 or 0.
  options->a_godMode = !options->a_godMode;
  PushNote(Text("devGodModeSet", "VALUE", Flag(options->a_godMode)));
}

void UIMapEditor::OnClickFasterXP() {
  OptionsData* options = m_infoGen.a_optionsData;
  if (!options) return;
  options->a_fasterXP = !options->a_fasterXP;
  PushNote(Text("devFasterXPSet", "VALUE", Flag(options->a_fasterXP)));
}

void UIMapEditor::OnClickNoPause() {
  OptionsData* options = m_infoGen.a_optionsData;
  if (!options) return;
  options->a_noPause = !options->a_noPause;
  PushNote(Text("devNoPauseSet", "VALUE", Flag(options->a_noPause)));
}

void UIMapEditor::OnClickDisableTooltip() {
  // Flips with no note, unlike the other switches.
  if (OptionsData* options = m_infoGen.a_optionsData) options->a_disableTooltip = !options->a_disableTooltip;
}

void UIMapEditor::ShowUILayer(bool visible) const {
  // Shows or hides the whole UI layer, not only this window.
  if (m_infoGen.a_ui) m_infoGen.a_ui->setVisible(visible);
}

void UIMapEditor::OnReleaseHideUI(engine::EventMouse* event, engine::Node* button) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  OptionsData* options = m_infoGen.a_optionsData;
  if (!factory || !options) return;
  // A left click on the button sets the flag and hides the layer. While the flag is on, any other
  // release shows the layer again.
  if (factory->IsLeftClick(event, button, true)) {
    options->a_hideUI = true;
    ShowUILayer(false);
  } else if (options->a_hideUI) {
    ShowUILayer(true);
  }
}

void UIMapEditor::OnClickBrand100() {
  FirmM* firms = m_infoGen.a_firmM;
  if (!firms) return;
  for (auto& [id, firm] : firms->m_firms) {
    // Each firm moves by its gap to 1.0, booked under the brand source; for example, 0.3 gets
    // +0.7. A value already at 1.0 books no change.
    if (firm.m_brandReputation != 1.0f) firm.ChangeBrandReputation(1.0f - firm.m_brandReputation, kBrandSource);
    if (firm.m_brandAwareness != 1.0f) firm.ChangeBrandAwareness(1.0f - firm.m_brandAwareness, kBrandSource);
  }
  PushNote(Text("devBrandingSet"));
}

// ---- The selected person ----

void UIMapEditor::OnClickMoreHealth() {
  const std::shared_ptr<Person> person = SelectedPerson();
  if (!person) return;
  Experience& experience = person->m_experience;
  // The same 1000 points go to the current points, the need's total and its gifts-and-transfers
  // cause, so the three tallies stay in step.
  experience.m_healthPoints += kDebugPoints;
  experience.m_pointTotals[kNeedHealth] += kDebugPoints;
  experience.m_pointTotalsByCause[kNeedHealth][kCauseGiftsAndTransfers] += kDebugPoints;
}

void UIMapEditor::OnClickMoreHappiness() {
  const std::shared_ptr<Person> person = SelectedPerson();
  if (!person) return;
  Experience& experience = person->m_experience;
  // As for health, but for the happiness need.
  experience.m_happinessPoints += kDebugPoints;
  experience.m_pointTotals[kNeedHappiness] += kDebugPoints;
  experience.m_pointTotalsByCause[kNeedHappiness][kCauseGiftsAndTransfers] += kDebugPoints;
}

void UIMapEditor::OnClickGainStatus() {
  const std::shared_ptr<Person> person = SelectedPerson();
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!person || !sheets) return;
  const int id = IdField("GainStatusDebug");
  // An id below 1 does nothing; this includes a field that reads as 0.
  if (id < 1) return;
  const XMLInfo status = sheets->GetStatusInfo(false, ObjInfo(id));
  // An id with no status entry gets a note and nothing else.
  if (!status.a_xmlDoc) {
    PushNote(Text("devNotAStatus", "ID", IntToString(id)));
    return;
  }
  const int amount = AmountField("GainStatusDebug2");
  // An amount of 0, as from an empty field, takes the status's own "length" stat as the months.
  const int months = amount != 0 ? amount : static_cast<int>(status.GetStat("length"));
  person->m_experience.AddStatus(id, months);
  PushNote(sheets->Translate("gainedStatus", "PERSON", person->m_charStack.GetFullName(), "STATUS", status.GetName()));
}

void UIMapEditor::OnClickGainXP() {
  const std::shared_ptr<Person> person = SelectedPerson();
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!person || !sheets) return;
  const int id = IdField("GainEducationDebug");
  const int amount = AmountField("GainEducationDebug2");
  // Both an id above 0 and a nonzero amount are needed. A negative amount passes and is given as
  // it is.
  if (id <= 0 || amount == 0) return;
  const XMLInfo record = sheets->GetAvailableData(ObjInfo(id));
  if (!record.a_xmlDoc) {
    PushNote(Text("devNotAnExperience", "ID", IntToString(id)));
    return;
  }
  person->m_experience.AddXP(id, static_cast<float>(amount));
  // The note reuses the status-gain text, with the amount after it.
  PushNote(sheets->Translate("gainedStatus", "PERSON", person->m_charStack.GetFullName(), "STATUS", record.GetName()) +
           " " + IntToString(amount));
}

void UIMapEditor::OnClickChangePreference() {
  const std::shared_ptr<Person> person = SelectedPerson();
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!person || !sheets) return;
  const int id = IdField("ChangePreferenceDebug");
  const int steps = AmountField("ChangePreferenceDebug2");
  if (id <= 0 || steps == 0) return;
  const XMLInfo tag = sheets->GetTagInfo(true, ObjInfo(id));
  // Only a tag whose "preference" stat is nonzero counts as a preference.
  if (!tag.a_xmlDoc || tag.GetStat("preference") == 0.0f) {
    PushNote(Text("devNotAPreference", "ID", IntToString(id)));
    return;
  }
  // The character stack works out the level after the steps. The note then reads the level back
  // once it has been set.
  const int level = person->m_charStack.GetPreferenceAfterChange(id, steps, 0);
  person->m_experience.SetPreference(id, level);
  const int now = person->m_charStack.GetPreference(id);
  PushNote(sheets->Translate("preferenceChangeNote", "PERSONNAME", person->m_charStack.GetFullName(), "FEELING",
                             sheets->PreferenceLevelText(static_cast<float>(now), true), "PREFERENCE", tag.GetName()));
}

void UIMapEditor::OnClickSpawnBaby() {
  const std::shared_ptr<Person> mother = SelectedPerson();
  PeopleM* people = m_infoGen.a_peopleM;
  if (!mother || !people) return;
  // The baby is placed at the map's middle tile, for example 64, 64 on a 128 by 128 map, or 0, 0
  // without a map.
  people->CreateBaby(mother->m_objectID, MapWidth() / 2, MapHeight() / 2);
  if (m_infoGen.a_ui) m_infoGen.a_ui->ShowAlertOnce("BabyBornTipPopup", "childBornTip", "");
}

void UIMapEditor::OnClickDieNow() {
  const std::shared_ptr<Person> person = SelectedPerson();
  if (!person) return;
  // The death status is set before Die is called.
  person->m_isDead = kDebugDeathStatus;
  person->Die();
}

void UIMapEditor::OnClickChangeRelation() {
  const std::shared_ptr<Person> person = SelectedPerson();
  RelationM* relations = m_infoGen.a_relationM;
  if (!person || !relations) return;
  // An amount of 50 changes each relation by 0.5; an empty field changes it by 0.
  const float change = static_cast<float>(AmountField("relationButton")) * 0.01f;
  std::vector<int> strangers;
  // The ids are gathered before any change, so the loop visits only the characters there at the
  // click.
  for (const auto& [id, character] : relations->m_charStacks) strangers.push_back(id);
  for (int id : strangers) {
    relations->ChangeRelation(person->m_objectID, id, RelationChange{0, kDebugRelationPreference, change});
  }
}

// ---- Sites ----

void UIMapEditor::OnClickSpawnSite() {
  InputM* input = m_infoGen.a_inputM;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!input || !sheets) return;
  const int id = IdField("SiteSpawnDebug");
  // An id of 0 passes unchecked. Any other id must name a site, or only a note is shown.
  if (id != 0 && !sheets->GetSiteInfo(false, ObjInfo(id)).a_xmlDoc) {
    PushNote(Text("devNotASite", "ID", IntToString(id)));
    return;
  }
  // Only arms the input; no site is placed here.
  input->m_pendingSiteObjInfoID = id;
  PushNote(Text("devSiteSpawnArmed", "SITEID", IntToString(id)));
}

void UIMapEditor::OnClickDeleteSite() {
  InputM* input = m_infoGen.a_inputM;
  if (!input) return;
  // Only arms the input for a removal; nothing is deleted here.
  input->m_pendingSiteRemoval = true;
  PushNote(Text("devSiteDeleteArmed"));
}

// ---- A test career ----

void UIMapEditor::OnClickCareer() {
  const int id = IdField("careerButtonID");
  // Any nonzero amount builds the career with experience.
  const bool withExperience = AmountField("careerButtonNum") != 0;
  const std::string text = CareerText(id, withExperience);
  UI* ui = m_infoGen.a_ui;
  if (text.empty() || !ui) return;
  // The popup's draw comes from the presentation stream, or is 0 without a generator.
  const int draw = m_infoGen.a_randGen ? m_infoGen.a_randGen->GetStream(kRandPresentation).RandInt() : 0;
  ui->GetFreePopup()->CreateMessagePopup("debugCareerButton", draw, true, text);
}

std::string UIMapEditor::CareerText(int jobID, bool withExperience) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  JobM* jobs = m_infoGen.a_jobM;
  // A missing manager, an id below 1 or an id that is not a job gives "". OnClickCareer then shows
  // nothing.
  if (!sheets || !jobs || jobID <= 0) return "";
  const XMLInfo job = sheets->GetJobInfo(false, ObjInfo(jobID));
  if (!job.a_xmlDoc) return "";
  std::vector<ObjInfo> path;
  int months = 0;
  // Fills the path and the months for a person of 100000 months' age.
  const IncomeSt book = jobs->MakeJobExperience(kCareerAgeMonths, job, path, months, withExperience);
  // The text is the job's name, its months and a blank line. Then comes a section of the path's
  // steps and one of the lifetime amounts, each line padded by PadTextToWidth.
  std::string text = job.GetName() + "\n" + Text("devCareerMonths", "MONTHS", IntToString(months)) + "\n\n";
  text += "[" + sheets->Translate("qualifiedFromHours") + "]\n";
  for (const ObjInfo& step : path) {
    text += PadTextToWidth(" " + sheets->GetAvailableData(step).GetName(), "") + "\n";
  }
  text += "[" + sheets->Translate("experienceTitle") + "]\n";
  // Each lifetime amount is cut toward zero to a whole number: 12.9 prints as 12.
  for (const auto& [type, amount] : book.GetLifetime().m_incomes) {
    text +=
        PadTextToWidth(" " + sheets->GetAvailableData(ObjInfo(type)).GetName(), IntToString(static_cast<int>(amount))) +
        "\n";
  }
  return text;
}
