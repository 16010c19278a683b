#pragma once
// Helpers to add household members to a new game of the shipped content and
// to read the household's state, over either game fixture: the whole game
// scene (HouseholdTest) or the rules alone (SimHouseholdTest).
#include <algorithm>
#include <memory>
#include <string>

#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "people/CharStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "tests/support/SimFixture.h"
#include "world/Counter.h"

template <class Game>
class HouseholdOf : public Game {
 protected:
  // Starts the game and forgets the set-up's log lines. Things cost what the
  // data says: the prices the economy's warm-up months moved go back to the
  // level of the data.
  void Start() {
    ASSERT_TRUE(this->StartGame());
    for (auto& [industry, level] : this->Bundle().a_economyM->m_industryPriceLevels) level = 1.0f;
    this->TakeLines();
  }

  PeopleM& People() { return *this->Bundle().a_peopleM; }
  RelationM& Relations() { return *this->Bundle().a_relationM; }
  Counter& Clock() { return *this->Bundle().a_counter; }
  XMLSheets& Sheets() { return *this->Bundle().a_xmlSheets; }

  // A new member of the sex and age, named First Last, at the start tile.
  std::shared_ptr<Person> AddMember(int sex, int ageMonths, const std::string& first = "Ada",
                                    const std::string& last = "Reed") {
    CharStack character;
    character.a_XChromosomes = sex;
    character.a_ageMonths = ageMonths;
    character.a_name = {first, last};
    character.m_bodyStack.a_chosenParts = {{89911, 89101}, {89916, 89161}, {89951, 89511}};
    return People().CreatePerson(character, 20, 15);
  }

  // Replaces the first occurrence of a text in a copied data file before the game starts.
  static void EditDataFile(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = ReadFileText(path, false);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    WriteTextFile(path, text);
  }

  // The notices whose description holds the text.
  std::size_t NoticesWith(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        People().m_issues.begin(), People().m_issues.end(),
        [&](const IssueStack& issue) { return issue.a_issueDescription.find(text) != std::string::npos; }));
  }
};

// A household of a game with no screen: its rules alone.
using SimHouseholdTest = HouseholdOf<SimFixture>;
