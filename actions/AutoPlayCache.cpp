/*
 * Reads what automatic play needs from the data store once per record and once per ware, and keeps
 * it in typed maps. Both lookups first call UseSheets, which forgets everything when the store
 * passed differs from the last one, so every answer comes from the store in use.
 */
#include "actions/AutoPlayCache.h"

#include "core/XMLInfo.h"
#include "core/XMLSheets.h"

const AutoRecordFacts& AutoPlayCache::RecordFacts(const XMLSheets& sheets, const XMLInfo& record) {
  UseSheets(sheets);
  // Records are told apart by their document's address, id and kind, so equal ids from different
  // documents or kinds get separate entries.
  auto key = std::make_tuple(static_cast<const void*>(record.a_xmlDoc), record.GetObjInfoID(), record.a_kind);
  const auto found = m_records.find(key);
  if (found != m_records.end()) return found->second;
  AutoRecordFacts facts;
  for (const ObjInfo& entry : ReadObjInfoList(record, "action", "potential")) {
    if (sheets.GetStatusInfo(false, entry).GetInt("stats", "consequence") < 0) facts.badPotentials.push_back(entry);
  }
  facts.ignoreSpawn = record.GetFloat("action", "autoIgnoreSpawn") != 0.0f;
  facts.householdSizeSpawn = record.GetFloat("action", "autoHouseholdSizeSpawnMod") != 0.0f;
  if (!facts.ignoreSpawn) facts.wareSpawns = sheets.GetObjInfoListWithGroups(record, 0, "action", "wareSpawn");
  // Entries of a std::map stay in place when others are added, so the returned reference outlives
  // later lookups until Clear.
  return m_records.emplace(std::move(key), std::move(facts)).first->second;
}

AutoWareKind AutoPlayCache::WareKind(const XMLSheets& sheets, int wareID) {
  UseSheets(sheets);
  const auto found = m_wares.find(wareID);
  if (found != m_wares.end()) return found->second;
  const std::string type = sheets.GetWareInfo(false, ObjInfo(wareID)).GetText("shop", "type");
  const AutoWareKind kind = type == "household"   ? AutoWareKind::kHousehold
                            : type == "character" ? AutoWareKind::kCharacter
                                                  : AutoWareKind::kOther;
  return m_wares.emplace(wareID, kind).first->second;
}

void AutoPlayCache::Clear() {
  m_sheets = nullptr;
  m_records.clear();
  m_wares.clear();
}

void AutoPlayCache::UseSheets(const XMLSheets& sheets) {
  if (m_sheets == &sheets) return;
  Clear();
  m_sheets = &sheets;
}
