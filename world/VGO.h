#pragma once
// An object on the city map. Persons are the only kind; the registry (GOM)
// owns them through shared pointers and calls them only through the virtual
// operations below, in their slot order.
#include <boost/serialization/export.hpp>
#include <boost/serialization/nvp.hpp>
#include <memory>
#include <string>

#include "core/ArchivePatch.h"
#include "core/ObjInfo.h"
#include "core/V2i.h"
#include "world/InfoGen.h"
#include "world/VGOCommon.h"
#include "world/VGONeeds.h"

namespace engine {
class Sprite;
}
namespace tinyxml2 {
class XMLDocument;
}

class VGO {
 public:
  VGO() = default;
  // Objects are held and deleted through pointers to this base.
  virtual ~VGO();
  VGO(const VGO&) = delete;
  VGO& operator=(const VGO&) = delete;

  // Keeps the bundle and hands it with the object's own pointer to the members.
  virtual void Init(SimContext infoGen, std::shared_ptr<VGO> self);
  // Asks the view for the object's figure at its tile (none without a screen).
  virtual void SetupVGO();
  // A fresh random number, movement reset, the needs' reset.
  virtual void ResetVGO();
  // Every tick.
  virtual void UpdateVGO();
  // Every second.
  virtual void EveryLoop();
  virtual void InitAfterLoad();
  // Takes the sprite off the map; called when the registry removes the object.
  virtual void RemoveVGO();
  virtual int GetCurrentTravelTicks();
  virtual void OnHook8() {}
  virtual void OnHook9() {}
  virtual void OnNeedChanged(int needID, float change);

  // row * map width + column.
  int GetTileIndex() const;

  int m_objectID = 0;
  ObjInfo m_objInfo;
  engine::Sprite* m_sprite = nullptr;  // the figure the view made, a child of the game scene; may be null
  v2i m_pos;                         // column, row
  int m_randNum = 0;
  SimContext m_infoGen;
  tinyxml2::XMLDocument* m_xmlDoc = nullptr;  // the record's sheet, owned by the data store
  std::string m_kind;
  VGOCommon m_common;
  VGONeeds m_needs;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    archive& make_nvp("m_objectID", m_objectID);
    archive& make_nvp("m_objInfo", m_objInfo);
    archive& make_nvp("m_pos", m_pos);
    archive& make_nvp("m_randNum", m_randNum);
    archive& make_nvp("m_common", m_common);
    archive& make_nvp("m_vgoNeeds", m_needs);
  }

  static constexpr int kPatch = 0;
};

// Map objects are saved through shared pointers to this base: the key names
// the object's own class in the save.
BOOST_CLASS_EXPORT_KEY2(VGO, "VGO")
