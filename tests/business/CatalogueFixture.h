#pragma once
// A small data store of the test's own sheets with the catalogue, the wares
// service and the few managers they reach built over it, without a game.
#include <cstdlib>
#include <memory>
#include <string>

#include "business/CityCatalogue.h"
#include "business/StackM.h"
#include "core/RandGen.h"
#include "tests/core/SheetStoreFixture.h"
#include "world/GameData.h"

// An item of the ware under its key: units held and condition as given.
inline AssetStack StockItem(int propertyID, int wareID, int units = 1, float condition = 1.0f) {
  AssetStack item;
  item.a_propertyID = propertyID;
  item.a_objInfo = ObjInfo(wareID);
  item.a_assetAmt = units;
  item.a_condition = condition;
  return item;
}

class CatalogueTest : public SheetStoreTest {
 protected:
  static constexpr int kCity = 55901;

  void SetUp() override {
    SheetStoreTest::SetUp();
    // Draws repeat from run to run (a seed already set, to try another, stays).
    if (std::getenv("QUILLMARSH_SEED") == nullptr) {
      setenv("QUILLMARSH_SEED", "4242", 1);
      m_seedSet = true;
    }
  }
  void TearDown() override {
    if (m_seedSet) unsetenv("QUILLMARSH_SEED");
    SheetStoreTest::TearDown();
  }

  // A city listing the sites, businesses and passions (record entries).
  static void WriteCity(const std::string& sections) {
    WriteRecords("data/cities", "city",
                 "<city><id>" + std::to_string(kCity) + R"(</id><stats active="1" currencyCountry="FH"/>
                  <desc name="Testholt"/>)" + sections + "</city>");
  }
  static std::string Record(const std::string& kind, int id, const std::string& sections,
                            const std::string& stats = "") {
    return "<" + kind + "><id>" + std::to_string(id) + "</id><stats active=\"1\" " + stats + "/><desc name=\"" + kind +
           " " + std::to_string(id) + "\"/>" + sections + "</" + kind + ">";
  }

  // Builds the store from the sheets written, then the catalogue; the build's
  // log lines stay to be read.
  CityCatalogue& BuildCatalogue() {
    Build();
    m_gameData = std::make_unique<GameData>();
    m_gameData->a_customData.a_cityObjInfoID = kCity;
    m_randGen = std::make_unique<RandGen>();
    m_bundle.a_xmlSheets = m_store.get();
    m_bundle.a_gameData = m_gameData.get();
    m_bundle.a_randGen = m_randGen.get();
    m_bundle.a_cityCatalogue = &m_catalogue;
    m_bundle.a_stackM = &m_stacks;
    m_catalogue.SetInfoGen(m_bundle);
    m_stacks.Init(m_bundle);
    m_catalogue.BuildCityCatalogue();
    return m_catalogue;
  }

  XMLInfo Business(int id) const { return m_store->GetBusinessInfo(true, ObjInfo(id)); }
  XMLInfo Job(int id) const { return m_store->GetJobInfo(true, ObjInfo(id)); }

  std::unique_ptr<GameData> m_gameData;
  std::unique_ptr<RandGen> m_randGen;
  InfoGen m_bundle;
  CityCatalogue m_catalogue;
  StackM m_stacks;

 private:
  bool m_seedSet = false;
};
