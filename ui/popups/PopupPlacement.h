#pragma once
// Where a popup stands among the others: every popup that shows is whole
// inside the window, below the top bar, and covers no other popup, no
// member's action panel and nothing a tutorial step points at, so each
// question can be read and answered and each step done. A popup goes to the
// free place nearest its own; a lesson (a quest stage's popup) to the free
// place nearest what it points at, and it keeps clear of the open windows
// too, for those are what the lessons explain, and never moves under a
// window the player opened after it. A question of the rules may
// stand over a window, or over a lesson (which then makes way), when no
// other place is left. A popup that finds no free place waits, hidden, and
// shows as soon as one is freed, in the order they opened.
class UI;
class UIPopup;

// Moves the popup, already laid out, to its free place. False when no free
// place is left (it shows anyway when no other popup does).
bool PlacePopupApart(UI& ui, UIPopup& popup);

// A lesson standing where it should not: over another popup, a member's
// action panel, a highlighted target or an open window.
bool LessonStandsInTheWay(UI& ui, const UIPopup& lesson);

// A lesson only over open windows (nothing it must never cover), where it
// stays when no free place is left, in the order the windows came forward in.
bool LessonOnlyOverWindows(UI& ui, const UIPopup& lesson);

// A number that changes when the popup or anything it keeps clear of moves,
// opens or closes: a lesson that found no better place looks again only then.
float SurroundingsSignature(UI& ui, const UIPopup& popup);

// A question of the rules standing over another question or a member's panel.
bool QuestionStandsOnAnother(UI& ui, const UIPopup& question);
