#pragma once
// What the fittings a job needs at a business cost in utilities: the cheapest
// assets the city catalogue finds for the pair, and for each the tags it
// consumes at the tags' "baseCost". Firms price a contract's utilities with
// it and the designer reports print it; the sums run through single precision
// and are cut to whole units at every step, as contract prices always have.
#include <vector>

#include "core/ObjInfo.h"
#include "core/XMLInfo.h"

class CityCatalogue;
class XMLSheets;

// The tag's "baseCost", cut to a whole number.
long long UtilityTagBaseCost(const XMLSheets& sheets, int tagID);
// The utilities the assets consume: what an asset uses while it works counts
// as often as the job uses the asset ("consumption" tags), what it uses merely
// by being there always ("consumptionPassive" tags).
long long ConsumptionCostOfAssets(const XMLSheets& sheets, const std::vector<ObjInfo>& assets);
// ConsumptionCostOfAssets of the cheapest assets of one position of the job
// at the business; 0 without a data store or a catalogue.
long long JobConsumptionCost(const XMLSheets* sheets, CityCatalogue* catalogue, const XMLInfo& business,
                             const XMLInfo& job);
