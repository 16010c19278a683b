#pragma once
// The map editor's panel: terrain tools, brushes and site placement.
//
// TODO(tools): the editor's tools and buttons; the panel is registered with
// the in-game layer and stays hidden so far.
#include "ui/framework/UIParent.h"

class UIMapEditor : public UIParent {};
