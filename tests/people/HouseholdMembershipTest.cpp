// Who belongs to the household and whom it knows, as the player decides: a
// stranger kept, a child adopted, a known person invited in (leaving a
// firm's staff), a member sent away.
#include <gtest/gtest.h>

#include <string>

#include "business/FirmM.h"
#include "core/XMLInfo.h"
#include "finance/EconomyM.h"
#include "finance/PFM.h"
#include "people/PeopleIds.h"
#include "tests/business/FirmFixture.h"
#include "world/achieve_type.h"

namespace household_membership_test {

constexpr int kBoots = 20201;  // what the data gives everyone who joins

// The fixture starts a firm game with two Reed members. Its helpers build a bare character, search
// a person's stockpile for a ware, and read the inflated joining money from the gameplay
// constants.
class HouseholdMembershipTest : public firm_test::FirmGameTest {
 protected:
  void SetUp() override {
    FirmGameTest::SetUp();
    StartFirms();
    m_first = AddMember(1, 400, "Ada", "Reed");
    m_second = AddMember(2, 380, "Bram", "Reed");
  }
  // This is the acquaintance kind that kept strangers and sent-away members are expected to get.
  int StrangerKind() { return Sheets().GetGameplayConstantInt("gameplay", "relationsStrangerDefault"); }
  // An id of 0 stands for a character without one, and KeepStranger then assigns a fresh id.
  static CharStack Character(int id, const std::string& first, int ageMonths = 300) {
    CharStack character;
    character.a_charID = id;
    character.a_name = {first, "Wade"};
    character.a_ageMonths = ageMonths;
    character.a_XChromosomes = 1;
    return character;
  }
  static bool HasWare(const Person& person, int wareID) {
    for (const auto& [id, asset] : person.m_stockpile.m_assets) {
      if (asset.a_objInfo.a_objInfoID == wareID) return true;
    }
    return false;
  }
  // The joining money goes through the economy's inflation, so tests compare cash against this
  // value rather than the raw data amount.
  long long JoiningMoney() {
    const XMLInfo constants = Sheets().GetTagInfo(true, ObjInfo(kGameplayConstantsID));
    return Bundle().a_economyM->GetInflatedValue(constants, "inviteConditions", "money");
  }

  std::shared_ptr<Person> m_first;
  std::shared_ptr<Person> m_second;
};

TEST_F(HouseholdMembershipTest, AStrangerKeptIsKnownToEveryMemberAndLikedALittleByTheOneWhoMetIt) {
  const int met = m_first->m_objectID;
  const int other = m_second->m_objectID;
  // Two strangers made without an id each get a fresh one instead of
  // overwriting each other under id 0.
  const int first = Relations().KeepStranger(met, Character(0, "Cora"));
  const int second = Relations().KeepStranger(met, Character(0, "Dirk"));
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(Relations().m_charStacks.count(0), 0u);
  EXPECT_EQ(Relations().m_charStacks.at(first).a_name.first, "Cora");
  EXPECT_EQ(Relations().m_charStacks.at(first).a_charID, first);
  EXPECT_EQ(Relations().m_charStacks.at(second).a_name.first, "Dirk");
  EXPECT_EQ(m_second->m_charStack.m_acquaintances.at(first), StrangerKind());
  EXPECT_EQ(m_first->m_charStack.m_acquaintances.at(first), StrangerKind());
  // Only the member who met the stranger gets a relation value (0.05) and one change with the
  // household cause. The other member only knows the stranger.
  EXPECT_FLOAT_EQ(m_first->m_charStack.m_relationValues.at(first), 0.05f);
  EXPECT_EQ(m_second->m_charStack.m_relationValues.count(first), 0u);
  const std::list<RelationChange> changes = m_first->m_charStack.GetRelationChanges(first);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes.front().a_changeCause, kCauseHousehold);
  // Kept again under the same id: the record is replaced and only the member who met it likes it more.
  EXPECT_EQ(Relations().KeepStranger(met, Character(first, "Corinna")), first);
  EXPECT_EQ(Relations().m_charStacks.at(first).a_name.first, "Corinna");
  // Keeping the stranger a second time adds another 0.05, so the value becomes 0.05 + 0.05 = 0.1.
  EXPECT_FLOAT_EQ(m_first->m_charStack.m_relationValues.at(first), 0.1f);
  EXPECT_EQ(m_second->m_charStack.m_relationValues.count(first), 0u);
  EXPECT_EQ(other, m_second->m_objectID);
}

TEST_F(HouseholdMembershipTest, AnAdoptableChildIsPastTheBabyStageAndNotYetGrown) {
  const int babyMonths = Sheets().GetGameplayConstantInt("character", "babyMonths");
  const int childMonths = Sheets().GetGameplayConstantInt("character", "childMonths");
  ASSERT_GT(childMonths, babyMonths);
  // Ages are drawn at random, so 40 draws check the bounds: at least babyMonths and below
  // childMonths + 12.
  for (int n = 0; n < 40; ++n) {
    const CharStack child = People().CreateAdoptableChild();
    EXPECT_GE(child.a_ageMonths, babyMonths);
    EXPECT_LT(child.a_ageMonths, childMonths + 12);  // the draw, then 0 to 11 months more
    EXPECT_GT(child.a_charID, 0);
  }
}

// Adoption adds one member under the returned id and keeps the child's age. It gives the joining
// ware, sets the adopter's relation to 0.05 and costs no money.
TEST_F(HouseholdMembershipTest, AnAdoptedChildJoinsWithTheJoiningItemsAndNoMoney) {
  const CharStack child = People().CreateAdoptableChild();
  const std::size_t members = People().GetPersonIDs().size();
  const long long cash = Finance().m_cashAmtCents;
  const int childID = People().AdoptChild(m_first->m_objectID, child);
  ASSERT_GT(childID, 0);
  EXPECT_EQ(People().GetPersonIDs().size(), members + 1);
  const std::shared_ptr<Person> joined = People().GetPerson(childID, false);
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->m_charStack.a_charID, childID);
  EXPECT_EQ(joined->m_charStack.a_ageMonths, child.a_ageMonths);
  EXPECT_TRUE(HasWare(*joined, kBoots));
  EXPECT_FLOAT_EQ(m_first->m_charStack.m_relationValues.at(childID), 0.05f);
  EXPECT_EQ(Finance().m_cashAmtCents, cash);
}

// The invited character is a staff member of a newly founded firm. Joining removes the character
// record, moves the 0.6 relation to the new member id and leaves the firm one staff member. It
// also adds the joining money to cash and unlocks the invite achievement.
TEST_F(HouseholdMembershipTest, AnInvitedPersonJoinsTakesOverTheRelationsAndLeavesAFirmsStaff) {
  FirmStack& firm = FoundSmokery(2);
  const int firmID = firm.a_firmID;
  const int charID = Relations().m_staff.at(firmID).front().a_charID;
  const int otherStaff = Relations().m_staff.at(firmID).back().a_charID;
  CharStack known = Character(charID, "Wil");
  Relations().m_charStacks[charID] = known;
  m_first->m_charStack.m_relationValues[charID] = 0.6f;
  const long long cash = Finance().m_cashAmtCents;
  const long long money = JoiningMoney();
  // A nonzero amount keeps the cash check below from passing trivially.
  ASSERT_NE(money, 0);

  const int memberID = People().InviteToHousehold(known);
  ASSERT_GT(memberID, 0);
  // The member gets a fresh person id, so relations keyed by the old character id have to be moved
  // to it.
  EXPECT_NE(memberID, charID);
  ASSERT_TRUE(People().GetPerson(memberID, false));
  EXPECT_TRUE(HasWare(*People().GetPerson(memberID, false), kBoots));
  EXPECT_EQ(Finance().m_cashAmtCents - cash, money);
  EXPECT_EQ(Relations().m_charStacks.count(charID), 0u);
  EXPECT_FLOAT_EQ(m_first->m_charStack.m_relationValues.at(memberID), 0.6f);
  EXPECT_EQ(m_first->m_charStack.m_relationValues.count(charID), 0u);
  ASSERT_EQ(Relations().m_staff.at(firmID).size(), 1u);
  EXPECT_EQ(Relations().m_staff.at(firmID).front().a_charID, otherStaff);
  EXPECT_EQ(m_steam.unlocked.count(kAchInviteHousehold), 1u);
}

TEST_F(HouseholdMembershipTest, AMemberSentAwayStaysKnownAsAStranger) {
  const int leaving = m_second->m_objectID;
  // An id that is not a member makes SendAwayFromHousehold return false.
  EXPECT_FALSE(People().SendAwayFromHousehold(987654));
  // Sending a member away removes it from the household but keeps its character record, and the
  // remaining members know it as a stranger.
  EXPECT_TRUE(People().SendAwayFromHousehold(leaving));
  const std::vector<int> members = People().GetPersonIDs();
  EXPECT_EQ(std::count(members.begin(), members.end(), leaving), 0);
  ASSERT_EQ(Relations().m_charStacks.count(leaving), 1u);
  EXPECT_EQ(m_first->m_charStack.m_acquaintances.at(leaving), StrangerKind());
  // Forgotten: the record and every relation to it go.
  Relations().RemovePersonRelations(leaving);
  EXPECT_EQ(Relations().m_charStacks.count(leaving), 0u);
  EXPECT_EQ(m_first->m_charStack.m_acquaintances.count(leaving), 0u);
  EXPECT_EQ(m_first->m_charStack.m_relationValues.count(leaving), 0u);
}

class JoiningWithoutMoneyTest : public firm_test::FirmGameTest {};

TEST_F(JoiningWithoutMoneyTest, NoJoiningMoneyBooksNothing) {
  // The data is edited before StartFirms so that the game loads with zero joining money. Inviting
  // then changes neither the cash nor the count of this month's income entries.
  EditDataFile("data/misc/gameplayConstants.xml", "<inviteConditions money=\"20000\">",
               "<inviteConditions money=\"0\">");
  StartFirms();
  const std::size_t transfers = Finance().m_statementBook.GetMonthPeriod(Clock().GetTotalMonth()).m_incomes.size();
  const long long cash = Finance().m_cashAmtCents;
  CharStack known;
  known.a_charID = 555001;
  known.a_name = {"Nell", "Wade"};
  known.a_ageMonths = 300;
  ASSERT_GT(People().InviteToHousehold(known), 0);
  EXPECT_EQ(Finance().m_cashAmtCents, cash);
  EXPECT_EQ(Finance().m_statementBook.GetMonthPeriod(Clock().GetTotalMonth()).m_incomes.size(), transfers);
}

}  // namespace household_membership_test
