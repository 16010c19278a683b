#pragma once
// Every purchase of the game is built here: clicked in the shopping panel, on
// a shortcut or made by automatic play, which shops whether or not a panel
// exists.
#include <list>
#include <string>
#include <vector>

#include "actions/ActionProblem.h"
#include "actions/PlayerAction.h"
#include "core/ObjInfo.h"
#include "world/InfoGen.h"

// The wares a shop site sells: its "assetTag" wares and its "asset" wares
// under "purchases", by ware id, each once.
std::vector<ObjInfo> GetShopWares(const SimContext& bundle, int siteID);
// The record that names a purchase's buy action: the firm's business, else
// the site's own record; 0 (logged) with neither.
int GetPlaceRecordID(const SimContext& bundle, int siteID, int firmID);
// The purchase of the amount of the ware at the site by the person, or for
// the firm ("ActionFirmBuyAsset", "ActionFirmBuyInventory"), with every
// reason it cannot be made now appended to problems. Callers queue it only
// when problems stays empty.
PlayerAction CreateBuyAction(const SimContext& bundle, int personID, int siteID, int wareID, int amount,
                             std::list<ActionProblem>* problems, int firmID, const std::string& actionType);
