#pragma once
// The city records the code names itself (data/cities/).

// Fenholt: the shipped city, chosen for a new game until the player picks
// another, with a quest of its own in its fifteenth month.
inline constexpr int kCityFenholt = 55991;
