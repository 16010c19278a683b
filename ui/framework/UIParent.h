#pragma once
// The base of every panel of the in-game layer.
//
// TODO(ui/framework): the panel protocol (layouts, dragging, fading, tabs)
// completes the base; it keeps the bundle and the visible flag so far.
#include "world/InfoGen.h"

class UIParent {
 public:
  virtual ~UIParent() = default;
  virtual void SetInfoGen(InfoGen infoGen) { m_infoGen = infoGen; }
  virtual void CreateLayout() {}
  virtual void Update() {}
  virtual void FadeWindow(bool /*fade*/) {}
  virtual void CloseUIParent() { SetVisible(false); }
  virtual void ClearUIParent() {}
  // Takes the panel's nodes off the scene at teardown.
  virtual void DeleteUIParent() {}
  virtual void SetVisible(bool visible) { m_visible = visible; }
  virtual bool IsUIParentVisible() const { return m_visible; }
  virtual void RefreshTab() {}
  virtual bool IsModal() const { return false; }

 protected:
  InfoGen m_infoGen;
  bool m_visible = false;
};
