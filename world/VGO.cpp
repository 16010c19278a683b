#include "world/VGO.h"

#include "core/DebugLog.h"
#include "core/HexGeometry.h"
#include "core/RandGen.h"
#include "core/XMLInfo.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Sprite.h"
#include "save/SaveArchive.h"
#include "world/MapM.h"
#include "scene/MyCam.h"
#include "scene/TextureM.h"
#include "scene/TileEngine.h"

BOOST_CLASS_EXPORT_IMPLEMENT(VGO)

VGO::~VGO() = default;

void VGO::Init(InfoGen infoGen, std::shared_ptr<VGO> self) {
  m_infoGen = infoGen;
  m_common.Init(infoGen, self);
  m_needs.Init(infoGen, self);
}

void VGO::SetupVGO() {
  // Drawn by the map camera only.
  m_sprite = engine::Sprite::create();
  m_sprite->setCameraMask(kMapCameraMask);
  if (m_infoGen.a_textureM) m_infoGen.a_textureM->SetSpriteTexture(m_sprite, false, "CharBack");
  const int drawPriority =
      static_cast<int>(ReadFloatFromData(m_xmlDoc, m_objInfo.a_objInfoID, m_kind, "stats", "drawPriority"));
  if (m_infoGen.a_tileEngine) m_infoGen.a_tileEngine->addChild(m_sprite, drawPriority);
  m_sprite->setPosition(HexToPixel(m_pos.x, m_pos.y));
}

void VGO::ResetVGO() {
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
  return m_pos.y * width + m_pos.x;
}
