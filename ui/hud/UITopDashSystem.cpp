// The top bar's row of system buttons: the music player (mute, and with
// Shift the ban of the songs playing), the way back to the main menu, the
// difficulty settings and, for developers, the map editor.
#include <map>
#include <string>

#include "core/DebugLog.h"
#include "core/OptionsData.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "frontend/UIMainMenu.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UITopDash.h"
#include "scene/AudioM.h"
#include "world/GameData.h"
#include "scene/KeyMap.h"
#include "world/MoodM.h"
#include "scene/TextureM.h"
#include "scene/TileEngine.h"

namespace {

// The buttons hang from their top centre.
const engine::Vec2 kSystemButtonAnchor(0.5f, 1.0f);
constexpr float kSystemButtonsY = -6.5f;
// The three buttons stand 40 units apart on one row. Each x and the row's y are multiplied by the
// UI scale.
constexpr float kMusicButtonX = 478.75f;
constexpr float kMenuButtonX = 518.75f;
constexpr float kDifficultyButtonX = 558.75f;
constexpr float kSystemButtonsScale = 0.75f;
// Key codes for the left and right Shift keys, as KeyMap reads them.
constexpr int kKeyLeftShift = 12;
constexpr int kKeyRightShift = 13;

}  // namespace

bool UITopDash::IsShiftHeld() const {
  const KeyMap* keys = m_infoGen.a_keyMap;
  // Without a key map, Shift never counts as held.
  return keys && (keys->IsKeyHeld(kKeyLeftShift) || keys->IsKeyHeld(kKeyRightShift));
}

std::shared_ptr<UIButton> UITopDash::CreateSystemButton(const std::string& sprite, float x,
                                                        std::function<void()> onClick,
                                                        std::function<std::string()> tip, int wrap) {
  // The factory is used without a null check. CreateSystemButtons checks it before it calls this
  // method.
  UIFactory* factory = m_infoGen.a_uiFactory;
  const float s = UIScale();
  std::shared_ptr<UIButton> button =
      factory->CreateListItem(m_root, 0, false, sprite, "", "", engine::Vec2(x, kSystemButtonsY) * s);
  button->a_back->setAnchorPoint(kSystemButtonAnchor);
  button->SetScale(kSystemButtonsScale, s);
  engine::Sprite* back = button->a_back;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, button);
  // A click counts only as a left mouse-up on the button's own sprite.
  listener->onMouseUp = [factory, back, onClick = std::move(onClick)](engine::EventMouse* event) {
    if (factory->IsLeftClick(event, back, true)) onClick();
  };
  // The tip is a function, so the music tip can reflect the songs playing at each hover.
  listener->onMouseMove = [this, back, tip = std::move(tip), wrap](engine::EventMouse* event) {
    UIFactory* f = m_infoGen.a_uiFactory;
    // The text is built only while the mouse is over the button.
    if (f && event && f->HitTest(back, false, event->getLocationInView())) HoverTooltip(event, back, tip(), wrap);
  };
  return button;
}

void UITopDash::CreateSystemButtons() {
  if (!m_infoGen.a_uiFactory || !m_root) return;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // Each fixed tip is translated once, here, and the returned function hands back the same text on
  // every hover.
  auto translated = [sheets](const char* key) {
    const std::string text = sheets ? sheets->Translate(key) : "";
    return [text] { return text; };
  };
  m_musicButton = CreateSystemButton(
      "UIIconMusic", kMusicButtonX, [this] { OnClickMusic(); }, [this] { return MusicTipText(); },
      UIFactory::kTooltipWrap);
  // The icon is set right away so it matches the current mute flag.
  UpdateMusicIcon();
  m_menuButton = CreateSystemButton(
      "UIIconMainMenu", kMenuButtonX, [this] { OnClickMainMenu(); }, translated("mainMenuButton"),
      UIFactory::kTooltipWrap);
  m_difficultyButton = CreateSystemButton(
      "UIIconDifficultySetting", kDifficultyButtonX, [this] { OnClickDifficulty(); }, translated("difficultyChange"),
      UIFactory::kTooltipWrap);
  CreateEditorButton();
}

// ---- Music ----

void UITopDash::UpdateMusicIcon() {
  AudioM* audio = m_infoGen.a_audioM;
  if (!audio || !m_musicButton || !m_musicButton->a_back) return;
  // When muted, the icon shows the mute art and all music playing is stopped.
  const bool muted = audio->m_musicSilenced;
  if (m_infoGen.a_textureM) {
    m_infoGen.a_textureM->SetSpriteTexture(m_musicButton->a_back, true, muted ? "UIIconMusicMute" : "UIIconMusic");
  }
  if (muted) audio->StopAllMusicExcept("");
}

void UITopDash::OnClickMusic() {
  AudioM* audio = m_infoGen.a_audioM;
  if (!audio) return;
  // A plain click toggles mute. A Shift-click bans the songs playing instead and leaves the mute
  // flag as it is.
  if (!IsShiftHeld()) {
    audio->m_musicSilenced = !audio->m_musicSilenced;
    UpdateMusicIcon();
    return;
  }
  BanPlayingSongs();
}

// Returns how many songs were banned. Each ban is written to AudioM::kBannedSongsPath and reported
// in a note; each refusal gets an error note instead.
int UITopDash::BanPlayingSongs() {
  AudioM* audio = m_infoGen.a_audioM;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!audio || !sheets) return 0;
  // Counted as the bans are made: two songs of a two-song mood playing at
  // once must not both go, or the mood would have nothing left to play.
  std::map<int, int> songsLeft;
  int banned = 0;
  const std::map<std::string, int> playing = audio->GetMusicTracks();
  for (const auto& [song, handle] : playing) {
    const int mood = audio->GetMoodOfSong(song);
    const auto list = audio->GetMoodSongs().find(mood);
    const int listed = list == audio->GetMoodSongs().end() ? 0 : static_cast<int>(list->second.size());
    // emplace keeps the first count for a mood, so later songs of that mood see the reduced count.
    // For example, a mood with 2 listed songs and both playing: the first is banned and its count
    // drops to 1, then the second is refused. A mood with no listed songs has no limit.
    const auto left = songsLeft.emplace(mood, listed).first;
    if (listed > 0 && left->second <= 1) {
      PushErrorNote(sheets->Translate("songLastOne", "SONG", song));
      continue;
    }
    AppendLineToFile(song, AudioM::kBannedSongsPath);
    if (listed > 0) --left->second;
    PushNote(2, sheets->Translate("songBan", "SONG", song), "", "");
    ++banned;
  }
  // Music is stopped and the mood song lists are loaded again, but only if at least one ban was
  // made.
  if (banned > 0) {
    audio->StopAllMusicExcept("");
    audio->LoadMoodSongs(sheets);
  }
  return banned;
}

std::string UITopDash::MusicTipText() const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const AudioM* audio = m_infoGen.a_audioM;
  if (!sheets || !audio) return "";
  const MoodM* moods = m_infoGen.a_moodM;
  // Without a mood manager the strongest mood is taken as 0.
  const int strongest = moods ? moods->GetStrongestMood().first : 0;
  std::string text = sheets->Translate("mood") + ":\n " + AudioM::GetMoodName(strongest) + "\n";
  if (audio->m_musicSilenced) {
    text += sheets->Translate("muted") + "\n";
  } else {
    text += sheets->Translate("currentlyPlaying") + ":\n";
    for (const auto& [song, handle] : audio->GetMusicTracks()) text += " " + song + "\n";
  }
  text += "\n" + sheets->Translate("musicButtonTip") + "\n\n";
  const OptionsData* options = m_infoGen.a_optionsData;
  // In debug mode every mood's value is added as a padded name and number.
  if (options && options->a_isDebug && moods) {
    text += "DEBUG:\n";
    for (const auto& [mood, value] : moods->m_moods) {
      text += PadTextToWidth(" " + AudioM::GetMoodName(mood), IntToString(value)) + "\n";
    }
  }
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// ---- Leaving the game screen ----

void UITopDash::OnClickMainMenu() {
  if (m_infoGen.a_audioM) m_infoGen.a_audioM->PauseAll();
  if (m_infoGen.a_tileEngine) m_infoGen.a_tileEngine->OpenMainMenu();
}

void UITopDash::OnClickDifficulty() {
  if (m_infoGen.a_audioM) m_infoGen.a_audioM->PauseAll();
  TileEngine* game = m_infoGen.a_tileEngine;
  if (!game) return;
  // The difficulty screen is built on the main menu scene. Without that scene the click only
  // pauses audio and logs an error.
  if (!game->m_mainMenuScene) {
    DebugLog("ERROR: Cannot resume, no m_mainMenuScene yet");
    return;
  }
  if (m_infoGen.a_keyMap) m_infoGen.a_keyMap->OnKeyReleased(kKeyEscape);
  DebugLog("Opening difficulty menu");
  game->OpenMainMenu();
  // The running game's own record: its modifiers change as the sliders move.
  if (m_infoGen.a_gameData) {
    game->m_mainMenuScene->m_uiNewGame.CreateDifficultyScreen(&m_infoGen.a_gameData->a_customData, true);
  }
}
