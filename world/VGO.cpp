/*
 * Runs a map object's life. Init hands the context and the object's own shared pointer to its
 * movement and needs parts. SetupVGO places its figure. Reset, update, after-load and removal
 * forward to movement first, then needs; EveryLoop goes to movement alone.
 */
#include "world/VGO.h"

#include "core/DebugLog.h"
#include "core/HexGeometry.h"
#include "core/RandGen.h"
#include "core/XMLInfo.h"
#include "platform/engine/Sprite.h"
#include "save/SaveArchive.h"
#include "world/MapM.h"

BOOST_CLASS_EXPORT_IMPLEMENT(VGO)

VGO::~VGO() = default;

void VGO::Init(SimContext infoGen, std::shared_ptr<VGO> self) {
  m_infoGen = infoGen;
  m_common.Init(infoGen, self);
  m_needs.Init(infoGen, self);
}

void VGO::SetupVGO() {
  // The priority is read as a float and truncated: 2.9 gives 2.
  const int drawPriority =
      static_cast<int>(ReadFloatFromData(m_xmlDoc, m_objInfo.a_objInfoID, m_kind, "stats", "drawPriority"));
  m_sprite = m_infoGen.View().CreateFigure(drawPriority, HexToPixel(m_pos.x, m_pos.y));
}

void VGO::ResetVGO() {
  // Without a generator the earlier number stays.
  if (m_infoGen.a_randGen) m_randNum = m_infoGen.a_randGen->GetStream(kRandMapObjects).RandInt() % 100000;
  m_common.ResetMovement();
  m_needs.ResetNeeds();
}

void VGO::UpdateVGO() {
  m_common.UpdateMovement();
  m_needs.UpdateNeeds();
}

void VGO::EveryLoop() { m_common.EveryLoopMovement(); }

void VGO::InitAfterLoad() {
  m_common.InitAfterLoad();
  m_needs.InitAfterLoad();
}

void VGO::RemoveVGO() {
  m_common.RemoveMovement();
  m_needs.RemoveNeeds();
  if (m_sprite) {
    m_sprite->removeFromParentAndCleanup(true);
    // Set to null so a second RemoveVGO leaves the removed sprite alone.
    m_sprite = nullptr;
  }
}

int VGO::GetCurrentTravelTicks() {
  DebugLogInt("WARNING: VGO GetCurrentTravelTicks not implemented", m_objInfo.a_objInfoID);
  return 0;
}

void VGO::OnNeedChanged(int /*needID*/, float /*change*/) {}

int VGO::GetTileIndex() const {
  const int width = m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSize.x : 0;
  // With width 50, column 3 and row 2 the index is 103. Without a map manager the width is 0 and
  // the index is the column.
  return m_pos.y * width + m_pos.x;
}
