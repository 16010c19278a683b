/*
 * Runs headless games for the fuzz tools: FuzzOptions gives every game one shared options record,
 * FuzzDataStore hands out a shared data store that is rebuilt now and then, and PlayFuzzGame wires
 * both into a GameSession with a FuzzHeadlessScene and plays it tick by tick. SweepMoneyOf then
 * reads the played game's finance, people and job managers into one summary.
 */
#include "fuzz/FuzzGame.h"

#include <memory>

#include "core/OptionsData.h"
#include "core/XMLSheets.h"
#include "business/JobM.h"
#include "finance/PFM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Image.h"
#include "world/CityIds.h"
#include "world/Counter.h"
#include "world/GOM.h"

namespace {

// With an existing store, the count rises only on calls that are not afresh, so the 16th such call
// rebuilds the store.
constexpr int kGamesOfOneStore = 16;
// A month and a day: a save taken at any hour reaches its month turn.
constexpr int kMostHoursAMonth = Counter::kHoursPerMonth + 24;

}  // namespace

OptionsData& FuzzOptions() {
  static OptionsData options = [] {
    OptionsData made;
    made.a_languageFolder = "en";
    made.a_noPause = true;
    made.a_autosaveEndOfMonth = false;
    return made;
  }();
  return options;
}

XMLSheets& FuzzDataStore(bool afresh) {
  static std::unique_ptr<XMLSheets> store;
  static int games = 0;
  // The increment sits after the short-circuit, so the first build and afresh builds do not count.
  if (!store || afresh || ++games % kGamesOfOneStore == 0) {
    store = std::make_unique<XMLSheets>();
    GameSession::ReadWholeDataStore(*store, kCityFenholt, FuzzOptions());
  }
  return *store;
}

engine::Size FuzzHeadlessScene::CityPictureSize(const std::string& image) {
  int width = 0;
  int height = 0;
  // An unreadable picture gives an empty size rather than failing the set-up.
  if (!engine::Image::readPngSize(std::string(QM_SOURCE_DIR) + "/art/map/" + image + ".png", width, height)) {
    return engine::Size();
  }
  return engine::Size(static_cast<float>(width), static_cast<float>(height));
}

FuzzGameRun PlayFuzzGame(const std::string& loadName, const CustomData& settings, int monthTurns,
                         const std::function<void(GameSession&)>& started,
                         const std::function<void(GameSession&)>& ended) {
  FuzzGameRun run;
  FuzzHeadlessScene scene;
  GameSession session;
  session.SetScene(&scene);
  session.UseOptions(&FuzzOptions());
  session.UseDataStore(&FuzzDataStore());
  run.setUp = session.SetUp(settings, loadName, FuzzOptions(), nullptr);
  if (run.setUp) {
    session.SetupStartingState();
    if (started) started(session);
    // The loop stops at the first of three limits: enough month turns, the hour cap (one month
    // turn gives 24 more hours than a month), or no household left.
    for (int hour = 0; run.monthTurns < monthTurns && hour < kMostHoursAMonth * monthTurns && session.HasHousehold();
         ++hour) {
      const bool newMonth = session.RunTick();
      session.Bundle().a_gom->ProcessRemovals();
      ++run.hours;
      if (newMonth) ++run.monthTurns;
    }
    if (ended) ended(session);
  }
  // This runs even when the set-up was refused.
  session.FinishGame();
  return run;
}

SweepMoney SweepMoneyOf(const InfoGen& bundle) {
  const PFM& finance = *bundle.a_pfm;
  SweepMoney money{finance.m_cashAmtCents, finance.GetNetWorth(), {}};
  for (const auto& [id, debt] : finance.m_debtInvM.m_debts) {
    money.debts[id] = SweepDebt{debt.a_instrumentObjInfoID, debt.a_instrumentPrinciple};
  }
  const PeopleM& people = *bundle.a_peopleM;
  // Items are the household stock plus each found person's stockpile; ids with no person are
  // skipped.
  money.items = static_cast<long long>(people.m_householdStock.m_assets.size());
  for (const int id : people.m_personIDs) {
    if (const auto person = people.GetPerson(id, false)) {
      money.items += static_cast<long long>(person->m_stockpile.m_assets.size());
    }
  }
  for (const auto& [person, jobs] : bundle.a_jobM->m_personJobs) money.jobs += static_cast<long long>(jobs.size());
  return money;
}
