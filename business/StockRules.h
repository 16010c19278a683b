#pragma once
// Putting new items into the household's or a person's stock, and the
// consumption of items used during an action.
#include <list>
#include <memory>

#include "business/AssetStack.h"
#include "world/InfoGen.h"

class Person;

// Count new assets of the item (the price split evenly, each with a new id)
// into the household's stock; the household's tags and tabs follow.
void AddHouseholdAssets(int wareID, const InfoGen& infoGen, long long priceCents, long long count);
// The same into the person's own stock; the person's vehicle speed follows.
void AddPersonAssets(int wareID, const InfoGen& infoGen, const std::shared_ptr<Person>& person, long long priceCents,
                     long long count);
// The items taken for an action are used for the hours: each wears and adds
// its ware's ("tags", "consumption") usage to the stock it belongs to. An
// item neither the person's nor the household's is reported.
void UseAssetConsumption(const InfoGen& infoGen, const std::list<AssetStack>& taken, int hours,
                         const std::shared_ptr<Person>& person);
