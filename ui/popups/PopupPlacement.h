#pragma once
// Where a popup stands among the others: every popup that shows is whole
// inside the window, below the top bar, and covers no other popup, so each
// question can be read and answered. A popup that finds no free place
// waits, hidden, and shows as soon as one is freed, in the order they opened.
class UI;
class UIPopup;

// Moves the popup, already laid out, clear of every other popup that shows:
// its own place first, then beside, below or above one of them. False when
// no free place is left (it shows anyway when no other popup does).
bool PlacePopupApart(UI& ui, UIPopup& popup);
