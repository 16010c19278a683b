// The influence panel: the frame with its two tabs, the net-worth statement
// and the policy tab with the votes.
#include "ui/panels/UIRich.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "business/FirmM.h"
#include "business/Stockpile.h"
#include "core/DataTables.h"
#include "core/MoneyText.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/DebtInvM.h"
#include "finance/EconomyTypes.h"
#include "finance/MarketM.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "finance/RichM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/PanelPlacement.h"
#include "ui/tips/TipM.h"
#include "world/AchieveM.h"
#include "world/Counter.h"
#include "world/GameData.h"

namespace richpanel {

// Headings and the panel title start this far left of the rows' x, so they stand out from the
// lines under them. All these positions are unscaled and are multiplied by UIScale where used.
constexpr float kHeadingX = -32.5f;
// Value labels are anchored at their left edge at this x, so the values of all rows line up.
constexpr float kValueX = 390.0f;
// The x of a policy's level count, which sits right of where vote support text would go.
constexpr float kNumberX = 455.0f;
// The base x of a change arrow; AddEffectArrow adds half the value's width so the arrow lies under
// the value's middle.
constexpr float kArrowX = 396.5f;
// The three vote icons sit one icon apart; a policy in force puts its active icon in the middle
// (abstain) slot.
constexpr float kSupportIconX = 585.0f;
constexpr float kAbstainIconX = 617.5f;
constexpr float kOpposeIconX = 650.0f;
// The room under a heading of the policy tab, over what the heading itself takes.
constexpr float kHeadingGap = 5.0f;
// How wide a heading of the policy tab may run: in the second column up to the help icon beside the votes'
// heading, in the first up to the second column.
constexpr float kSectionHeadingWidth = 600.0f;
// Room for the effects heading, narrower than the second column's.
constexpr float kEffectsHeadingWidth = 520.0f;
// How wide a row title may run before PlaceRow wraps it.
constexpr float kLineWidth = 360.0f;
// Where the policy tab's second column (policies in force and votes) starts, right of the effects.
constexpr float kPolicyColumnX = 560.0f;
// The middle of the pager of the policies in force, right of the column's left edge.
constexpr float kPolicyPagerX = 260.0f;
// The statement's money titles wrap sooner than other rows.
constexpr float kMoneyLineWidth = 270.0f;
// Full brightness marks a chosen vote, half brightness the others.
const engine::Color3B kChosen(255, 255, 255);
const engine::Color3B kNotChosen(127, 127, 127);

}  // namespace richpanel

// ---- The frame ----

void UIRich::CreateLayout() {
  UIParent::CreateLayout();
  // The base class creates m_root; without it, or without a factory, nothing more can be placed.
  if (!m_root || !m_infoGen.a_uiFactory) return;
  const float s = UIScale();
  panelplacement::PlaceInWindow(m_root, 0.4f, 0.85f);
  AddDragListeners(CreateBackground("UIBackRich", m_root, engine::Vec2(0.5f, 1.0f)));
  // The rows start 585 left of the middle; the pager stands 260 right of it.
  if (m_background) m_background->setContentSize(engine::Size(1240.0f, 760.0f));
  // Tab contents go in the content layout; the title, the tab buttons and the policy pager go in
  // the tab layout. Both start 585 left of the middle, and the content layout sits lower so it
  // begins below the tabs.
  m_contentLayout = panelplacement::AddLayout(m_root, engine::Vec2(-585.0f, -162.5f) * s);
  m_tabLayout = panelplacement::AddLayout(m_root, engine::Vec2(-585.0f, -32.5f) * s);
  CreateCloseButton(true);
}

void UIRich::SetVisible(bool visible) {
  UIParent::SetVisible(visible);
  // The top bar's buttons are updated on every visibility change, so they follow the panel being
  // shown or hidden.
  UpdateTopBarButtons();
}

void UIRich::ClearContent() {
  // Removing the nodes without clearing the maps below would leave them pointing at sprites and
  // labels no longer in the layout.
  if (m_contentLayout) m_contentLayout->removeAllChildren();
  if (m_tabLayout) m_tabLayout->removeAllChildren();
  m_tabButtons.clear();
  m_voteIcons.clear();
  m_supportLabels.clear();
}

void UIRich::RefreshTab() {
  // Only the current tab is rebuilt, and only while the panel is shown; a tab name other than the
  // two known ones shows nothing.
  if (!m_isVisible) return;
  if (m_infoGen.a_uiFactory) m_infoGen.a_uiFactory->ShowTabGlow(m_tabButtons, m_tab, "UIGlowTab");
  if (m_tab == kTabNetWorth) ShowNetWorthTab();
  if (m_tab == kTabPolicy) ShowPolicyTab();
}

void UIRich::OpenRich(int personID) {
  SetVisible(false);
  ClearContent();
  Open();
  // RefreshRich does nothing unless the panel is visible, so it has to come after Open.
  RefreshRich(personID);
}

void UIRich::CloseRich() {
  SetVisible(false);
  ClearContent();
}

void UIRich::RefreshRich(int personID) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  // The selected-person check stops the rebuild when the id gives no person; the old tab row then
  // stays as it was.
  if (!m_isVisible || !factory || !builder || !m_tabLayout || !GetSelectedPerson(personID)) return;
  const float s = UIScale();
  m_tabLayout->removeAllChildren();
  m_tabButtons.clear();
  engine::Vec2 cursor(richpanel::kHeadingX * s, 0.0f);
  engine::Label* title = factory->CreateLabel(m_tabLayout, false, 0, Text("influenceTitle"), cursor);
  title->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  // The cursor drops by the title's height at UI scale before the tab buttons are placed.
  cursor.y -= title->getContentSize().height * s;
  // The tab buttons stand on their middles: the first one's left edge lines up with the title.
  cursor.x = 0.0f;
  // The scroll is created hidden, and each tab hides it again when it rebuilds; the policy tab
  // uses it to page the policies in force.
  m_scroll = CreateScroll(m_tabLayout, engine::Vec2(845.0f, -325.0f) * s);
  if (m_scroll) m_scroll->SetVisible(false);
  // Each entry holds a tab's name, its icon and the key of its tooltip.
  const std::pair<const char*, std::pair<const char*, const char*>> tabs[] = {
      {kTabNetWorth, {"UIIconAssets", "netWorthTip"}}, {kTabPolicy, {"UIIconPolicy", "policiesTip"}}};
  for (const auto& [name, look] : tabs) {
    auto [listener, button] = builder->CreateSectionTitle(m_tabLayout, engine::Vec2(), cursor, look.first,
                                                          Text(look.second));
    // A tab whose button was not created is left out of m_tabButtons, so the glow and the click
    // handlers only deal with built buttons.
    if (!button) continue;
    const std::string tab = name;
    m_tabButtons[tab] = button;
    engine::Node* node = button->a_back;
    // Hidden panels and anything but a left click on the button's back are ignored. Showing a tab
    // sets m_tab, and only after that does the glow move to it.
    listener->onMouseUp = [this, factory, tab, node](engine::EventMouse* event) {
      if (!m_isVisible || !factory->IsLeftClick(event, node, true)) return;
      if (tab == kTabNetWorth) ShowNetWorthTab();
      if (tab == kTabPolicy) ShowPolicyTab();
      factory->ShowTabGlow(m_tabButtons, m_tab, "UIGlowTab");
    };
  }
  SelectTab(m_tab, m_tabButtons, "", kTabNetWorth);
}

// ---- Net worth ----

std::vector<UIRich::Line> UIRich::NetWorthLines() const {
  // Money lines appear only for non-zero amounts, while the three influence lines are always added
  // last; ShowNetWorthTab counts on exactly three lines at the end.
  const PFM* pfm = m_infoGen.a_pfm;
  const PeopleM* people = m_infoGen.a_peopleM;
  const EconomyM* economy = m_infoGen.a_economyM;
  long long personal = 0;
  if (people) {
    // Personal items are the sum of each household member's stockpile, valued through the economy.
    for (int id : people->GetPersonIDs()) {
      if (const auto person = people->GetPerson(id, false)) personal += person->m_stockpile.GetTotalValue(economy);
    }
  }
  // The table's order is the order shown. Debts are negated so they read as a negative amount, and
  // a debt of 0 is left out like any other zero amount.
  const struct {
    const char* key;
    long long cents;
  } money[] = {
      {"netWorthTitle", pfm ? pfm->GetNetWorth() : 0},
      {"cashAccount", pfm ? pfm->m_cashAmtCents : 0},
      {"savingsAccount", pfm ? pfm->m_debtInvM.GetTotalSavings() : 0},
      {"householdItemsTitle", people ? people->m_householdStock.GetTotalValue(economy) : 0},
      {"personalItemsTitle", personal},
      {"stocksTitle", m_infoGen.a_marketM ? m_infoGen.a_marketM->GetSharesValue() : 0},
      {"realEstateTitle", m_infoGen.a_restateM ? m_infoGen.a_restateM->GetPropertyEquity(false) : 0},
      {"businessTitle", m_infoGen.a_firmM ? m_infoGen.a_firmM->GetTotalFirmsValue() : 0},
      {"otherInvestmentsTitle", pfm ? pfm->m_debtInvM.GetTotalInvestments() : 0},
      {"debtsTitle", pfm ? -pfm->m_debtInvM.GetTotalDebt() : 0},
  };
  std::vector<Line> lines;
  for (const auto& line : money) {
    if (line.cents != 0) lines.push_back({Text(line.key), Money(line.cents)});
  }
  const RichM* rich = m_infoGen.a_richM;
  // A missing RichM or a key with no entry reads as 0 influence.
  const auto influence = [rich](int key) -> double {
    if (!rich) return 0.0;
    const auto it = rich->m_influence.find(key);
    return it == rich->m_influence.end() ? 0.0 : it->second;
  };
  lines.push_back({Text("influenceLevel"), FloatToString(influence(kInfluenceBase), 0)});
  lines.push_back({Text("influenceNetWorthLine"), FloatToString(influence(kInfluenceNetWorth), 0)});
  // The impact is a fraction shown as a percent with two decimals: 0.0125 becomes 1.25.
  lines.push_back({Text("influenceImpact"), FloatToString(100.0 * (rich ? rich->GetInfluenceImpact() : 0.0f), 2)});
  return lines;
}

void UIRich::ShowNetWorthTab() {
  if (!m_isVisible || !m_contentLayout) return;
  const float s = UIScale();
  m_tab = kTabNetWorth;
  if (m_scroll) m_scroll->SetVisible(false);
  m_contentLayout->removeAllChildren();
  m_voteIcons.clear();
  m_supportLabels.clear();
  const std::vector<Line> lines = NetWorthLines();
  engine::Vec2 cursor;
  // lines always holds the three influence lines, so size() - 3 cannot wrap below zero.
  const size_t moneyLines = lines.size() - 3;
  const PFM* pfm = m_infoGen.a_pfm;
  // The net worth line is dropped when it is 0, and then lines[0] is some other money line that
  // must not be drawn as a heading; this test keeps the two cases apart.
  const bool hasHeading = pfm && pfm->GetNetWorth() != 0;
  for (size_t i = 0; i < moneyLines; ++i) {
    AddStatementLine(lines[i], i == 0 && hasHeading, richpanel::kMoneyLineWidth, cursor);
  }
  // An extra gap separates the money section from the influence lines.
  cursor.y -= 16.25f * s;
  for (size_t i = moneyLines; i < lines.size(); ++i) {
    if (i == lines.size() - 1) cursor.y -= 16.25f * s;
    AddStatementLine(lines[i], i != moneyLines + 1, richpanel::kLineWidth, cursor);
  }
}

void UIRich::AddStatementLine(const Line& line, bool heading, float widest, engine::Vec2& cursor) {
  engine::Label* title = m_infoGen.a_uiFactory->CreateLabel(m_contentLayout, false, 0, line.title, cursor);
  const float s = UIScale();
  // A heading of the statement ends before its value.
  const float valueY = heading ? PlaceHeading(title, (richpanel::kValueX - richpanel::kHeadingX - 16.0f) * s, cursor)
                               : PlaceRow(title, cursor.x, widest * s, cursor);
  // The value is placed at the middle y of the title's first line, so it stays level with that
  // line even when the title wraps.
  m_infoGen.a_uiFactory->CreateLabel(m_contentLayout, false, 0, line.value,
                                     engine::Vec2(richpanel::kValueX * s, valueY))
      ->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
}

bool UIRich::AddMoneyRow(const std::string& title, long long cents, engine::Vec2& cursor) {
  // A zero amount adds no row and returns false; the caller can use that to know whether anything
  // was drawn.
  if (cents == 0 || !m_contentLayout) return false;
  // The row's starting point is kept because AddTitle moves the cursor down past the title.
  const engine::Vec2 at = cursor;
  AddTitle(title, cursor, richpanel::kMoneyLineWidth);
  m_infoGen.a_uiFactory->CreateLabel(m_contentLayout, false, 0, Money(cents),
                                     at + engine::Vec2(richpanel::kValueX * UIScale(), 0.0f))
      ->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  return true;
}

void UIRich::AddNumberRow(const std::string& title, int decimals, engine::Vec2& cursor, double value) {
  if (!m_contentLayout) return;
  const engine::Vec2 at = cursor;
  AddTitle(title, cursor, richpanel::kLineWidth);
  // Like AddMoneyRow but with no zero test: a 0 value is still shown.
  m_infoGen.a_uiFactory->CreateLabel(m_contentLayout, false, 0, FloatToString(value, decimals),
                                     at + engine::Vec2(richpanel::kValueX * UIScale(), 0.0f))
      ->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
}

// ---- Policies ----

std::string UIRich::EffectArrow(float value, float defaultValue) {
  // Equal values return an empty name, and AddEffectArrow then draws no arrow.
  if (value > defaultValue) return "UIArrowUp";
  if (value < defaultValue) return "UIArrowDown";
  return "";
}

std::string UIRich::SupportText(float opinion, int stance, float impact) {
  // The opinion is a fraction shown as a percent with two decimals. A stance of 1 appends the
  // household's impact with a plus, -1 with a minus, and any other stance shows the opinion alone:
  // 0.4, 1 and 0.05 give 40 plus 5, each with two decimals.
  std::string text = FloatToString(100.0 * opinion, 2);
  if (stance == 1) text += " + " + FloatToString(100.0 * impact, 2);
  if (stance == -1) text += " - " + FloatToString(100.0 * impact, 2);
  return text;
}

void UIRich::ShowPolicyTab() {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const RichM* rich = m_infoGen.a_richM;
  // This checks more than the net worth tab does, since every row below reads the sheets and the
  // RichM.
  if (!m_isVisible || !m_contentLayout || !factory || !sheets || !rich) return;
  const float s = UIScale();
  m_tab = kTabPolicy;
  if (m_scroll) m_scroll->SetVisible(false);
  m_contentLayout->removeAllChildren();
  m_voteIcons.clear();
  m_supportLabels.clear();
  engine::Vec2 cursor;
  AddHeading(Text("policyEffects"), richpanel::kEffectsHeadingWidth, cursor);
  // A fresh DataTables filled by BuildPolicyEffects from an empty second argument is the baseline;
  // each current effect is compared with it to choose an arrow.
  DataTables defaults;
  sheets->BuildPolicyEffects(defaults, {});
  // An effect missing from the baseline counts as 0.
  const auto defaultOf = [](const std::map<int, float>& table, int id) {
    const auto it = table.find(id);
    return it == table.end() ? 0.0f : it->second;
  };
  if (const GameData* data = m_infoGen.a_gameData) {
    for (const auto& [id, value] : data->m_policyEffects) {
      AddPolicyEffectRow(TagName(id), value, defaultOf(defaults.m_policyEffects, id), cursor);
    }
    for (const auto& [id, value] : data->m_industryModifiers) {
      AddIndustryEffectRow(Text("industryTitle") + ": " + TagName(id), value,
                           defaultOf(defaults.m_industryModifiers, id), cursor);
    }
  }
  // The policies in force and the votes stand in a column of their own beside the effects: one column of
  // all of them is taller than the screen once a vote period puts five policies up.
  cursor = engine::Vec2(richpanel::kPolicyColumnX * s, 0.0f);
  AddHeading(Text("currentPolicies"), richpanel::kSectionHeadingWidth, cursor);
  const std::map<int, int> policies = rich->GetPolicies();
  if (m_scroll) {
    m_scroll->ResetCounters();
    // The counters are reset before the item count and the page size are set, so ScrollNextItem
    // below passes only the items on the current page.
    m_scroll->ScrollSetItems(static_cast<int>(policies.size()), kPoliciesPerPage, factory);
  }
  if (policies.empty()) {
    AddTitle(Text("none"), cursor, richpanel::kLineWidth);
  } else {
    for (const auto& [id, level] : policies) {
      // Policies off the current page are skipped and take no room in the column.
      if (m_scroll && !m_scroll->ScrollNextItem()) continue;
      AddCurrentPolicyRow(TagName(id), level, cursor, id);
    }
  }
  // The pager goes under the page's rows so the votes start below it; with a single page it adds
  // nothing and the votes follow the rows directly.
  PlacePolicyPager(cursor);
  // AddHeading returns the middle y of the heading's first line, which keeps the help icon level
  // with it.
  const float headingY = AddHeading(
      Text("proposedPolicies") + " (" + Text("nextVoteMonths", "MONTHS", IntToString(MonthsToVote())) + ")",
      richpanel::kSectionHeadingWidth, cursor);
  engine::Sprite* help = factory->CreateSprite(m_contentLayout, false, 0, "UIIconQuestionMark",
                                               engine::Vec2(cursor.x + (richpanel::kHeadingX + 650.0f) * s, headingY));
  help->setScale(0.7f * s);
  factory->CreateTooltipListener(help, m_infoGen.a_ui, Text("proposedPolicyTip"));
  const std::map<int, VotableStack> votables = rich->GetVotables();
  if (votables.empty()) {
    AddTitle(Text("none"), cursor, richpanel::kLineWidth);
    // With no proposals, "none" is the last row and no vote icons are built.
    return;
  }
  for (const auto& [id, votable] : votables) {
    // The proposal's direction picks between the enact and repeal verbs in front of the policy
    // name.
    const std::string verb = Text(votable.a_votableDirection == kVoteEnact ? "enact" : "repeal");
    AddVoteRow(verb + ": " + TagName(id), id, votable.a_votableDirection, votable.a_votableOpinion, cursor);
  }
}

void UIRich::PlacePolicyPager(engine::Vec2& cursor) {
  // There is no pager when the last page is not after the first, that is, when everything fits on
  // one page.
  if (!m_scroll || m_scroll->GetLastPage() <= m_scroll->GetFirstPage() || !m_tabLayout || !m_contentLayout) return;
  const engine::Node* arrow = m_scroll->GetNextButton() ? m_scroll->GetNextButton()->a_back : nullptr;
  if (!arrow) return;
  // Under the page of policies it turns, its top where the next row's would be, so the votes stand below it.
  const float s = UIScale();
  // A label is made only to measure the font's line height. Half of it at the plain rows' scale
  // gives where the next row's top would be, matching PlaceRow's top.
  const float line = m_infoGen.a_uiFactory->CreateTTFLabel(false, "H")->getLineHeight() * 0.5f * s;
  const float height = arrow->getBoundingBox().size.height;
  // The arrow's middle is put half its height below that top, so its top edge lines up with where
  // a row would start.
  const engine::Vec2 middle(cursor.x + richpanel::kPolicyPagerX * s, cursor.y + 0.5f * line - 0.5f * height);
  // The pager hangs in the tab layout; the rows in the content layout.
  m_scroll->GetLayout()->setPosition(middle + m_contentLayout->getPosition() - m_tabLayout->getPosition());
  // The cursor drops by the pager's height plus a heading gap, so the votes heading starts below
  // it.
  cursor.y -= height + richpanel::kHeadingGap * s;
}

int UIRich::MonthsToVote() const {
  const Counter* clock = m_infoGen.a_counter;
  const RichM* rich = m_infoGen.a_richM;
  if (!clock || !rich) return 0;
  // Before the first vote (a household without influence yet) no month is set: the vote then comes at this
  // month's end, never in the past.
  return std::max(0, rich->m_nextVoteMonth - clock->GetTotalMonth());
}

void UIRich::AddPolicyEffectRow(const std::string& title, float value, float defaultValue, engine::Vec2& cursor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const float s = UIScale();
  const engine::Vec2 at = cursor;
  AddTitle(title, cursor, richpanel::kLineWidth);
  // Policy effects are multipliers, shown with an x and two decimals, such as x1.25.
  engine::Label* label = factory->CreateLabel(m_contentLayout, false, 0, "x" + FloatToString(value, 2),
                                              at + engine::Vec2(richpanel::kValueX * s, 0.0f));
  label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  AddEffectArrow(label, value, defaultValue, at.y);
}

void UIRich::AddIndustryEffectRow(const std::string& title, float value, float defaultValue, engine::Vec2& cursor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const float s = UIScale();
  const engine::Vec2 at = cursor;
  AddTitle(title, cursor, richpanel::kLineWidth);
  // Industry modifiers are offsets, so they are shown as signed numbers rather than as
  // multipliers.
  engine::Label* label = factory->CreateLabel(m_contentLayout, false, 0, SignedNumberText(2, value, 3),
                                              at + engine::Vec2(richpanel::kValueX * s, 0.0f));
  label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  AddEffectArrow(label, value, defaultValue, at.y);
}

void UIRich::AddEffectArrow(engine::Label* valueLabel, float value, float defaultValue, float y) {
  const std::string arrow = EffectArrow(value, defaultValue);
  if (arrow.empty() || !valueLabel) return;
  UIFactory* factory = m_infoGen.a_uiFactory;
  const float s = UIScale();
  // The label's content width times its scale gives its width on screen, half of which centres the
  // arrow on the value.
  const float shown = valueLabel->getContentSize().width * valueLabel->getScale();
  engine::Sprite* sprite = factory->CreateSprite(m_contentLayout, false, 0, arrow,
                                                 engine::Vec2(richpanel::kArrowX * s + shown * 0.5f, y));
  sprite->setScale(0.7f * s);
  // At half opacity the arrow stays behind the value it marks without hiding it.
  sprite->setOpacity(127);
  factory->CreateTooltipListener(
      sprite, m_infoGen.a_ui, Text(arrow == "UIArrowUp" ? "policyHigherThanDefault" : "policyLowerThanDefault"));
}

void UIRich::AddCurrentPolicyRow(const std::string& name, int number, engine::Vec2& cursor, int policyID) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const float s = UIScale();
  const engine::Vec2 at = cursor;
  AddTitle(name, cursor, richpanel::kLineWidth);
  factory->CreateLabel(m_contentLayout, false, 0, "x" + IntToString(number),
                       at + engine::Vec2(richpanel::kNumberX * s, 0.0f))
      ->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  // The active icon uses the abstain column, so it lines up with the middle vote icon of the
  // proposals below.
  engine::Sprite* icon = factory->CreateSprite(m_contentLayout, false, 0, "UIIconPolicyActive",
                                               at + engine::Vec2(richpanel::kAbstainIconX * s, 0.0f));
  icon->setScale(0.7f * s);
  std::string tip = Text("policyEffectsTip") + "\n\n";
  if (m_infoGen.a_tipM && m_infoGen.a_xmlSheets) {
    tip += m_infoGen.a_tipM->GetPolicyEffectsTip(m_infoGen.a_xmlSheets->GetTagInfo(false, ObjInfo(policyID)), 1.0f);
  }
  factory->CreateTooltipListener(icon, m_infoGen.a_ui, tip);
}

void UIRich::AddVoteRow(const std::string& text, int policyID, int direction, float opinion, engine::Vec2& cursor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const RichM* rich = m_infoGen.a_richM;
  if (!factory || !rich) return;
  const float s = UIScale();
  const engine::Vec2 at = cursor;
  engine::Label* title = AddTitle(text, cursor, richpanel::kLineWidth);
  std::string tip = Text(direction == kVoteEnact ? "ifVoteSuccessEnact" : "ifVoteSuccessRepeal") + "\n\n";
  if (m_infoGen.a_tipM && m_infoGen.a_xmlSheets) {
    tip += m_infoGen.a_tipM->GetPolicyEffectsTip(m_infoGen.a_xmlSheets->GetTagInfo(false, ObjInfo(policyID)), 1.0f);
  }
  factory->CreateTooltipListener(title, m_infoGen.a_ui, tip);
  // The stored stance drives both the support text's sign and which of the three icons is lit.
  const int stance = rich->GetVotableStance(policyID);
  engine::Label* support =
      factory->CreateLabel(m_contentLayout, false, 0, SupportText(opinion, stance, rich->GetInfluenceImpact()),
                           at + engine::Vec2(richpanel::kValueX * s, 0.0f));
  support->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  factory->CreateTooltipListener(support, m_infoGen.a_ui, Text("policyCurrentSupportTip"));
  // These maps are keyed by policy id and cleared each time the tab is rebuilt, so they only hold
  // nodes that are currently shown.
  m_supportLabels[policyID] = support;
  const struct {
    const char* image;
    float x;
    const char* tip;
    int stance;
  } icons[] = {{"UIIconSupport", richpanel::kSupportIconX, "support", kStanceFor},
               {"UIIconAbstain", richpanel::kAbstainIconX, "abstain", kStanceNone},
               {"UIIconOppose", richpanel::kOpposeIconX, "oppose", kStanceAgainst}};
  // operator[] creates the vector empty after the tab's clear. The icons go in as support,
  // abstain, oppose, the order the indexes in ShowVoteChoice below rely on.
  std::vector<engine::Sprite*>& sprites = m_voteIcons[policyID];
  for (const auto& icon : icons) {
    engine::Sprite* sprite =
        factory->CreateSprite(m_contentLayout, false, 0, icon.image, at + engine::Vec2(icon.x * s, 0.0f));
    sprite->setScale(0.7f * s);
    factory->CreateTooltipListener(sprite, m_infoGen.a_ui, Text(icon.tip));
    const int choice = icon.stance;
    // The click handler casts this icon's stance; OnLeftRelease ignores it while the panel is
    // hidden.
    OnLeftRelease(sprite, [this, policyID, choice]() { Vote(policyID, choice); });
    sprites.push_back(sprite);
  }
  ShowVoteChoice(sprites[0], sprites[1], sprites[2], stance);
}

void UIRich::ShowVoteChoice(engine::Sprite* support, engine::Sprite* abstain, engine::Sprite* oppose,
                            int vote) const {
  // The icon whose stance equals the vote is lit and the others are dimmed; a vote that matches
  // none dims all three, and a null icon is skipped.
  const std::pair<engine::Sprite*, int> icons[] = {{support, kStanceFor}, {abstain, kStanceNone}, {oppose, kStanceAgainst}};
  for (const auto& [icon, stance] : icons) {
    if (icon) icon->setColor(stance == vote ? richpanel::kChosen : richpanel::kNotChosen);
  }
}

void UIRich::Vote(int policyID, int stance) {
  RichM* rich = m_infoGen.a_richM;
  // The proposal may have been voted on since the tab was built.
  if (!rich || !rich->SetVotableStance(policyID, stance)) {
    ShowPolicyTab();
    return;
  }
  // The achievement is unlocked only when the vote was actually recorded.
  if (m_infoGen.a_achieveM) m_infoGen.a_achieveM->UnlockAchievement("ach_vote_policy");
  ShowPolicyTab();
}

// ---- Helpers ----

engine::Label* UIRich::AddTitle(const std::string& text, engine::Vec2& cursor, float widest) {
  engine::Label* label = m_infoGen.a_uiFactory->CreateLabel(m_contentLayout, false, 0, text, cursor);
  // PlaceRow wraps the title if it is too wide and moves the cursor below it.
  PlaceRow(label, cursor.x, widest * UIScale(), cursor);
  return label;
}

float UIRich::AddHeading(const std::string& text, float room, engine::Vec2& cursor) {
  engine::Label* label = m_infoGen.a_uiFactory->CreateLabel(m_contentLayout, false, 0, text, cursor);
  // The heading's size is set before it is placed; the gap below is added on top of its own
  // height.
  const float middle = PlaceHeading(label, room * UIScale(), cursor);
  cursor.y -= richpanel::kHeadingGap * UIScale();
  return middle;
}

float UIRich::PlaceRow(engine::Label* label, float x, float room, engine::Vec2& cursor) const {
  // Every row starts where a plain line's top would be, so a taller heading or a wrapped title pushes the
  // rows below it down instead of reaching into the row above.
  const float plainScale = 0.5f * UIScale();
  // With s 1 and a line height of 40, the plain scale of 0.5 puts the top at cursor.y + 10,
  // whatever the label's own size.
  const float top = cursor.y + 0.5f * label->getLineHeight() * plainScale;
  const float scale = std::fabs(label->getScaleY());
  // Too wide for its room, the text wraps onto more lines: shrunk to fit, it would be too small to read.
  if (scale > 0.0f && label->getContentSize().width * scale > room) label->setMaxLineWidth(room / scale);
  label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  label->setPosition(x, top);
  // The cursor drops by the full height at the label's own scale, so a wrapped or enlarged label
  // pushes later rows down by the same amount.
  cursor.y -= label->getContentSize().height * scale;
  // The return value is the middle of the first line at the label's own scale: a line height of 40
  // at 0.625 gives top - 12.5.
  return top - 0.5f * label->getLineHeight() * scale;
}

float UIRich::PlaceHeading(engine::Label* label, float room, engine::Vec2& cursor) const {
  const float s = UIScale();
  // A long heading gives up its larger size, down to the rows' own, and then wraps.
  const float width = label->getContentSize().width;
  float scale = 1.25f * 0.5f * s;
  // The 0.625 × s heading scale shrinks only as far as the rows' 0.5 × s. With a room of 600 at s
  // 1, a width of 1200 scales to 0.5 and still fits, while a width of 2000 stays at 0.5 and
  // PlaceRow wraps it at 1200 units.
  if (width > 0.0f && width * scale > room) scale = std::max(0.5f * s, room / width);
  label->setScale(scale);
  // Headings start kHeadingX left of the cursor, left of the rows under them.
  return PlaceRow(label, cursor.x + richpanel::kHeadingX * s, room, cursor);
}

void UIRich::OnLeftRelease(engine::Node* node, std::function<void()> action) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !node) return;
  factory->CreateMouseListener(node, 0, 0, "")->onMouseUp = [this, factory, node, action](engine::EventMouse* event) {
    // The action runs only while the panel is shown and only on a left click on this node.
    if (m_isVisible && factory->IsLeftClick(event, node, true)) action();
  };
}

std::string UIRich::Text(const std::string& key, const std::string& placeholder, const std::string& value) const {
  // Without sheets the key itself is returned, and the placeholder is not replaced.
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(key, placeholder, value) : key;
}

std::string UIRich::Money(long long cents) const {
  // Without game data the amount falls back to the bare number of cents.
  return m_infoGen.a_gameData ? m_infoGen.a_gameData->FormatMoney(cents, true, false) : std::to_string(cents);
}

std::string UIRich::TagName(int id) const {
  // Without sheets the name is empty rather than the id.
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetTagInfo(false, ObjInfo(id)).GetName() : "";
}
