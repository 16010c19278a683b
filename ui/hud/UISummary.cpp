// The end-of-month summary: its window, its pages of notices and the rows
// that lead from a notice to the decision or panel it is about.
#include "ui/hud/UISummary.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "business/JobM.h"
#include "core/CheckedMath.h"
#include "core/HexGeometry.h"
#include "core/OptionsData.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/AnimM.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/framework/UITooltip.h"
#include "ui/hud/HudPopupJoins.h"
#include "ui/hud/UITopDash.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIAssets.h"
#include "ui/panels/UIFirm.h"
#include "ui/panels/UIStocks.h"
#include "ui/popups/UIPopup.h"
#include "world/Counter.h"
#include "world/GameData.h"
#include "scene/InputM.h"
#include "world/MapM.h"
#include "scene/MyCam.h"

// The makers of the popups built here, by the names they open them under.
const PopupMaker kTaxSummary{"taxSummary"};

namespace {

// Fractions of the window size: CreateLayout multiplies them by its width and height, so a 1920 by
// 1080 window puts the root at (864, 918).
const engine::Vec2 kSummaryRootAt(0.45f, 0.85f);
// The nine-slice background stretched around the header, nine rows and the pager.
const engine::Size kSummaryBackSize(640.0f, 800.0f);
// Shared by the backdrop and header layouts, which both start at the frame's left edge; like every
// offset here it is multiplied by UIScale where it is used.
constexpr float kSummaryHeaderY = -29.25f;
constexpr float kSummaryRowsX = 20.0f;
// The rows start 20 to the right of the frame's left edge, so with a 640-wide frame and a scale of
// 1 the rows layout sits at x = 20 - 320 = -300 from the root.
constexpr float kSummaryRowsY = -81.25f;
const engine::Vec2 kSummaryTitleAt(20.0f, 0.0f);
const engine::Vec2 kSummaryTaxButtonAt(555.75f, 3.25f);
constexpr float kSummaryTaxButtonScale = 0.7f;
// The two filter sprites stand 32.5 apart on one line, under the tax button.
const engine::Vec2 kFilterEverythingAt(542.75f, -35.75f);
const engine::Vec2 kFilterImportantAt(575.25f, -35.75f);
constexpr float kSummaryFilterScale = 0.7f;
// Relative to the header layout; with x at half the frame width the pager is centred under the
// rows.
constexpr float kSummaryPagerY = -715.0f;
constexpr float kSummaryBackdropY = -552.5f;
constexpr float kSummaryBackdropScale = 0.8f;
// Out of 255, so the backdrop is barely seen behind the rows.
constexpr engine::GLubyte kSummaryBackdropOpacity = 12;
// The space a headline or a status change block takes; CreateMoneyInOutRow adds it back to find
// the headline's top again.
constexpr float kStatusBlockStep = 45.5f;
// Extra space under each notice row, after the row's own height.
constexpr float kRowStep = 16.25f;
// Headlines and the money line are centred here: at scale 1 that is -300 + 292.5 = -7.5 from the
// root, close to the frame's middle.
constexpr float kHeadlineX = 292.5f;
constexpr float kRowTextX = 48.75f;
constexpr float kMoneyLineGap = 4.0f;
// The width handed to WrapText for a row's description.
constexpr int kRowTextWrap = 40;
constexpr float kRowScale = 0.75f;
// Catalogue ids whose texts name the first two lines of the tax estimates.
constexpr int kMoneyTypeIncome = 2611;
constexpr int kMoneyTypeExpenses = 2306;
// The month whose name TaxEstimatesText gives as the end of the tax year.
constexpr int kTaxYearEndMonth = 6;
// White leaves the lit filter as drawn; the grey halves each channel of the other.
const engine::Color3B kFilterOn(255, 255, 255);
const engine::Color3B kFilterOff(127, 127, 127);

}  // namespace

// The pager is let go in the body, before the other members and the base part are destroyed.
UISummary::~UISummary() { m_scroll.reset(); }

// True only when the options data exists and its debug flag is set.
bool UISummary::IsDebug() const { return m_infoGen.a_optionsData && m_infoGen.a_optionsData->a_isDebug; }

// The filter lives in the game data, so it outlasts the window; without game data it reads as 0,
// everything.
int UISummary::FilterMode() const { return m_infoGen.a_gameData ? m_infoGen.a_gameData->a_summaryFilterMode : 0; }

// ---- Layout ----

void UISummary::CreateLayout() {
  // The base builds m_root; the early return below leaves the window without frame or content when
  // the factory is missing.
  UIParent::CreateLayout();
  if (!m_infoGen.a_uiFactory || !m_root) return;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  m_root->setPosition(window.width * kSummaryRootAt.x, window.height * kSummaryRootAt.y);
  // Anchored at its top middle, so the root marks the frame's top centre and the layouts' x of
  // -0.5 * width reaches its left edge.
  engine::Node* back = CreateBackground("UIBackSummary", m_root, engine::Vec2(0.5f, 1.0f));
  back->setContentSize(kSummaryBackSize);
  AddDragListeners(back);
  // Read after the size is set, so the layouts are placed against the 640-wide frame.
  m_backWidth = back->getContentSize().width;
  // The holder must exist before CreateContentLayouts, which hangs each new content node on it;
  // PrepareSummary does nothing but mark itself prepared while it is null.
  m_contentHolder = engine::Node::create();
  m_root->addChild(m_contentHolder);
  CreateContentLayouts(true);
  CreateCloseButton(true);
}

// Only replaces the member pointers: the content they pointed at must already be shelved or
// removed, or it stays under the holder.
void UISummary::CreateContentLayouts(bool visible) {
  const float s = UIScale();
  m_content = engine::Node::create();
  m_content->setVisible(visible);
  m_backdropLayout = engine::ui::Layout::create();
  m_headerLayout = engine::ui::Layout::create();
  m_rowsLayout = engine::ui::Layout::create();
  // The backdrop and header layouts share one origin; only the rows are moved in and down.
  m_backdropLayout->setPosition(engine::Vec2(-0.5f * m_backWidth, kSummaryHeaderY) * s);
  m_headerLayout->setPosition(engine::Vec2(-0.5f * m_backWidth, kSummaryHeaderY) * s);
  m_rowsLayout->setPosition(engine::Vec2(kSummaryRowsX - 0.5f * m_backWidth, kSummaryRowsY) * s);
  m_content->addChild(m_backdropLayout);
  m_content->addChild(m_headerLayout);
  m_content->addChild(m_rowsLayout);
  m_contentHolder->addChild(m_content);
}

// Drops the shelved content on every call, even when a prepared summary is kept.
void UISummary::ClearContent() {
  DropShelvedContent();
  // A summary prepared and not shown yet is the next to show: a window closed
  // in between lets go of the old month's content only.
  if (m_prepared) return;
  // Empties the layouts but keeps them, so the next PrepareSummary or RefreshSummaryRows can fill
  // them again.
  for (engine::ui::Layout* layout : {m_headerLayout, m_rowsLayout, m_backdropLayout}) {
    if (layout) layout->removeAllChildren();
  }
  m_rows.clear();
  m_statusCells.clear();
  m_filterEverythingSprite = nullptr;
  m_filterImportantSprite = nullptr;
  m_taxButton.reset();
}

// Whatever is still shelved is let go first, so at most one old content waits beside the current
// one.
void UISummary::ShelveShownContent() {
  DropShelvedContent();
  // Only the pointer moves: the old content stays in the tree and on screen until
  // DropShelvedContent removes it.
  m_shelved.node = m_content;
  m_shelved.taxButton = std::move(m_taxButton);
  m_shelved.scroll = std::move(m_scroll);
  m_shelved.rows = std::move(m_rows);
  m_shelved.statusCells = std::move(m_statusCells);
  // After a move the shared pointers are empty, but a moved-from vector is only valid, so the
  // clears make the members surely empty.
  m_taxButton.reset();
  m_scroll.reset();
  m_rows.clear();
  m_statusCells.clear();
  // These sprites belong to the shelved header; ShowFilterMode would otherwise tint the old
  // month's.
  m_filterEverythingSprite = nullptr;
  m_filterImportantSprite = nullptr;
}

void UISummary::DropShelvedContent() {
  // The nodes go first: their listeners may still point at the buttons.
  if (m_shelved.node) m_shelved.node->removeFromParent();
  // A fresh struct releases the shelved buttons, pager and rows once their nodes are gone.
  m_shelved = ShelvedContent();
}

// ---- Opening ----

void UISummary::OpenSummary() {
  // Both halves in one frame, for callers that do not split the work.
  PrepareSummary();
  ShowPreparedSummary();
}

void UISummary::PrepareSummary() {
  // Counts every call, including those that build nothing.
  ++m_timesOpened;
  if (!m_infoGen.a_uiFactory || !m_contentHolder) {
    // Still marked prepared, so ShowPreparedSummary opens the window even with no content built.
    m_prepared = true;
    return;
  }
  // A summary prepared and not shown yet is built again, not kept beside.
  if (m_prepared) {
    // A hidden summary that was never shown is thrown away outright, since nothing on screen
    // depends on it.
    m_content->removeFromParent();
    m_content = nullptr;
    m_taxButton.reset();
    m_scroll.reset();
    m_rows.clear();
    m_statusCells.clear();
  } else {
    // A shown summary stays on screen while the new one is built hidden beside it.
    ShelveShownContent();
  }
  CreateContentLayouts(false);
  // Set before the rows are built, because RefreshSummaryRows builds nothing unless the window is
  // visible or prepared.
  m_prepared = true;
  AddHeader();
  // After AddHeader, which creates the sprites this tints.
  ShowFilterMode();
  // A new pager: the summary opens on its first page.
  m_scroll = CreateScroll(m_headerLayout, engine::Vec2(0.5f * m_backWidth, kSummaryPagerY) * UIScale());
  RefreshSummaryRows();
  // The window's frame as well: hidden until now, it has never been drawn.
  LoadPicturesAhead(m_root);
}

void UISummary::ShowPreparedSummary() {
  // Without a prepare since the last show this does nothing.
  if (!m_prepared) return;
  // Cleared first, so the ClearContent and refreshes that Open may trigger treat the content as
  // shown.
  m_prepared = false;
  // The old month's content leaves the screen in the same frame the new one appears.
  DropShelvedContent();
  if (m_content) m_content->setVisible(true);
  // SetVisible also updates the top bar buttons, through the override, before Open.
  SetVisible(false);
  Open();
  // What the month's steps opened waits for it (UI's month turn); the
  // questions the player had open before stay in front, in their order.
  if (UI* ui = m_infoGen.a_ui) {
    ui->MonthSummaryShown();
    // The month's lessons come with it, in this frame.
    UIPopup::ShowWaitingPopups(*ui);
    // Only popups not waiting for the summary are reordered; those that wait are left to
    // ShowWaitingPopups and MonthSummaryShown.
    std::vector<UIPopup*> popups;
    for (const auto& [key, popup] : ui->GetPopups()) {
      if (!popup->m_waitsForSummary) popups.push_back(popup.get());
    }
    // Oldest first, so bringing each to the front in turn leaves the most recently opened one on
    // top.
    std::sort(popups.begin(), popups.end(),
              [](const UIPopup* a, const UIPopup* b) { return a->m_openedAt < b->m_openedAt; });
    // Those open before it (a thing worn out in the month's last hour) keep
    // its rows and its Close button in sight where there is room: measured
    // against the frame it is drawn in.
    FitFrame();
    for (UIPopup* popup : popups) {
      // A lesson shown before the summary stays under it, as under any
      // window opened after it; the month's own lessons come with it.
      if (popup->m_questID != 0 && popup->GetForwardOrder() < GetForwardOrder()) continue;
      // Only popups without a quest move out of the summary's way before coming forward.
      if (popup->m_questID == 0) popup->StepAsideFrom(*this);
      popup->BringToFront();
    }
  }
}

void UISummary::AddHeader() {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const float s = UIScale();
  std::string title;
  if (sheets && m_infoGen.a_counter && m_infoGen.a_uiInfoBuilder) {
    // The title names the month that just ended, with that month's year: in
    // January it is December of the year before.
    const int endedMonth = std::max(m_infoGen.a_counter->GetTotalMonth() - 1, 0);
    title = sheets->Translate("endOfMonthSummaryTitle", "MONTH", sheets->GetMonthName(endedMonth, false), "YEAR",
                              m_infoGen.a_uiInfoBuilder->GetStartYear(endedMonth, false));
  }
  // The title is empty when the sheets, counter or info builder is missing.
  factory->CreateListItem(m_headerLayout, 0, false, "", "", title, kSummaryTitleAt * s);

  m_taxButton = factory->CreateLeftButton(m_headerLayout, 0, false, "UIItemTitle", "UIIconTax", "",
                                          kSummaryTaxButtonAt * s);
  m_taxButton->SetScale(kSummaryTaxButtonScale, s);
  // The label gets half the button's scale.
  if (m_taxButton->a_label) m_taxButton->a_label->setScale(kSummaryTaxButtonScale * 0.5f * s);
  engine::Sprite* taxBack = m_taxButton->a_back;
  engine::EventListenerMouse* listener = factory->CreateMouseListener(taxBack, 0, 0, "");
  // The lambdas hold the raw back sprite; the button that owns it lives in m_taxButton or on the
  // shelf while its node is in the tree.
  listener->onMouseUp = [this, factory, taxBack](engine::EventMouse* event) {
    if (factory->IsLeftClick(event, taxBack, true)) ShowTaxEstimates();
  };
  listener->onMouseMove = [this, factory, taxBack](engine::EventMouse* event) {
    if (!factory->HitTest(taxBack, true, event->getLocationInView())) return;
    if (m_infoGen.a_ui && m_infoGen.a_ui->m_tooltip) {
      // The tooltip text is built anew on each move over the button, so it follows the current
      // totals.
      m_infoGen.a_ui->m_tooltip->AttachTooltip(TaxEstimateTipText(), 0.0f, 0.0f, -1, UIFactory::kTooltipWrap);
    }
  };
  AddFilterSprite(m_filterEverythingSprite, "UIFilterEverything", kFilterEverythingAt * s, 0, "filterEverythingTip");
  AddFilterSprite(m_filterImportantSprite, "UIIconFilterFunnel", kFilterImportantAt * s, 1, "filterImportantTip");
}

// The sprite is taken by reference so the member pointer is set here.
void UISummary::AddFilterSprite(engine::Sprite*& sprite, const std::string& image, const engine::Vec2& at, int mode,
                                const std::string& tipKey) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  sprite = factory->CreateSprite(m_headerLayout, false, 0, image, at);
  sprite->setScale(kSummaryFilterScale * UIScale());
  // The listener captures this local copy, so a click still reaches SetFilterMode after the member
  // pointer has been cleared.
  engine::Sprite* node = sprite;
  // Translated once, when the header is built.
  const std::string tip = m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(tipKey) : "";
  engine::EventListenerMouse* listener = factory->CreateMouseListener(node, 0, 0, "");
  listener->onMouseUp = [this, factory, node, mode](engine::EventMouse* event) {
    if (factory->IsLeftClick(event, node, true)) SetFilterMode(mode);
  };
  factory->SetHoverTooltip(listener, node, m_infoGen.a_ui, tip);
}

void UISummary::SetFilterMode(int mode) {
  // Any mode but 1 is stored as 0: 2 and -1 both mean everything.
  if (m_infoGen.a_gameData) m_infoGen.a_gameData->a_summaryFilterMode = mode == 1 ? 1 : 0;
  ShowFilterMode();
  // The rows are rebuilt because the filter decides which status changes the blocks list.
  RefreshSummaryRows();
}

void UISummary::ShowFilterMode() {
  const int mode = FilterMode();
  // Exactly one of the two sprites is lit for any mode.
  if (m_filterEverythingSprite) m_filterEverythingSprite->setColor(mode == 0 ? kFilterOn : kFilterOff);
  if (m_filterImportantSprite) m_filterImportantSprite->setColor(mode == 1 ? kFilterOn : kFilterOff);
}

// ---- The pages ----

std::vector<const IssueStack*> UISummary::OrderedItems(const std::list<IssueStack>& record) const {
  // The pointers point into the record's list nodes and stay good only while the record is
  // unchanged; RefreshSummaryRows uses them within the call.
  const PeopleM* people = m_infoGen.a_peopleM;
  std::vector<const IssueStack*> items;
  for (const IssueStack& issue : record) {
    if (issue.a_issueType == kIssueNetWorth) items.push_back(&issue);
  }
  // Without the people manager no status change is listed. Example: a record of [other A, net
  // worth N, living person P] comes out as N, P, A.
  for (const IssueStack& issue : record) {
    if (issue.a_issueType == kIssuePersonMonth && people && people->IsPersonAlive(StatusPersonID(issue))) {
      items.push_back(&issue);
    }
  }
  for (const IssueStack& issue : record) {
    if (issue.a_issueType != kIssueNetWorth && issue.a_issueType != kIssuePersonMonth) items.push_back(&issue);
  }
  return items;
}

void UISummary::RefreshSummaryRows() {
  UIFactory* factory = m_infoGen.a_uiFactory;
  // A summary being prepared builds its rows hidden.
  if (!(m_isVisible || m_prepared) || !factory || !m_rowsLayout || !m_backdropLayout || !m_infoGen.a_peopleM) return;
  const float s = UIScale();
  m_rowsLayout->removeAllChildren();
  m_backdropLayout->removeAllChildren();
  m_rows.clear();
  m_statusCells.clear();
  // Reset per page, so each page that holds a net worth headline gets its own money line.
  m_moneyInOutLabel = nullptr;
  // The faint backdrop is rebuilt with the rows, centred in the frame.
  engine::Sprite* backdrop = factory->CreateSprite(m_backdropLayout, false, 0, "UIBackdropSummary",
                                                   engine::Vec2(0.5f * m_backWidth, kSummaryBackdropY) * s);
  backdrop->setScale(kSummaryBackdropScale * s);
  backdrop->setOpacity(kSummaryBackdropOpacity);

  engine::Vec2 cursor;
  // Building the rows leaves the record as it is (a row's click comes later,
  // and each row keeps a copy of its notice for it).
  const std::vector<const IssueStack*> items = OrderedItems(m_infoGen.a_peopleM->m_issues);
  // The pager counts the whole list, nine a page, and ScrollNextItem then says which items fall on
  // the current page; without a pager every item is built.
  if (m_scroll) {
    m_scroll->ResetCounters();
    m_scroll->ScrollSetItems(static_cast<int>(items.size()), kItemsPerPage, factory);
  }
  // An empty record shows one line at the cursor's start, anchored top left, and nothing else.
  if (items.empty()) {
    XMLSheets* sheets = m_infoGen.a_xmlSheets;
    engine::Label* label =
        factory->CreateLabel(m_rowsLayout, false, 0, sheets ? sheets->Translate("summaryNothingHappened") : "", cursor);
    label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    return;
  }
  for (const IssueStack* item : items) {
    if (m_scroll && !m_scroll->ScrollNextItem()) continue;
    const IssueStack& issue = *item;
    if (issue.a_issueType == kIssueNetWorth) {
      const engine::Label* headline = CreateHeadlineRow(issue, &cursor);
      if (!m_moneyInOutLabel) CreateMoneyInOutRow(headline, &cursor);
    } else if (issue.a_issueType == kIssuePersonMonth) {
      CreateStatusChangeBlock(issue, &cursor);
      cursor.y -= kStatusBlockStep * s;
    } else {
      const std::shared_ptr<UIButton> row = CreateSummaryRow(issue, &cursor);
      // Each row keeps a copy of its notice, not a pointer into the record.
      m_rows.emplace_back(row, issue);
      const float top = cursor.y;
      CreateRowText(issue, &cursor);
      // A row of one line is as tall as its picture: the next row's picture does not touch it.
      cursor.y = std::min(cursor.y, top - row->a_back->getContentSize().height * row->a_back->getScaleY());
      cursor.y -= kRowStep * s;
    }
  }
}

// ---- Rows ----

engine::Label* UISummary::CreateHeadlineRow(const IssueStack& issue, engine::Vec2* cursor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const float s = UIScale();
  engine::Label* label =
      factory->CreateLabel(m_rowsLayout, false, 0, issue.a_issueDescription, *cursor + engine::Vec2(kHeadlineX * s, 0.0f));
  label->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  factory->CreateTooltipListener(label, m_infoGen.a_ui, issue.a_issueTooltip);
  // The cursor goes down by a whole block step, whatever the headline's height.
  cursor->y -= kStatusBlockStep * s;
  return label;
}

std::pair<long long, long long> UISummary::MonthMoneyInOut() const {
  const PFM* pfm = m_infoGen.a_pfm;
  const Counter* clock = m_infoGen.a_counter;
  if (!pfm || !clock) return {0, 0};
  // The month the summary tells of is the one that just ended, as its title says.
  const int ended = clock->GetTotalMonth() - 1;
  const IncomePeriod month = pfm->m_statementBook.GetMonthPeriod(ended);
  // Income net of the household's starting money and loan; expenses as the statement books them.
  return {month.totalInc - StartingCashBooked(month, ended), month.totalExp};
}

long long UISummary::StartingCashBooked(const IncomePeriod& month, int monthIndex) const {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // Anything but the first month, or no sheets, subtracts nothing.
  if (monthIndex != kFirstMonthIndex || !sheets) return 0;
  // What the household started with (its money and its starter loan) is no
  // income of its first month: each counts at most what that month booked of its kind.
  std::map<int, long long> given;
  given[kMoneyTypeGifts] = static_cast<long long>(sheets->GetGameplayConstant("startConditions", "money"));
  for (const ObjInfo& loan : sheets->GetGameplayConstantList("startConditions", "loan")) {
    // Loans of one money type add up in one entry, and the starting money joins the gifts entry if
    // a loan shares its type.
    given[loan.a_objInfoID] = SaturatingAdd(given[loan.a_objInfoID], loan.a_amount);
  }
  long long started = 0;
  for (const auto& [type, cents] : given) {
    // Each amount counts between 0 and what the month booked of its type. Example: start money
    // 5000 with 3000 of gifts booked counts 3000; a 10000 loan fully booked counts 10000; 13000 in
    // all.
    started = SaturatingAdd(started, std::clamp(cents, 0LL, std::max(month.GetIncome(type), 0LL)));
  }
  return started;
}

std::string UISummary::MoneyInOutText() const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const GameData* game = m_infoGen.a_gameData;
  // Empty text when the sheets or game data is missing.
  if (!sheets || !game) return "";
  const auto [in, out] = MonthMoneyInOut();
  return sheets->Translate("summaryMoneyInOut", "MONEYIN", game->FormatMoney(in, true, false), "MONEYOUT",
                           game->FormatMoney(out, true, false));
}

void UISummary::CreateMoneyInOutRow(const engine::Label* headline, engine::Vec2* cursor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const float s = UIScale();
  // Right under the net worth, and the rows as far below it as they stand below the net worth.
  const float headlineHeight = headline ? headline->getContentSize().height * headline->getScaleY() : 0.0f;
  // CreateHeadlineRow lowered the cursor by one step, so adding it back gives the headline's top.
  const float headlineTop = cursor->y + kStatusBlockStep * s;
  const engine::Vec2 at(cursor->x + kHeadlineX * s, headlineTop - headlineHeight - kMoneyLineGap * s);
  engine::Label* label = factory->CreateLabel(m_rowsLayout, false, 0, MoneyInOutText(), at);
  label->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  m_moneyInOutLabel = label;
  const std::string tip = m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate("summaryMoneyInOutTip") : "";
  engine::EventListenerMouse* listener = factory->CreateTooltipListener(label, m_infoGen.a_ui, tip);
  // A left click opens the household statement with 0.
  listener->onMouseUp = [this, factory, label](engine::EventMouse* event) {
    if (factory->IsLeftClick(event, label, true) && m_infoGen.a_ui) m_infoGen.a_ui->OpenHouseholdStatement(0);
  };
  const float bottom = at.y - label->getContentSize().height * label->getScaleY();
  // The rows stand below the money line as far as they would have stood below the headline alone.
  // Example at scale 1: cursor -45.5, headline 20 tall, line top at -24 and 18 tall, so bottom -42
  // and cursor -42 - 25.5 = -67.5.
  cursor->y = bottom - (kStatusBlockStep * s - headlineHeight);
}

std::shared_ptr<UIButton> UISummary::CreateSummaryRow(const IssueStack& issue, engine::Vec2* cursor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const float s = UIScale();
  const int type = issue.a_issueType;
  // These are the types that ActOnRow handles in cases of their own.
  const bool ownBuilder = type == 3 || type == 4 || type == 5 || type == 6 || type == 7 || type == 8 || type == 9 ||
                          type == 10 || type == 13 || type == 14 || type == 20 || type == 22;
  // A status gained, or a general notice without a site: its picture is the row.
  const bool plain = type == kIssueStatusEmerged || (!ownBuilder && issue.a_issueSiteID <= 0);
  // A plain row has the notice's image as its background and no icon; others get the title
  // background with the image as icon.
  const std::string backName = plain ? issue.a_issueImage : "UIItemTitle";
  const std::string iconName = plain ? "" : issue.a_issueImage;
  std::shared_ptr<UIButton> row = factory->CreateListItem(m_rowsLayout, 0, false, backName, iconName, "", *cursor);
  row->SetBackScale(kRowScale, s);
  row->a_scale = kRowScale;
  row->a_back->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  engine::Sprite* back = row->a_back;
  engine::EventListenerMouse* listener = factory->CreateMouseListener(back, 0, 0, "");
  const std::string tip = issue.a_issueTooltip;
  // Only type 7 carries a tile, the same one ShowClosedSite looks at on a click.
  const int tile = type == 7 ? issue.a_issueIntPos : -1;
  listener->onMouseMove = [this, factory, back, tip, tile](engine::EventMouse* event) {
    if (!factory->HitTest(back, true, event->getLocationInView())) return;
    // Hovering a closed site's row outlines its tile on the map.
    if (tile >= 0 && m_infoGen.a_inputM) m_infoGen.a_inputM->PointOutlineAtTile(tile);
    if (m_infoGen.a_ui && m_infoGen.a_ui->m_tooltip) {
      m_infoGen.a_ui->m_tooltip->AttachTooltip(tip, 0.0f, 0.0f, -1, UIFactory::kTooltipWrap);
    }
  };
  // Plain rows have a tooltip but no click.
  if (type != kIssueStatusEmerged && !plain) {
    // The click acts on the notice as it was when the page was built.
    listener->onMouseUp = [this, factory, back, issue](engine::EventMouse* event) {
      if (factory->IsLeftClick(event, back, true)) ActOnRow(issue);
    };
  }
  return row;
}

// Does nothing without the UI; each case needs its own manager or panel and skips quietly without
// it.
void UISummary::ActOnRow(const IssueStack& issue) {
  UI* ui = m_infoGen.a_ui;
  if (!ui) return;
  switch (issue.a_issueType) {
    case 3:
      if (m_infoGen.a_relationM) {
        ui->GetFreePopup()->CreateStaffWageRequestPopup(
            m_infoGen.a_relationM->GetStaffMember(issue.a_issueFirmID, issue.a_issuePropertyID));
      }
      break;
    case 4:
      if (ui->m_firm) ui->m_firm->OpenFirm(issue.a_issueFirmID);
      break;
    case 5:
      if (ui->m_stocks) ui->m_stocks->OpenStocks(0);
      break;
    case 6:
      ui->GetFreePopup()->RenewLeasePopup(issue.a_issuePropertyID);
      break;
    case 7:
      ShowClosedSite(issue);
      break;
    case 8:
      ui->OpenTaxStatement();
      break;
    case 9:
      ui->GetFreePopup()->CreateRestateAcceptSalePopup(issue.a_issuePropertyID);
      break;
    case 10:
      ui->GetFreePopup()->CreateFirmAcceptSalePopup(issue.a_issueFirmID);
      break;
    case 13:
      // The assets panel is emptied, opened and filled again on the notice's tab.
      if (ui->m_assets) {
        ui->m_assets->ClearContent();
        ui->m_assets->Open();
        ui->m_assets->RefreshAssets(issue.a_issueTabToOpen);
      }
      break;
    case 14:
      if (m_infoGen.a_jobM) {
        OpenPerformanceReviewPopup(*ui, issue.a_issuePersonID,
                                   m_infoGen.a_jobM->GetPersonJob(issue.a_issuePersonID, issue.a_issuePropertyID));
      }
      break;
    case 20:
      ui->GetFreePopup()->CreateRestateAcceptTenantPopup(issue.a_issuePropertyID);
      break;
    case 22:
      ui->GetFreePopup()->CreateRestateRenewTenantPopup(issue.a_issuePropertyID);
      break;
    default:
      // Every other type goes to a site's action layout, if the notice has one.
      OpenDefaultRow(issue);
      break;
  }
}

void UISummary::ShowClosedSite(const IssueStack& issue) {
  const MapM* map = m_infoGen.a_mapM;
  const int width = map ? map->m_mapSize.x : 0;
  // A map width of 0 or less would divide by zero below; a negative position means no tile.
  if (width <= 0 || issue.a_issueIntPos < 0) return;
  // The camera goes to the tile's centre, where the site stood.
  const engine::Vec2 point = HexToPixel(issue.a_issueIntPos % width, issue.a_issueIntPos / width);
  // Only the camera's target is set; moving there is left to the camera.
  if (m_infoGen.a_myCam) m_infoGen.a_myCam->m_targetPosition = point;
  if (m_infoGen.a_animM) m_infoGen.a_animM->ShowHighlightCircle(point);
}

void UISummary::OpenDefaultRow(const IssueStack& issue) {
  UI* ui = m_infoGen.a_ui;
  const PeopleM* people = m_infoGen.a_peopleM;
  // Needs a site id above 0 and a selected living person record; otherwise the click does nothing.
  if (issue.a_issueSiteID <= 0 || !ui || !ui->m_aLayout || !people) return;
  const std::shared_ptr<Person> selected = people->GetPerson(people->m_selectedPerson, false);
  if (!selected) return;
  ui->m_aLayout->OpenActionLayout(issue.a_issueSiteID, selected->m_objectID, issue.a_issueTabToOpen);
}

void UISummary::CreateRowText(const IssueStack& issue, engine::Vec2* cursor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const float s = UIScale();
  engine::Label* label = factory->CreateLabel(m_rowsLayout, false, 0, WrapText(issue.a_issueDescription, kRowTextWrap),
                                              *cursor + engine::Vec2(kRowTextX * s, 0.0f));
  label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  // Positive consequence tints the text blue, negative red, and zero leaves it untouched.
  if (issue.a_issueObjInfoID > 0 && m_infoGen.a_xmlSheets) {
    const int consequence = static_cast<int>(
        m_infoGen.a_xmlSheets->GetAvailableData(ObjInfo(issue.a_issueObjInfoID)).GetStat("consequence"));
    if (consequence != 0) factory->SetColourFromTag(label, consequence > 0 ? "@BLUE@" : "@RED@");
  }
  // Super important notices shake.
  if (issue.a_issueSuperImportant) label->runAction(CreateShakeAction(0.5f, 0.3f, 10.0f));
  cursor->x = 0.0f;
  // The cursor goes back to the row's left edge and down by half the label's height times the
  // scale.
  cursor->y -= label->getContentSize().height * 0.5f * s;
}

// ---- Tax estimates ----

std::string UISummary::TaxEstimateTipText() const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const PFM* pfm = m_infoGen.a_pfm;
  const GameData* game = m_infoGen.a_gameData;
  // Empty text when the sheets, finance manager or game data is missing.
  if (!sheets || !pfm || !game) return "";
  // Taxable income here is the financial year's income minus its expenses, which may be negative.
  const auto [income, expenses] = pfm->GetFinancialYearTotals();
  return sheets->Translate("taxableIncomeEstimates") + "\n " + game->FormatMoney(income - expenses, true, false) +
         "\n\n" + sheets->Translate("clickOpen");
}

std::string UISummary::TaxEstimatesText() const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const PFM* pfm = m_infoGen.a_pfm;
  const GameData* game = m_infoGen.a_gameData;
  const Counter* clock = m_infoGen.a_counter;
  if (!sheets || !pfm || !game || !clock || !m_infoGen.a_uiInfoBuilder) return "";
  const auto [income, expenses] = pfm->GetFinancialYearTotals();
  // The year is found from the absolute month count, months plus twelve per year.
  const std::string year = m_infoGen.a_uiInfoBuilder->GetFinancialYear(clock->months + 12 * clock->year);
  std::string text = sheets->Translate("taxEstimatesYear", "MONTH", sheets->GetMonthName(kTaxYearEndMonth, false),
                                       "YEAR", year) +
                     "\n\n";
  // Record 2301 is the income tax paid, not the income it is paid on: the
  // last line takes the tax sheet's own name for it.
  const std::pair<std::string, long long> lines[] = {{sheets->GetCatalogueText(kMoneyTypeIncome), income},
                                                     {sheets->GetCatalogueText(kMoneyTypeExpenses), expenses},
                                                     {sheets->Translate("taxableIncome"), income - expenses}};
  // Each line is its name, then its amount indented on the next line.
  for (const auto& [name, amount] : lines) text += name + "\n " + game->FormatMoney(amount, true, false) + "\n";
  return text;
}

void UISummary::ShowTaxEstimates() {
  if (!m_infoGen.a_ui) return;
  // The text is built at the click, from the current totals.
  m_infoGen.a_ui->GetFreePopup()->CreateMessagePopup(kTaxSummary.Name(), 1, false, TaxEstimatesText());
}
