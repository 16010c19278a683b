#pragma once
// A new game of the shipped content for the world benchmarks, in the content
// work folder (with the art the map's size comes from): a household of four
// grown-ups (or as many as a benchmark asks) with items and two home
// services, so that the hours that consume, wear and serve have something to
// work on. Each benchmark gets a game of its own (bench/fresh_state.h).
#include <map>
#include <memory>

#include "bench/datastore_support.h"
#include "bench/fresh_state.h"
#include "business/StockRules.h"
#include "core/OptionsData.h"
#include "core/OptionsFile.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "ui/framework/UIFactory.h"
#include "scene/AudioM.h"
#include "world/CityIds.h"
#include "scene/KeyMap.h"
#include "scene/ShaderM.h"
#include "scene/TextureM.h"
#include "scene/TileEngine.h"

// The age of the bench game's members.
inline constexpr int kBenchMemberAgeMonths = 300;
inline constexpr int kBenchHouseholdSize = 4;

// A dozen household items, three for each member, two services.
inline void EquipHousehold(const InfoGen& bundle) {
  PeopleM& people = *bundle.a_peopleM;
  for (int ware : {20204, 20205, 20206, 20207, 20208, 20209}) AddHouseholdAssets(ware, bundle, 0, 2);
  for (int id : people.m_personIDs) {
    for (int ware : {20201, 20202, 20206}) AddPersonAssets(ware, bundle, people.GetPerson(id), 0, 1);
  }
  people.m_homeService.SubscribeService(4901);
  people.m_homeService.SubscribeService(4902);
}

struct BenchGame {
  std::unique_ptr<OptionsFile> optionsFile;
  OptionsData options;
  TextureM textures;
  AudioM audio;
  ShaderM shaders;
  UIFactory factory;
  KeyMap keys;
  TileEngine* scene = nullptr;

  explicit BenchGame(int members = kBenchHouseholdSize) {
    CopyIntoContentWorkFolder("art");  // for the map's size and pictures
    optionsFile = std::make_unique<OptionsFile>();
    options.a_languageFolder = "en";
    options.a_noPause = true;
    textures.ScanArtFolders("");
    scene = NewScene(kFenholt, members);
    scene->SetupStartingState();
    EquipHousehold(scene->infoGen);
  }
  // A new game of the bench household in the city, set up from the data of
  // the working folder with this game's menu services, as the menu sets one
  // up (the starting state not yet made). The caller tears it down.
  TileEngine* NewScene(int cityID, int members = kBenchHouseholdSize) {
    CustomData settings;
    settings.a_cityObjInfoID = cityID;
    CharStack character;
    character.a_ageMonths = kBenchMemberAgeMonths;
    character.a_name = {"Kit", "Marsh"};  // as every character of a real game has one
    for (int key = 1; key <= members; ++key) settings.a_customCharacters[key] = character;
    auto* made = new TileEngine();
    made->init();
    made->InitTileEngine(&factory, &textures, &audio, &options, &shaders, optionsFile.get(), &keys, settings);
    return made;
  }
  ~BenchGame() {
    scene->DestroyManagers();
    scene->release();
  }
};

// The bench game of the household size, made by the first call of a
// benchmark and torn down after it.
inline BenchGame& TheBenchGame(int members = kBenchHouseholdSize) {
  static std::map<int, std::unique_ptr<BenchGame>> games;
  static const bool registered = (TearDownAfterEachBenchmark([] { games.clear(); }), true);
  static_cast<void>(registered);
  std::unique_ptr<BenchGame>& game = games[members];
  if (!game) game = std::make_unique<BenchGame>(members);
  EnterContentWorkFolder();  // the game reads and writes its files there, whatever ran before
  return *game;
}

// The bench game's first member.
inline std::shared_ptr<Person> FirstMember() {
  PeopleM& people = *TheBenchGame().scene->infoGen.a_peopleM;
  return people.GetPerson(people.m_personIDs.front(), false);
}

// Benchmarks that repeat the month thousands of times would age the household
// out of the game (and then measure an empty one): its members stay grown-ups.
inline void KeepMembersGrownUp(PeopleM& people) {
  for (int id : people.m_personIDs) {
    if (const auto person = people.GetPerson(id, false)) person->m_charStack.a_ageMonths = kBenchMemberAgeMonths;
  }
}

// What the household's hours change: the stocks (usage, wear, what the
// services buy), the services' hours and the members' needs. Benchmarks of
// single hours put it back after each run, so every run does the same work.
class HouseholdSnapshot {
 public:
  explicit HouseholdSnapshot(PeopleM& people) : m_people(people) {
    m_household = people.m_householdStock;
    m_services = people.m_homeService.m_services;
    for (int id : people.m_personIDs) {
      if (const auto person = people.GetPerson(id, false)) {
        m_stocks[id] = person->m_stockpile;
        m_needs[id] = person->m_needs.m_needs;
      }
    }
  }
  void Restore() {
    m_people.m_householdStock = m_household;
    m_people.m_homeService.m_services = m_services;
    for (int id : m_people.m_personIDs) {
      const auto person = m_people.GetPerson(id, false);
      if (!person || !m_stocks.count(id)) continue;
      person->m_stockpile = m_stocks[id];
      person->m_needs.m_needs = m_needs[id];
    }
    KeepMembersGrownUp(m_people);
  }

 private:
  PeopleM& m_people;
  Stockpile m_household;
  std::map<int, ServiceStack> m_services;
  std::map<int, Stockpile> m_stocks;
  std::map<int, std::map<int, float>> m_needs;
};
