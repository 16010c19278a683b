#include "tests/layout/KnownLayout.h"

#include <optional>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/ObjInfo.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/TextField.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIChart.h"
#include "ui/framework/UIParent.h"
#include "ui/framework/UIScroll.h"
#include "ui/hud/UIStatement.h"
#include "ui/hud/UISummary.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIAssets.h"
#include "ui/panels/UIAutoPlay.h"
#include "ui/panels/UIFirmType.h"
#include "ui/panels/UIHiring.h"
#include "ui/panels/UIMoving.h"
#include "ui/panels/UIPaction.h"
#include "ui/panels/UIPassion.h"
#include "ui/panels/UIPlanner.h"
#include "ui/panels/UIQual.h"
#include "ui/panels/UIRelations.h"
#include "ui/panels/UIRich.h"
#include "ui/panels/UISearch.h"
#include "ui/panels/UIServices.h"
#include "ui/panels/UIShopping.h"
#include "ui/panels/UIStocks.h"
#include "tests/layout/ListItems.h"

namespace layout {

namespace {

constexpr const char* kPlannerRow = "UIButtonTitle256x36";
constexpr float kRecordPictureInto = 4.2f;  // a 64 unit picture at 0.7, its middle 146.25 left of the row's
constexpr float kPadding = 32.5f;           // a frame's padding
constexpr float kFootRow = 36.0f;           // the foot row's buttons
// Under a paged list: the padding, the pager's arrows and the foot row's buttons.
constexpr float kPagedFoot = kPadding + 2.5f * kFootRow;
// Rounding of the screen's pixels: what stands "there" may be this far off.
constexpr float kPixel = 1.0f;
// Pieces whose middles lie this close are on one line of a list.
constexpr float kSameLine = 2.0f;

// ---- Reading the window ----

bool Near(float a, float b, float within = kPixel) { return std::fabs(a - b) <= within; }

bool SameRect(const engine::Rect& a, const engine::Rect& b) {
  return Near(a.getMinX(), b.getMinX()) && Near(a.getMinY(), b.getMinY()) && Near(a.getMaxX(), b.getMaxX()) &&
         Near(a.getMaxY(), b.getMaxY());
}

bool Within(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.size.width > 0.0f && inner.getMinX() >= outer.getMinX() - kPixel &&
         inner.getMaxX() <= outer.getMaxX() + kPixel && inner.getMinY() >= outer.getMinY() - kPixel &&
         inner.getMaxY() <= outer.getMaxY() + kPixel;
}

bool ShownBox(const engine::Node* node) {
  if (!node || !IsShown(node)) return false;
  const engine::Size size = node->getContentSize();
  return size.width > 0.0f && size.height > 0.0f;
}

template <typename Panel>
const Panel* PanelOf(const Where& where) {
  return where.window ? dynamic_cast<const Panel*>(where.window) : nullptr;
}

// Every node under the root, the root's own first, but for the left-out nodes and what they hold.
template <typename Visit>
void EachNodeUnder(const engine::Node* root, const std::vector<const engine::Node*>& leftOut, Visit&& visit,
                   int depth = 0) {
  constexpr int kDeepest = 64;  // deeper than any window's tree
  if (!root || depth > kDeepest || std::find(leftOut.begin(), leftOut.end(), root) != leftOut.end()) return;
  visit(root);
  for (const engine::Node* child : root->getChildren()) EachNodeUnder(child, leftOut, visit, depth + 1);
}

// How many lines of a list the middles make, one line within kSameLine of the next.
int LinesOf(std::vector<float> middles) {
  std::sort(middles.begin(), middles.end());
  int lines = 0;
  for (std::size_t i = 0; i < middles.size(); ++i) {
    if (i == 0 || middles[i] - middles[i - 1] > kSameLine) ++lines;
  }
  return lines;
}

// The column a piece stands in: its picture's name, or "label", and its left edge.
std::string ColumnOf(const engine::Node& node) {
  const std::string kind = dynamic_cast<const engine::Label*>(&node) ? std::string("label")
                           : node.getName().empty()                  ? std::string("picture")
                                                                     : node.getName();
  return kind + " at " + std::to_string(std::lround(ScreenRect(&node).getMinX()));
}

// The middles of the shown pictures and texts of the window's rows, by
// their column: the frame, its watermarks, the pager's arrows and the foot
// row's Close left out.
std::map<std::string, std::vector<float>> ColumnsOf(const UIParent& window, const UIScroll* pager) {
  std::vector<const engine::Node*> leftOut{window.GetBackground()};
  if (window.GetCloseButton()) leftOut.push_back(window.GetCloseButton()->a_back);
  if (pager) {
    for (const std::shared_ptr<UIButton>& arrow : {pager->GetPreviousButton(), pager->GetNextButton()}) {
      if (arrow) leftOut.push_back(arrow->a_back);
    }
  }
  std::map<std::string, std::vector<float>> columns;
  EachNodeUnder(window.GetRoot(), leftOut, [&columns](const engine::Node* node) {
    const bool piece = dynamic_cast<const engine::Label*>(node) || dynamic_cast<const engine::Sprite*>(node);
    if (!piece || !ShownBox(node) || framefit::IsWatermark(*node)) return;
    if (const auto* label = dynamic_cast<const engine::Label*>(node); label && label->getString().empty()) return;
    columns[ColumnOf(*node)].push_back(ScreenRect(node).getMidY());
  });
  return columns;
}

engine::Rect ArrowRect(const std::shared_ptr<UIButton>& arrow) {
  return arrow && arrow->a_back ? ScreenRect(arrow->a_back) : engine::Rect();
}

// A paged list's pager whose arrows show: the window shows a page of several.
bool Pages(const UIScroll* pager) {
  if (!pager || pager->GetLastPage() <= pager->GetFirstPage()) return false;
  const std::shared_ptr<UIButton>& next = pager->GetNextButton();
  return next && next->a_back && IsShown(next->a_back);
}

// A later page of a paged list ("UIShopping/TabBuy/page 2"), and its list's view ("UIShopping/TabBuy").
bool IsLaterPage(const std::string& view) {
  const std::size_t at = view.rfind("/page ");
  return at != std::string::npos && std::atoi(view.c_str() + at + 6) > 1;
}

std::string ListOf(const std::string& view) { return view.substr(0, view.rfind("/page ")); }

bool InView(const std::string& view, const std::string& window) { return view.rfind(window, 0) == 0; }

// The picture at the row's left end, set into its button as far as its place makes.
bool SetIntoTheRowsLeftEnd(const engine::Rect& picture, const engine::Rect& row, float uiScale) {
  const float into = picture.getMaxX() - row.getMinX();
  return picture.getMinX() < row.getMinX() && into > 0.0f && into <= kRecordPictureInto * uiScale + 1.0f;
}

// The room reaches down to the frame's foot: under it stand only the padding, a pager and the foot row.
bool ReachesTheFoot(const Fault& fault, float uiScale) {
  const engine::Rect& room = fault.at;
  const engine::Rect& frame = fault.other;
  return room.getMinY() - frame.getMinY() <= kPagedFoot * uiScale;
}

}  // namespace

// ---- The planner's record pictures and back arrow ----

bool IsPlannerRecordPictureSetIntoItsRow(const Fault& fault, float uiScale) {
  if (fault.kind != "crossing") return false;
  const bool buttonFirst = fault.node.find(kPlannerRow) != std::string::npos;
  if (!buttonFirst && fault.detail.find(kPlannerRow) == std::string::npos) return false;
  const engine::Rect& row = buttonFirst ? fault.at : fault.other;
  const engine::Rect& picture = buttonFirst ? fault.other : fault.at;
  return SetIntoTheRowsLeftEnd(picture, row, uiScale) && picture.getMidY() >= row.getMinY() &&
         picture.getMidY() <= row.getMaxY();
}

bool IsPlannerRecordPictureIntoTheRowBefore(const Fault& fault, float uiScale) {
  if (fault.kind != "crossing") return false;
  const bool buttonFirst = fault.node.find(kPlannerRow) != std::string::npos;
  if (!buttonFirst && fault.detail.find(kPlannerRow) == std::string::npos) return false;
  const engine::Rect& row = buttonFirst ? fault.at : fault.other;
  const engine::Rect& picture = buttonFirst ? fault.other : fault.at;
  const float into = row.getMaxX() - picture.getMinX();
  return picture.getMaxX() > row.getMaxX() && into > 0.0f && into <= kRecordPictureInto * uiScale + 1.0f &&
         picture.getMidY() >= row.getMinY() && picture.getMidY() <= row.getMaxY();
}

bool IsPlannerRecordPictureOverTheNextRow(const Fault& fault, float uiScale) {
  if (fault.kind != "touches picture" || fault.node.find(kPlannerRow) == std::string::npos) return false;
  const engine::Rect& row = fault.at;
  const engine::Rect& picture = fault.other;
  return SetIntoTheRowsLeftEnd(picture, row, uiScale) && picture.getMinY() >= row.getMaxY() - 1.0f;
}

bool IsPlannerFirstRowAgainstTheBackArrow(const Fault& fault) {
  if (fault.kind != "touches picture" || fault.node.find(kPlannerRow) == std::string::npos) return false;
  if (fault.detail.rfind("under UIItemTitle ", 0) != 0) return false;
  const engine::Rect& row = fault.at;
  const engine::Rect& arrow = fault.other;
  return arrow.getMinY() >= row.getMaxY() - 1.0f && arrow.getMaxX() > row.getMinX() && arrow.getMinX() < row.getMinX();
}

// ---- Paged lists ----

const UIScroll* PagerOf(const UIParent& window) {
  if (const auto* p = dynamic_cast<const UIALayout*>(&window)) return p->m_scroll.get();
  if (const auto* p = dynamic_cast<const UIAssets*>(&window)) return p->m_pager.get();
  if (const auto* p = dynamic_cast<const UIFirmType*>(&window)) return p->m_pager.get();
  if (const auto* p = dynamic_cast<const UIHiring*>(&window)) return p->m_pager.get();
  if (const auto* p = dynamic_cast<const UIMoving*>(&window)) return p->m_pager.get();
  if (const auto* p = dynamic_cast<const UIPassion*>(&window)) return p->m_scroll.get();
  if (const auto* p = dynamic_cast<const UIQual*>(&window)) return p->m_scroll.get();
  if (const auto* p = dynamic_cast<const UIRelations*>(&window)) return p->m_scroll.get();
  if (const auto* p = dynamic_cast<const UIRich*>(&window)) return p->m_scroll.get();
  if (const auto* p = dynamic_cast<const UISearch*>(&window)) return p->m_pager.get();
  if (const auto* p = dynamic_cast<const UIStocks*>(&window)) return p->m_scroll.get();
  if (const auto* p = dynamic_cast<const UIShopping*>(&window)) return p->m_scroll.get();
  if (const auto* p = dynamic_cast<const UIServices*>(&window)) return p->m_scroll.get();
  if (const auto* p = dynamic_cast<const UIPlanner*>(&window))
    return p->m_history.empty() ? p->m_listScroll.get() : nullptr;
  if (const auto* p = dynamic_cast<const UIAutoPlay*>(&window)) return p->GetScroll().get();
  if (const auto* p = dynamic_cast<const UISummary*>(&window)) return p->GetScroll().get();
  if (const auto* p = dynamic_cast<const UIStatement*>(&window)) return p->GetScroll().get();
  return nullptr;
}

FirstPage PageOf(const UIParent& window) {
  const UIScroll* pager = PagerOf(window);
  if (!Pages(pager)) return {};
  FirstPage page;
  // A list's rows are its longest column of like pieces drawn one under
  // another: a row's back, its picture or its name at the row's left.
  for (const auto& [column, middles] : ColumnsOf(window, pager)) {
    const int lines = LinesOf(middles);
    if (lines > page.rows) {
      page.rows = lines;
      page.column = column;
    }
  }
  page.previous = ArrowRect(pager->GetPreviousButton());
  page.next = ArrowRect(pager->GetNextButton());
  return page;
}

int RowsInColumn(const UIParent& window, const std::string& column) {
  const auto columns = ColumnsOf(window, PagerOf(window));
  const auto found = columns.find(column);
  return found == columns.end() ? 0 : LinesOf(found->second);
}

namespace {

// The layout a window lays its list's rows in, where the walk meets a list
// of rows of more than one kind.
const engine::Node* RowsLayoutOf(const UIParent& window) {
  if (const auto* shop = dynamic_cast<const UIShopping*>(&window)) return shop->m_itemLayout;
  if (const auto* summary = dynamic_cast<const UISummary*>(&window)) return summary->GetRowsLayout();
  return nullptr;
}

int ShownRowsOf(const engine::Node* layout) {
  if (!layout) return 0;
  int rows = 0;
  for (const engine::Node* node : layout->getChildren()) {
    if (ShownBox(node)) ++rows;
  }
  return rows;
}

// The rows a later page has left of its list: the items its data holds less
// those the pages before it took, a page holding what the first page held (a
// summary's rows of more than one kind, its fixed count of notices).
int RowsLeftOnPage(const Where& where, const UIScroll& pager, int firstPageRows) {
  const std::optional<ListItems> items = where.ui ? ItemsOfList(*where.window, *where.ui) : std::nullopt;
  if (!items) return -1;
  const int perPage = dynamic_cast<const UISummary*>(where.window) ? UISummary::kItemsPerPage : firstPageRows;
  return ItemsLeftForPage(*items, perPage, pager.GetCurrentPage() - pager.GetFirstPage() + 1);
}

// The last page of a list, short of the first page's rows but showing every
// row the list has left for it, its arrows where the first page had them:
// the frame of the fullest page is kept, and the room the rows it has not
// took stays.
bool IsShortLastPage(const Where& where) {
  if (!where.window || !where.firstPages || !IsLaterPage(where.view)) return false;
  const auto first = where.firstPages->find(ListOf(where.view));
  const UIScroll* pager = PagerOf(*where.window);
  if (first == where.firstPages->end() || !Pages(pager) || pager->GetCurrentPage() != pager->GetLastPage()) {
    return false;
  }
  const int left = RowsLeftOnPage(where, *pager, first->second.rows);
  if (left < 0) return false;
  int rows = RowsInColumn(*where.window, first->second.column);
  bool whole = rows == left;
  // A list of rows of more than one kind (the summary's members, then its
  // notes) may show on its last page none of the kind its first page had
  // most of: its rows are then what its list's own layout shows, a row one
  // piece or more.
  if (rows == 0) {
    rows = ShownRowsOf(RowsLayoutOf(*where.window));
    whole = left > 0 && rows >= left;
  }
  return rows > 0 && rows < first->second.rows && whole &&
         SameRect(ArrowRect(pager->GetPreviousButton()), first->second.previous) &&
         SameRect(ArrowRect(pager->GetNextButton()), first->second.next);
}

// ---- The planner's entry page ----

// The page's link rows on the screen: its rows but for its own title's, which stands at the page's origin.
std::vector<engine::Rect> PlannerLinkRows(const UIPlanner& planner) {
  std::vector<engine::Rect> rows;
  if (!planner.m_entryLayout) return rows;
  for (const engine::Node* node : planner.m_entryLayout->getChildren()) {
    if (node->getName() != kPlannerRow || !ShownBox(node)) continue;
    if (node->getPosition() == engine::Vec2()) continue;
    rows.push_back(ScreenRect(node));
  }
  return rows;
}

// An entry page whose links were built: every link the planner reads for
// the record has its row on a page of one grid page, and each row built is
// shown. A record that links nothing shows its title alone.
bool PlannerLinksBuilt(const UIPlanner& planner) {
  if (planner.m_shownEntryID == 0) return false;
  const std::size_t built = planner.m_entryRowIDs.size();
  if (PlannerLinkRows(planner).size() != built) return false;
  const std::string kind = planner.GetEntryKind(planner.m_shownEntryID);
  const std::size_t links = planner.GetLinkedEntries(planner.m_shownEntryID, kind).size();
  const UIScroll* grid = planner.m_gridScroll.get();
  if (!grid || grid->GetLastPage() > grid->GetFirstPage()) return built > 0;
  // A job's and a business's pages show their experience columns beside the grid of their links.
  if (kind == "job" || kind == "business") return built >= links;
  return built == links;
}

// The lowest of what the entry page shows, on the screen.
float PlannerPageFoot(const UIPlanner& planner) {
  float foot = 0.0f;
  bool any = false;
  EachNodeUnder(planner.m_entryLayout, {}, [&](const engine::Node* node) {
    if (node == planner.m_entryLayout || !ShownBox(node)) return;
    const float bottom = ScreenRect(node).getMinY();
    foot = any ? std::min(foot, bottom) : bottom;
    any = true;
  });
  return foot;
}

// The room the planner's fit leaves: beside the list, under all the entry
// page shows, down to the foot row.
bool IsPlannerRoomBesideTheList(const Fault& fault, const UIPlanner& planner, float uiScale) {
  if (fault.node != "backdrop UIBackPlanner" || !planner.m_contentLayout || !planner.m_entryLayout) return false;
  const engine::Rect& room = fault.at;
  float listRight = 0.0f;
  for (const engine::Node* row : planner.m_contentLayout->getChildren()) {
    if (ShownBox(row)) listRight = std::max(listRight, ScreenRect(row).getMaxX());
  }
  return listRight > 0.0f && room.getMinX() >= listRight - kPixel &&
         room.getMaxY() <= PlannerPageFoot(planner) + kPixel && ReachesTheFoot(fault, uiScale);
}

// An entry's page opened beside the last page of the planner's list, a
// later one showing every record its list has left (counted from the data):
// the frame keeps the height of the list's fullest page, as paging keeps it,
// and the room under the short list and the page's links stays empty.
bool IsPlannerEntryBesideAShortLastPage(const Fault& fault, const Where& where) {
  const UIPlanner* planner = PanelOf<UIPlanner>(where);
  if (!planner || planner->m_history.empty() || fault.node != "backdrop UIBackPlanner" || !where.ui) return false;
  const UIScroll* pager = planner->m_listScroll.get();
  if (!Pages(pager) || pager->GetCurrentPage() != pager->GetLastPage()) return false;
  const std::optional<ListItems> items = ItemsOfPlannersList(*planner, *where.ui);
  if (!items) return false;
  const int left = ItemsLeftForPage(*items, UIPlanner::kListPerPage, pager->GetCurrentPage() - pager->GetFirstPage() + 1);
  const int rows = ShownRowsOf(planner->m_contentLayout);
  return rows > 0 && rows == left && left < UIPlanner::kListPerPage && ReachesTheFoot(fault, where.uiScale);
}

bool IsPlannerRoomUnderItsLinks(const Fault& fault, const Where& where) {
  const UIPlanner* planner = PanelOf<UIPlanner>(where);
  return planner && PlannerLinksBuilt(*planner) && IsPlannerRoomBesideTheList(fault, *planner, where.uiScale);
}

// ---- The business type window ----

// The firm panel opens the business type window with no tab chosen: no row
// is drawn until the player clicks a tab, and the room for them, under the
// filter box down to the pager, stays empty.
bool IsFirmTypeListBeforeATab(const Fault& fault, const Where& where) {
  const UIFirmType* window = PanelOf<UIFirmType>(where);
  if (!window || !window->m_currentTab.empty() || !window->m_filterBox) return false;
  if (ShownRowsOf(window->m_contentLayout) != 0) return false;
  const engine::Rect filter = ScreenRect(window->m_filterBox);
  return fault.at.getMaxY() <= filter.getMinY() + kPixel && ReachesTheFoot(fault, where.uiScale);
}

// ---- The shop ----

// The shop's list is empty because the player unticked every filter: no
// box lets a ware through, and no row is drawn.
bool IsShopWithNoFilterTicked(const Fault& fault, const Where& where) {
  const UIShopping* shop = PanelOf<UIShopping>(where);
  if (!shop || !shop->m_itemLayout || shop->m_tagCheckBoxes.empty()) return false;
  for (const auto& [tag, box] : shop->m_tagCheckBoxes) {
    if (box && box->isSelected()) return false;
  }
  if (ShownRowsOf(shop->m_itemLayout) != 0) return false;
  return ReachesTheFoot(fault, where.uiScale);
}

// A ticked filter that lets fewer wares through than one page holds: the
// frame stands as tall as the filter column and its help beside the list,
// and the room under the list's rows, right of that column, stays empty down
// to the foot. A longer list's short last page is judged by the later-page
// rule, against the first page's rows.
bool IsShopsShortListBesideItsFilters(const Fault& fault, const Where& where) {
  const UIShopping* shop = PanelOf<UIShopping>(where);
  if (!shop || !shop->m_itemLayout || shop->m_tagCheckBoxes.empty()) return false;
  if (!shop->m_scroll || shop->m_scroll->GetLastPage() != 0) return false;
  bool ticked = false;
  float filtersRight = -1.0e9f;
  for (const auto& [tag, box] : shop->m_tagCheckBoxes) {
    if (!box) continue;
    ticked = ticked || box->isSelected();
    filtersRight = std::max(filtersRight, ScreenRect(box).getMaxX());
  }
  int rows = 0;
  float lowestRow = 1.0e9f;
  for (const engine::Node* node : shop->m_itemLayout->getChildren()) {
    if (!ShownBox(node)) continue;
    ++rows;
    lowestRow = std::min(lowestRow, ScreenRect(node).getMinY());
  }
  const engine::Rect& room = fault.at;
  return ticked && rows > 0 && room.getMinX() >= filtersRight && room.getMaxY() <= lowestRow + kSameLine &&
         ReachesTheFoot(fault, where.uiScale);
}

// ---- The passion window's prompt ----

constexpr float kPromptRise = 65.0f;  // the prompt's middle over the click that asked
constexpr int kPromptZ = 100;         // in front of the header it stands over
constexpr const char* kPromptName = "confirmLabel";

const engine::Node* PassionPrompt(const UIPassion& passion) {
  if (!passion.m_confirmShown) return nullptr;
  const engine::Node* prompt = nullptr;
  EachNodeUnder(passion.GetRoot(), {}, [&prompt](const engine::Node* node) {
    if (!prompt && node->getName() == kPromptName && ShownBox(node)) prompt = node;
  });
  return prompt;
}

// The control whose click asks for the prompt: the abandon button, or the
// drop button of the chosen goal (the surrender sign on its back).
const engine::Node* PromptsControl(const UIPassion& passion) {
  if (passion.m_confirmButton == "abandonPassion") {
    return passion.m_abandonButton ? passion.m_abandonButton->a_back : nullptr;
  }
  const engine::Node* control = nullptr;
  if (passion.m_confirmButton == "dropGoal") {
    EachNodeUnder(passion.GetRoot(), {}, [&control](const engine::Node* node) {
      if (!control && node->getName() == "UIIconSurrender" && ShownBox(node->getParent())) control = node->getParent();
    });
  }
  return control;
}

// The prompt stands in front, its middle 65 units above a point of the
// control that asked for it (the click), and the fault lies in it.
bool IsPassionPromptOverItsClick(const Fault& fault, const Where& where) {
  const UIPassion* passion = PanelOf<UIPassion>(where);
  const engine::Node* prompt = passion ? PassionPrompt(*passion) : nullptr;
  const engine::Node* control = passion ? PromptsControl(*passion) : nullptr;
  if (!prompt || !control || prompt->getLocalZOrder() != kPromptZ) return false;
  const engine::Rect box = ScreenRect(prompt);
  const engine::Vec2 click(box.getMidX(), box.getMidY() - kPromptRise * where.uiScale);
  const engine::Rect asking = ScreenRect(control);
  const bool overItsClick = click.x >= asking.getMinX() - kPixel && click.x <= asking.getMaxX() + kPixel &&
                            click.y >= asking.getMinY() - kPixel && click.y <= asking.getMaxY() + kPixel;
  return overItsClick && (Within(fault.at, box) || Within(fault.other, box));
}

// ---- The member's panel ----

constexpr float kMemberRowStep = 65.0f;  // the items row at -165.75, the queue at -230.75
constexpr float kMemberRowGap = 3.0f;    // a unit between the rows, and a pixel of rounding

// The queued action's back that holds the box, on the screen.
const UIButton* QueuedActionAt(const UIPaction& member, const engine::Rect& box) {
  for (const auto& [id, button] : member.GetActionButtons()) {
    if (button && ShownBox(button->a_back) && Within(box, ScreenRect(button->a_back))) return button.get();
  }
  return nullptr;
}

// An item of the row one row step above the action, its middle over the action's.
bool OneRowAbove(const UIButton& item, const UIButton& action, float uiScale) {
  const float rise = ScreenRect(item.a_back).getMidY() - ScreenRect(action.a_back).getMidY();
  return Near(rise, kMemberRowStep * uiScale, 1.5f);
}

// The queue's action right under the items row: the item's back, or the
// bar of its wear along the item's foot, one row step above the action.
bool IsMemberQueueUnderItsItemsRow(const Fault& fault, const Where& where) {
  const UIPaction* member = PanelOf<UIPaction>(where);
  if (!member) return false;
  const float gap = fault.other.getMinY() - fault.at.getMaxY();
  if (gap < -0.5f || gap > kMemberRowGap) return false;
  const UIButton* action = QueuedActionAt(*member, fault.at);
  if (!action) return false;
  for (const auto& [key, item] : member->GetItemButtons()) {
    if (!item || !ShownBox(item->a_back) || !OneRowAbove(*item, *action, where.uiScale)) continue;
    const engine::Rect back = ScreenRect(item->a_back);
    if (Within(fault.other, back) && fault.detail.rfind("under " + item->a_back->getName() + " ", 0) == 0) return true;
    if (!item->a_bar || !ShownBox(item->a_bar)) continue;
    const engine::Rect bar = ScreenRect(item->a_bar);
    if (Within(fault.other, bar) && fault.detail.rfind("under " + item->a_bar->getName() + " ", 0) == 0 &&
        Near(bar.getMinY(), back.getMinY())) {
      return true;
    }
  }
  return false;
}

}  // namespace

// The chosen company's row lit with the tab glow's own picture: it stands on
// the row's picture and reaches right, under the name beside it.
bool IsRowGlowUnderTheName(const Fault& fault, const Where& where) {
  if (!dynamic_cast<const UIStocks*>(where.window) || fault.node.rfind("TabGlow", 0) != 0) return false;
  const engine::Rect& glow = fault.at;
  const engine::Rect& name = fault.other;
  return glow.getMinX() < name.getMinX() && name.getMidY() >= glow.getMinY() - kSameLine &&
         name.getMidY() <= glow.getMaxY() + kSameLine + name.size.height;
}

// The chart's frame right of its legend, which shows.
bool IsChartMarginRightOfTheLegend(const Fault& fault, const Where& where) {
  const auto* chart = dynamic_cast<const UIChart*>(where.window);
  if (!chart || fault.node != "backdrop UIBackChart" || fault.detail.rfind("right ", 0) != 0) return false;
  const engine::Node* legend = chart->GetLegendLayout();
  return legend && IsShown(legend);
}

// The month columns a statement's sheet shows: its headers but the lifetime
// (or effective) column's, all on the sheet's top line right of the row
// names (the income section's title stands on that line at their left).
int MonthColumnsShown(const UIStatement& statement) {
  const engine::Node* sheet = statement.GetSheetLayout();
  if (!sheet) return 0;
  int headers = 0;
  for (const engine::Node* node : sheet->getChildren()) {
    const auto* label = dynamic_cast<const engine::Label*>(node);
    const engine::Vec2 at = node->getPosition();
    if (label && ShownBox(label) && !label->getString().empty() && at.y == 0.0f && at.x > 0.0f) ++headers;
  }
  return std::max(0, headers - 1);
}

// A statement's last page, a later one, showing every month (or year) its
// book has left for it: fewer than its first page shows.
bool IsStatementsShortLastPage(const Fault& fault, const Where& where) {
  const auto* statement = dynamic_cast<const UIStatement*>(where.window);
  if (!statement || fault.node != "backdrop UIBackStatement" || !IsLaterPage(where.view)) return false;
  const std::shared_ptr<UIScroll>& pager = statement->GetScroll();
  const std::optional<ListItems> book = where.ui ? ItemsOfList(*statement, *where.ui) : std::nullopt;
  if (!pager || !book) return false;
  // What the book holds less what the pages before took, counted from the book.
  const int months =
      ItemsLeftForPage(*book, UIStatement::kMonthsPerPage, pager->GetCurrentPage() - pager->GetFirstPage() + 1);
  return pager->GetCurrentPage() == pager->GetLastPage() && months > 0 &&
         MonthColumnsShown(*statement) == months &&
         (fault.detail.rfind("left ", 0) == 0 || fault.detail.rfind("right ", 0) == 0);
}

// A member's panel of a member with nothing queued and no wage to tell: its
// rows stand at the left of the frame they are laid in.
bool IsMembersPanelWithLittleToShow(const Fault& fault, const Where& where) {
  const auto* member = dynamic_cast<const UIPaction*>(where.window);
  if (!member || fault.node != "backdrop UIBackPaction") return false;
  const bool noWage = !member->GetWagesLabel() || member->GetWagesLabel()->getString().empty() ||
                      member->GetWagesLabel()->getString().find_first_of("123456789") == std::string::npos;
  return member->GetActionButtons().empty() && member->GetItemButtons().size() <= 1 && noWage;
}

const std::vector<Known>& KnownLayouts() {
  static const std::vector<Known> known = {
      {"picture on text", "UIStocks",
       "the chosen company's row is lit as a tab is, with the tab glow's own picture (154 by 44 units) anchored a "
       "twelfth in from its lower left on the row's square picture: it reaches under the row's name",
       IsRowGlowUnderTheName},
      {"line through text", "UIStocks",
       "the chosen company's row is lit as a tab is, with the tab glow's own picture (154 by 44 units) anchored a "
       "twelfth in from its lower left on the row's square picture: its rim runs through the row's name",
       IsRowGlowUnderTheName},
      {"empty margin", "UIChart",
       "the chart's frame holds its drawing, 1120 by 720 units, and the legend's column after it, as wide as the "
       "column is; the listed companies' names end short of its right edge",
       IsChartMarginRightOfTheLegend},
      {"empty margin", "UIStatement",
       "a statement keeps its first page's frame, four months wide, on its last page, which shows the fewer months "
       "its book has left (our own rule, as for a paged list), so its arrows stay under the pointer",
       IsStatementsShortLastPage},
      {"empty room", "UIPaction",
       "a member's panel lays its job row, items and queue from the frame's left: a member with no wage to tell, "
       "nothing queued and an item at most leaves the frame's right side empty",
       IsMembersPanelWithLittleToShow},
      {"crossing", "UIPlanner",
       "the planner's entry pages set a record's picture at -146.25 units from its row's middle, at 0.7: 4.2 units "
       "into the row's button",
       [](const Fault& fault, const Where& where) {
         return IsPlannerRecordPictureSetIntoItsRow(fault, where.uiScale);
       }},
      {"crossing", "UIPlanner",
       "the planner's grid stands its columns 292.5 units apart: a record's picture, at -146.25 units from its row's "
       "middle at 0.7, reaches 4.2 units into the right end of the row before it",
       [](const Fault& fault, const Where& where) {
         return IsPlannerRecordPictureIntoTheRowBefore(fault, where.uiScale);
       }},
      {"touches picture", "UIPlanner",
       "the planner's record picture stands as tall as its row, its foot on the next row's button",
       [](const Fault& fault, const Where& where) {
         return IsPlannerRecordPictureOverTheNextRow(fault, where.uiScale);
       }},
      {"touches picture", "UIPlanner", "the planner's back arrow stands over the left end of the first row's button",
       [](const Fault& fault, const Where&) { return IsPlannerFirstRowAgainstTheBackArrow(fault); }},
      {"empty room", "UIPlanner",
       "the planner's frame is fitted to all it shows, as tall as the list of ten beside the entry page: a page of "
       "few links or none leaves the room under them empty, down to the foot row",
       [](const Fault& fault, const Where& where) { return IsPlannerRoomUnderItsLinks(fault, where); }},
      {"empty room", "UIPlanner",
       "our own rule keeps the frame of a paged list's fullest page while the player pages: an entry's page opened "
       "beside the list's last page, which shows every record its list has left, leaves the room under them empty",
       IsPlannerEntryBesideAShortLastPage},
      {"touches picture", "UIPaction",
       "a member's panel lays its items row and its queue 65 units apart, of buttons 64 units tall; an item's wear "
       "bar runs along its foot",
       [](const Fault& fault, const Where& where) { return IsMemberQueueUnderItsItemsRow(fault, where); }},
      // The prompt confirming that a goal or a passion is dropped stands
      // over whatever the header shows there.
      {"control over text", "UIPassion",
       "the prompt \"Click again to confirm\" stands 65 units above the click that asked for it, in front (z 100)",
       [](const Fault& fault, const Where& where) { return IsPassionPromptOverItsClick(fault, where); }},
      {"control on control", "UIPassion",
       "the prompt \"Click again to confirm\" stands 65 units above the click that asked for it, in front (z 100)",
       [](const Fault& fault, const Where& where) { return IsPassionPromptOverItsClick(fault, where); }},
      {"line through text", "UIPassion",
       "the prompt \"Click again to confirm\" stands 65 units above the click that asked for it, in front (z 100)",
       [](const Fault& fault, const Where& where) { return IsPassionPromptOverItsClick(fault, where); }},
      {"empty room", "",
       "our own rule keeps the frame of a paged list's fullest page while the player pages, so its arrows stay "
       "under the pointer: the last page, which shows every row its list has left, leaves the room under them "
       "empty",
       [](const Fault& fault, const Where& where) {
         return IsShortLastPage(where) && ReachesTheFoot(fault, where.uiScale);
       }},
      {"empty room", "UIFirmType",
       "the business type window opens with no tab chosen, as the firm panel opens it: its list stays empty until "
       "the player clicks one of its two tabs",
       IsFirmTypeListBeforeATab},
      {"empty room", "UIShopping",
       "the shop lists the wares its ticked filter lets through: with every filter unticked the list is empty",
       [](const Fault& fault, const Where& where) { return IsShopWithNoFilterTicked(fault, where); }},
      {"empty room", "UIShopping",
       "the shop's frame stands as tall as its filter column and the help under it: a ticked filter that lets a "
       "few wares through leaves the room under their rows, right of the filters, empty",
       IsShopsShortListBesideItsFilters},
  };
  return known;
}

std::string KnownReason(const Fault& fault, const Where& where) {
  for (const std::vector<Known>* list : {&KnownLayouts(), &KnownLayering()}) {
    for (const Known& known : *list) {
      if (known.kind != fault.kind) continue;
      if (!known.window.empty() && !InView(where.view, known.window)) continue;
      if (known.stands && !known.stands(fault, where)) continue;
      return known.reason;
    }
  }
  return "";
}

}  // namespace layout
