// The list rows the panels share: applicants and staff, jobs, contracts,
// people, properties, sites, firms and shares, with the titles and help
// buttons that head the lists. Each row keeps copies of what its handlers
// need, taken when it is built.
#include "actions/QuestM.h"
#include "business/ContractStack.h"
#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "business/JobStack.h"
#include "business/StaffStack.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/HouseStack.h"
#include "finance/MarketM.h"
#include "people/BodyStack.h"
#include "people/CharStack.h"
#include "people/PeopleM.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIAssets.h"
#include "ui/panels/UIFirm.h"
#include "ui/popups/UIPopup.h"
#include "ui/tips/TipM.h"
#include "world/GameData.h"
#include "world/MapM.h"
#include "scene/MyCam.h"

namespace {

// An unscaled offset from the cursor; every use multiplies it by UIScale().
constexpr float kRowSecondColumn = 325.0f;
constexpr float kCVColumn = 260.0f;     // the CV button, 65 short of the second column
constexpr float kHoursColumn = 455.0f;  // an applicant's hours, 130 beyond the second column
constexpr float kApplicantPortraitScale = 0.4f;
constexpr float kPersonPortraitScale = 0.6f;
constexpr float kHelpButtonScale = 0.7f;
constexpr float kHelpButtonHover = 0.075f;
constexpr int kSharesNameUnits = 16;  // a company's name ends before the second column
// ToggleHouseholdAssets compares this name with the open tab and opens it by the same name.
constexpr const char* kHouseholdAssetsTab = "TabHouseholdAssets";
// House types 1 to 4 (rent and sale offers, rented and owned homes) have a type tip.
constexpr int kFirstTypedHouse = 1;
constexpr int kLastTypedHouse = 4;

// The middle of a row's back, where its portrait goes.
engine::Vec2 BackMiddle(const engine::Node* back) {
  // The content size gives the back's own local space, so the portrait is centred inside the back
  // wherever the row itself sits.
  const engine::Size size = back->getContentSize();
  return engine::Vec2(size.width * 0.5f, size.height * 0.5f);
}

}  // namespace

// ---- People ----

std::shared_ptr<UIButton> UIInfoBuilder::CreateApplicantRow(const StaffStack& staff, engine::Node* parent,
                                                            engine::Vec2* cursor, int mode) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!factory || !sheets || !parent || !cursor) return nullptr;
  // The row and its detail sit at the shifted position, while the CV button and the wage and hours
  // labels are offset from the unshifted cursor. The cursor is not advanced here, so the caller
  // must move it on.
  const float s = UIScale();
  const engine::Vec2 position = ShiftLeft(*cursor);
  std::shared_ptr<UIButton> row =
      factory->CreateListItem(parent, 0, true, "UIItemEmpty", "", staff.GetFullName(), position);
  factory->FitLabel(row, kLabelWidthUnits, false);
  ComposeCharacterSprite(staff.m_bodyStack, *sheets, *factory, row->a_back, false, kApplicantPortraitScale,
                         staff.a_ageMonths, BackMiddle(row->a_back));

  std::shared_ptr<UIButton> cv =
      factory->CreateListItem(parent, 0, false, "UIIconCV", "", "", *cursor + engine::Vec2(kCVColumn * s, 0.0f));
  engine::EventListenerMouse* cvListener = factory->CreateButtonListener(0, cv);
  factory->SetHoverTooltip(cvListener, cv->a_back, m_infoGen.a_ui, Text("clickOpen"));
  UI* ui = m_infoGen.a_ui;
  // The lambda holds its own copy of staff and a shared pointer to cv. A click therefore opens the
  // chart with the data as it was when the row was built.
  cvListener->onMouseUp = [factory, ui, cv, staff](engine::EventMouse* event) {
    if (ui && factory->IsLeftClick(event, cv->a_back, true))
      ui->OpenStaffExperienceChart(staff, staff.m_staffExperience);
  };

  // Only mode 1 adds the pay and hours columns; other modes show the name, portrait, CV button and
  // detail.
  if (mode == 1) {
    // A member without hours has no pay an hour to show.
    if (staff.a_staffBaseHours > 0) {
      // Any fraction is dropped: a wage of 4000 over 40 hours shows 100.
      const long long perHour = staff.a_staffWage / staff.a_staffBaseHours;
      engine::Label* wage = factory->CreateLabel(parent, false, 0, FormatMoney(perHour),
                                                 *cursor + engine::Vec2(kRowSecondColumn * s, 0.0f));
      wage->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
      factory->CreateTooltipListener(wage, ui, Text("offeredWage"));
    }
    // Unlike the wage, the hours label is made even when the hours are zero.
    engine::Label* hours = factory->CreateLabel(parent, false, 0, sheets->FormatDuration(staff.a_staffBaseHours, true),
                                                *cursor + engine::Vec2(kHoursColumn * s, 0.0f));
    hours->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    factory->CreateTooltipListener(hours, ui, Text("workHoursTitle"));
  }
  // A scratch cursor; whatever AddStaffInfo leaves in it is not used afterwards.
  engine::Vec2 detail;
  AddStaffInfo(staff, parent, position, detail, mode);
  return row;
}

// Uses the position as given, with no shift and no cursor to advance, so the caller places
// consecutive rows.
std::shared_ptr<UIButton> UIInfoBuilder::CreatePersonRow(const CharStack& character, engine::Node* parent,
                                                         const engine::Vec2& position, int viewerID,
                                                         bool showDetails) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!factory || !sheets || !parent) return nullptr;
  std::shared_ptr<UIButton> row =
      factory->CreateTextRow(parent, 1.0f, 0, true, "UIItemEmpty", character.GetFullName(), position, UIScale());
  ComposeCharacterSprite(character.m_bodyStack, *sheets, *factory, row->a_back, false, kPersonPortraitScale,
                         character.a_ageMonths, BackMiddle(row->a_back));
  engine::Vec2 detail;
  AddPersonInfo(character, parent, position, detail, viewerID, showDetails);
  return row;
}

// ---- Jobs and contracts ----

std::shared_ptr<UIButton> UIInfoBuilder::CreateEmploymentRow(int personID, engine::Node* parent, engine::Vec2* cursor,
                                                             int mode, const JobStack& job,
                                                             const std::string& backName) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  PeopleM* people = m_infoGen.a_peopleM;
  // The row is also refused when the person ID no longer resolves to a person.
  if (!factory || !sheets || !people || !parent || !cursor || !people->GetPerson(personID, true)) return nullptr;
  const engine::Vec2 position = ShiftLeft(*cursor);
  const XMLInfo record = sheets->GetJobInfo(false, ObjInfo(job.a_jobInfoID));
  std::shared_ptr<UIButton> row = factory->CreateListItem(parent, 0, true, backName, "", record.GetName(), position);
  factory->CreateButtonTooltipListener(
      row, m_infoGen.a_ui,
      m_infoGen.a_tipM ? m_infoGen.a_tipM->GetJobDetailsTip(job.a_jobInfoID, job.a_jobID, mode) : "");
  engine::Vec2 detail;
  if (mode == 2) {
    // An opening shows what working it does, with what it asks of the person.
    ActionCheckOptions options;
    options.queuedCheck = 1;
    AddActionInfo(personID, job.a_jobInfoID, parent, position, detail, ActionInfoOptions(options));
  }
  // Both calls share the detail cursor, so in mode 2 the employment details follow the action
  // details.
  AddEmploymentInfo(personID, job, parent, position, detail, mode);
  // Moving the cursor past this row lets consecutive calls stack rows downward.
  factory->AdvanceLayoutCursor(*cursor, row, false, true);
  return row;
}

std::shared_ptr<UIButton> UIInfoBuilder::CreateContractRow(engine::Node* parent, engine::Vec2* cursor, int firmID,
                                                           bool hidePayout, const ContractStack& contract) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!factory || !sheets || !parent || !cursor) return nullptr;
  const engine::Vec2 position = ShiftLeft(*cursor);
  const XMLInfo record = sheets->GetContractInfo(false, ObjInfo(contract.a_contractInfoID));
  std::shared_ptr<UIButton> row =
      factory->CreateListItem(parent, 0, true, RecordImage(record), "", record.GetName(), position);
  // A long name ends before the payout column.
  factory->FitLabel(row, kLabelWidthUnits, false);
  if (!hidePayout) {
    engine::Label* payout =
        factory->CreateLabel(parent, false, 0, FormatMoney(contract.a_contractRemainingPayout, true),
                             *cursor + engine::Vec2(kRowSecondColumn * UIScale(), 0.0f));
    payout->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    factory->CreateTooltipListener(payout, m_infoGen.a_ui, Text("contractRemainingPayout"));
  }
  // A contract the firm no longer has shows no tip.
  std::string tip;
  if (m_infoGen.a_firmM && m_infoGen.a_tipM) {
    // The contract is looked up again from the firm, and a positive ID marks it as found. A stale
    // copy passed in therefore gets no tip once the firm has dropped it.
    const ContractStack current = m_infoGen.a_firmM->GetFirmContract(firmID, contract.a_contractID);
    if (current.a_contractID > 0) tip = m_infoGen.a_tipM->GetContractTip(current);
  }
  if (!tip.empty()) factory->CreateButtonTooltipListener(row, m_infoGen.a_ui, tip);
  // A contract the firm is not working on is one it is offered.
  const FirmStack firm = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirm(firmID) : FirmStack{};
  engine::Vec2 detail;
  AddContractInfo(firm, contract, parent, position, detail, firm.m_activeContracts.count(contract.a_contractID) == 0);
  return row;
}

// ---- Properties ----

std::shared_ptr<UIButton> UIInfoBuilder::CreatePropertyRow(engine::Node* parent, engine::Vec2* cursor,
                                                           bool showAssetsButton, const HouseStack& property) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!factory || !sheets || !parent || !cursor) return nullptr;
  const engine::Vec2 position = ShiftLeft(*cursor);
  const XMLInfo record = sheets->GetRestateInfo(false, property.a_objInfo);
  std::shared_ptr<UIButton> row =
      // The label sits above the middle: the property's detail icons run below it.
      factory->CreateTextRow(parent, 1.0f, 0, true, RecordImage(record), property.houseAddress, position, UIScale());
  factory->FitLabel(row, kLabelWidthUnits, false);
  if (showAssetsButton) {
    std::shared_ptr<UIButton> assets =
        factory->CreateListItem(parent, 0, false, "UIItemTitle", "UIIconHouseholdAssets", "",
                                *cursor + engine::Vec2(kRowSecondColumn * UIScale(), 0.0f));
    engine::EventListenerMouse* listener = factory->CreateButtonListener(0, assets);
    factory->SetHoverTooltip(listener, assets->a_back, m_infoGen.a_ui, Text("clickView"));
    // The listeners keep a plain pointer to this builder, so the builder must outlive the rows it
    // makes.
    const UIInfoBuilder* builder = this;
    listener->onMouseUp = [builder, factory, assets](engine::EventMouse* event) {
      if (factory->IsLeftClick(event, assets->a_back, true)) builder->ToggleHouseholdAssets();
    };
  }
  // Types outside 1 to 4 get an empty tip; the row still answers hover through HoverRow.
  const bool typed = property.a_houseType >= kFirstTypedHouse && property.a_houseType <= kLastTypedHouse;
  const std::string tip =
      typed && m_infoGen.a_tipM ? m_infoGen.a_tipM->GetRestateTypeTip(property.a_objInfo.a_objInfoID) : "";
  const UIInfoBuilder* builder = this;
  engine::Node* back = row->a_back;
  const int tile = property.a_siteIntPos;
  // Hovering passes the property's tile along with the tip, so HoverRow can point at where the
  // property lies.
  factory->CreateButtonListener(0, row)->onMouseMove = [builder, back, tip, tile](engine::EventMouse* event) {
    builder->HoverRow(back, tip, tile, event);
  };
  AddRestateInfo(property, parent, position);
  factory->AdvanceLayoutCursor(*cursor, row, false, true);
  return row;
}

// Clicking again while the household tab is showing closes the panel; in any other state it opens
// on that tab, which also switches away from another tab.
void UIInfoBuilder::ToggleHouseholdAssets() const {
  UIAssets* assets = m_infoGen.a_ui ? m_infoGen.a_ui->m_assets : nullptr;
  if (!assets) return;
  if (assets->IsUIParentVisible() && assets->m_currentTab == kHouseholdAssetsTab) {
    assets->CloseAssets();
    return;
  }
  assets->OpenAssets(std::string(kHouseholdAssetsTab));
}

std::shared_ptr<UIButton> UIInfoBuilder::CreateSiteRow(int personID, std::list<ActionProblem>* problems,
                                                       engine::Node* parent, engine::Vec2* cursor,
                                                       engine::Vec2* detailCursor, long long moneyCents,
                                                       const HouseStack& property, const std::string& actionType,
                                                       const std::string& section, const std::string& key) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!sheets || !factory || !cursor) return nullptr;
  std::list<ActionProblem> local;
  // Problems go to the caller's list when one is given, otherwise to a local list that is dropped
  // on return.
  std::list<ActionProblem>& reasons = problems ? *problems : local;
  const XMLInfo record = sheets->GetRestateInfo(false, property.a_objInfo);
  // Anyone of the household having it queued already refuses it.
  ActionCheckOptions options;
  options.queuedCheck = 2;
  std::shared_ptr<UIButton> row =
      CreateActionButton(personID, property.a_siteID, record, property.a_propertyID, moneyCents, &reasons, parent,
                         cursor, detailCursor, 0, 0, actionType, section, key, options, "");
  if (!row) return nullptr;
  // Only a row that raised no problems gets the move-in handler; a refused property is still
  // listed.
  if (reasons.empty()) {
    UI* ui = m_infoGen.a_ui;
    // The handler keeps its own copy of the property, so it does not depend on the caller's
    // HouseStack after the row is built.
    const HouseStack house = property;
    factory->CreateButtonListener(0, row)->onMouseUp = [factory, ui, row, personID, house](engine::EventMouse* event) {
      if (!ui || !factory->IsLeftClick(event, row->a_back, true)) return;
      // With no free popup, nothing opens, but the person and site are still recorded as last
      // acted.
      if (UIPopup* popup = ui->GetFreePopup()) popup->CreateMoveInPopup(personID, house);
      ui->RecordLastActed(personID, house.a_siteID);
    };
  }
  factory->AdvanceLayoutCursor(*cursor, row, false, true);
  return row;
}

// ---- Sites ----

std::shared_ptr<UIButton> UIInfoBuilder::CreateSiteListRow(int personID, int siteID, engine::Node* parent,
                                                           engine::Vec2* cursor, bool moveCamera,
                                                           const std::string& tab, const std::string& text,
                                                           const std::string& icon) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!factory || !sheets || !parent || !cursor || !m_infoGen.a_mapM) return nullptr;
  // The site is looked up by ID; its kind picks the record and its tile drives the hover.
  const Site site = m_infoGen.a_mapM->m_mapSites.GetSite(siteID);
  const XMLInfo record = sheets->GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID));
  std::shared_ptr<UIButton> row =
      factory->CreateListItem(parent, 0, true, "UIItemActivate", icon.empty() ? RecordImage(record) : icon,
                              text.empty() ? record.GetName() : text, *cursor);
  factory->FitLabel(row, kLabelWidthUnits, false);
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, row);
  const UIInfoBuilder* builder = this;
  engine::Node* back = row->a_back;
  const std::string tip = Text("clickOpen");
  const int tile = site.a_siteIntPos;
  listener->onMouseMove = [builder, back, tip, tile](engine::EventMouse* event) {
    builder->HoverRow(back, tip, tile, event);
  };
  // The whole InfoGen bundle is copied, so the click uses the manager pointers as they were when
  // the row was built.
  const InfoGen bundle = m_infoGen;
  const int siteKind = site.a_siteObjInfoID;
  // On a left click the camera moves first when asked, then the action layout opens on the tab,
  // then the quest system is told which kind of site was zoomed to.
  listener->onMouseUp = [bundle, factory, back, personID, siteID, siteKind, moveCamera,
                         tab](engine::EventMouse* event) {
    if (!factory->IsLeftClick(event, back, true)) return;
    if (moveCamera && bundle.a_myCam) bundle.a_myCam->MoveToSite(siteID);
    if (bundle.a_ui && bundle.a_ui->m_aLayout) bundle.a_ui->m_aLayout->OpenActionLayout(siteID, personID, tab);
    if (bundle.a_questM) bundle.a_questM->QuestEvent("QUESTCLICKZOOMTOLOCATION", siteKind);
  };
  return row;
}

std::shared_ptr<UIButton> UIInfoBuilder::CreateListItemRow(int personID, int siteID, engine::Node* parent,
                                                           engine::Vec2* cursor, const std::string& tab,
                                                           const std::string& text, const std::string& icon) const {
  // A plain list row: the camera stays where it is.
  return CreateSiteListRow(personID, siteID, parent, cursor, false, tab, text, icon);
}

std::shared_ptr<UIButton> UIInfoBuilder::CreateAutoActionRow(int personID, int siteID, engine::Node* parent,
                                                             engine::Vec2* cursor, const AutoStack& candidate,
                                                             const std::string& tab, const std::string& text,
                                                             const std::string& icon) const {
  // An automatic activity may lie anywhere in the city: its row takes the camera there.
  std::shared_ptr<UIButton> row = CreateSiteListRow(personID, siteID, parent, cursor, true, tab, text, icon);
  // The priority control goes in the second column, and only when the row itself was built.
  if (row)
    CreatePriorityRow(parent, personID, true, *cursor + engine::Vec2(kRowSecondColumn * UIScale(), 0.0f), candidate);
  return row;
}

// ---- Firms and shares ----

std::shared_ptr<UIButton> UIInfoBuilder::CreateBusinessRow(engine::Node* parent, engine::Vec2* cursor, bool lowLabel,
                                                           bool showDetails, const FirmStack& firm,
                                                           const std::string& name, const std::string& icon) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!factory || !sheets || !parent || !cursor) return nullptr;
  const XMLInfo business = sheets->GetBusinessInfo(false, ObjInfo(firm.a_businessObjInfoID));
  std::string picture = icon;
  // An explicit icon wins; otherwise a known business type gives its image, and an unset one a
  // question mark.
  if (picture.empty()) picture = firm.a_businessObjInfoID > 0 ? RecordImage(business) : "UIIconQuestionMark";
  std::shared_ptr<UIButton> row = factory->CreateListItem(parent, 0, lowLabel, "UIItemActivate", picture,
                                                          name.empty() ? firm.a_firmName : name, *cursor);
  factory->FitLabel(row, kLabelWidthUnits, false);
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, row);
  // The player named the firm: its name goes into the tip without markup.
  factory->SetHoverTooltip(listener, row->a_back, m_infoGen.a_ui,
                           StripColourMarkup(firm.a_firmName) + "\n" + Text("clickOpen") + "\n");
  const UIInfoBuilder* builder = this;
  const int firmID = firm.a_firmID;
  listener->onMouseUp = [builder, factory, row, firmID](engine::EventMouse* event) {
    if (factory->IsLeftClick(event, row->a_back, true)) builder->OpenFirmPanel(firmID);
  };
  if (showDetails) {
    engine::Vec2 detail;
    // Business-type details are added only for a firm with a known type; sale details are added
    // for any firm. Both use the same scratch cursor.
    if (firm.a_businessObjInfoID > 0) AddBusinessTypeInfo(business, parent, *cursor, detail, false);
    AddFirmForSaleInfo(firm, parent, *cursor, detail);
  }
  return row;
}

// Does nothing when there is no UI or no firm panel.
void UIInfoBuilder::OpenFirmPanel(int firmID) const {
  UIFirm* panel = m_infoGen.a_ui ? m_infoGen.a_ui->m_firm : nullptr;
  if (!panel) return;
  panel->OpenFirm(firmID);
}

std::shared_ptr<UIButton> UIInfoBuilder::CreateAutoFirmRow(int personID, engine::Node* parent, engine::Vec2* cursor,
                                                           const AutoStack& candidate, int firmID,
                                                           const std::string& name, const std::string& icon) const {
  // Without a firm manager the row is built from a default FirmStack.
  const FirmStack firm = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirm(firmID) : FirmStack{};
  std::shared_ptr<UIButton> row = CreateBusinessRow(parent, cursor, true, false, firm, name, icon);
  if (row)
    CreatePriorityRow(parent, personID, true, *cursor + engine::Vec2(kRowSecondColumn * UIScale(), 0.0f), candidate);
  return row;
}

std::shared_ptr<UIButton> UIInfoBuilder::CreateSharesRow(int companyID, long long shares, const std::string& backName,
                                                         engine::Node* parent, const engine::Vec2& position) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!factory || !sheets || !parent) return nullptr;
  // Without a market manager the row is built from a default Masset.
  const Masset company = m_infoGen.a_marketM ? m_infoGen.a_marketM->GetMasset(companyID) : Masset{};
  const XMLInfo type = sheets->GetTagInfo(false, company.m_companyType);
  std::shared_ptr<UIButton> row =
      factory->CreateListItem(parent, 0, true, backName, RecordImage(type), company.a_massetRealName, position);
  // The count stands on the name's line, in the second column: clear of the
  // company's icon and of the next row.
  factory->FitLabel(row, kSharesNameUnits, false);
  // A count of zero or less draws no count label.
  if (shares > 0) {
    engine::Label* held = factory->CreateLabel(parent, false, 0, Text("sharesHeldCount", "AMOUNT", LongLongToString(shares)),
                                               position + engine::Vec2(kRowSecondColumn * UIScale(), 0.0f));
    // Taking the name label's anchor keeps the count on the name's line; the fallback is
    // left-middle.
    held->setAnchorPoint(row->a_label ? row->a_label->getAnchorPoint() : engine::Vec2(0.0f, 0.5f));
  }
  return row;
}

// ---- Titles and help ----

std::pair<engine::EventListenerMouse*, std::shared_ptr<UIButton>> UIInfoBuilder::CreateSectionTitle(
    engine::Node* parent, const engine::Vec2& base, engine::Vec2* cursor, const std::string& title,
    const std::string& tip) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !parent || !cursor) return {nullptr, nullptr};
  std::shared_ptr<UIButton> button =
      factory->CreateLeftButton(parent, 0, false, "UIItemTitle", "", title, base + *cursor);
  // The cursor is moved past the title before returning, so whatever the caller adds next lands
  // below it.
  factory->AdvanceLayoutCursor(*cursor, button, true, true);
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, button);
  factory->SetHoverTooltip(listener, button->a_back, m_infoGen.a_ui, tip);
  // The listener is returned so the caller can attach its own click handler next to the hover tip.
  return {listener, button};
}

std::shared_ptr<UIButton> UIInfoBuilder::CreateHelpButton(int questID, engine::Node* parent,
                                                          const engine::Vec2& position) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !parent) return nullptr;
  std::shared_ptr<UIButton> button = factory->CreateButton(parent, 0, true, false, true, false, kHelpButtonHover,
                                                           "UIItemActivate", "UIIconQuestionMark", "", position);
  // The scale is set after creation and combined with UIScale().
  button->SetScale(kHelpButtonScale, UIScale());
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, button);
  factory->SetHoverTooltip(listener, button->a_back, m_infoGen.a_ui, Text("help"));
  QuestM* quests = m_infoGen.a_questM;
  listener->onMouseUp = [factory, button, quests, questID](engine::EventMouse* event) {
    if (!quests || !factory->IsLeftClick(event, button->a_back, true)) return;
    // The help is a tutorial quest: asking again while it runs does nothing.
    if (!quests->IsQuestTypeActive(questID)) quests->CreateQuest(questID, 0);
  };
  return button;
}
