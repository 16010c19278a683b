#pragma once
// Records of the shipped content (Fenholt's world) that several tests name.

inline constexpr int kGeneralStore = 21007;  // the general store, a shop site
inline constexpr int kSoap = 20209;          // a bar of soap, sold at the general store
inline constexpr int kGoShopping = 70441;    // "Go shopping", the errand every shop names
inline constexpr int kOrderForBusiness = 70444;  // "Order for the business", the errand every business names
