#pragma once
// Quest stage popups that open while others are showing move clear of them,
// so the player can read every open stage.
class UI;
class UIPopup;

// Moves the popup, already laid out, right of or below every other visible
// stage popup it would cover, as far as the window allows.
void KeepStagePopupApart(UI& ui, UIPopup& popup);
