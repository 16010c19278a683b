// The map's life and the sound steps, which run on timers every frame or so:
// watched so that decoration never eats the frame.
#include <benchmark/benchmark.h>

#include "bench/world_support.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "scene/TileFull.h"
#include "world/MapM.h"

using engine::experimental::AudioEngine;

namespace {

// The shipped sounds, reachable from the content work folder.
void LinkShippedAudio() {
  namespace fs = boost::filesystem;
  EnterContentWorkFolder();
  if (!fs::exists("audio")) fs::create_directory_symlink(fs::path(QM_SOURCE_DIR) / "audio", "audio");
}

// One call of the ambient sprites' step (every 150 ms in the game) with the
// 150 ms of their actions that follow it, over Fenholt: boats sail, clouds
// and planes come and go, buoys bob.
void BM_MapLifeStep(benchmark::State& state) {
  TileEngine& scene = *TheBenchGame().scene;
  MapSprites& sprites = scene.infoGen.a_tileFull->m_mapSprites;
  engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
  engine::Clock::setManual(true);
  scene.onEnter();
  for (auto _ : state) {
    engine::Clock::advanceMicros(150000);
    sprites.AddSprites();
    actions->update(0.15f);
  }
  scene.onExit();
  state.counters["sprites"] = static_cast<double>(sprites.m_trackedSprites.size() + sprites.m_boats.size());
}
BENCHMARK(BM_MapLifeStep);

// The sound steps of one frame over a busy mix on the null device (three
// ambient loops, one song playing and one fading): the engine's update, the
// music step and the ambient fade and rise, as if all fell due together.
void BM_SoundFrameSteps(benchmark::State& state) {
  LinkShippedAudio();
  AudioEngine::end();
  AudioEngine::setDevicePreference(AudioEngine::DevicePreference::Null);
  engine::Clock::setManual(true);
  AudioM audio;
  audio.SetTrackVolumeFactor(0.5f);
  audio.PlayMusicSound("LowTide", true, false);
  audio.FadeOutAllMusic();
  audio.PlayMusicSound("Boardwalk", true, true);
  const char* const loops[] = {"ambHarbour", "ambCity", "ambMarsh"};
  for (const char* loop : loops) audio.PlayAmbientSound(loop, true, 0.3f);
  for (auto _ : state) {
    engine::Clock::advanceMicros(16667);
    AudioEngine::update();
    audio.UpdateMusicFadeOut();
    audio.FadeAmbientSounds();
    for (const char* loop : loops) audio.PlayAmbientSound(loop, false, 0.3f);
    if (audio.GetMusicTracks().size() < 2) {
      state.PauseTiming();
      audio.PlayMusicSound("LowTide", true, false);
      audio.FadeOutAllMusic();
      audio.PlayMusicSound("Boardwalk", true, true);
      state.ResumeTiming();
    }
  }
  audio.StopAllSounds();
  AudioEngine::end();
}
BENCHMARK(BM_SoundFrameSteps);

// One interface click: its file found (".mp3" and ".ogg" looked for first)
// and started.
void BM_PlayInterfaceSound(benchmark::State& state) {
  LinkShippedAudio();
  AudioEngine::end();
  AudioEngine::setDevicePreference(AudioEngine::DevicePreference::Null);
  AudioM audio;
  for (auto _ : state) {
    audio.PlayUISound(false, "sfxClickGentle2");
    state.PauseTiming();
    audio.StopAllSounds();
    state.ResumeTiming();
  }
  AudioEngine::end();
}
BENCHMARK(BM_PlayInterfaceSound);

}  // namespace
