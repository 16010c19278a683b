#pragma once
// The wares service: which items of a stock meet the ware requirements of an
// action or a passion outcome (by tag, strongest first, or by ware id) and
// why not, removing and creating the wares an action asks for, the sites a
// search turns up, the month's usage cost and the wear rates of wares. It
// holds no state of its own: every stock it works on is passed in or reached
// through the bundle.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "actions/ActionProblem.h"
#include "business/Stockpile.h"
#include "core/ArchivePatch.h"
#include "core/XMLInfo.h"
#include "finance/HouseStack.h"
#include "world/InfoGen.h"

class Person;
struct Site;

// What a stock of items holds for the ware checks: the sound items of each
// ware, and for each tag the items providing it (an item once for each of its
// power entries naming the tag). Counted once, then asked by every check of
// a member's choice, instead of walking the items for each.
class WareCounts {
 public:
  void Clear();
  // A sound item (condition above 0) with its ware's power list; others are left out.
  void AddItem(const AssetStack& item, const std::vector<ObjInfo>& power);
  // Once every item is in, before the counts are asked.
  void Sort();
  int OfWare(int wareID) const { return Count(m_wares, wareID); }
  int OfTag(int tagID) const { return Count(m_tags, tagID); }

 private:
  static int Count(const std::vector<int>& ids, int id);
  std::vector<int> m_wares;  // an id an item (a tag an entry), sorted
  std::vector<int> m_tags;
};

// Passes of the monthly stock check a stock gets at most.
inline constexpr int kMaxStockCheckPasses = 3;

// A copy of the entry at position r modulo the map's size, in key order; a
// default entry for an empty map.
AssetStack PickRandomStockEntry(const std::map<int, AssetStack>& entries, int r);

class StackM {
 public:
  virtual ~StackM() = default;
  virtual void Init(SimContext infoGen) { m_infoGen = infoGen; }
  virtual void InitAfterSetup() {}
  virtual void InitAfterLoad() {}

  // Condition lost per hour of use: 1 / the ware's cached "usageHours", 0 when not set.
  float GetUsageRate(int wareID) const;
  // Condition lost per hour owned: 1 / the ware's cached "decayHours", 0 when not set.
  float GetDecayRate(int wareID) const;

  // The running cost in cents of a usage (tag id -> amount used): each tag's
  // "baseCost" (cut to whole cents) times the amount, at today's prices.
  long long GetUsageCost(const std::map<int, float>& usage) const;
  // A stock that takes more floorspace (used) than its property has may be
  // burgled: the theft draw passes by GetStolenItemsChance, and then one
  // floorspace-taking item and half of one inventory entry go to the stolen
  // maps with a notice (a firm's for firmID above 0). True when the draw
  // passed, even when nothing could be taken; callers repeat while it holds,
  // at most three times a month.
  bool MonthlyStockCheck(Stockpile& stock, int firmID, const HouseStack& property, const std::string& ownerName,
                         float used);
  // crime x (used / capacity - 1), crime alone for a capacity of 0 or less;
  // negative under capacity, 0 in a city without crime.
  float GetStolenItemsChance(float used, float capacity) const;

  // Chooses, for each requirement (id a tag, amount the items needed), the
  // items that provide the tag, strongest power first and in stock order
  // within a power; every shortfall appends a line to errors. With useChance
  // a requirement applies only when its probability passes a draw. The
  // stock is not changed, so an item may serve several requirements.
  std::vector<AssetStack> TakeWaresByTag(const std::vector<ObjInfo>& requirements,
                                         const std::map<int, AssetStack>& stock, std::list<ActionProblem>& errors,
                                         bool useChance);
  // The same for requirements of a ware id, items in stock order.
  std::vector<AssetStack> TakeWaresByID(const std::vector<ObjInfo>& requirements,
                                        const std::map<int, AssetStack>& stock, std::list<ActionProblem>& errors,
                                        bool useChance);
  // The ware counts of the items the person may use: its own and the
  // household's it may use by their power (PeopleM::GetItemsUsableBy).
  void CountUsableWares(const Person& person, WareCounts& counts) const;
  // The shortfall lines alone, as the two above give them without chance,
  // for a check that takes nothing: no item is picked or copied.
  void CheckWaresByTag(const std::vector<ObjInfo>& requirements, const WareCounts& counts,
                       std::list<ActionProblem>& errors) const;
  void CheckWaresByID(const std::vector<ObjInfo>& requirements, const WareCounts& counts,
                      std::list<ActionProblem>& errors) const;
  // Removes the wares the record's (section, "wareTagRemove" + suffix) and
  // (section, "wareRemove" + suffix) lists ask for from the person's own and
  // the household's usable items: all of them, or none when one falls short.
  void RemoveWares(int personID, const XMLInfo& record, const std::string& section, const std::string& keySuffix);
  // Creates the wares of the record's (section, "wareSpawn") list, each entry
  // by its chance, in the household's or the person's stock by the ware's
  // ("shop", "type"); they cost nothing.
  std::vector<AssetStack> SpawnWares(int personID, const XMLInfo& record, const std::string& section);
  // Sites for a search for the record: existing sites listing it first, then
  // new ones; more of them the faster the record's industries grow.
  std::vector<Site> PickSpawnSites(int recordID, const std::string& section, const std::string& key,
                                   const std::string& groupKey);

  // Saved as its patch alone: the rules come from the data.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    BindPatch(archive, kPatch);
  }
  static constexpr int kPatch = 0;

 protected:
  // The shortfall line of a requirement: its name and "x" with the number missing.
  ActionProblem ShortfallLine(const std::string& name, int missing) const;
  // The same of the requirement (a tag or a ware, by the record's kind and
  // id), made once an hour: an idle member's every choice checks the wares
  // of all its candidates, and the household lacks the same ones for each.
  const std::string& ShortfallText(int kindIndex, const XMLInfo& record, int missing) const;
  // Whether a requirement applies: always without useChance, else by a draw.
  bool Applies(const ObjInfo& requirement, bool useChance) const;
  // Moves the units of the picked inventory entry's ware to the stolen
  // inventory, adding to an entry of the same ware there.
  void StealInventory(Stockpile& stock, const AssetStack& pick, int stolen) const;
  void MarkRobbery(int month) const;
  std::string WareName(const AssetStack& item) const;
  void PostBurglaryNotice(const std::vector<std::string>& names, int firmID, const std::string& place) const;

  SimContext m_infoGen;

 private:
  // A ware's ("tags", "power") list as the store keeps it, found once a
  // ware while the store stays the same.
  const std::vector<ObjInfo>& PowerListOf(int wareID) const;
  mutable const void* m_powerListsSheets = nullptr;
  mutable std::uint64_t m_powerListsStamp = 0;
  mutable std::unordered_map<int, const std::vector<ObjInfo>*> m_powerLists;
  // The shortfall lines of the hour by kind, id and number missing; not saved.
  mutable long long m_shortfallTick = -1;
  mutable const void* m_shortfallSheets = nullptr;
  mutable std::uint64_t m_shortfallStamp = 0;
  mutable std::map<std::tuple<int, int, int>, std::string> m_shortfallTexts;
};
