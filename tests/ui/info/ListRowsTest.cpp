// The list rows every panel shares, one builder at a time: what each row
// shows, where its second column and detail line go, what its hover and its
// click do.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "actions/AutoPlay.h"
#include "actions/QuestM.h"
#include "business/ContractStack.h"
#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "business/JobStack.h"
#include "business/StaffStack.h"
#include "core/RandGen.h"
#include "finance/HouseStack.h"
#include "finance/MarketM.h"
#include "finance/RestateM.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "tests/ui/info/InfoBoxFixture.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITooltip.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIAssets.h"
#include "ui/panels/UIFirm.h"
#include "ui/popups/UIPopup.h"
#include "world/GameData.h"
#include "scene/InputM.h"
#include "world/MapM.h"
#include "scene/MyCam.h"

namespace {

using namespace infobox;

// Contract record whose name the contract row shows; no firm holds this contract, so its row has
// no tip.
constexpr int kContract = 31001;
constexpr int kHelpQuest = 97002;  // a help stage, not part of the tutorial

// Adds helpers that inspect the direct children the row builders put on m_parent, plus a fixed
// applicant.
class ListRowsTest : public InfoBoxTest {
 protected:
  // The labels and sprites the rows put on the layout.
  std::vector<std::string> Labels() {
    // Only labels with non-empty text are gathered, in child order, so the size checks below
    // ignore empty labels.
    std::vector<std::string> texts;
    for (engine::Node* child : m_parent->getChildren()) {
      if (auto* label = dynamic_cast<engine::Label*>(child); label && !label->getString().empty()) {
        texts.push_back(label->getString());
      }
    }
    return texts;
  }
  // Returns the first direct child label with exactly this text, or nullptr; grandchildren are not
  // searched.
  engine::Node* FindLabel(const std::string& text) {
    for (engine::Node* child : m_parent->getChildren()) {
      if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == text) return label;
    }
    return nullptr;
  }
  bool HasSprite(const std::string& name) {
    // Matches any direct child by node name, whatever its kind.
    for (engine::Node* child : m_parent->getChildren()) {
      if (child->getName() == name) return true;
    }
    return false;
  }
  std::string Money(long long cents, bool abbreviate = false) {
    return Bundle().a_gameData->FormatMoney(cents, true, abbreviate);
  }
  // The tooltip is reset to an empty text before the pointer moves, so an empty result means the
  // hover itself set no tip.
  std::string HoverText(const engine::Node* node) {
    Ui().m_tooltip->AttachTooltip("", 0.0f, 0.0f, -1, 37);
    Move(ScreenMiddle(node));
    return Ui().m_tooltip->GetText();
  }
  // The character is random, but name, id, wage and hours are then overwritten, so every row text
  // the tests check is fixed.
  StaffStack Applicant(long long wage, int hours) {
    StaffStack staff;
    staff.CreateRandomCharacter(Sheets(), Bundle().a_randGen->GetStream(kRandPeople), 4801, 300);
    staff.SetTypedName("Ned", "Mire");
    staff.a_charID = 4321;
    staff.a_staffWage = wage;
    staff.a_staffBaseHours = hours;
    return staff;
  }
};

TEST_F(ListRowsTest, AnApplicantShowsItsWageAnHourAndHoursAMemberOfStaffNeither) {
  const float s = m_options.a_uiScale;
  engine::Vec2 cursor(200.0f, 0.0f);
  // A wage of 300000 over 160 hours shows 1875 an hour (300000 / 160).
  const auto row = Builder().CreateApplicantRow(Applicant(300000, 160), m_parent, &cursor, 1);
  ASSERT_NE(row, nullptr);
  // The applicant row leaves the cursor where it was. Its back sits 32.5 scaled units left of the
  // cursor; the wage and hours columns sit 325 and 455 scaled units to the right.
  EXPECT_EQ(cursor, engine::Vec2(200.0f, 0.0f));
  EXPECT_EQ(row->a_back->getPositionX(), 200.0f - 32.5f * s);
  EXPECT_EQ(row->a_label->getString(), "Ned Mire");
  EXPECT_GT(row->a_back->getChildrenCount(), 0u);  // the portrait
  engine::Node* wage = FindLabel(Money(1875));
  engine::Node* hours = FindLabel(Sheets().FormatDuration(160, true));
  ASSERT_TRUE(wage && hours);
  EXPECT_EQ(wage->getPosition(), engine::Vec2(200.0f + 325.0f * s, 0.0f));
  EXPECT_EQ(hours->getPosition(), engine::Vec2(200.0f + 455.0f * s, 0.0f));
  EXPECT_TRUE(HasSprite("UIIconCV"));

  m_parent->removeAllChildren();
  // With the last argument 2, the row shows only the name and the CV icon: no wage and no hours.
  Builder().CreateApplicantRow(Applicant(300000, 160), m_parent, &cursor, 2);
  EXPECT_EQ(Labels(), std::vector<std::string>{"Ned Mire"});
  EXPECT_TRUE(HasSprite("UIIconCV"));
}

TEST_F(ListRowsTest, AnApplicantWithoutHoursHasNoWageAnHour) {
  engine::Vec2 cursor;
  // Zero hours give no wage-an-hour label, only the name and the formatted duration.
  Builder().CreateApplicantRow(Applicant(300000, 0), m_parent, &cursor, 1);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Ned Mire", Sheets().FormatDuration(0, true)}));
  Builder().CreateApplicantRow(Applicant(300000, -5), m_parent, &cursor, 1);
  // The second row adds just two labels to the first row's two, so negative hours also give no
  // wage.
  EXPECT_EQ(Labels().size(), 4u);  // no wage for negative hours either
}

TEST_F(ListRowsTest, AJobRowNeedsItsPersonAndMovesTheCursorDown) {
  JobStack job;
  job.a_jobInfoID = kKnownJob;
  job.a_jobID = 77;
  engine::Vec2 cursor;
  // 4242 names no person: no row, and an error is logged.
  EXPECT_EQ(Builder().CreateEmploymentRow(4242, m_parent, &cursor, 1, job, "UIItemTitle"), nullptr);
  EXPECT_TRUE(HasLineStartingWith(TakeLines(), "ERROR: No person found with id"));
  const auto row = Builder().CreateEmploymentRow(FirstMember(), m_parent, &cursor, 2, job, "UIItemTitle");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->a_label->getString(), Record(kKnownJob).GetName());
  // Unlike the applicant row, the job row moves the cursor down.
  EXPECT_LT(cursor.y, 0.0f);
  // The back's hover is the job's details tip, which names the job.
  EXPECT_NE(HoverText(row->a_back).find(Record(kKnownJob).GetName()), std::string::npos) << HoverText(row->a_back);
}

TEST_F(ListRowsTest, AContractRowShowsWhatIsLeftToPayUnlessHidden) {
  ContractStack contract;
  contract.a_contractInfoID = kContract;
  contract.a_contractID = 555;
  contract.a_contractRemainingPayout = 1234500;
  engine::Vec2 cursor;
  // The payout is shown in abbreviated money form, and the cursor stays put.
  const auto row = Builder().CreateContractRow(m_parent, &cursor, 0, false, contract);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->a_label->getString(), Record(kContract).GetName());
  EXPECT_NE(FindLabel(Money(1234500, true)), nullptr);
  EXPECT_EQ(cursor, engine::Vec2());
  // No firm has this contract: no tip.
  EXPECT_EQ(HoverText(row->a_back), "");
  m_parent->removeAllChildren();
  // With the hide flag set, only the contract's name remains.
  Builder().CreateContractRow(m_parent, &cursor, 0, true, contract);
  EXPECT_EQ(Labels(), std::vector<std::string>{Record(kContract).GetName()});
}

TEST_F(ListRowsTest, APersonRowNamesThePersonWithAPortrait) {
  CharStack character;
  character.SetTypedName("Mae", "Fen");
  character.a_ageMonths = 400;
  // The person row takes its position directly rather than through a cursor, and its back sits
  // exactly there.
  const auto row = Builder().CreatePersonRow(character, m_parent, engine::Vec2(30.0f, 40.0f), FirstMember(), true);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->a_label->getString(), "Mae Fen");
  EXPECT_EQ(row->a_back->getPosition(), engine::Vec2(30.0f, 40.0f));
}

TEST_F(ListRowsTest, APropertyRowPointsAtItsTileAndItsButtonTogglesTheHouseholdAssets) {
  HouseStack property;
  property.a_objInfo = ObjInfo(57101);
  property.houseAddress = "3 Quay Lane";
  property.a_houseType = 5;  // no type tip
  property.a_siteIntPos = 130;
  engine::Vec2 cursor(300.0f, 0.0f);
  const auto row = Builder().CreatePropertyRow(m_parent, &cursor, true, property);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->a_label->getString(), "3 Quay Lane");
  EXPECT_LT(cursor.y, 0.0f);
  engine::Sprite* pointer = Bundle().a_inputM->m_tilePointer;
  ASSERT_NE(pointer, nullptr);
  // The tile pointer's position before the hover; a changed position shows that the row's hover
  // points at the property's tile.
  const engine::Vec2 before = pointer->getPosition();
  EXPECT_EQ(HoverText(row->a_back), "");
  EXPECT_NE(pointer->getPosition(), before);

  // The assets button: the first click opens the household's items, the second closes them.
  engine::Node* button = nullptr;
  // The loop does not break, so the last child named "UIItemTitle" is taken.
  for (engine::Node* child : m_parent->getChildren()) {
    if (child->getName() == "UIItemTitle") button = child;
  }
  ASSERT_NE(button, nullptr);
  UIAssets& assets = *Ui().m_assets;
  Click(ScreenMiddle(button));
  EXPECT_TRUE(assets.IsUIParentVisible());
  EXPECT_EQ(assets.m_currentTab, "TabHouseholdAssets");
  Click(ScreenMiddle(button));
  EXPECT_FALSE(assets.IsUIParentVisible());

  // A typed house has its kind as tip.
  property.a_houseType = 1;
  // With house type 1, the tip is the name of the property's record.
  const auto offered = Builder().CreatePropertyRow(m_parent, &cursor, false, property);
  EXPECT_EQ(HoverText(offered->a_back), Record(57101).GetName());
}

TEST_F(ListRowsTest, ASiteRowOfAnActionThatFailsIsGreyedAndAsksNothing) {
  // The ternary keeps an empty rent list from dereferencing begin(), so the assertion reports the
  // case instead.
  const HouseStack offer = Bundle().a_restateM->m_restatesForRent.empty()
                               ? HouseStack{}
                               : Bundle().a_restateM->m_restatesForRent.begin()->second;
  ASSERT_GT(offer.a_propertyID, 0) << "the new game offers homes to rent";
  std::list<ActionProblem> problems;
  engine::Vec2 cursor;
  engine::Vec2 detail;
  // Far more than the household has.
  const auto row = Builder().CreateSiteRow(FirstMember(), &problems, m_parent, &cursor, &detail, 999999999999LL, offer,
                                           kActionGen, "special", "actionRent");
  ASSERT_NE(row, nullptr);
  ASSERT_FALSE(problems.empty());
  // The amount far exceeds the household's means, so problems are listed, the back is dimmed to
  // opacity 63 and a click opens no popup.
  EXPECT_EQ(row->a_back->getOpacity(), 63);
  EXPECT_LT(cursor.y, 0.0f);
  Click(ScreenMiddle(row->a_back));
  for (const auto& [id, popup] : Ui().GetPopups()) EXPECT_FALSE(popup->IsUIParentVisible()) << id;

  // A property that names no such action gives no row and leaves the cursor.
  const engine::Vec2 at = cursor;
  // actionNothing is no action of this property, so no row is built and the cursor stays at its
  // last place.
  EXPECT_EQ(Builder().CreateSiteRow(FirstMember(), &problems, m_parent, &cursor, &detail, 0, offer, kActionGen,
                                    "special", "actionNothing"),
            nullptr);
  EXPECT_EQ(cursor, at);
}

TEST_F(ListRowsTest, ASiteRowThatCanBeDoneQueuesItAndAsksAboutMovingIn) {
  const HouseStack offer = Bundle().a_restateM->m_restatesForRent.begin()->second;
  std::list<ActionProblem> problems;
  engine::Vec2 cursor;
  engine::Vec2 detail;
  // An amount of 1 fits, so no problem is listed.
  const auto row = Builder().CreateSiteRow(FirstMember(), &problems, m_parent, &cursor, &detail, 1, offer, kActionGen,
                                           "special", "actionRent");
  ASSERT_NE(row, nullptr);
  // The streamed message is evaluated only when the assertion fails, which is exactly when
  // problems.front() exists.
  ASSERT_TRUE(problems.empty()) << problems.front().a_problemString;
  // The click queues the rent action at the back of the selected person's actions and shows the
  // move-in popup whose id ends in the property's id.
  Click(ScreenMiddle(row->a_back));
  bool asked = false;
  for (const auto& [id, popup] : Ui().GetPopups()) {
    asked = asked || (popup->IsUIParentVisible() &&
                      popup->m_popupID == "CreateMoveInPopup" + std::to_string(offer.a_propertyID));
  }
  EXPECT_TRUE(asked);
  EXPECT_EQ(People().GetSelectedPerson()->m_actionM.m_actions.back().a_actionXMLSubType, "actionRent");
  // The layer knows whom and where the player last acted for.
  EXPECT_EQ(Ui().GetLastActedPersonID(), FirstMember());
  EXPECT_EQ(Ui().GetLastActedSiteID(), offer.a_siteID);
}

TEST_F(ListRowsTest, ASiteListRowOpensTheSitesActionsAndMayBringTheMapToIt) {
  const Site site = Bundle().a_mapM->m_mapSites.m_sites.begin()->second;
  engine::Vec2 cursor;
  // The site lacks "TabWork", so the actions layout opens on the first tab of its tab order; the
  // click also raises QUESTCLICKZOOMTOLOCATION with the site's record id.
  const auto row =
      Builder().CreateSiteListRow(FirstMember(), site.a_siteID, m_parent, &cursor, true, "TabWork", "", "");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->a_label->getString(), Record(site.a_siteObjInfoID).GetName());
  EXPECT_EQ(HoverText(row->a_back), T("clickOpen"));
  Click(ScreenMiddle(row->a_back));
  const UIALayout& actions = *Ui().m_aLayout;
  EXPECT_TRUE(actions.IsUIParentVisible());
  EXPECT_EQ(actions.m_siteID, site.a_siteID);
  EXPECT_EQ(actions.m_personID, FirstMember());
  ASSERT_FALSE(actions.m_tabOrder.empty());
  EXPECT_EQ(actions.m_currentTab, actions.m_tabOrder.begin()->second);  // a tab the site lacks: its first
  const QuestEventStack& raised = Bundle().a_questM->GetRaisedEvents().back();
  EXPECT_EQ(raised.m_eventName, "QUESTCLICKZOOMTOLOCATION");
  EXPECT_EQ(raised.m_eventTypeID, site.a_siteObjInfoID);

  // The list item row keeps the camera where it is and takes the given text and icon.
  Bundle().a_myCam->SetPosition(engine::Vec2(10.0f, 10.0f));
  const auto item =
      Builder().CreateListItemRow(FirstMember(), site.a_siteID, m_parent, &cursor, "", "Home", "UIIconJob");
  EXPECT_EQ(item->a_label->getString(), "Home");
  ASSERT_NE(item->a_icon, nullptr);
  EXPECT_EQ(item->a_icon->getName(), "UIIconJob");
  // The actions layout is hidden first, so its visibility after the click proves this row opened
  // it.
  Ui().m_aLayout->SetVisible(false);
  Click(ScreenMiddle(item->a_back));
  EXPECT_EQ(Bundle().a_myCam->GetPosition(), engine::Vec2(10.0f, 10.0f));
  EXPECT_TRUE(Ui().m_aLayout->IsUIParentVisible());
}

TEST_F(ListRowsTest, AutomaticRowsCarryAPriorityControl) {
  const Site site = Bundle().a_mapM->m_mapSites.m_sites.begin()->second;
  AutoStack candidate;
  candidate.a_priority = 3;
  engine::Vec2 cursor;
  // Priority 3 puts the UINum3 sprite on the row.
  const auto row = Builder().CreateAutoActionRow(FirstMember(), site.a_siteID, m_parent, &cursor, candidate, "", "", "");
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(HasSprite("UINum3"));
  // An automatic activity's site may lie anywhere: its row brings the map to it.
  Bundle().a_myCam->SetPosition(engine::Vec2(10.0f, 10.0f));
  Click(ScreenMiddle(row->a_back));
  EXPECT_NE(Bundle().a_myCam->GetPosition(), engine::Vec2(10.0f, 10.0f));
  EXPECT_EQ(Ui().m_aLayout->m_siteID, site.a_siteID);
  m_parent->removeAllChildren();
  // Firm id 4242 names no firm, so the row gets the question-mark icon.
  const auto firm = Builder().CreateAutoFirmRow(FirstMember(), m_parent, &cursor, candidate, 4242, "", "");
  ASSERT_NE(firm, nullptr);
  EXPECT_TRUE(HasSprite("UINum3"));
  ASSERT_NE(firm->a_icon, nullptr);
  EXPECT_EQ(firm->a_icon->getName(), "UIIconQuestionMark");  // no such firm: no business type
}

TEST_F(ListRowsTest, ABusinessRowTipsWithTheFirmsOwnNameAndOpensTheFirm) {
  FirmStack firm;
  firm.a_firmID = 12;
  // The "@RED@" marker is stripped from the tip but kept in a label that shows the stored name.
  firm.a_firmName = "Eels @RED@Ltd";
  engine::Vec2 cursor;
  // With an empty icon name, the row falls back to the question-mark icon; the tip is the firm's
  // name, then the click hint.
  const auto row = Builder().CreateBusinessRow(m_parent, &cursor, false, true, firm, "Shown name", "");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->a_label->getString(), "Shown name");
  EXPECT_EQ(row->a_icon->getName(), "UIIconQuestionMark");
  EXPECT_EQ(HoverText(row->a_back), "Eels Ltd\n" + T("clickOpen") + "\n");
  Click(ScreenMiddle(row->a_back));
  EXPECT_TRUE(Ui().m_firm->IsUIParentVisible());
  EXPECT_EQ(Ui().m_firm->m_firmID, 12);
  // An empty shown name makes the label take the firm's stored name; the given icon is used as it
  // is.
  const auto iconned = Builder().CreateBusinessRow(m_parent, &cursor, true, false, firm, "", "UIIconJob");
  EXPECT_EQ(iconned->a_icon->getName(), "UIIconJob");
  EXPECT_EQ(iconned->a_label->getString(), "Eels @RED@Ltd");
}

TEST_F(ListRowsTest, ASharesRowCountsTheSharesWhenThereAreAny) {
  ASSERT_FALSE(Bundle().a_marketM->m_listedMassets.empty());
  const auto& [id, company] = *Bundle().a_marketM->m_listedMassets.begin();
  // With no shares held, the company's name is the only label.
  const auto none = Builder().CreateSharesRow(id, 0, "UIItemActivate", m_parent, engine::Vec2());
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(Labels(), std::vector<std::string>{company.a_massetRealName});
  Builder().CreateSharesRow(id, 5, "UIItemActivate", m_parent, engine::Vec2(0.0f, -60.0f));
  EXPECT_NE(FindLabel(T("sharesHeldCount", "AMOUNT", "5")), nullptr);
  // A blank text would match any empty label in FindLabel, so its non-emptiness is checked too.
  EXPECT_FALSE(T("sharesHeldCount", "AMOUNT", "5").empty());
}

TEST_F(ListRowsTest, ASectionTitleMovesTheCursorRightAndHandsBackItsListener) {
  engine::Vec2 cursor(10.0f, 0.0f);
  // The button lands at the given position shifted by cursor.x, here (15, 5). The cursor then
  // advances by 1.05 times the button's scaled width.
  const auto [listener, button] =
      Builder().CreateSectionTitle(m_parent, engine::Vec2(5.0f, 5.0f), &cursor, "Jobs", "What is offered");
  ASSERT_TRUE(listener && button);
  EXPECT_EQ(button->a_back->getPosition(), engine::Vec2(15.0f, 5.0f));
  const float width = button->a_back->getContentSize().width * button->a_back->getScale();
  EXPECT_NEAR(cursor.x, 10.0f + width * 1.05f, 0.01f);
  EXPECT_EQ(HoverText(button->a_back), "What is offered");
}

TEST_F(ListRowsTest, AHelpButtonStartsItsQuestOnlyWhileItIsNotRunning) {
  const auto button = Builder().CreateHelpButton(kHelpQuest, m_parent, engine::Vec2(300.0f, -100.0f));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(HoverText(button->a_back), T("help"));
  // Counts the requests for this quest alone, so the checks compare against the count from before
  // the clicks.
  const auto requests = [&] {
    const std::vector<int>& asked = Bundle().a_questM->GetRequestedQuests();
    return std::count(asked.begin(), asked.end(), kHelpQuest);
  };
  const auto before = requests();
  Click(ScreenMiddle(button->a_back));
  EXPECT_EQ(requests(), before + 1);
  ASSERT_TRUE(Bundle().a_questM->IsQuestTypeActive(kHelpQuest));
  // The quest is now active, so a second click adds no request.
  Click(ScreenMiddle(button->a_back));
  EXPECT_EQ(requests(), before + 1);
}

}  // namespace
