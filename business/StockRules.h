#pragma once
// Putting new items into the household's or a person's stock, and the
// consumption of items used during an action.
#include <list>
#include <memory>
#include <vector>

#include "business/AssetStack.h"
#include "world/InfoGen.h"

class Person;

// Count new assets of the ware (each at the total price / count, each with a
// new id) into the household's stock; the household's tags and tabs follow.
// Returns the new items.
std::vector<AssetStack> AddHouseholdAssets(int wareID, const SimContext& infoGen, long long totalPriceCents,
                                           long long count);
// The same into the person's own stock; the person's vehicle speed and
// action panel follow.
std::vector<AssetStack> AddPersonAssets(int wareID, const SimContext& infoGen, const std::shared_ptr<Person>& person,
                                        long long totalPriceCents, long long count);
// The items taken for an action are used for the hours: each wears and adds
// its ware's ("tags", "consumption") usage to its owner's stock. A person's
// own item is booked as the person's use, a household item (no owner) as the
// household's; an item of another person is reported and not booked.
void UseAssetConsumption(const SimContext& infoGen, const std::vector<AssetStack>& taken, int hours,
                         const std::shared_ptr<Person>& person);
