#pragma once
// The moods that choose the music: the simulation raises them (MoodM::AddMood)
// and the strongest picks the songs of its list.
inline constexpr int kMoodOnTheMove = 1;
inline constexpr int kMoodHappy = 2;
inline constexpr int kMoodSad = 3;
inline constexpr int kMoodSuccessful = 4;
inline constexpr int kMoodShopping = 5;
inline constexpr int kMoodCalm = 6;
inline constexpr int kMoodNewBeginnings = 7;
inline constexpr int kMoodStreamer = 20;
