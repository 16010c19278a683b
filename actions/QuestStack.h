#pragma once
// A quest stage as the quest manager keeps it, and the events of the game that
// move stages on.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>
#include <map>
#include <string>
#include <vector>

#include "core/ArchivePatch.h"

// An event of the game that quest objectives may wait for. Not saved.
struct QuestEventStack {
  std::string m_eventName;
  int m_eventTypeID = 0;   // the object the event is about (a record, tag, site or stage record); 0 none
  int m_eventAmt = 0;      // how much of it
  int m_eventQuestID = 0;  // only the stage with this id hears it; 0 every stage
  int m_eventChoice = 0;   // the objective the player chose; 0 none
  int m_eventIntPos = -1;  // a tile; no objective reads it
};

// One stage of a quest, live or finished.
struct QuestStack {
  bool m_endQuestSelected = false;  // the player ended it with its popup's end button
  int m_questObjInfoID = 0;         // the quest record
  int m_questID = 0;                // unique stage id
  int m_questChoice = 0;            // the objective (1..4) it passed through; 0 otherwise
  bool m_objInfoCheckPassed = false;
  bool m_questFailed = false;
  std::map<int, int> m_stageTypeIDs;   // objective -> the object id it needs; 0 or less: any
  std::map<int, int> m_stageTypeAmts;  // objective -> the amount it needs
  std::map<int, int> m_stageProgress;  // objective -> the amount gathered so far
  bool a_isQuestActive = false;
  int m_triggerIntPos = 0;
  std::map<int, int> m_stageTargetPos = {{1, -1}, {2, -1}, {3, -1}, {4, -1}};
  int m_passTime = 0;  // game hours that must still pass
  std::vector<int> m_subQuestIDs;
  int m_parentQuestID = 0;  // 0: none
  // What started the stage, in words, put above its popup's text (the need
  // that ran out and whose); empty for most.
  std::string m_stageLead;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("m_endQuestSelected", m_endQuestSelected);
    archive& make_nvp("m_questObjInfoID", m_questObjInfoID);
    archive& make_nvp("m_questID", m_questID);
    archive& make_nvp("m_questChoice", m_questChoice);
    archive& make_nvp("m_objInfoCheckPassed", m_objInfoCheckPassed);
    archive& make_nvp("m_questFailed", m_questFailed);
    archive& make_nvp("m_stageTypeIDs", m_stageTypeIDs);
    archive& make_nvp("m_stageTypeAmts", m_stageTypeAmts);
    archive& make_nvp("m_stageProgress", m_stageProgress);
    archive& make_nvp("a_isQuestActive", a_isQuestActive);
    archive& make_nvp("m_triggerIntPos", m_triggerIntPos);
    archive& make_nvp("m_stageTargetPos", m_stageTargetPos);
    archive& make_nvp("m_passTime", m_passTime);
    archive& make_nvp("m_subQuestIDs", m_subQuestIDs);
    archive& make_nvp("m_parentQuestID", m_parentQuestID);
    if (patch >= kPatchStageLead) archive& make_nvp("m_stageLead", m_stageLead);
  }
  static constexpr int kPatchStageLead = 1;  // m_stageLead
  static constexpr int kPatch = kPatchStageLead;
};
