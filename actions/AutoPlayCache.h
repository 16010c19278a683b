#pragma once
// What automatic play reads of the data records, read once a record and kept
// in typed form: the store's records do not change while a game runs, and
// reading them by section and key for every candidate of every choice was a
// large share of an hour in which the household chooses.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/ObjInfo.h"

class XMLSheets;
struct XMLInfo;

// An action's (or a job's, a course's) record as the desire terms read it.
struct AutoRecordFacts {
  // The "potential" entries whose status has a negative "consequence": the
  // statuses a person would rather not head for.
  std::vector<ObjInfo> badPotentials;
  bool ignoreSpawn = false;         // "autoIgnoreSpawn"
  bool householdSizeSpawn = false;  // "autoHouseholdSizeSpawnMod"
  std::vector<ObjInfo> wareSpawns;  // "wareSpawn" with its groups
};

// How a ware is counted by automatic play, by its "shop"/"type".
enum class AutoWareKind : unsigned char { kHousehold, kCharacter, kOther };

class AutoPlayCache {
 public:
  // The facts of the record (read on the first call for it).
  const AutoRecordFacts& RecordFacts(const XMLSheets& sheets, const XMLInfo& record);
  AutoWareKind WareKind(const XMLSheets& sheets, int wareID);
  // Forgets everything (another data store).
  void Clear();

 private:
  void UseSheets(const XMLSheets& sheets);

  const XMLSheets* m_sheets = nullptr;
  // By the record's document, id and kind.
  std::map<std::tuple<const void*, int, std::string>, AutoRecordFacts> m_records;
  std::map<int, AutoWareKind> m_wares;
};
