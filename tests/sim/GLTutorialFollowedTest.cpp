// A new player's first game in a real window (GL under Xvfb), played with the
// mouse alone: the first game ever starts from the main menu's New Game with
// the tutorial on, and the player follows each tutorial step by reading its
// popup and clicking where its highlight points, until the tutorial is done;
// the household then lives on by itself. QM_SHOTS names a folder for the
// pictures of the steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionFact.h"
#include "actions/AutoPlay.h"
#include "actions/AutoStack.h"
#include "actions/QuestM.h"
#include "business/JobM.h"
#include "core/XMLSheets.h"
#include "finance/PFM.h"
#include "frontend/UIMainMenu.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Director.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "platform/engine/ui/Layout.h"
#include "scene/MyCam.h"
#include "scene/TileEngine.h"
#include "tests/support/PopupButtons.h"
#include "tests/support/ScreenProbe.h"
#include "tests/world/GameFixture.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UISummary.h"
#include "ui/hud/UITopDash.h"
#include "ui/hud/UITutorial.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIBirthday.h"
#include "ui/panels/UISearch.h"
#include "ui/panels/UIShopping.h"
#include "ui/popups/UIPopup.h"
#include "world/Counter.h"

namespace gl_tutorial_followed {

constexpr int kW = 1280;
constexpr int kH = 720;
constexpr int kFirstPlace = 21001;  // the building the tutorial's second step points at
constexpr int kHoursAFrame = 24;  // the clock left running: a day a frame
constexpr long long kADay = 24;
constexpr int kHunger = 1101;
constexpr int kEnergy = 1103;
constexpr int kHygiene = 1111;
constexpr int kMalnourished = 12101;
constexpr int kWash = 70103;
constexpr int kStatusGained = 97901;
constexpr int kCookAMeal = 70101;
constexpr int kSmokedEel = 20101;
constexpr int kBread = 20102;
constexpr int kTravels[] = {70011, 70014, 70017};
// The errands of the priority step, each pointing at one activity's number.
constexpr int kPriorityErrands[] = {97015, 97016, 97019, 97017};

// The stages of the tutorial's chain, in the order a new player meets them.
const std::vector<int> kChain = {97001, 97005, 97012, 97014, 97015, 97016, 97019, 97017, 97018, 97013, 97006,
                                 97007, 97008, 97009, 97010, 97011, 97431};

engine::Rect ScreenRect(const engine::Node* node) {
  const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2());
  const engine::Vec2 high =
      node->convertToWorldSpace(engine::Vec2(node->getContentSize().width, node->getContentSize().height));
  return engine::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                      std::abs(high.y - low.y));
}

class GLTutorialFollowed : public GameFixture {
 protected:
  void SetUp() override {
    if (!GLRequired()) GTEST_SKIP() << "runs under Xvfb only";
    GameFixture::SetUp();
    CopySourceTree("shaders");
    engine::Director::getInstance()->reset();
    m_runner = std::make_unique<engine::testing::WindowRunner>(kW, kH);
    ASSERT_TRUE(m_runner->ok()) << "no window";
    // The first run in a 1280 x 720 window: the interface at 720 / 1080.
    m_optionsFile->SetOptionFloat("display", "uiScale", kH / 1080.0f, 2);
    m_menu = new UIMainMenu();
    ASSERT_TRUE(m_menu->init());
    m_menu->m_optionsFile = m_optionsFile.get();
    m_menu->InitMainMenu();
    m_runner->runScene(m_menu);
    m_runner->runFrames(10);
  }
  void TearDown() override {
    if (m_menu) {
      engine::Director::getInstance()->reset();
      m_menu->release();
      m_menu = nullptr;
    }
    m_runner.reset();
    if (GLRequired()) GameFixture::TearDown();
  }

  TileEngine* Game() const { return m_menu->m_tileEngineScene.get(); }
  const InfoGen& Bundle() const { return Game()->infoGen; }

  void Click(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Rect box = ScreenRect(node);
    ClickAt(box.origin + engine::Vec2(box.size.width * 0.5f, box.size.height * 0.5f));
  }
  void ClickAt(const engine::Vec2& at) {
    m_runner->input().injectMouseMove(at.x, at.y);
    m_runner->runFrames(1);
    m_runner->input().injectMouseDown(engine::EventMouse::MouseButton::BUTTON_LEFT, at.x, at.y);
    m_runner->runFrames(1);
    m_runner->input().injectMouseUp(engine::EventMouse::MouseButton::BUTTON_LEFT, at.x, at.y);
    m_runner->runFrames(2);
  }
  // A click with Shift held, as the player keeps a ware in stock.
  void ShiftClick(const engine::Node* node) {
    const auto shift = static_cast<engine::EventKeyboard::KeyCode>(12);
    m_runner->input().injectKey(shift, true);
    m_runner->runFrames(1);
    Click(node);
    m_runner->input().injectKey(shift, false);
    m_runner->runFrames(1);
  }
  // Whether automatic play keeps the ware in stock for the member.
  bool KeptInStock(int personID, int ware) {
    for (const AutoStack& candidate : Bundle().a_peopleM->m_autoPlay->m_personToAutoStacks[personID]) {
      if (candidate.a_autoItemObjInfoID == ware && candidate.a_autoItemAmt > 0 && candidate.a_priority > 0) return true;
    }
    return false;
  }
  void Shot(const std::string& name) {
    const char* folder = std::getenv("QM_SHOTS");
    if (!folder) return;
    // The picture shows the highlights at rest, not in their opening zoom,
    // and the windows faded in (while the clock stands, frames cost no hours).
    for (const auto& [questID, sprite] : Ui().m_dash->GetHighlightSprites().Nodes()) {
      sprite->stopAllActions();
      sprite->setScale(sprite->getCameraMask() != 1 ? Bundle().a_myCam->GetZoom() : 1.0f);
    }
    // The pointer off any row: a row that points at a place fades the windows.
    m_runner->input().injectMouseMove(kW * 0.5f, 2.0f);
    m_runner->runFrames(Bundle().a_counter->m_isPaused ? 40 : 2);
    engine::RefPtr<engine::Image> image = m_runner->capture();
    if (image) image->saveToFile(std::string(folder) + "/" + name + ".png");
  }

  std::string T(const std::string& key) { return Bundle().a_xmlSheets->Translate(key); }
  UI& Ui() { return *Bundle().a_ui; }
  QuestM& Quests() { return *Bundle().a_questM; }

  // The active stage of the record; 0 when none.
  int StageOf(int record) {
    for (const auto& [id, stage] : Quests().GetActiveQuests()) {
      if (stage.m_questObjInfoID == record && !stage.m_objInfoCheckPassed && !stage.m_questFailed) return id;
    }
    return 0;
  }
  bool Done(int record) {
    for (const auto& [id, stage] : Quests().GetCompletedQuests()) {
      if (stage.m_questObjInfoID == record) return true;
    }
    return false;
  }
  // Frames until the record's stage is active, at most about two seconds.
  int WaitForStage(int record) {
    m_runner->runFramesUntil([&] { return StageOf(record) != 0; }, 120);
    m_runner->runFrames(4);
    return StageOf(record);
  }
  bool WaitUntilDone(int record) {
    return m_runner->runFramesUntil([&] { return Done(record); }, 120);
  }
  UIPopup* PopupOf(int questID) {
    for (const auto& [key, popup] : Ui().GetPopups()) {
      if (popup->IsShowing() && popup->m_questID == questID) return popup.get();
    }
    return nullptr;
  }
  static engine::Rect Whole(const UIPopup& popup) {
    const engine::Rect back = ScreenRect(popup.GetBackground());
    float left = back.getMinX(), right = back.getMaxX(), bottom = back.getMinY(), top = back.getMaxY();
    for (const engine::Node* button : popup.GetButtonLayout()->getChildren()) {
      const engine::Rect box = ScreenRect(button);
      left = std::min(left, box.getMinX());
      right = std::max(right, box.getMaxX());
      bottom = std::min(bottom, box.getMinY());
      top = std::max(top, box.getMaxY());
    }
    return engine::Rect(left, bottom, right - left, top - bottom);
  }
  // A box of the map on the screen, through the map's camera.
  engine::Rect OnScreen(const engine::Rect& world) {
    const MyCam& camera = *Bundle().a_myCam;
    const float zoom = camera.GetZoom();
    const engine::Vec2 low = (world.origin - camera.GetPosition()) / zoom + engine::Vec2(kW / 2.0f, kH / 2.0f);
    return engine::Rect(low.x, low.y, world.size.width / zoom, world.size.height / zoom);
  }
  engine::Rect MapBox(const engine::Node* node) { return node ? OnScreen(ScreenRect(node)) : engine::Rect(); }
  // The stage's highlight on the screen where it comes to rest once its
  // opening zoom has run: at its own size, or at the zoom's on the map.
  bool HighlightBox(int questID, engine::Rect& box) {
    const engine::Node* sprite = Ui().m_dash->GetHighlightSprites().Get(questID);
    if (!sprite || !sprite->getParent()) return false;
    const bool onMap = sprite->getCameraMask() != 1;
    const engine::Size size = sprite->getContentSize() * (onMap ? Bundle().a_myCam->GetZoom() : 1.0f);
    const engine::Vec2 anchor = sprite->getAnchorPoint();
    const engine::Vec2 at = sprite->getParent()->convertToWorldSpace(sprite->getPosition()) -
                            engine::Vec2(size.width * anchor.x, size.height * anchor.y);
    box = engine::Rect(at.x, at.y, size.width, size.height);
    if (onMap) box = OnScreen(box);
    return true;
  }
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() - 0.5f && b.getMinX() < a.getMaxX() - 0.5f && a.getMinY() < b.getMaxY() - 0.5f &&
           b.getMinY() < a.getMaxY() - 0.5f;
  }
  static bool Inside(const engine::Rect& box) {
    return box.getMinX() >= -0.5f && box.getMaxX() <= kW + 0.5f && box.getMinY() >= -0.5f && box.getMaxY() <= kH + 0.5f;
  }

  // ---- The player ----

  // The stage's popup is read: it shows whole in the window, and neither it
  // nor any other popup stands over what the stage's highlight points at.
  int ReadStage(int record) {
    const int stage = WaitForStage(record);
    EXPECT_NE(stage, 0) << record << " did not start";
    if (stage == 0) return 0;
    // A lesson that came first (a need ran out, cash ran low) is read and
    // ended: the step's own lesson shows once no other does.
    for (int other = 0; other < 4 && !PopupOf(stage); ++other) {
      CloseNoticeStages(kChain);
      m_runner->runFrames(4);
    }
    const UIPopup* popup = PopupOf(stage);
    EXPECT_NE(popup, nullptr) << record << " shows no popup";
    if (popup) {
      EXPECT_TRUE(Inside(Whole(*popup))) << record;
    }
    ExpectLessonsInTheirPlace(record);
    NoteLessonsShown();
    Shot(std::to_string(record));
    return stage;
  }
  // One lesson at a time, and it stands over no other popup, no highlighted
  // target and no window that is open for the step.
  void ExpectLessonsInTheirPlace(int record) {
    std::vector<const UIPopup*> lessons;
    for (const auto& [key, popup] : Ui().GetPopups()) {
      if (popup->IsShowing() && popup->m_questID != 0) lessons.push_back(popup.get());
    }
    EXPECT_LE(lessons.size(), 1u) << record << ": lessons shown at once";
    for (const UIPopup* lesson : lessons) {
      const engine::Rect box = Whole(*lesson);
      for (const auto& [key, popup] : Ui().GetPopups()) {
        if (popup.get() != lesson && popup->IsShowing()) {
          EXPECT_FALSE(Overlap(box, Whole(*popup))) << record << ": a lesson over popup " << popup->m_popupID;
        }
      }
      for (const auto& [questID, sprite] : Ui().m_dash->GetHighlightSprites().Nodes()) {
        engine::Rect target;
        if (HighlightBox(questID, target)) {
          EXPECT_FALSE(Overlap(box, Target(target))) << record << ": a lesson over a target";
        }
      }
      for (const UIParent* window : {static_cast<const UIParent*>(Ui().m_aLayout), static_cast<const UIParent*>(Ui().m_summary),
                                     static_cast<const UIParent*>(Ui().m_shopping), static_cast<const UIParent*>(Ui().m_search)}) {
        if (window->IsUIParentVisible()) {
          EXPECT_FALSE(Overlap(box, ScreenRect(window->GetBackground()))) << record << ": a lesson over a window";
        }
      }
    }
  }
  // What a highlight points at: its frame less the border.
  static engine::Rect Target(const engine::Rect& frame) {
    const float border = 12.0f * kH / 1080.0f;
    return engine::Rect(frame.origin.x + border, frame.origin.y + border, frame.size.width - 2.0f * border,
                        frame.size.height - 2.0f * border);
  }
  // The highlight of the stage is in the window and no popup stands over it.
  void ExpectHighlightFree(int stage, int record) {
    engine::Rect box;
    ASSERT_TRUE(HighlightBox(stage, box)) << record << " points at nothing";
    box = Target(box);
    EXPECT_TRUE(Inside(box)) << record << " points outside the window";
    for (const auto& [key, popup] : Ui().GetPopups()) {
      if (popup->IsShowing()) {
        const engine::Rect over = Whole(*popup);
        EXPECT_FALSE(Overlap(over, box)) << record << ": a popup hides its target: popup at " << over.origin.x << ","
                                         << over.origin.y << " " << over.size.width << "x" << over.size.height
                                         << ", target at " << box.origin.x << "," << box.origin.y << " "
                                         << box.size.width << "x" << box.size.height;
      }
    }
  }
  void ClickHighlight(int stage, int record) {
    ExpectHighlightFree(stage, record);
    engine::Rect box;
    if (!HighlightBox(stage, box)) return;
    ClickAt(engine::Vec2(box.getMidX(), box.getMidY()));
  }
  void ClickNext(int stage) {
    const UIPopup* popup = PopupOf(stage);
    ASSERT_NE(popup, nullptr);
    Click(PopupButtonTitled(*popup, T("next")));
  }
  void ClickEnd(int stage) {
    const UIPopup* popup = PopupOf(stage);
    ASSERT_NE(popup, nullptr);
    Click(PopupButtonTitled(*popup, T("end")));
  }
  // Tutorial popups that only tell something (no next step to click) are
  // read and closed with their end button.
  void CloseNoticeStages(const std::vector<int>& chain) {
    std::vector<int> notices;
    for (const auto& [id, stage] : Quests().GetActiveQuests()) {
      if (std::find(chain.begin(), chain.end(), stage.m_questObjInfoID) == chain.end() && PopupOf(id)) notices.push_back(id);
    }
    for (int id : notices) ClickEnd(id);
  }
  int PriorityOf(int personID, int activity) {
    for (const AutoStack& candidate : Bundle().a_peopleM->m_autoPlay->m_personToAutoStacks[personID]) {
      if (candidate.a_actionObjInfoID == activity) return candidate.a_priority;
    }
    return 0;
  }
  // Left clicks on the activity's priority number in the home's list until it shows the priority.
  void RaisePriority(int personID, int activity, int wanted) {
    UIALayout& panel = *Ui().m_aLayout;
    for (int click = 0; click < 5 && PriorityOf(personID, activity) != wanted; ++click) {
      const auto number = panel.m_priorityButtons.find(activity);
      ASSERT_NE(number, panel.m_priorityButtons.end()) << activity << " has no priority number on the page";
      Click(number->second->a_back);
      m_runner->runFrames(3);
    }
    EXPECT_EQ(PriorityOf(personID, activity), wanted) << activity;
  }
  // An open job listed on the search's page that the member qualifies for:
  // of the first such kind, the one its row leads to (the page's last of
  // that kind, for the rows are kept by kind).
  JobStack FirstJobOnThePageFor(int personID) {
    const std::shared_ptr<Person> person = Bundle().a_peopleM->GetPerson(personID, false);
    JobStack chosen;
    for (const int id : Ui().m_search->m_shownIDs) {
      const auto open = Bundle().a_jobM->m_openJobs.find(id);
      if (open == Bundle().a_jobM->m_openJobs.end()) continue;
      if (chosen.a_jobID > 0) {
        if (open->second.a_jobInfoID == chosen.a_jobInfoID) chosen = open->second;
        continue;
      }
      std::list<ActionProblem> problems;
      const XMLInfo record = Bundle().a_xmlSheets->GetJobInfo(false, ObjInfo(open->second.a_jobInfoID));
      Bundle().a_peopleM->m_actionFact->CheckActionPersonRequirements(record, problems, person);
      if (problems.empty()) chosen = open->second;
    }
    return chosen;
  }
  // What stops the clock, as the player meets it: the tutorial's steps read
  // and followed (a note that only tells something is read and left open,
  // across the month's ends too), a birthday's choices accepted as they
  // stand, the month's summary read and closed, and the clock set running
  // again. Any other question is a failure: a household left to itself
  // should raise none in its first year.
  bool AnswerWhatStopsTheClock() {
    // A popup waiting behind another shows once the first is closed, and a
    // window fades out over a few frames: a few rounds, each read afresh.
    for (int round = 0; round < 8; ++round) {
      if (!AnswerOneRound()) return false;
      m_runner->runFrames(2);
      if (!Ui().IsModalWindowOpen() && !StepShowing()) {
        if (Bundle().a_counter->m_isPaused) Click(Ui().m_topDash->GetSpeedButtons().rbegin()->second->a_back);
        return true;
      }
    }
    ADD_FAILURE() << "a window that stops the clock stays open: " << OpenModalWindows();
    return false;
  }
  // A question, or a lesson with a next step to click.
  bool StepShowing() {
    for (const auto& [key, popup] : Ui().GetPopups()) {
      if (popup->IsShowing() && (popup->m_questID == 0 || PopupButtonTitled(*popup, T("next")))) return true;
    }
    return false;
  }
  std::string OpenModalWindows() {
    std::string names;
    if (Ui().m_birthday->IsUIParentVisible()) names += "birthday ";
    if (Ui().m_summary->IsUIParentVisible()) names += "summary ";
    for (const auto& [key, popup] : Ui().GetPopups()) {
      if (popup->IsUIParentVisible()) names += "popup " + popup->m_popupID + (popup->IsShowing() ? " " : " (waiting) ");
    }
    return names;
  }
  bool AnswerOneRound() {
    NoteLessonsShown();
    std::vector<int> stages;
    for (const auto& [id, stage] : Quests().GetActiveQuests()) {
      if (PopupOf(id)) stages.push_back(id);
    }
    for (const int id : stages) {
      const UIPopup* popup = PopupOf(id);
      if (!popup) continue;
      if (engine::Node* next = PopupButtonTitled(*popup, T("next"))) Click(next);
    }
    if (Ui().m_birthday->IsUIParentVisible()) Click(Ui().m_birthday->m_acceptButton->a_back);
    for (const auto& [key, popup] : Ui().GetPopups()) {
      if (popup->IsShowing() && popup->m_questID == 0) {
        ADD_FAILURE() << "a question: " << popup->m_popupID;
        return false;
      }
    }
    if (Ui().m_summary->IsUIParentVisible()) Click(Ui().m_summary->GetCloseButton()->a_back);
    return true;
  }
  // The clock left running as the player leaves it, a day a frame (the
  // fastest speed is an hour a frame), each stop answered, until the
  // condition holds or the first year's last month has ended. The lessons
  // left open (those that do not stop the clock) stay open.
  template <typename Condition>
  bool PlayOn(Condition done) {
    Counter& clock = *Bundle().a_counter;
    for (int frame = 0; frame < 13 * 60 && !done() && clock.GetTotalMonth() <= m_lastMonthOfFirstYear; ++frame) {
      if (clock.m_isPaused || Ui().IsModalWindowOpen()) {
        if (!AnswerWhatStopsTheClock()) return false;
        NoteLessonsShown();
        continue;
      }
      for (int hour = 0; hour < kHoursAFrame && !done() && !clock.m_isPaused && !Ui().IsModalWindowOpen(); ++hour) {
        Game()->RunTick();
        NoteLessonsShown();
      }
      m_runner->runFrames(1);
      NoteLessonsShown();
    }
    return done();
  }
  // When each lesson (a stage with a popup) was earned and first shown, in game hours.
  struct LessonTimes {
    int record = 0;
    long long earned = -1;
    long long shown = -1;
  };
  void NoteLessonsEarned() {
    for (const auto& [id, stage] : Quests().GetActiveQuests()) {
      if (m_lessonTimes.count(id)) continue;
      const XMLInfo record = Bundle().a_xmlSheets->GetQuestInfo(false, ObjInfo(stage.m_questObjInfoID));
      if (record.GetFloat("thisStage", "createPopup") <= 0.0f) continue;
      m_lessonTimes[id] = LessonTimes{stage.m_questObjInfoID, Bundle().a_counter->uniCount, -1};
    }
  }
  // Where a stage's lesson stands, for a failure's message.
  std::string LessonState(int id) {
    std::string state = Quests().GetActiveQuests().count(id) ? "active" : "finished";
    for (const auto& [key, popup] : Ui().GetPopups()) {
      if (popup->m_questID == id && popup->IsUIParentVisible()) state += popup->IsWaiting() ? ", waiting" : ", showing";
    }
    for (const auto& [other, times] : m_lessonTimes) {
      state += "; " + std::to_string(times.record) + " " + std::to_string(times.earned) + "-" + std::to_string(times.shown);
    }
    return state + "; now " + std::to_string(Bundle().a_counter->uniCount);
  }
  void NoteLessonsShown() {
    NoteLessonsEarned();
    for (auto& [id, times] : m_lessonTimes) {
      if (times.shown < 0 && PopupOf(id)) times.shown = Bundle().a_counter->uniCount;
    }
  }
  // Frames until the condition holds, at most the frames given.
  template <typename Condition>
  bool PlayUntil(Condition done, int frames) {
    return m_runner->runFramesUntil(done, frames);
  }

  UIMainMenu* m_menu = nullptr;
  int m_lastMonthOfFirstYear = 12;
  std::map<int, LessonTimes> m_lessonTimes;  // by stage
  std::unique_ptr<engine::testing::WindowRunner> m_runner;
};

constexpr int kZoomErrand = 97007;

TEST_F(GLTutorialFollowed, ANewPlayerFollowsEveryStepWithTheMouseAndTheHouseholdLives) {
  // The first game ever: New Game starts it at once, with the tutorial on.
  Click(m_menu->m_newGameButton->a_back);
  m_runner->runFrames(30);
  ASSERT_NE(Game(), nullptr);
  m_lastMonthOfFirstYear = 12 + 12 * Bundle().a_counter->year;
  const int member = Bundle().a_peopleM->GetPersonIDs().front();

  // The welcome points at the cash; nothing else is news before anything
  // has happened (the statuses a new character starts with are not).
  int stage = ReadStage(97001);
  ExpectHighlightFree(stage, 97001);
  EXPECT_FALSE(Quests().IsQuestTypeActive(kStatusGained));
  for (const auto& [key, popup] : Ui().GetPopups()) {
    if (popup->IsUIParentVisible()) {
      EXPECT_EQ(popup->m_questID, stage) << popup->m_popupID;
    }
  }
  ClickNext(stage);

  // A building on the map: its highlight frames that building, not its neighbours.
  stage = ReadStage(97005);
  engine::Rect lit;
  ASSERT_TRUE(HighlightBox(stage, lit));
  const engine::Rect site = MapBox(Ui().m_dash->FindHighlightTarget("HLLocation", "", kFirstPlace).a_node);
  EXPECT_TRUE(lit.containsPoint(engine::Vec2(site.getMidX(), site.getMidY())));
  EXPECT_LT(lit.size.width, 2.0f * site.size.width);
  ClickHighlight(stage, 97005);

  // The home, opened from the house button of the person's panel.
  stage = ReadStage(97012);
  ClickHighlight(stage, 97012);
  ASSERT_TRUE(Ui().m_aLayout->IsUIParentVisible());
  EXPECT_EQ(Ui().m_aLayout->m_currentTab, "TabCurrentHome");

  // Its priorities: each errand points at its number; the popup asks for
  // sleep at 1, and a cooked meal, a wash and eating at home at 2.
  stage = ReadStage(97014);
  for (const int errand : kPriorityErrands) ExpectHighlightFree(StageOf(errand), errand);
  for (const int errand : kPriorityErrands) {
    ClickHighlight(StageOf(errand), errand);
    m_runner->runFrames(3);
  }
  RaisePriority(member, 70102, 1);
  for (const int activity : {70101, 70103, 70131}) RaisePriority(member, activity, 2);
  Shot("priorities");
  ASSERT_TRUE(WaitUntilDone(97014));

  // The larder: the basket tab of the home, where the step points, then
  // smoked eel and bread kept in stock with a Shift-click each, as the
  // step and the shop's own hint say.
  stage = ReadStage(97018);
  ClickHighlight(stage, 97018);
  UIShopping& shop = *Ui().m_shopping;
  ASSERT_TRUE(shop.IsUIParentVisible());
  EXPECT_EQ(shop.m_siteID, Bundle().a_peopleM->GetCurrentHome().a_siteID);
  for (const int ware : {kSmokedEel, kBread}) {
    ASSERT_TRUE(shop.m_itemButtons.count(ware)) << ware << " is not sold at home";
    ShiftClick(shop.m_itemButtons.at(ware)->a_back);
  }
  Shot("larder");
  ASSERT_TRUE(WaitUntilDone(97018));
  for (const int ware : {kSmokedEel, kBread}) EXPECT_TRUE(KeptInStock(member, ware)) << ware;

  // The clock runs, and a member chooses by itself.
  stage = ReadStage(97013);
  ExpectHighlightFree(stage, 97013);
  Click(Ui().m_topDash->GetSpeedButtons().rbegin()->second->a_back);
  EXPECT_TRUE(PlayUntil([&] { return Done(97013); }, 24 * 60));

  // Two errands: the shopping panel from the basket tab of the general
  // store's window, the store the step points at; then the step is ended.
  stage = ReadStage(97006);
  CloseNoticeStages(kChain);
  ClickHighlight(stage, 97006);
  const auto basket = Ui().m_aLayout->m_tabButtons.find("TabShopping");
  ASSERT_NE(basket, Ui().m_aLayout->m_tabButtons.end());
  Click(basket->second->a_back);
  EXPECT_TRUE(PlayUntil([&] { return Done(97008); }, 120));
  CloseNoticeStages(kChain);
  ClickEnd(stage);

  // Work: the search from the top bar's list button, then an open job the
  // member qualifies for, and its interview.
  stage = ReadStage(97009);
  ClickHighlight(stage, 97009);
  stage = ReadStage(97010);
  UISearch& search = *Ui().m_search;
  ASSERT_TRUE(search.IsUIParentVisible());
  if (search.m_currentTab != UISearch::kTabFoundJobs) Click(search.m_tabButtons.at(UISearch::kTabFoundJobs)->a_back);
  const JobStack job = FirstJobOnThePageFor(member);
  ASSERT_GT(job.a_jobID, 0) << "no open job on the search's first page the member could take";
  Click(search.m_foundJobRows.at(job.a_jobInfoID)->a_back);
  UIALayout& panel = *Ui().m_aLayout;
  ASSERT_EQ(panel.m_currentTab, "TabPotentialWork");
  const auto listed = std::find(panel.m_listedIDs.begin(), panel.m_listedIDs.end(), job.a_jobID);
  ASSERT_NE(listed, panel.m_listedIDs.end());
  Click(panel.m_rows.at(static_cast<std::size_t>(listed - panel.m_listedIDs.begin()))->a_back);
  Shot("interview");
  EXPECT_TRUE(PlayUntil([&] { return Done(97010); }, 24 * 60));

  // The job's stage points at the checklist; the month's summary follows.
  stage = ReadStage(97011);
  ExpectHighlightFree(stage, 97011);
  ClickNext(stage);
  ASSERT_TRUE(WaitUntilDone(97011));
  // The job's stage may be read after the month it came in ended: the month's
  // stage comes with the summary of the next month that ends.
  ASSERT_TRUE(PlayOn([&] { return StageOf(97431) != 0; }));
  stage = ReadStage(97431);
  EXPECT_TRUE(Ui().m_summary->IsUIParentVisible());
  ClickNext(stage);
  ASSERT_TRUE(WaitUntilDone(97431));
  // Every step passed; the zoom errand, left undone, ended with its step.
  for (const int record : kChain) {
    EXPECT_TRUE(Done(record)) << record;
    if (record != kZoomErrand) {
      EXPECT_TRUE(Quests().FindQuestByRecord(record).m_objInfoCheckPassed) << record;
    }
  }

  // The household lives on by itself to the end of its first year: nobody
  // hungry, tired or unwashed, the member at work and cash in hand, no more
  // than a fifth of its hours spent washing and a tenth travelling, and
  // meals cooked from the stock it keeps.
  ASSERT_TRUE(AnswerWhatStopsTheClock());
  PlayOn([] { return false; });
  EXPECT_GT(Bundle().a_counter->GetTotalMonth(), m_lastMonthOfFirstYear);
  // The year's last turn: its summary and what comes with it, in their frames.
  PlayUntil([&] { return Ui().m_summary->IsUIParentVisible() && !Ui().IsMonthSummaryComing(); }, 120);
  PlayUntil([&] {
    NoteLessonsShown();
    return std::all_of(m_lessonTimes.begin(), m_lessonTimes.end(), [](const auto& entry) { return entry.second.shown >= 0; });
  }, 120);
  Shot("year");
  const std::shared_ptr<Person> person = Bundle().a_peopleM->GetPerson(member, false);
  ASSERT_NE(person, nullptr);
  for (const int need : {kHunger, kEnergy, kHygiene}) EXPECT_GT(person->m_needs.m_needs.at(need), 0.0f) << need;
  EXPECT_EQ(person->m_experience.GetStatusLevel(kMalnourished), 0);
  EXPECT_FALSE(Bundle().a_jobM->m_personJobs[member].empty());
  EXPECT_GT(Bundle().a_pfm->m_cashAmtCents, 0);
  const IncomePeriod& lifetime = person->m_activityHours.GetLifetime();
  long long hours = 0;
  for (const auto& [activity, spent] : lifetime.m_incomes) hours += spent;
  long long travel = 0;
  for (const int way : kTravels) travel += lifetime.GetIncome(way);
  EXPECT_LT(lifetime.GetIncome(kWash) * 5, hours);
  EXPECT_LT(travel * 10, hours) << travel << " of " << hours << " hours travelling";
  EXPECT_GT(lifetime.GetIncome(kCookAMeal) * 100, hours) << lifetime.GetIncome(kCookAMeal) << " of " << hours
                                                       << " hours cooking";
  for (const int ware : {kSmokedEel, kBread}) EXPECT_TRUE(KeptInStock(member, ware)) << ware;
  for (const auto& [activity, spent] : lifetime.m_incomes) {
    RecordProperty("hoursOfActivity" + std::to_string(activity), std::to_string(spent));
  }

  // Every lesson the year brought showed within a day of being earned,
  // those left open and those that came while another was open alike.
  EXPECT_FALSE(m_lessonTimes.empty());
  long long latest = 0;
  for (const auto& [id, times] : m_lessonTimes) {
    ASSERT_GE(times.shown, 0) << "lesson " << times.record << " never showed: earned at " << times.earned << ", "
                              << LessonState(id);
    EXPECT_LE(times.shown - times.earned, kADay) << "lesson " << times.record;
    latest = std::max(latest, times.shown - times.earned);
  }
  RecordProperty("lessons", static_cast<int>(m_lessonTimes.size()));
  RecordProperty("latestLessonHours", static_cast<int>(latest));
}

// A click on a place of the map while a lesson's frame still zooms onto its
// target (three seconds from ten times its size) reaches the map: the place
// opens.
TEST_F(GLTutorialFollowed, AMapClickWhileALessonsFrameZoomsOpensThePlace) {
  Click(m_menu->m_newGameButton->a_back);
  m_runner->runFrames(30);
  ASSERT_NE(Game(), nullptr);
  ClickNext(ReadStage(97001));
  const int stage = ReadStage(97005);
  ClickHighlight(stage, 97005);
  // The next step points at the home's button of the member's panel: its
  // frame starts zooming now; the player closes the place and clicks it again.
  ASSERT_NE(WaitForStage(97012), 0);
  Click(Ui().m_aLayout->GetCloseButton()->a_back);
  const engine::Node* frame = Ui().m_dash->GetHighlightSprites().Get(StageOf(97012));
  ASSERT_NE(frame, nullptr);
  ASSERT_GT(frame->getScale(), 1.5f) << "the frame has settled already";
  const UIDash::HighlightTarget target = Ui().m_dash->FindHighlightTarget("HLLocation", "", kFirstPlace);
  const engine::Rect place = MapBox(target.a_node);
  ASSERT_TRUE(Inside(place));
  ClickAt(engine::Vec2(place.getMidX(), place.getMidY()));
  EXPECT_GT(frame->getScale(), 1.0f) << "the frame settled before the click";
  EXPECT_TRUE(PlayUntil([&] { return Ui().m_aLayout->IsUIParentVisible(); }, 60));
  EXPECT_EQ(Ui().m_aLayout->m_siteID, target.a_siteID);
}

}  // namespace gl_tutorial_followed
