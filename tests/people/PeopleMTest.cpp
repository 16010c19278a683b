// The household manager: floorspace and overcrowding, start position and
// start conditions, babies, the month's lists and the notices.
#include <gtest/gtest.h>

#include "business/CityCatalogue.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "tests/people/CharacterSheets.h"
#include "tests/people/HouseholdSteps.h"
#include "world/GameData.h"
#include "world/MapM.h"

namespace {

// Each case gives a member count, a level, a net worth and the expected wanted floorspace. The
// minimum wealth m is passed as the last argument, and every worth is written as a multiple of it,
// so each case's growth over the minimum reads straight off its row, as the trailing notes trace.
TEST(WealthFloorspaceTest, WantsRoomOnlyAboveTheMinimumWealth) {
  const long long m = 2500000;
  const struct {
    int members, level;
    long long worth;
    float wanted;
  } cases[] = {
      {4, 0, m, 0.0f},                                  // g = 1 is not above 1
      {4, 0, m / 2, 0.0f},       {4, 0, 4 * m, 25.0f},  // g 4: r 2, s 2: b = 20 + 5
      {4, 0, 9 * m, 37.5f},                             // g 9: r 3: b = 30 + 7.5
      {4, 0, 100 * m, 125.0f},                          // r 10: b = a = 125
      {4, 0, 10000 * m, 125.0f},                        // capped at 25 sqrt(4) + 75
      {1, 0, 4 * m, 15.0f},                             // s 1, r 2: 10 + 5
      {4, 3, 4 * m, 25.0f},                             // g 5.2: r still 2
      {4, -3, 4 * m, 12.5f},                            // g 2.8: r 1: 10 + 2.5
      {4, 3, 3 * m, 25.0f},                             // g 3.9 -> r 1 ... 3 x 1.3 = 3.9: r 1 -> 12.5? see below
      {4, 0, -5 * m, 0.0f},                             // in debt
      {0, 0, 9 * m, 0.0f},                              // nobody
  };
  for (const auto& c : cases) {
    // This one row is checked against 12.5 here and then skipped, so the loop's shared check below
    // never compares it with the value its row lists.
    if (c.members == 4 && c.level == 3 && c.worth == 3 * m) {
      EXPECT_FLOAT_EQ(GetWealthFloorspace(4, 3, 3 * m, m), 12.5f);  // sqrt(3.9) cuts to 1
      continue;
    }
    // Streaming the three inputs names the failing case in the test output.
    EXPECT_FLOAT_EQ(GetWealthFloorspace(c.members, c.level, c.worth, m), c.wanted)
        << c.members << " " << c.level << " " << c.worth;
  }
  // A level of -3 turns 1.3 M into no want; +3 turns 0.8 M into some.
  EXPECT_EQ(GetWealthFloorspace(4, -3, 13 * m / 10 + 1, m), 0.0f);
  // 0.81 M at level +3: with the 1.3 times the rows show (4 M grows to 5.2), it comes to about
  // 1.05 of the minimum, just above 1.
  EXPECT_GT(GetWealthFloorspace(4, 3, 8 * m / 10 + m / 100, m), 0.0f);
  // Without a minimum wealth nobody wants room (no division by 0).
  EXPECT_EQ(GetWealthFloorspace(4, 0, 9 * m, 0), 0.0f);
  // A negative minimum is refused the same way as zero.
  EXPECT_EQ(GetWealthFloorspace(4, 0, 9 * m, -1), 0.0f);
  EXPECT_FLOAT_EQ(GetWealthSizeFactor(4), 1.4f);
}

// Asks a freshly made PeopleM for the household's start position in a city built from a single
// test record.
class StartPositionTest : public CharacterSheetsTest {
 protected:
  void SetUp() override {
    CharacterSheetsTest::SetUp();
    WriteCharacterSheets();
  }
  // Writes the one city record and builds the sheets. It then wires a bundle of only the sheets,
  // game data, map and city catalogue, all locals of this call. The bundle holds their addresses,
  // so nothing built from it may outlive the return. The game's city id matches the record's
  // 55001, so that is the record read.
  v2i StartOf(const std::string& city) {
    WriteRecords("data/cities", "city", city);
    XMLSheets& sheets = BuildCharacters();
    GameData game;
    game.a_customData.a_cityObjInfoID = 55001;
    MapM map;
    map.m_mapSize = v2i(100, 81);
    CityCatalogue catalogue;
    PeopleM people;
    InfoGen bundle;
    bundle.a_xmlSheets = &sheets;
    bundle.a_gameData = &game;
    bundle.a_mapM = &map;
    bundle.a_cityCatalogue = &catalogue;
    // The catalogue gets the bundle and is built before PeopleM gets it and is asked for the
    // start.
    catalogue.SetInfoGen(bundle);
    catalogue.BuildCityCatalogue();
    people.SetInfoGen(bundle);
    return people.GetStartPosition();
  }
};

TEST_F(StartPositionTest, TheCitysStartElseItsFirstFixedSiteElseTheMapCentre) {
  // 12.7 is cut to 12, not rounded up.
  EXPECT_EQ(StartOf("<city><id>55001</id><stats active=\"1\"/><startConditions startX=\"12.7\" startY=\"9\"/></city>"),
            v2i(12, 9));
  // A start coordinate of 0 is used as given, not treated as absent.
  EXPECT_EQ(StartOf("<city><id>55001</id><stats active=\"1\"/><startConditions startX=\"0\" startY=\"9\"/></city>"),
            v2i(0, 9));
  // With no start conditions, the first listed fixed site decides the position, not the second.
  EXPECT_EQ(StartOf("<city><id>55001</id><stats active=\"1\"/><siteFixed><site id=\"21005\" prob=\"30\" "
                    "cond=\"14\"/><site id=\"21004\" prob=\"3\" cond=\"4\"/></siteFixed></city>"),
            v2i(30, 14));
  // Neither is given: the centre of the 100 by 81 map, where 81 / 2 truncates to 40.
  EXPECT_EQ(StartOf("<city><id>55001</id><stats active=\"1\"/></city>"), v2i(50, 40));
}

using PeopleMTest = SimHouseholdTest;

// -999 marks an action never done. The month stored is year times 12 plus months: 2 × 12 + 3 = 27.
// An action not set stays at -999.
TEST_F(PeopleMTest, GlobalActionMonthsAndTheNeverDoneSentinel) {
  Start();
  EXPECT_EQ(People().GetGlobalActionLastMonth(70001), -999);
  Clock().months = 3;
  Clock().year = 2;
  People().SetGlobalActionLastMonth(70001);
  EXPECT_EQ(People().GetGlobalActionLastMonth(70001), 27);
  EXPECT_EQ(People().GetGlobalActionLastMonth(70002), -999);
}

TEST_F(PeopleMTest, NoticesAreFiledInOrderAndEmptiedAtTheMonthEnd) {
  Start();
  // A default notice points at nothing: position and person are -1, and the other ids and the type
  // sum to 0.
  const IssueStack plain;
  EXPECT_EQ(plain.a_issueIntPos, -1);
  EXPECT_EQ(plain.a_issuePersonID, -1);  // none
  EXPECT_EQ(plain.a_issueSiteID + plain.a_issueFirmID + plain.a_issuePropertyID +
                plain.a_issueObjInfoID + plain.a_issueType,
            0);
  // Create files its fifth argument as the site id and leaves the person and the position at -1.
  const IssueStack created = IssueStack::Create("Closed", "UIIconSite", "clickOpen", "TabSites", 21005);
  EXPECT_EQ(created.a_issueSiteID, 21005);
  EXPECT_EQ(created.a_issueTabToOpen, "TabSites");
  EXPECT_EQ(created.a_issuePersonID, -1);
  EXPECT_EQ(created.a_issueIntPos, -1);

  // Cleared first, so the notices filed at start stay out of the order checked below.
  People().m_issues.clear();
  for (const char* text : {"first", "second"}) People().AddIssue(IssueStack::Create(text, "", "", "", 0), true);
  // A second argument of true adds at the back and false at the front, so urgent ends up ahead of
  // first and second.
  People().AddIssue(IssueStack::Create("urgent", "", "", "", 0), false);
  std::vector<std::string> order;
  for (const IssueStack& issue : People().m_issues) order.push_back(issue.a_issueDescription);
  EXPECT_EQ(order, (std::vector<std::string>{"urgent", "first", "second"}));

  // The month's end empties the notices, so none of the three is left.
  Session().EndOfMonth();
  EXPECT_EQ(NoticesWith("first") + NoticesWith("second") + NoticesWith("urgent"), 0u);
}

TEST_F(PeopleMTest, StartingItemsStatusesPotentialsAndLoans) {
  // The edits come before Start, since they change a copied data file that must be in place before
  // the game starts.
  ReadOwnDataStore();
  EditDataFile("data/misc/gameplayConstants.xml", "<inventory id=\"20201\" amt=\"1\"/>",
               "<inventory id=\"20201\" amt=\"3\"/>");
  EditDataFile("data/misc/gameplayConstants.xml", "<inventory id=\"20202\" amt=\"1\"/>",
               "<inventory id=\"20202\" amt=\"-1\"/>");
  Start();
  const auto person = People().GetPerson(People().m_personIDs.front());
  ASSERT_TRUE(person);
  // Three separate items with three ids; an amount below 1 gives none.
  ASSERT_EQ(person->m_stockpile.m_assets.size(), 3u);
  // An amount of 3 for 20201 gives three assets, each keyed by its own property id and owned by
  // the first member. The amount of -1 for 20202 gives none.
  for (const auto& [id, asset] : person->m_stockpile.m_assets) {
    EXPECT_EQ(asset.a_objInfo.a_objInfoID, 20201);
    EXPECT_EQ(asset.a_propertyID, id);
    EXPECT_EQ(asset.a_assetPersonID, person->m_objectID);
  }
  EXPECT_EQ(person->m_experience.m_statuses.at(12501), std::list<int>{3});
  EXPECT_FLOAT_EQ(person->m_experience.m_potentialStatuses.at(12301), 0.05f);
  // What the game starts with is no change of its first month.
  EXPECT_TRUE(person->m_experience.m_pointTotals.empty());
  // The starter loan: paid into cash and recorded as a five-year annuity.
  const PFM& pfm = *Bundle().a_pfm;
  // Cash is the starting 250000 cents plus the loan's 400000 principal paid in.
  EXPECT_EQ(pfm.m_cashAmtCents, 250000 + 400000);
  ASSERT_EQ(pfm.m_debtInvM.m_debts.size(), 1u);
  const Instrument& loan = pfm.m_debtInvM.m_debts.begin()->second;
  EXPECT_EQ(loan.a_instalmentType, 1);
  EXPECT_EQ(loan.a_instrumentObjInfoID, 2161);
  // 60 months are the five years of the annuity.
  EXPECT_EQ(loan.a_instrumentTotalMonths, 60);
  EXPECT_EQ(loan.a_instrumentPrinciple, 400000);
}

TEST_F(PeopleMTest, OvercrowdingMakesStatusesLikelierAndFilesANotice) {
  // The first member plus three added makes four. A rented home of 30 and a net worth of 9 M give
  // a wanted 37.5, the table's row for four at 9 M, and a shortfall of 37.5 - 30 = 7.5.
  Start();
  PeopleM& people = People();
  for (int i = 0; i < 3; ++i) AddMember(1, 300);  // four members with the first
  HouseStack home;
  home.a_propertyID = 901;
  home.a_houseFloorspace = 30.0f;
  Bundle().a_restateM->m_rentedRestates[901] = home;
  people.SetCurrentHome(901);
  PFM& pfm = *Bundle().a_pfm;
  // Cash is moved by the difference, so the net worth lands on 9 × 2500000 whatever else the
  // household holds.
  pfm.m_cashAmtCents += 9LL * 2500000 - pfm.GetNetWorth();  // W = 9 M
  for (int id : people.m_personIDs) people.GetPerson(id)->m_charStack.m_preferences[10090] = 0;

  const int first = people.m_personIDs.front();
  EXPECT_FLOAT_EQ(people.GetWantedFloorspace(first), 37.5f);
  EXPECT_FLOAT_EQ(people.GetFloorspaceShortfall(first), 7.5f);
  // An id outside the household wants nothing.
  EXPECT_EQ(people.GetWantedFloorspace(4242), 0.0f);

  people.m_issues.clear();
  // The potentials are cleared, so the values checked below come from this month's crowding alone.
  for (int id : people.m_personIDs) people.GetPerson(id)->m_experience.m_potentialStatuses.clear();
  m_options.a_godMode = true;  // the members' own monthly potential steps stay out of it
  people.MonthlyHouseholdUpdate();
  for (int id : people.m_personIDs) {
    const Experience& experience = people.GetPerson(id)->m_experience;
    // Each potential is a rate times the shortfall: 0.002 × 7.5 = 0.015 and 0.004 × 7.5 = 0.03.
    EXPECT_FLOAT_EQ(experience.m_potentialStatuses.at(12201), 0.002f * 7.5f) << id;
    EXPECT_FLOAT_EQ(experience.m_potentialStatuses.at(12401), 0.004f * 7.5f) << id;
  }
  ASSERT_EQ(NoticesWith("too small"), 1u);
  // After each member's own month.
  const IssueStack& notice = people.m_issues.back();
  EXPECT_EQ(notice.a_issueType, 13);
  EXPECT_EQ(notice.a_issueImage, "UIIconOvercrowded");
  EXPECT_EQ(notice.a_issueTabToOpen, "TabHouseholdAssets");
  EXPECT_EQ(notice.a_issueTooltip, "Click to view");

  // Poorer than the minimum and homeless: no want, no crowding.
  Bundle().a_pfm->m_cashAmtCents = 2500000;
  // Cash of exactly 2500000 is the minimum itself, not above it, so no room is wanted. Leaving the
  // home as well gives zero shortfall and no notice.
  people.SetCurrentHome(0);
  EXPECT_EQ(people.GetFloorspaceShortfall(first), 0.0f);
  people.m_issues.clear();
  people.MonthlyHouseholdUpdate();
  EXPECT_EQ(NoticesWith("too small"), 0u);
}

TEST_F(PeopleMTest, BabiesTakeTheirParentsLooksAndDefaultPreferences) {
  Start();
  const auto mother = AddMember(2, 300, "Ada", "Reed");
  const auto father = AddMember(1, 300, "Bo", "Marsh");
  mother->m_charStack.m_bodyStack.SetPartColour(89911, engine::Color3B(200, 100, 50));
  father->m_charStack.m_bodyStack.SetPartColour(89911, engine::Color3B(100, 51, 0));
  mother->m_charStack.m_bodyStack.SetPartColour(89951, engine::Color3B(1, 1, 1));
  father->m_charStack.m_bodyStack.SetPartColour(89951, engine::Color3B(2, 2, 2));
  mother->m_charStack.a_pregnantShooter = father->m_objectID;

  // Skin is the parents' mean per channel, truncated: (200 + 100) / 2 = 150, (100 + 51) / 2 = 75,
  // (50 + 0) / 2 = 25.
  EXPECT_EQ(People().GetBabySkinColour(mother->m_objectID, father->m_objectID), engine::Color3B(150, 75, 25));
  // A father nobody knows counts as the mother.
  EXPECT_EQ(People().GetBabySkinColour(mother->m_objectID, 4242), engine::Color3B(200, 100, 50));
  // Hair is one parent's colour, never a mix; ten draws each land on one of the two.
  for (int i = 0; i < 10; ++i) {
    const engine::Color3B hair = People().GetBabyHairColour(mother->m_objectID, father->m_objectID);
    EXPECT_TRUE(hair == engine::Color3B(1, 1, 1) || hair == engine::Color3B(2, 2, 2));
  }

  const auto baby = People().CreateBaby(mother->m_objectID, 5, 6);
  ASSERT_TRUE(baby);
  EXPECT_EQ(baby->m_charStack.a_ageMonths, 0);
  // A baby is named Baby and takes the mother's last name.
  EXPECT_EQ(baby->m_charStack.GetFullName(), "Baby Reed");
  EXPECT_EQ(baby->m_pos, v2i(5, 6));
  EXPECT_EQ(baby->m_charStack.m_bodyStack.GetPartColour(89911), engine::Color3B(150, 75, 25));
  for (const auto& [id, level] : Sheets().GetPreferenceDefaults()) {
    const int babyLevel = baby->m_charStack.GetPreference(id);
    // A non-zero default is copied; a default of 0 becomes 1 or -1.
    if (level != 0) {
      EXPECT_EQ(babyLevel, level) << id;
    } else {
      EXPECT_TRUE(babyLevel == 1 || babyLevel == -1) << id;
    }
  }
  const std::vector<std::string> lines = TakeLines();
  EXPECT_TRUE(HasLineStartingWith(lines, "babySkinColour"));
  EXPECT_TRUE(HasLineStartingWith(lines, "babyHairColour"));

  // An unknown mother gives no baby and logs an error.
  EXPECT_FALSE(People().CreateBaby(4242, 5, 6));
  EXPECT_TRUE(HasLine(TakeLines(), "ERROR: No person found with id: 4242"));
}

TEST_F(PeopleMTest, LookupsRefuseAnyoneOutsideTheHousehold) {
  Start();
  const auto person = AddMember(1, 300);
  TakeLines();
  // Any non-zero m_isDead counts as dead.
  EXPECT_TRUE(People().IsPersonAlive(person->m_objectID));
  person->m_isDead = 12011;
  EXPECT_FALSE(People().IsPersonAlive(person->m_objectID));
  // With false, a missing person comes back empty and nothing is logged, as the empty TakeLines
  // shows.
  EXPECT_FALSE(People().GetPerson(4242, false));
  EXPECT_TRUE(TakeLines().empty());
  person->m_isDead = 0;  // the dead take no new actions
  PlayerAction fishing;
  fishing.a_actionType = "ActionFish";
  fishing.a_actionObjInfoID = 70020;
  person->m_actionM.AddAction(fishing, true);
  PlayerAction asked;
  asked.a_actionType = "ActionFish";
  // With the asked id left at its default, the queued fishing matches; with 70021 it does not.
  EXPECT_TRUE(People().IsActionQueuedByAnyone(asked));
  asked.a_actionObjInfoID = 70021;
  EXPECT_FALSE(People().IsActionQueuedByAnyone(asked));
  People().m_pendingBirthdays = {3, 4, 3};
  // Only the first 3 is removed; the later one stays.
  People().RemovePendingBirthday(3);
  EXPECT_EQ(People().m_pendingBirthdays, (std::vector<int>{4, 3}));
}

TEST_F(PeopleMTest, NamesTypedForTheNewHouseholdCannotColourTheNotes) {
  Start();
  // Markup is stripped when a member is created: the tag @RED@, the #2#, and the stray @ and ^ all
  // go, leaving Ada Reed.
  const auto person = AddMember(2, 300, "@RED@Ada^", "Re#2#ed@");
  EXPECT_EQ(person->m_charStack.a_name, (std::pair<std::string, std::string>{"Ada", "Reed"}));
  // SetTypedName strips the same way: @BLUE@ and the trailing @@ go.
  person->m_charStack.SetTypedName("@BLUE@Bo", "Marsh@@");
  EXPECT_EQ(person->m_charStack.GetFullName(), "Bo Marsh");
}

}  // namespace
