#include "people/Person.h"

#include "actions/AutoPlay.h"
#include "core/DebugLog.h"
#include "core/HexGeometry.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/RelationM.h"
#include "platform/engine/Action.h"
#include "platform/engine/Sprite.h"
#include "ui/framework/UI.h"
#include "world/GOM.h"
#include "world/InputM.h"
#include "world/MapM.h"
#include "world/TileEngine.h"

namespace {

constexpr int kStartingNeeds[] = {1101, 1103, 1111};
constexpr int kAutoChoiceCooldownHours = 5;

}  // namespace

void Person::Create(std::shared_ptr<Person>& out, const InfoGen& infoGen, const CharStack& character, int column,
                    int row, const ObjInfo& record) {
  out = std::make_shared<Person>();
  int id = 0;
  if (infoGen.a_gom) id = infoGen.a_gom->AddObject(out);
  if (infoGen.a_peopleM) infoGen.a_peopleM->m_personIDs.push_back(id);
  out->m_objInfo = record;
  out->Init(infoGen, out);
  out->m_charStack = character;
  out->m_charStack.a_charID = id;
  out->ResetVGO();
  const engine::Vec2 pixel = HexToPixel(column, row);
  DebugLogFloat2("Create Person PixPos", pixel.x, pixel.y);
  out->m_pos = v2i(column, row);
  out->SetupVGO();
  if (out->m_needs.m_hasNeeds) {
    for (int need : kStartingNeeds) out->m_needs.m_needs[need] = 750.0f;
  }
  // TODO(people): the character's preferences and the starting health and
  // happiness points.
  if (infoGen.a_relationM) infoGen.a_relationM->InitPersonRelations();
}

void Person::Init(InfoGen infoGen, std::shared_ptr<VGO> self) {
  VGO::Init(infoGen, self);
  m_actionM.Init(infoGen, std::dynamic_pointer_cast<Person>(self));
}

void Person::SetupVGO() {
  if (m_infoGen.a_xmlSheets) {
    const XMLInfo info = m_infoGen.a_xmlSheets->FindProductData(kKindEncounter, true, m_objInfo);
    if (info.GetObjInfoID() == 0) DebugLogInt("ERROR: No EncounterInfo found", m_objInfo.a_objInfoID);
    m_kind = info.a_kind;
    m_xmlDoc = info.a_xmlDoc;
    if (!m_xmlDoc) DebugLogInt("ERROR: VGO XML does not exist!", m_objInfo.a_objInfoID);
  }
  VGO::SetupVGO();
  if (m_needs.m_hasNeeds) {
    for (int need : kStartingNeeds) m_needs.m_needsSecond[need] = 1000.0f;
  }
  m_common.SetupMovement();
  // TODO(people): the experience's set-up and the body sprites.
}

void Person::UpdateVGO() {
  m_experience.Update();
  m_needs.ApplyNeedsDecay();
  m_actionM.UpdatePlayerActions();

  if (m_decisionCooldown > 0) --m_decisionCooldown;
  if (!m_actionM.m_actions.empty() || m_decisionCooldown > 0) return;
  m_decisionCooldown = kAutoChoiceCooldownHours;
  PeopleM* people = m_infoGen.a_peopleM;
  AutoPlay* autoPlay = people ? people->m_autoPlay.get() : nullptr;
  if (!autoPlay) return;
  const auto off = autoPlay->m_autoPlayOff.find(m_objectID);
  if (off != autoPlay->m_autoPlayOff.end() && off->second) {
    if (m_infoGen.a_tileEngine) m_infoGen.a_tileEngine->m_isPaused = true;
    if (m_infoGen.a_inputM) {
      m_infoGen.a_inputM->AdvanceAutoModeAlert(0, 1);
      m_infoGen.a_inputM->AdvanceAutoModeAlert(3, 4);
    }
    return;
  }
  const PlayerAction proposal = autoPlay->ChooseNextAction(m_objectID);
  if (proposal.a_actionType.empty()) return;
  m_actionM.AddAction(proposal, true);
  m_decisionCooldown = 0;
  if (m_infoGen.a_ui) m_infoGen.a_ui->RefreshPersonPanels(m_objectID);
}

void Person::RemoveVGO() { VGO::RemoveVGO(); }

float Person::GetNeedDecayRate(int needID) const {
  float rate = 0.0f;
  if (const PeopleM* people = m_infoGen.a_peopleM) {
    const auto it = people->m_needDecayRates.find(needID);
    if (it != people->m_needDecayRates.end()) rate = it->second;
  }
  // TODO(people): doubled at preference level 3 once characters keep preferences.
  rate *= m_experience.GetDecayMultiplier(needID);
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (sheets && m_charStack.a_ageMonths < sheets->GetCachedAgeGroupMonths(0)) {
    rate *= sheets->GetGameplayConstant("gameplay", "babyNeedsDecayRate");
  }
  return rate;
}

void Person::Die() {
  if (m_isDead == 0) return;
  // TODO(people): death, inheritance and leaving the household.
}

void Person::MoveToHomeTile() {
  const PeopleM* people = m_infoGen.a_peopleM;
  const MapM* map = m_infoGen.a_mapM;
  if (!people || !map) return;
  const int tile = people->GetHomeTile();
  if (!map->IsInsideMap(tile)) return;
  m_pos = v2i(tile % map->m_mapSize.x, tile / map->m_mapSize.x);
  if (m_sprite) m_sprite->runAction(engine::MoveTo::create(1.0f, HexToPixel(m_pos.x, m_pos.y)));
}
