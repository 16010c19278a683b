// What the windows' own positions make, left alone by the layout check and
// the walk: each finding is known only where its cause puts it, on a game's
// real windows, and the same finding with its cause gone is a fault.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "actions/ActionProblem.h"
#include "actions/PassionM.h"
#include "actions/PlayerAction.h"
#include "business/FirmM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/TextField.h"
#include "tests/layout/GameWindows.h"
#include "tests/layout/KnownLayout.h"
#include "tests/support/ShippedIds.h"
#include "tests/ui/framework/LayerFixture.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIScroll.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UISummary.h"
#include "ui/panels/UIBirthday.h"
#include "ui/panels/UIFirmType.h"
#include "ui/panels/UIPaction.h"
#include "ui/panels/UIPassion.h"
#include "ui/panels/UIPlanner.h"
#include "ui/panels/UISearch.h"
#include "ui/panels/UIShopping.h"
#include "ui/panels/UIStocks.h"
#include "ui/popups/UIPopup.h"
#include "world/MapM.h"

namespace {

constexpr int kPassionToAbandon = 33001;  // a passion whose goal tab shows its abandon button
constexpr float kFramePadding = 32.5f;    // a frame's padding

using layout::Fault;

class KnownLayoutTest : public LayerTest {
 public:
  void SetUp() override {
    LayerTest::SetUp();
    Ui().m_dash->SelectPerson(FirstMember());
    Step();
  }
  float Scale() const { return m_options.a_uiScale; }
  std::string Reason(const Fault& fault, const UIParent* window, const std::string& view,
                     const std::map<std::string, layout::FirstPage>* firstPages = nullptr) {
    return layout::KnownReason(fault, layout::Where{&Ui(), window, view, Scale(), firstPages});
  }
  // The room a frame leaves empty from `left` to its right padding and from
  // its foot's padding up to `top`, as the layout check tells it.
  Fault EmptyRoom(const UIParent& window, float left, float top) const {
    const engine::Rect frame = layout::ScreenRect(window.GetBackground());
    const float pad = kFramePadding * Scale();
    const engine::Rect room(left, frame.getMinY() + pad, frame.getMaxX() - pad - left, top - frame.getMinY() - pad);
    return {"empty room", "backdrop " + window.GetBackground()->getName(), "", room, frame};
  }
  static void HideAll(engine::Node* layout) {
    for (engine::Node* node : layout->getChildren()) node->setVisible(false);
  }
};

// ---- What the windows' layering makes ----

// A text of one window under another's frame is known by what brought the
// other in front: the player opened it after, or it is a question kept in
// front of what opened after it. A question's own text, or the notice of a
// question, is never known by stacking.
class LayeringTest : public KnownLayoutTest {
 public:
  // A text of `covered` under the frame of `over`.
  std::string Covered(const UIParent& covered, const UIParent& over, const engine::Rect& at = engine::Rect()) {
    const engine::Rect box = at.size.width > 0.0f ? at : layout::ScreenRect(covered.GetBackground());
    const engine::Rect front = over.GetBackground() ? layout::ScreenRect(over.GetBackground()) : box;
    const Fault fault{"covered", "label \"a text\"",
                      "under its frame of another window (" + layout::WindowName(over) + ")", box, front};
    const layout::Where where{&Ui(), &covered, layout::WindowName(covered), Scale(), nullptr, &over};
    return layout::KnownReason(fault, where);
  }
  UIPopup* Question() {
    UIPopup* popup = Ui().GetFreePopup();
    popup->CreateMessagePopup("Question", 1, true, "A question");
    popup->m_isModal = 1;
    return popup;
  }
};

TEST_F(LayeringTest, AWindowInFrontIsKnownWhereItCameForwardAfterTheOneItCovers) {
  Ui().m_summary->OpenSummary();
  Ui().m_search->OpenSearch(FirstMember());
  EXPECT_NE(Covered(*Ui().m_summary, *Ui().m_search).find("opens, or presses"), std::string::npos);
  // The summary in front of the search opened after it: nothing brought it there.
  EXPECT_EQ(Covered(*Ui().m_search, *Ui().m_summary), "");
  // Pressed by the player, the summary came forward after the search.
  Ui().m_summary->GetRoot()->setLocalZOrder(Ui().NextPanelOrder());
  const engine::Rect frame = layout::ScreenRect(Ui().m_summary->GetBackground());
  Ui().m_search->GetRoot()->setPosition(engine::Vec2(2000.0f, 2000.0f));
  Press(engine::Vec2(frame.getMidX(), frame.getMaxY() - 4.0f));
  Release(engine::Vec2(frame.getMidX(), frame.getMaxY() - 4.0f));
  EXPECT_NE(Covered(*Ui().m_search, *Ui().m_summary), "");
}

TEST_F(LayeringTest, AQuestionIsKnownInFrontOfWhatOpenedAfterItButNeverCovered) {
  Ui().m_birthday->OpenBirthday(FirstMember());
  Ui().m_search->OpenSearch(FirstMember());
  EXPECT_NE(Covered(*Ui().m_search, *Ui().m_birthday).find("a question stays in front"), std::string::npos);
  // The question under a window opened after it: a fault, whatever the order.
  EXPECT_EQ(Covered(*Ui().m_birthday, *Ui().m_search), "");
  UIPopup* question = Question();
  Ui().m_stocks->OpenStocks("", 0);
  EXPECT_EQ(Covered(*question, *Ui().m_stocks), "");
}

// A lesson stacks as any window: one the player opens after it comes in
// front where its place puts it; a lesson is never known in front of a
// window opened after it, nor under one the player dragged over it.
TEST_F(LayeringTest, ALessonIsKnownUnderAWindowOpenedAfterItWhereItsPlacePutsIt) {
  UIPopup* lesson = Ui().GetFreePopup();
  lesson->CreateMessagePopup("Lesson", 2, true, "A lesson");
  lesson->m_questID = 7;
  Ui().m_shopping->OpenShopping(FirstMember(), 0);
  EXPECT_NE(Covered(*lesson, *Ui().m_shopping).find("a lesson asks nothing"), std::string::npos);
  EXPECT_EQ(Covered(*Ui().m_shopping, *lesson), "");
  // Pressed after the shop opened, the lesson is not the shop's to cover.
  const auto press = [this](const UIParent& window) {
    const engine::Rect frame = layout::ScreenRect(window.GetBackground());
    Press(engine::Vec2(frame.getMidX(), frame.getMaxY() - 4.0f));
    Release(engine::Vec2(frame.getMidX(), frame.getMaxY() - 4.0f));
  };
  Ui().m_shopping->GetRoot()->setPosition(engine::Vec2(2000.0f, 2000.0f));
  press(*lesson);
  EXPECT_EQ(Covered(*lesson, *Ui().m_shopping), "");
  // Dragged over the lesson by the player, the window stands where no place put it.
  Ui().m_shopping->GetRoot()->setPosition(engine::Vec2(640.0f, 600.0f));
  const engine::Rect frame = layout::ScreenRect(Ui().m_shopping->GetBackground());
  Press(engine::Vec2(frame.getMidX(), frame.getMaxY() - 4.0f));
  Move(engine::Vec2(frame.getMidX() + 40.0f, frame.getMaxY() - 24.0f));
  Release(engine::Vec2(frame.getMidX() + 40.0f, frame.getMaxY() - 24.0f));
  ASSERT_TRUE(Ui().m_shopping->IsMovedByPlayer());
  EXPECT_EQ(Covered(*lesson, *Ui().m_shopping), "");
}

TEST_F(LayeringTest, TheNoticeOfAQuestionIsKnownUnderTheQuestionOrALaterWindowOnlyWhileOneWaits) {
  const engine::Node* notice = Ui().m_dash->GetForcePausedLabel();
  ASSERT_NE(notice, nullptr);
  const engine::Rect at = layout::ScreenRect(notice);
  Ui().m_search->OpenSearch(FirstMember());
  // No question waits: the notice is not shown for one.
  EXPECT_EQ(Covered(*Ui().m_dash, *Ui().m_search, at), "");
  UIPopup* question = Question();
  EXPECT_NE(Covered(*Ui().m_dash, *question, at).find("(0.5 w, 0.2 h)"), std::string::npos);
  EXPECT_NE(Covered(*Ui().m_dash, *Ui().m_search, at).find("the game's first window"), std::string::npos);
  // Any other text of the dashboard under the search: known by the order alone.
  const engine::Rect elsewhere(at.getMinX() + 200.0f, at.getMinY() + 100.0f, at.size.width, at.size.height);
  EXPECT_NE(Covered(*Ui().m_dash, *Ui().m_search, elsewhere).find("opens, or presses"), std::string::npos);
}

// ---- What stands by its boxes alone: what a window's state makes needs the window ----

TEST_F(KnownLayoutTest, ByTheirBoxesAloneOnlyThePlannersRecordPicturesAreKnown) {
  const engine::Rect frame(100.0f, 100.0f, 600.0f, 500.0f);
  const engine::Rect room(400.0f, 130.0f, 280.0f, 300.0f);
  const engine::Rect row(445.0f, 482.0f, 172.0f, 30.0f);
  const struct {
    const char* name;
    Fault fault;
    const char* view;
    bool known;
  } cases[] = {
      {"a record's picture set 3 px into its row",
       {"crossing", "JobBookkeeper", "reaches into UIButtonTitle256x36", engine::Rect(418.0f, 482.0f, 30.0f, 30.0f),
        row},
       "UIPlanner/job page",
       true},
      {"a picture 10 px into the row",
       {"crossing", "JobBookkeeper", "reaches into UIButtonTitle256x36", engine::Rect(425.0f, 482.0f, 30.0f, 30.0f),
        row},
       "UIPlanner/job page",
       false},
      {"the same picture in another window",
       {"crossing", "JobBookkeeper", "reaches into UIButtonTitle256x36", engine::Rect(418.0f, 482.0f, 30.0f, 30.0f),
        row},
       "UIQual",
       false},
      {"a record's picture 3 px into the right end of the row before it",
       {"crossing", "UIButtonTitle256x36", "reaches into BusinessReedWorkshop", row,
        engine::Rect(614.0f, 482.0f, 30.0f, 30.0f)},
       "UIPlanner/job page",
       true},
      {"a picture 10 px into the row before it",
       {"crossing", "UIButtonTitle256x36", "reaches into BusinessReedWorkshop", row,
        engine::Rect(607.0f, 482.0f, 30.0f, 30.0f)},
       "UIPlanner/job page",
       false},
      {"the planner's room", {"empty room", "backdrop UIBackPlanner", "", room, frame}, "UIPlanner/status page", false},
      {"a later page's room",
       {"empty room", "backdrop UIBackShopping", "", room, frame},
       "UIShopping/TabBuy/page 2",
       false},
      {"the shop's room", {"empty room", "backdrop UIBackShopping", "", room, frame}, "UIShopping/TabBuy", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(!layout::KnownReason(c.fault, layout::Where{&Ui(), nullptr, c.view, 0.67f, nullptr}).empty(), c.known);
  }
}

// ---- The planner's entry page ----

class PlannerRoomTest : public KnownLayoutTest {
 public:
  UIPlanner& Planner() { return *Ui().m_planner; }
  // A status record whose page links a few records: its page leaves room under them.
  int StatusOfFewLinks() {
    for (const ObjInfo& status : Planner().GetTabEntries(UIPlanner::kTabStatus, "")) {
      const int id = status.a_objInfoID;
      const std::size_t links = Planner().GetLinkedEntries(id, Planner().GetEntryKind(id)).size();
      if (links >= 2 && links <= 3) return id;
    }
    return 0;
  }
  void ShowPage(int id) {
    Planner().SetVisible(false);
    Planner().ResetChoices();
    Planner().Open();
    Planner().CreatePlanner("");
    Planner().ShowEntry(id);
    Step(2);
  }
  std::vector<engine::Node*> LinkRows() {
    std::vector<engine::Node*> rows;
    for (engine::Node* node : Planner().m_entryLayout->getChildren()) {
      if (node->getName() == "UIButtonTitle256x36" && node->getPosition() != engine::Vec2()) rows.push_back(node);
    }
    return rows;
  }
  // The room right of the list and under the page, down to the frame's foot.
  Fault RoomUnderTheLinks() {
    float listRight = 0.0f;
    for (const engine::Node* row : Planner().m_contentLayout->getChildren()) {
      listRight = std::max(listRight, layout::ScreenRect(row).getMaxX());
    }
    // Its top where the check finds it: at the lowest of what the page shows.
    float pageFoot = 10000.0f;
    for (const engine::Node* node : Planner().m_entryLayout->getChildren()) {
      if (node->isVisible()) pageFoot = std::min(pageFoot, layout::ScreenRect(node).getMinY());
    }
    return EmptyRoom(Planner(), listRight, pageFoot);
  }
};

TEST_F(PlannerRoomTest, ThePlannersRoomIsKnownUnderTheLinksOfAPageWhoseLinksWereBuilt) {
  const int id = StatusOfFewLinks();
  ASSERT_GT(id, 0);
  const struct {
    const char* name;
    std::function<void(PlannerRoomTest&, Fault&)> spoil;
    bool known;
  } cases[] = {
      {"the page as the planner builds it", [](PlannerRoomTest&, Fault&) {}, true},
      {"its link rows failed to build",
       [](PlannerRoomTest& t, Fault&) {
         for (engine::Node* row : t.LinkRows()) row->removeFromParent();
       },
       false},
      {"a link row hidden", [](PlannerRoomTest& t, Fault&) { t.LinkRows().back()->setVisible(false); }, false},
      {"fewer rows built than the record links",
       [](PlannerRoomTest& t, Fault&) {
         t.LinkRows().back()->removeFromParent();
         t.Planner().m_entryRowIDs.pop_back();
       },
       false},
      {"the room reaching over the list",
       [](PlannerRoomTest& t, Fault& room) {
         room.at.origin.x -= 40.0f * t.Scale();
         room.at.size.width += 40.0f * t.Scale();
       },
       false},
      {"the room reaching up beside the links", [](PlannerRoomTest&, Fault& room) { room.at.size.height += 30.0f; },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShowPage(id);
    ASSERT_GE(LinkRows().size(), 2u);
    Fault room = RoomUnderTheLinks();
    c.spoil(*this, room);
    const std::string reason = Reason(room, &Planner(), "UIPlanner/status page");
    EXPECT_EQ(!reason.empty(), c.known) << reason;
    if (c.known) {
      EXPECT_NE(reason.find("fitted"), std::string::npos) << reason;
    }
  }
}

// A record the planner links to nothing shows its title alone, the list of ten beside it.
TEST_F(PlannerRoomTest, ThePlannersRoomIsKnownUnderThePageOfARecordThatLinksNothing) {
  int id = 0;
  for (const ObjInfo& preference : Planner().GetTabEntries(UIPlanner::kTabPreference, "")) {
    const int candidate = preference.a_objInfoID;
    if (Planner().GetLinkedEntries(candidate, Planner().GetEntryKind(candidate)).empty()) id = candidate;
  }
  ASSERT_GT(id, 0) << "every preference links something";
  ShowPage(id);
  EXPECT_TRUE(LinkRows().empty());
  EXPECT_NE(Reason(RoomUnderTheLinks(), &Planner(), "UIPlanner/preference page"), "");
}

// ---- The shop: a later page, and a list with no filter ticked ----

class ShopRoomTest : public KnownLayoutTest {
 public:
  static constexpr const char* kList = "UIShopping/TabBuy";
  UIShopping& Shop() { return *Ui().m_shopping; }
  int Store() {
    const std::vector<int> stores = Bundle().a_mapM->m_mapSites.GetSiteIDsOfType(kGeneralStore);
    return stores.empty() ? 0 : stores.front();
  }
  void OpenShop() {
    Shop().OpenShopping(FirstMember(), Store());
    Step(2);
  }
  // The pager's ">" clicked until the list's last page shows.
  void PageToTheEnd() {
    for (int i = 0; i < 10 && Shop().m_scroll->GetCurrentPage() < Shop().m_scroll->GetLastPage(); ++i) {
      const engine::Vec2 at = ScreenMiddle(Shop().m_scroll->GetNextButton()->a_back);
      PutMouseAt(at);
      Click(at);
      Step(2);
    }
  }
  // The room under the rows the page shows, from the rows' left.
  Fault RoomUnderTheRows() {
    const engine::Rect rows = layout::ScreenRect(Shop().m_itemLayout);
    float foot = rows.getMaxY();
    for (const engine::Node* node : Shop().m_itemLayout->getChildren()) {
      if (node->isVisible()) foot = std::min(foot, layout::ScreenRect(node).getMinY());
    }
    return EmptyRoom(Shop(), rows.getMinX(), foot);
  }
};

TEST_F(ShopRoomTest, ALaterPagesRoomIsKnownOnTheLastPageShortOfTheFirstsRowsUnderItsArrows) {
  ASSERT_GT(Store(), 0);
  OpenShop();
  const std::size_t wares = Shop().GetShopWares(Store()).size();
  ASSERT_GT(wares, static_cast<std::size_t>(UIShopping::kRowsPerPage));
  ASSERT_NE(wares % UIShopping::kRowsPerPage, 0u) << "the last page is full: no short page to judge";
  const layout::FirstPage first = layout::PageOf(Shop());
  ASSERT_EQ(first.rows, UIShopping::kRowsPerPage) << first.column;
  PageToTheEnd();
  ASSERT_EQ(Shop().m_scroll->GetCurrentPage(), Shop().m_scroll->GetLastPage());
  const std::string view = std::string(kList) + "/page " + std::to_string(Shop().m_scroll->GetLastPage() + 1);
  EXPECT_EQ(layout::RowsInColumn(Shop(), first.column), static_cast<int>(wares % UIShopping::kRowsPerPage));
  const struct {
    const char* name;
    std::function<void(ShopRoomTest&, layout::FirstPage&, Fault&)> spoil;
    bool known;
  } cases[] = {
      {"the last page as drawn", [](ShopRoomTest&, layout::FirstPage&, Fault&) {}, true},
      {"the first page showed no more rows",
       [](ShopRoomTest& t, layout::FirstPage& first, Fault&) {
         first.rows = layout::RowsInColumn(t.Shop(), first.column);
       },
       false},
      {"its rows failed to draw", [](ShopRoomTest& t, layout::FirstPage&, Fault&) { HideAll(t.Shop().m_itemLayout); },
       false},

      {"its rows of another kind than the first page had most of",
       [](ShopRoomTest&, layout::FirstPage& first, Fault&) { first.column = "another kind of row"; }, true},
      {"its arrows moved from where the first page had them",
       [](ShopRoomTest&, layout::FirstPage& first, Fault&) { first.next.origin.x += 5.0f; }, false},
      {"a room that stops short of the frame's foot",
       [](ShopRoomTest& t, layout::FirstPage&, Fault& room) { room.at.origin.y += 200.0f * t.Scale(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case on the last page as the player pages to it.
    OpenShop();
    PageToTheEnd();
    std::map<std::string, layout::FirstPage> firsts{{kList, first}};
    Fault room = RoomUnderTheRows();
    c.spoil(*this, firsts[kList], room);
    const std::string reason = Reason(room, &Shop(), view, &firsts);
    EXPECT_EQ(!reason.empty(), c.known) << reason;
    if (c.known) {
      EXPECT_NE(reason.find("our own rule"), std::string::npos) << reason;
    }
  }
  // The first page seen nowhere: nothing to judge the later page by.
  const std::map<std::string, layout::FirstPage> none;
  EXPECT_EQ(Reason(RoomUnderTheRows(), &Shop(), view, &none), "");
  // The first page itself, short of nothing.
  std::map<std::string, layout::FirstPage> firsts{{kList, first}};
  EXPECT_EQ(Reason(RoomUnderTheRows(), &Shop(), kList, &firsts), "");
}

// A filter that lets fewer wares through than a page holds leaves the room
// under their rows, right of the filter column, empty down to the frame's foot.
TEST_F(ShopRoomTest, AShortListBesideItsTickedFilterIsKnownOnlyOnItsOnePage) {
  ASSERT_GT(Store(), 0);
  OpenShop();
  int few = 0;
  for (const auto& [tag, box] : Shop().m_tagCheckBoxes) {
    for (auto& [other, otherBox] : Shop().m_tagCheckBoxes) otherBox->setSelected(other == tag);
    Shop().RefreshTab();
    const std::size_t rows = Shop().m_rows.size();
    if (rows > 0 && rows < static_cast<std::size_t>(UIShopping::kRowsPerPage) &&
        Shop().m_scroll->GetLastPage() == 0) {
      few = tag;
      break;
    }
  }
  ASSERT_NE(few, 0) << "every filter lets a page of wares or none through";
  Step(2);
  ASSERT_EQ(Shop().m_scroll->GetLastPage(), 0);
  const engine::Rect filters = layout::ScreenRect(Shop().m_tagCheckBoxes.begin()->second);
  const struct {
    const char* name;
    std::function<void(ShopRoomTest&, Fault&)> spoil;
    bool known;
  } cases[] = {
      {"the short list as drawn", [](ShopRoomTest&, Fault&) {}, true},
      {"the room reaching under the filters",
       [&filters](ShopRoomTest&, Fault& room) {
         room.at.size.width += room.at.origin.x - filters.getMinX();
         room.at.origin.x = filters.getMinX();
       },
       false},
      {"the room reaching up over the rows",
       [](ShopRoomTest& t, Fault& room) { room.at.size.height += 40.0f * t.Scale(); }, false},
      {"a room that stops short of the frame's foot",
       [](ShopRoomTest& t, Fault& room) { room.at.origin.y += 200.0f * t.Scale(); }, false},
      {"its rows failed to draw", [](ShopRoomTest& t, Fault&) { HideAll(t.Shop().m_itemLayout); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fault room = RoomUnderTheRows();
    c.spoil(*this, room);
    const std::string reason = Reason(room, &Shop(), kList);
    EXPECT_EQ(!reason.empty(), c.known) << reason;
    Shop().RefreshTab();
    Step();
  }
}

TEST_F(ShopRoomTest, TheShopsEmptyListIsKnownOnlyWithEveryFilterUnticked) {
  ASSERT_GT(Store(), 0);
  const auto tick = [](UIShopping& shop, int ticked) {
    for (auto& [tag, box] : shop.m_tagCheckBoxes) box->setSelected(tag == ticked);
  };
  const struct {
    const char* name;
    std::function<void(UIShopping&)> set;
    bool known;
  } cases[] = {
      {"every filter unticked",
       [&tick](UIShopping& shop) {
         tick(shop, 0);
         shop.RefreshTab();
       },
       true},
      {"\"All wares\" ticked, its list failed to fill",
       [](UIShopping& shop) { shop.m_itemLayout->removeAllChildren(); }, false},
      {"every filter unticked, the rows of all wares still drawn", [&tick](UIShopping& shop) { tick(shop, 0); }, false},
      {"a tag ticked",
       [&tick](UIShopping& shop) {
         tick(shop, std::prev(shop.m_tagCheckBoxes.end())->first);
         shop.RefreshTab();
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenShop();
    ASSERT_GT(Shop().m_tagCheckBoxes.size(), 1u);
    const engine::Rect rows = layout::ScreenRect(Shop().m_itemLayout);
    const Fault room = EmptyRoom(Shop(), rows.getMinX(), rows.getMaxY());
    c.set(Shop());
    Step();
    const std::string reason = Reason(room, &Shop(), kList);
    EXPECT_EQ(!reason.empty(), c.known) << reason;
  }
}

// ---- The business type window before a tab is chosen ----

class FirmTypeRoomTest : public KnownLayoutTest {
 public:
  UIFirmType& Window() { return *Ui().m_firmType; }
  // The room under the filter box down to the pager, as the walk met it.
  Fault RoomUnderTheFilter() {
    const engine::Rect filter = layout::ScreenRect(Window().m_filterBox);
    return EmptyRoom(Window(), layout::ScreenRect(Window().GetBackground()).getMinX() + kFramePadding * Scale(),
                     filter.getMinY());
  }
};

TEST_F(FirmTypeRoomTest, TheEmptyListIsKnownOnlyBeforeATabIsChosen) {
  const int firm = Bundle().a_firmM->CreateFirm(FirmStack{}).a_firmID;
  const struct {
    const char* name;
    std::function<void(UIFirmType&)> set;
    bool underTheFilter;
    bool known;
  } cases[] = {
      {"opened with no tab", [](UIFirmType&) {}, true, true},
      {"opened with no tab, the room reaching up over the filter box", [](UIFirmType&) {}, false, false},
      {"a tab chosen, its rows failed to draw",
       [firm](UIFirmType& window) {
         window.ShowTypeList(firm, "", "TabFirmTypeSimple");
         window.m_contentLayout->removeAllChildren();
       },
       true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window().OpenForFirm(firm);
    Step();
    ASSERT_NE(Window().m_filterBox, nullptr);
    c.set(Window());
    Step();
    Fault room = RoomUnderTheFilter();
    if (!c.underTheFilter) room.at.size.height += layout::ScreenRect(Window().m_filterBox).size.height;
    const std::string reason = Reason(room, &Window(), "UIFirmType");
    EXPECT_EQ(!reason.empty(), c.known) << reason;
  }
}

// ---- The passion window's prompt ----

class PassionPromptTest : public KnownLayoutTest {
 public:
  UIPassion& Passion() { return *Ui().m_passion; }
  // The abandon button clicked once: the prompt asks for a second click.
  void AskToAbandon() {
    if (m_passionID == 0) m_passionID = People().m_passionM.CreatePassion(People().m_selectedPerson, kPassionToAbandon);
    Passion().TogglePassion(m_passionID);
    Step(2);
    const engine::Vec2 at = ScreenMiddle(Passion().m_abandonButton->a_back);
    PutMouseAt(at);
    Click(at);
    Step();
  }
  engine::Node* Prompt() {
    std::function<engine::Node*(engine::Node*)> find = [&find](engine::Node* node) -> engine::Node* {
      if (node->getName() == "confirmLabel") return node;
      for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = find(child)) return found;
      }
      return nullptr;
    };
    return find(Passion().GetRoot());
  }
  int m_passionID = 0;
};

// The walk meets the prompt over the abandon button it asked from, and a
// frame's line through the prompt's words; told as the check tells them.
TEST_F(PassionPromptTest, ThePromptIsKnownWhereItStandsOverTheClickThatAskedInFront) {
  const struct {
    const char* name;
    const char* kind;
    const char* detail;
    std::function<void(PassionPromptTest&)> spoil;
    bool known;
  } cases[] = {
      {"the prompt over a text", "control over text", "on confirmLabel \"Click again to confirm\"",
       [](PassionPromptTest&) {}, true},
      {"the prompt on a control", "control on control", "on confirmLabel \"Click again to confirm\"",
       [](PassionPromptTest&) {}, true},
      {"a line through the prompt's words", "line through text", "its line crosses label \"Click again to confirm\"",
       [](PassionPromptTest&) {}, true},
      {"the prompt moved off the click that asked", "control over text", "on confirmLabel \"Click again to confirm\"",
       [](PassionPromptTest& t) {
         engine::Node* prompt = t.Prompt();
         prompt->setPosition(prompt->getPosition() + engine::Vec2(0.0f, 60.0f * t.Scale()));
       },
       false},
      {"the prompt behind the header", "control over text", "on confirmLabel \"Click again to confirm\"",
       [](PassionPromptTest& t) { t.Prompt()->setLocalZOrder(0); }, false},
      {"the prompt asked by no click", "control over text", "on confirmLabel \"Click again to confirm\"",
       [](PassionPromptTest& t) { t.Passion().m_confirmShown = false; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AskToAbandon();
    ASSERT_TRUE(Prompt());
    c.spoil(*this);
    const Fault fault{c.kind, "UIItemActivate", c.detail, layout::ScreenRect(Passion().m_abandonButton->a_back),
                      layout::ScreenRect(Prompt())};
    EXPECT_EQ(!Reason(fault, &Passion(), "UIPassion/TabGoalOutcomes").empty(), c.known);
    // The same words met beside the prompt: another text of the window.
    Fault beside = fault;
    beside.other.origin.x -= beside.other.size.width + 10.0f;
    EXPECT_EQ(Reason(beside, &Passion(), "UIPassion/TabGoalOutcomes"), "");
    Passion().ClosePassion();
    Step();
  }
}

// ---- The member's panel ----

class MemberQueueTest : public KnownLayoutTest {
 public:
  UIPaction& Member() { return *Ui().m_dash->FindPaction(FirstMember()); }
  // A bar of soap bought at the general store, queued as the shop queues it:
  // a ware's picture, as tall as an item's back.
  void QueueSoap() {
    const std::vector<int> stores = Bundle().a_mapM->m_mapSites.GetSiteIDsOfType(kGeneralStore);
    ASSERT_FALSE(stores.empty());
    std::list<ActionProblem> problems;
    PlayerAction action =
        Ui().m_shopping->CreateBuyAction(FirstMember(), stores.front(), kSoap, 1, &problems, 0, kActionPersonBuy);
    People().GetPerson(FirstMember(), true)->m_actionM.AddAction(action, true);
    Ui().m_dash->QueuePactionRefresh(FirstMember());
    Ui().m_dash->Update();
    Step();
  }
  // The queued action and the item one row step above it.
  std::pair<UIButton*, UIButton*> ActionUnderItsItem() {
    UIButton* action = Member().GetActionButtons().begin()->second.get();
    const float middle = layout::ScreenRect(action->a_back).getMidY();
    for (const auto& [key, item] : Member().GetItemButtons()) {
      if (std::fabs(layout::ScreenRect(item->a_back).getMidY() - middle - 65.0f * Scale()) <= 1.5f) {
        return {action, item.get()};
      }
    }
    return {action, nullptr};
  }
  static engine::Rect OffToTheLeft(engine::Rect box) {
    box.origin.x -= 400.0f;
    return box;
  }
  static Fault Touching(const engine::Node* control, const engine::Node* picture) {
    const engine::Rect below = layout::ScreenRect(control);
    const engine::Rect above = layout::ScreenRect(picture);
    return {"touches picture", control->getName(), "under " + picture->getName() + " with 1 px between", below, above};
  }
};

TEST_F(MemberQueueTest, TheQueueUnderTheItemsRowIsKnownByTheItemOrItsWearBarOneRowStepAbove) {
  QueueSoap();
  ASSERT_FALSE(Member().GetActionButtons().empty());
  const auto [action, item] = ActionUnderItsItem();
  ASSERT_TRUE(item) << "no item stands one row step above the queue's first action";
  ASSERT_TRUE(item->a_bar) << "the item has no wear bar";
  const std::string view = "UIPaction member 1";
  const struct {
    const char* name;
    Fault fault;
    bool known;
  } cases[] = {
      {"the item's back", Touching(action->a_back, item->a_back), true},
      {"the item's wear bar", Touching(action->a_back, item->a_bar), true},
      {"a picture that is no item of the row",
       {"touches picture", action->a_back->getName(), "under UIIconMoney with 1 px between",
        layout::ScreenRect(action->a_back), layout::ScreenRect(item->a_back)},
       false},
      {"a control that is no queued action",
       {"touches picture", "UIButtonTitle72x36", "under " + item->a_back->getName() + " with 1 px between",
        OffToTheLeft(layout::ScreenRect(action->a_back)), layout::ScreenRect(item->a_back)},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(!Reason(c.fault, &Member(), view).empty(), c.known);
  }
  // The bar lifted off the item's foot: no longer where the item's wear is drawn.
  item->a_bar->setPosition(0.0f, 6.0f);
  EXPECT_EQ(Reason(Touching(action->a_back, item->a_bar), &Member(), view), "");
  // The action a row further down: another row's gap, not the queue's under the items.
  action->a_back->setPosition(action->a_back->getPosition() - engine::Vec2(0.0f, 65.0f));
  EXPECT_EQ(Reason(Touching(action->a_back, item->a_back), &Member(), view), "");
}

}  // namespace
