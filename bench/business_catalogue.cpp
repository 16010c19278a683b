// Building the city catalogue at set-up, for the shipped Fenholt and for a
// city with ten times its records, and taking wares by tag from a big stock.
#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <boost/filesystem.hpp>
#include <memory>
#include <string>

#include "bench/datastore_support.h"
#include "business/CityCatalogue.h"
#include "business/StackM.h"
#include "core/RandGen.h"
#include "core/XMLSheets.h"
#include "world/GameData.h"

namespace {

namespace fs = boost::filesystem;

constexpr int kCopies = 9;
constexpr int kCopyIdStep = 1000000;

// A store, its game data and a catalogue over it.
struct CatalogueGame {
  std::unique_ptr<XMLSheets> sheets;
  GameData gameData;
  RandGen randGen;
  CityCatalogue catalogue;
  StackM stacks;
  InfoGen bundle;

  explicit CatalogueGame(std::unique_ptr<XMLSheets> store) : sheets(std::move(store)) {
    gameData.a_customData.a_cityObjInfoID = kFenholt;
    bundle.a_xmlSheets = sheets.get();
    bundle.a_gameData = &gameData;
    bundle.a_randGen = &randGen;
    bundle.a_cityCatalogue = &catalogue;
    bundle.a_stackM = &stacks;
    catalogue.SetInfoGen(bundle);
    stacks.Init(bundle);
  }
};

std::unique_ptr<XMLSheets> BuildStoreHere() {
  OptionsData options;
  options.a_languageFolder = "en";
  auto built = std::make_unique<XMLSheets>();
  built->BuildWithMods(options, 0, nullptr);
  return built;
}

// Nine copies of every record of the folder under new ids, in one more sheet.
void AddCopies(const std::string& folder, const std::string& kind) {
  tinyxml2::XMLDocument copies;
  tinyxml2::XMLElement* root = copies.NewElement("copies");
  copies.InsertEndChild(root);
  for (fs::directory_iterator it(folder), end; it != end; ++it) {
    tinyxml2::XMLDocument sheet;
    if (sheet.LoadFile(it->path().string().c_str()) != tinyxml2::XML_SUCCESS) continue;
    for (const tinyxml2::XMLElement* record = sheet.RootElement()->FirstChildElement(kind.c_str()); record;
         record = record->NextSiblingElement(kind.c_str())) {
      const int id = std::stoi(record->FirstChildElement("id")->GetText());
      for (int k = 1; k <= kCopies; ++k) {
        auto* copy = record->DeepClone(&copies)->ToElement();
        copy->FirstChildElement("id")->SetText(id + k * kCopyIdStep);
        root->InsertEndChild(copy);
      }
    }
  }
  copies.SaveFile((folder + "/zzCopies.xml").c_str());
}

// The city lists every copy of its sites and businesses beside the originals.
void ListCopiesInCity() {
  tinyxml2::XMLDocument cities;
  cities.LoadFile("data/cities/cities.xml");
  for (tinyxml2::XMLElement* city = cities.RootElement()->FirstChildElement("city"); city;
       city = city->NextSiblingElement("city")) {
    for (const auto& [section, key] : {std::pair<const char*, const char*>{"siteSpawns", "site"},
                                      {"playerBusiness", "business"}}) {
      tinyxml2::XMLElement* list = city->FirstChildElement(section);
      if (!list) continue;
      std::vector<tinyxml2::XMLElement*> entries;
      for (auto* entry = list->FirstChildElement(key); entry; entry = entry->NextSiblingElement(key)) {
        entries.push_back(entry);
      }
      for (tinyxml2::XMLElement* entry : entries) {
        for (int k = 1; k <= kCopies; ++k) {
          auto* copy = entry->DeepClone(&cities)->ToElement();
          copy->SetAttribute("id", entry->IntAttribute("id") + k * kCopyIdStep);
          list->InsertEndChild(copy);
        }
      }
    }
  }
  cities.SaveFile("data/cities/cities.xml");
}

// The shipped content with ten times the wares, sites, jobs, contracts,
// businesses, activities and courses, in a folder of its own.
std::unique_ptr<XMLSheets> BuildTenfoldStore() {
  EnterContentWorkFolder();
  const fs::path shipped = fs::current_path();
  const fs::path tenfold = shipped / "tenfold";
  if (!fs::exists(tenfold)) {
    for (const char* folder : {"data", "modsLanguages", "modsLocal"}) {
      for (fs::recursive_directory_iterator it(shipped / folder), end; it != end; ++it) {
        const fs::path to = tenfold / folder / fs::relative(it->path(), shipped / folder);
        if (fs::is_directory(it->path())) {
          fs::create_directories(to);
        } else {
          fs::create_directories(to.parent_path());
          fs::copy_file(it->path(), to, fs::copy_options::overwrite_existing);
        }
      }
    }
    fs::current_path(tenfold);
    for (const auto& [folder, kind] : {std::pair<const char*, const char*>{"data/wares", "ware"},
                                      {"data/sites", "site"},
                                      {"data/jobs", "job"},
                                      {"data/contracts", "contract"},
                                      {"data/business", "business"},
                                      {"data/activities", "activity"},
                                      {"data/educations", "education"}}) {
      AddCopies(folder, kind);
    }
    ListCopiesInCity();
  }
  fs::current_path(tenfold);
  auto store = BuildStoreHere();
  fs::current_path(shipped);
  return store;
}

void RunCatalogueBuild(benchmark::State& state, std::unique_ptr<XMLSheets> (*makeStore)()) {
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<CatalogueGame>(makeStore());
    state.ResumeTiming();
    game->catalogue.BuildCityCatalogue();
    benchmark::DoNotOptimize(game->catalogue.m_cityJobs.data());
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
}

void BM_BuildCatalogueFenholt(benchmark::State& state) { RunCatalogueBuild(state, &BuildShippedStore); }
BENCHMARK(BM_BuildCatalogueFenholt)->Unit(benchmark::kMillisecond);

void BM_BuildCatalogueTenfoldCity(benchmark::State& state) { RunCatalogueBuild(state, &BuildTenfoldStore); }
BENCHMARK(BM_BuildCatalogueTenfoldCity)->Unit(benchmark::kMillisecond);

// A firm's or a big household's stock: every shipped ware many times over;
// a requirement of each ware tag the shipped wares provide.
void BM_TakeWaresByTagFromLargeStock(benchmark::State& state) {
  static CatalogueGame game(BuildShippedStore());
  static const bool built = (game.catalogue.BuildCityCatalogue(), true);
  benchmark::DoNotOptimize(built);
  std::map<int, AssetStack> stock;
  int key = 0;
  const std::map<int, XMLInfo> wares = game.sheets->GetAllWares();
  while (static_cast<int>(stock.size()) < state.range(0)) {
    for (const auto& [id, ware] : wares) {
      AssetStack item;
      item.a_propertyID = ++key;
      item.a_objInfo = ObjInfo(id);
      stock[key] = item;
    }
  }
  std::vector<ObjInfo> needs;
  for (int tag = 4501; tag <= 4519; ++tag) {
    ObjInfo need(tag);
    need.a_amount = 3;
    needs.push_back(need);
  }
  for (auto _ : state) {
    std::list<ActionProblem> problems;
    benchmark::DoNotOptimize(game.stacks.TakeWaresByTag(needs, stock, problems, false));
  }
}
BENCHMARK(BM_TakeWaresByTagFromLargeStock)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
