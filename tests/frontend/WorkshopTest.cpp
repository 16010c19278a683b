// The mod screen's Workshop side: with our platform's Steam stand-in (no
// client running) everything is greyed and inert; against a stand-in store
// that answers as a Steam client does, subscribed items are downloaded and
// watched until installed, and a loaded mod folder gets a Workshop item and
// is uploaded, its answers arriving in a later pump of the callbacks.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "core/OptionsFile.h"
#include "core/TextConv.h"
#include "frontend/UIMainMenu.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/TextField.h"
#include "tests/core/DataStoreFixture.h"
#include "tests/support/FakeWorkshop.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"

namespace fs = boost::filesystem;

namespace {

using Button = engine::EventMouse::MouseButton;

class WorkshopTest : public LogCaptureTest {
 protected:
  // Deleting options.xml makes each test start from first-run options. The interface scale is
  // written before the menu is built, and the menu gets the fixture's options file before
  // InitMainMenu.
  void SetUp() override {
    LogCaptureTest::SetUp();
    CopySourceTree("data");
    CopySourceTree("modsLanguages");
    CopySourceTree("art");
    CopySourceTree("shaders");
    fs::remove("data/options.xml");
    m_runner = std::make_unique<engine::testing::HeadlessRunner>(1280.0f, 720.0f);
    // The scale the game gives a window of this height on its first run.
    m_optionsFile.SetOptionFloat("display", "uiScale", 720.0 / 1080.0, 4);
    m_menu = new UIMainMenu();
    ASSERT_TRUE(m_menu->init());
    m_menu->m_optionsFile = &m_optionsFile;
    m_menu->InitMainMenu();
    m_runner->runScene(m_menu);
    // Drops the log lines of start-up, so later checks see only what the test itself causes.
    TakeLines();
  }
  // Resets the director before releasing the menu and clears the autorelease pool last; m_menu is
  // checked because one test releases it early and sets it to null.
  void TearDown() override {
    engine::Director::getInstance()->reset();
    if (m_menu) m_menu->release();
    m_runner.reset();
    engine::AutoreleasePool::getInstance().clear();
    LogCaptureTest::TearDown();
  }

  UIModMenu& Mods() { return m_menu->m_modMenu; }
  // Steam answering through the test's store, developer mode as given.
  void WithStore(bool devMode = true) {
    // Without a_steamActive set to 1 the screen greys its Workshop controls, as the tests without
    // it show; one store serves both of SetWorkshop's roles.
    m_menu->m_optionsData->a_steamActive = 1;
    m_menu->m_optionsData->a_isDevMode = devMode;
    Mods().SetWorkshop(&m_store, &m_store);
  }
  // Frames of the menu, each a little over the poll's period.
  void Frames(int n) { m_runner->runFrames(n, 0.31); }
  // Splits the status at each newline and keeps only non-empty lines: a blank line, A, a blank
  // line and B give just A and B, and an empty text gives nothing.
  std::vector<std::string> StatusLines() {
    std::vector<std::string> lines;
    const std::string text = Mods().GetStatusText();
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t end = text.find('\n', start);
      const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!line.empty()) lines.push_back(line);
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return lines;
  }
  // True when the status text's last line, wrapped as the screen wraps it, is the text.
  bool LastStatusIs(const std::string& text) {
    // The leading newline makes the text match a whole last line, not the tail of one; a status
    // that is only the text, with no newline before it, does not match.
    const std::string wrapped = "\n" + WrapText(text, UIModMenu::kStatusWrap);
    const std::string status = Mods().GetStatusText();
    return status.size() >= wrapped.size() &&
           status.compare(status.size() - wrapped.size(), wrapped.size(), wrapped) == 0;
  }
  void Hover(engine::Node* node) {
    // One frame after the move lets the hover, and with it the tooltip, be handled.
    const engine::Vec2 at = Middle(node);
    m_runner->input().injectMouseMove(at.x, at.y);
    m_runner->runFrames(1);
  }
  void Click(engine::Node* node) {
    // Press and release at the same point, then one frame, so the button sees a full click inside
    // itself.
    const engine::Vec2 at = Middle(node);
    m_runner->input().injectMouseMove(at.x, at.y);
    m_runner->input().injectMouseDown(Button::BUTTON_LEFT, at.x, at.y);
    m_runner->input().injectMouseUp(Button::BUTTON_LEFT, at.x, at.y);
    m_runner->runFrames(1);
  }
  static engine::Vec2 Middle(const engine::Node* node) {
    // Half the content size in the node's own space, turned into the world coordinates where the
    // runner injects input.
    return node->convertToWorldSpace(
        engine::Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f));
  }
  void OpenForm(const std::string& folder) {
    // Only types the folder name; loading it is a separate step.
    Mods().OpenModMenu();
    Mods().OnClickCreateTab();
    Mods().GetFileNameField()->setString(folder);
  }
  // A mod folder under modsLocal, with its files.
  static void MakeMod(const std::string& name, const std::string& steamID, bool preview) {
    // modSteamID.txt is written only for a non-empty id, and the preview file holds three letters
    // of text, not an image.
    fs::create_directories("modsLocal/" + name);
    WriteTextFile("modsLocal/" + name + "/modName.txt", "The " + name + " mod\n");
    WriteTextFile("modsLocal/" + name + "/modDesc.txt", "Line one\nLine two\n");
    if (!steamID.empty()) WriteTextFile("modsLocal/" + name + "/modSteamID.txt", steamID + "\n");
    if (preview) WriteTextFile("modsLocal/" + name + "/modImage.png", "png");
  }

  OptionsFile m_optionsFile;
  std::unique_ptr<engine::testing::HeadlessRunner> m_runner;
  // Released in TearDown, or earlier by a test that then sets it to null.
  UIMainMenu* m_menu = nullptr;
  // Records what the menu asks of it: counts of calls and state queries, and the fields of an
  // upload.
  FakeWorkshop m_store;
};

// ---- Without Steam ----

TEST_F(WorkshopTest, OurPlatformsStandInReportsThatNoStoreIsRunning) {
  // With no client, init fails, nothing is subscribed, a download is refused and creating or
  // submitting gives an invalid call handle; a_steamActive stays 0.
  EXPECT_FALSE(steam::SteamAPI_Init());
  steam::ISteamUGC* ugc = steam::SteamUGC();
  EXPECT_EQ(ugc->GetNumSubscribedItems(), 0u);
  EXPECT_FALSE(ugc->DownloadItem(5, true));
  EXPECT_EQ(ugc->CreateItem(0, steam::k_EWorkshopFileTypeCommunity), steam::k_uAPICallInvalid);
  EXPECT_EQ(ugc->SubmitItemUpdate(ugc->StartItemUpdate(0, 5), ""), steam::k_uAPICallInvalid);
  EXPECT_EQ(m_menu->m_optionsData->a_steamActive, 0);
}

TEST_F(WorkshopTest, WithoutSteamTheDownloadAndTheCreateTabAreGreyAndDoNothing) {
  m_menu->m_optionsData->a_isDevMode = true;
  // A store is set but a_steamActive stays 0, so the screen must still ask it nothing, at opening
  // or on a click.
  Mods().SetWorkshop(&m_store, &m_store);
  Mods().OpenModMenu();
  EXPECT_TRUE(Mods().IsShown());
  EXPECT_EQ(m_store.countAsked, 0);  // nothing is asked for at the opening
  engine::Node* download = Mods().GetDownloadButton()->a_back;
  EXPECT_EQ(download->getOpacity(), UIFactory::kGreyedOpacity);
  Hover(download);
  EXPECT_EQ(m_menu->m_tooltipText, "Steam is not running: Workshop items cannot be downloaded.");
  Click(download);
  EXPECT_EQ(m_store.countAsked, 0);

  engine::Node* create = Mods().GetTabButtons().at("TabCreateMods")->a_back;
  EXPECT_EQ(create->getOpacity(), UIFactory::kGreyedOpacity);
  Hover(create);
  const std::string tip = m_menu->m_tooltipText;
  EXPECT_EQ(tip.substr(tip.size() - std::string("Steam is not running.").size()), "Steam is not running.");
  Click(create);
  // A click on the greyed tab neither builds the form's file name field nor switches the tab.
  EXPECT_EQ(Mods().GetFileNameField(), nullptr);
  EXPECT_NE(Mods().GetCurrentTab(), "TabCreateMods");
}

TEST_F(WorkshopTest, TheCreateTabNeedsDeveloperModeToo) {
  WithStore(false);
  Mods().OpenModMenu();
  engine::Node* create = Mods().GetTabButtons().at("TabCreateMods")->a_back;
  EXPECT_EQ(create->getOpacity(), UIFactory::kGreyedOpacity);
  Hover(create);
  EXPECT_NE(m_menu->m_tooltipText.find("Switch developer mode on"), std::string::npos);
  Click(create);
  EXPECT_EQ(Mods().GetFileNameField(), nullptr);
  // Developer mode is read again at the click: the same button now opens the form without
  // reopening the screen.
  m_menu->m_optionsData->a_isDevMode = true;
  Click(create);
  EXPECT_NE(Mods().GetFileNameField(), nullptr);
}

// ---- Downloads ----

TEST_F(WorkshopTest, TheFirstOpeningAsksForTheSubscribedItemsOnce) {
  WithStore();
  Mods().OpenModMenu();
  // With no subscribed items both messages come at once, and the frames after make no state query
  // because nothing waits.
  EXPECT_EQ(StatusLines(), (std::vector<std::string>{"Downloading mods...", "Finished downloading."}));
  Frames(3);
  EXPECT_EQ(m_store.stateQueries, 0);
  Mods().OpenModMenu();
  EXPECT_EQ(m_store.countAsked, 1);
  EXPECT_TRUE(StatusLines().empty());  // a new visit starts with an empty status text
}

TEST_F(WorkshopTest, InstalledItemsLeaveTheListAndTheLastOneSaysAllIsReady) {
  WithStore();
  m_store.subscribed = {11, 12};
  // Item 11 starts in state 5, which counts as installed, and 12 in state 16, which does not.
  m_store.states = {{11, 5}, {12, 16}};
  Mods().OpenModMenu();
  EXPECT_TRUE(LastStatusIs("Finished downloading, processing..."));
  Click(Mods().GetDownloadButton()->a_back);  // asked again: every item twice
  // The menu's update of the click's own frame may already have let the
  // installed item go; the one still downloading waits twice.
  const std::list<steam::PublishedFileId_t>& pending = Mods().GetPendingItems();
  // The click queues every item a second time; the 12s are counted rather than the whole list
  // compared, because 11 may already be gone.
  EXPECT_EQ(std::count(pending.begin(), pending.end(), 12u), 2);
  Frames(2);
  EXPECT_EQ(Mods().GetPendingItems(), (std::list<steam::PublishedFileId_t>{12, 12}));
  m_store.states[12] = 5;
  Frames(2);
  EXPECT_TRUE(Mods().GetPendingItems().empty());
  const std::vector<std::string> lines = StatusLines();
  // Once 12 reaches state 5 both of its entries go, and the ready message appears once, not once
  // per entry.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "All subscribed mods are ready."), 1);
}

TEST_F(WorkshopTest, AnItemIsDoneWhenItsStateBitsSayInstalledAndNothingMore) {
  struct Case {
    std::uint32_t state;
    bool done;
    const char* log;
  };
  const std::vector<Case> cases = {
      {16 | 4 | 1, false, "still downloading"},
      {37, false, "content not ready yet"},
      {4 | 8 | 1, false, "needs updating"},
      {5, true, "installed"},
      {7, true, "installed"},
      {1, false, "unItemState"},
      {0, false, "unItemState"},
  };
  WithStore();
  // Each case queues item 40 again and discards older log lines before checking, after two frames,
  // whether it waits and which log line came; state 5 then empties the list for the next case.
  for (const Case& c : cases) {
    m_store.subscribed = {40};
    m_store.states = {{40, c.state}};
    Mods().OpenModMenu();
    Click(Mods().GetDownloadButton()->a_back);
    TakeLines();
    Frames(2);
    EXPECT_EQ(Mods().GetPendingItems().empty(), c.done) << c.state;
    EXPECT_TRUE(HasLineStartingWith(TakeLines(), c.log)) << c.state;
    m_store.states[40] = 5;
    Frames(2);
  }
}

TEST_F(WorkshopTest, ItemsThatNeverArriveAreGivenUp) {
  WithStore();
  m_store.subscribed = {99};
  m_store.states = {{99, 1}};
  Mods().OpenModMenu();
  // Bounded by kMaxDownloadPolls plus ten frames and stopping once the list empties, so a screen
  // that never gives up ends the loop instead of hanging.
  for (int frame = 0; frame < UIModMenu::kMaxDownloadPolls + 10 && !Mods().GetPendingItems().empty(); ++frame) {
    Frames(1);
  }
  EXPECT_TRUE(Mods().GetPendingItems().empty());
  EXPECT_TRUE(LastStatusIs("Gave up waiting for 1 downloads."));
  // After giving up, further frames ask the store nothing more.
  const int queries = m_store.stateQueries;
  Frames(3);
  EXPECT_EQ(m_store.stateQueries, queries);
}

// ---- Loading a folder ----

TEST_F(WorkshopTest, LoadingFindsTheFolderAndItsNumberOrSaysWhatIsMissing) {
  WithStore();
  MakeMod("Reeds", "31337", true);
  MakeMod("Fresh", "", false);
  struct Case {
    const char* typed;
    const char* status;
    const char* id;
    bool loaded;
  };
  // In order: no name, a missing folder, a path out of modsLocal, the parent folder itself, a
  // folder without an id and one with an id; only the last two load.
  for (const Case& c : std::vector<Case>{{"", "Missing file name", "Missing ID", false},
                                         {"Nowhere", "Not found in modsLocal folder: Nowhere", "Missing ID", false},
                                         {"../data", "Not a folder name of modsLocal: ../data", "Missing ID", false},
                                         {"..", "Not a folder name of modsLocal: ..", "Missing ID", false},
                                         {"Fresh", "Found: Fresh", "Missing ID", true},
                                         {"Reeds", "Found: Reeds", "31337", true}}) {
    OpenForm(c.typed);
    Mods().LoadModFromFile();
    EXPECT_TRUE(LastStatusIs(c.status)) << c.typed;
    EXPECT_EQ(Mods().GetWorkshopIdText(), c.id) << c.typed;
    EXPECT_EQ(!Mods().GetLoadedModFolder().empty(), c.loaded) << c.typed;
  }
  // A folder with its number needs no new one: the button is greyed and refuses.
  engine::Node* getNew = Mods().GetFormButtons().at("modGetNewID")->a_back;
  // Reeds, loaded last by the loop, already has 31337, so the new-id button is greyed and a click
  // creates nothing.
  EXPECT_EQ(getNew->getOpacity(), UIFactory::kGreyedOpacity);
  Click(getNew);
  EXPECT_EQ(m_store.createCalls, 0);
  EXPECT_TRUE(LastStatusIs("This mod has its Workshop ID already."));
}

// ---- Creating an item ----

TEST_F(WorkshopTest, ANewItemsNumberGoesToTheLoadedFolderAndTheLabel) {
  WithStore();
  MakeMod("Fresh", "", false);
  OpenForm("Fresh");
  Mods().LoadModFromFile();
  Click(Mods().GetFormButtons().at("modGetNewID")->a_back);
  ASSERT_EQ(m_store.createCalls, 1);
  // The answer is handled on the next frame's pump of the callbacks; the new id then reaches the
  // label, the folder's modSteamID.txt and an overlay page for the item.
  m_store.AnswerCreate(steam::k_EResultOK, 555, true);
  Frames(1);
  EXPECT_EQ(Mods().GetWorkshopIdText(), "555");
  EXPECT_EQ(ReadFileLines("modsLocal/Fresh/modSteamID.txt", false), std::vector<std::string>{"555"});
  EXPECT_EQ(m_store.overlayPages, std::vector<std::string>{"steam://url/CommunityFilePage/555"});
  const std::vector<std::string> lines = StatusLines();
  EXPECT_TRUE(HasLine(lines, "New ID 555"));
  EXPECT_TRUE(HasLineStartingWith(lines, "Writing to"));
  // Now the button refuses a second item.
  Click(Mods().GetFormButtons().at("modGetNewID")->a_back);
  EXPECT_EQ(m_store.createCalls, 1);
}

TEST_F(WorkshopTest, AFailedCreationChangesNothing) {
  WithStore();
  MakeMod("Fresh", "", false);
  OpenForm("Fresh");
  Mods().LoadModFromFile();
  // A failing result code, and an OK code with the last flag set, both leave the label at Missing
  // ID and write no file.
  for (const auto& [code, io] :
       std::vector<std::pair<steam::EResult, bool>>{{steam::k_EResultFail, false}, {steam::k_EResultOK, true}}) {
    Mods().CreateNewItem();
    m_store.AnswerCreate(code, 556, false, io);
    Frames(1);
    EXPECT_EQ(Mods().GetWorkshopIdText(), "Missing ID");
    EXPECT_FALSE(fs::exists("modsLocal/Fresh/modSteamID.txt"));
  }
}

TEST_F(WorkshopTest, WithoutALoadedFolderNoItemIsCreatedAndNoFileLandsAtTheRoot) {
  WithStore();
  OpenForm("");
  Mods().CreateNewItem();
  EXPECT_EQ(m_store.createCalls, 0);
  EXPECT_TRUE(LastStatusIs("ERROR: load a mod folder first"));
  // No id file may appear at the filesystem root, where an empty folder name would lead.
  EXPECT_FALSE(fs::exists("/modSteamID.txt"));
}

TEST_F(WorkshopTest, AnAnswerAfterTheScreenClosedIsWrittenButShownNowhere) {
  WithStore();
  MakeMod("Fresh", "", false);
  OpenForm("Fresh");
  Mods().LoadModFromFile();
  Mods().CreateNewItem();
  Mods().HideModMenu();
  // The answer arrives after the screen hides: it still writes the id file, but the status text
  // stays empty.
  m_store.AnswerCreate(steam::k_EResultOK, 557);
  steam::SteamAPI_RunCallbacks();  // a running game pumps Steam too
  EXPECT_EQ(ReadFileLines("modsLocal/Fresh/modSteamID.txt", false), std::vector<std::string>{"557"});
  EXPECT_EQ(Mods().GetStatusText(), "");
}

TEST_F(WorkshopTest, AnAnswerAfterTheMenuIsGoneReachesNoOne) {
  WithStore();
  MakeMod("Fresh", "", false);
  OpenForm("Fresh");
  Mods().LoadModFromFile();
  Mods().CreateNewItem();
  // The whole menu is torn down before the answer arrives, and the pumped answer must write
  // nothing.
  engine::Director::getInstance()->reset();
  m_menu->release();
  m_menu = nullptr;
  engine::AutoreleasePool::getInstance().clear();
  m_store.AnswerCreate(steam::k_EResultOK, 558);
  steam::SteamAPI_RunCallbacks();
  EXPECT_FALSE(fs::exists("modsLocal/Fresh/modSteamID.txt"));
}

// ---- Uploading ----

TEST_F(WorkshopTest, SubmittingUploadsExactlyTheLoadedFolderToItsItem) {
  WithStore();
  MakeMod("Reeds", "31337", false);
  MakeMod("Other", "42", true);
  OpenForm("Reeds");
  Mods().LoadModFromFile();
  Mods().GetFileNameField()->setString("Other");  // typed after loading: not what goes up
  Click(Mods().GetFormButtons().at("modSubmitItem")->a_back);
  ASSERT_EQ(m_store.submitCalls, 1);
  EXPECT_EQ(m_store.updatedItem, 31337u);
  // Content is the folder's absolute path; the title is modName.txt's line, and the description
  // loses its final newline.
  EXPECT_EQ(m_store.content, fs::absolute("modsLocal/Reeds").string());
  EXPECT_EQ(m_store.title, "The Reeds mod");
  EXPECT_EQ(m_store.description, "Line one\nLine two");
  EXPECT_EQ(m_store.preview, "");  // no picture: said so, and the upload goes on
  EXPECT_NE(Mods().GetStatusText().find("ERROR: preview image does not"), std::string::npos);

  struct Case {
    steam::EResult code;
    bool io;
    const char* status;
  };
  // An OK code with the io flag set counts as a failure; a code with a name shows it with its
  // description, one without shows its number.
  for (const Case& c :
       std::vector<Case>{{steam::k_EResultOK, false, "Upload succeeded 1"},
                         {steam::k_EResultOK, true, "Upload failed 1"},
                         {steam::k_EResultFail, false, "Upload failed k_EResultFail - Generic failure."},
                         {static_cast<steam::EResult>(5), false, "Upload failed 5"}}) {
    Mods().SubmitItem();
    m_store.AnswerSubmit(c.code, 31337, false, c.io);
    Frames(1);
    EXPECT_TRUE(LastStatusIs(c.status)) << c.code;
  }
  Mods().SubmitItem();
  m_store.AnswerSubmit(steam::k_EResultFileNotFound, 31337);
  Frames(1);
  // The not-found code is reported by its name as well.
  EXPECT_NE(Mods().GetStatusText().find("k_EResultFileNotFound"), std::string::npos);
}

TEST_F(WorkshopTest, NothingIsSubmittedWithoutALoadedFolderOrAnItem) {
  WithStore();
  MakeMod("Fresh", "", true);
  OpenForm("Fresh");
  // Submitting before any load is refused; after loading Fresh, which has no id, it is refused for
  // that reason.
  Mods().SubmitItem();
  EXPECT_TRUE(LastStatusIs("ERROR: load a mod folder first"));
  Mods().LoadModFromFile();
  Mods().SubmitItem();
  EXPECT_TRUE(LastStatusIs("ERROR: the mod has no Workshop ID yet: get a new one first"));
  // A load that finds nothing forgets the folder loaded before.
  MakeMod("Reeds", "31337", true);
  Mods().GetFileNameField()->setString("Reeds");
  Mods().LoadModFromFile();
  Mods().GetFileNameField()->setString("Gone");
  // The failed load of Gone must clear Reeds, so this submit finds no folder and the store is
  // never asked.
  Mods().LoadModFromFile();
  Mods().SubmitItem();
  EXPECT_EQ(m_store.submitCalls, 0);
}

}  // namespace
