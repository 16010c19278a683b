#include "finance/EconomyM.h"

#include "business/AssetStack.h"

long long EconomyM::GetAssetSaleValue(const AssetStack& asset) const { return asset.a_buyPriceCents; }
