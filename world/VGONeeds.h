#pragma once
// The needs of a map object, each kept between 0 and 1000. A change past
// either bound spills into other needs by the household's impact lists; the
// needs decay every hour.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <map>
#include <memory>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "people/PeopleIds.h"
#include "world/InfoGen.h"

class VGO;

inline constexpr int kNeedHunger = 1101;
inline constexpr int kNeedEnergy = 1103;
inline constexpr int kNeedHygiene = 1111;
inline constexpr int kNeedHealth = 1151;     // point pools kept in the experience book
inline constexpr int kNeedHappiness = 1152;
inline constexpr float kNeedMax = 1000.0f;

class VGONeeds {
 public:
  // How many spill-overs may follow one change: impact lists that lead back
  // to a need still past its bound would otherwise never end.
  static constexpr int kMaxSpillDepth = 8;
  // How many spill-overs one change may make in all: a list of a dozen
  // entries eight deep would otherwise make a dozen to the eighth changes.
  static constexpr int kMaxSpillChanges = 256;
  // A need's value.
  static constexpr SavedRange<float> kNeedRange{0.0f, 1000.0f};

  virtual ~VGONeeds() = default;

  // The owner is held weakly: the object owns this member.
  virtual void Init(SimContext infoGen, const std::shared_ptr<VGO>& owner);
  virtual void ResetNeeds() {}
  virtual void InitAfterLoad() {}
  virtual void UpdateNeeds() {}
  virtual void RemoveNeeds() {}
  // Adds amount to a need, spilling past 0 or 1000 into the need's impact
  // lists. Health and happiness go to the owner's experience book.
  virtual void ChangeNeed(int needID, int cause, float amount, bool flag);

  // How many spill-overs the last change made.
  int GetLastChangeSpills() const { return m_lastChangeSpills; }

  // One hour of decay for every need, unless the owner's current action
  // freezes needs.
  void ApplyNeedsDecay();
  // The needs without the two point pools.
  std::map<int, float> GetNeedValues() const;

  bool m_hasNeeds = true;
  std::map<int, float> m_needs;        // need id -> 0..1000
  std::map<int, float> m_needsSecond;  // filled and read by the person

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    BindHeldValues(archive, "m_needValues", m_needs, kNeedRange);
    BindHeldValues(archive, "m_needDecay", m_needsSecond, kFigureRange);
  }

  // Levels 1 and 2 added no field.
  static constexpr int kPatch = 2;

 protected:
  SimContext m_infoGen;
  std::weak_ptr<VGO> m_owner;
  int m_lastChangeSpills = 0;

 private:
  // What is left of one change's spill-overs, and whether running out was logged.
  struct SpillBudget {
    int changesLeft = kMaxSpillChanges;
    bool warned = false;
  };
  void ChangeNeedAtDepth(int needID, int cause, float amount, bool flag, int depth, SpillBudget& budget);
  void ChangePointPool(int needID, int cause, float amount, bool flag);
  void MarkPanelForRefresh(int objectID);
  // "Whose need has run out", in words: the owner's name and the need's.
  std::string NeedRanOutText(int needID) const;
};
