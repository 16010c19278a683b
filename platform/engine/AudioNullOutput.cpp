// The null audio device: every sound keeps its own clock.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "platform/engine/AudioOutput.h"
#include "platform/engine/Clock.h"

namespace engine {

namespace {

// Keeps only timing state per id in m_voices and ignores path and volume, so a sound's position
// and whether it has finished are worked out from the engine clock alone.
class NullAudioOutput : public AudioOutput {
 public:
  std::string name() const override { return "null"; }

  bool start(int id, const std::string& /*path*/, double duration, bool loop, float /*volume*/) override {
    // operator[] creates the entry if it is absent, or reuses the one already there and overwrites
    // its duration, loop flag and start time.
    Voice& voice = m_voices[id];
    voice.duration = duration;
    voice.loop = loop;
    voice.startMicros = Clock::nowMicros();
    return true;
  }

  void stop(int id) override { m_voices.erase(id); }
  void setVolume(int /*id*/, float /*volume*/) override {}

  void setPaused(int id, bool paused) override {
    const auto it = m_voices.find(id);
    // Unknown ids and calls that change nothing return early; a repeated resume would otherwise
    // re-date startMicros from the old pausedAt and jump the position back.
    if (it == m_voices.end() || it->second.paused == paused) return;
    Voice& voice = it->second;
    if (paused) {
      // The position is frozen before the paused flag is set, so Elapsed still reads the clock
      // here.
      voice.pausedAt = Elapsed(voice);
    } else {
      // The start is back-dated so that elapsed time resumes at pausedAt: paused at 2.5 s with the
      // clock at 10,000,000 µs gives startMicros 7,500,000.
      voice.startMicros = Clock::nowMicros() - static_cast<std::int64_t>(std::llround(voice.pausedAt * 1e6));
    }
    voice.paused = paused;
  }

  void setLoop(int id, bool loop) override {
    const auto it = m_voices.find(id);
    if (it != m_voices.end()) it->second.loop = loop;
  }

  bool isFinished(int id) override {
    const auto it = m_voices.find(id);
    if (it == m_voices.end()) return true;
    // A looping sound never finishes, and an id that was stopped or never started counts as
    // finished.
    return !it->second.loop && Elapsed(it->second) >= it->second.duration;
  }

  double position(int id) override {
    const auto it = m_voices.find(id);
    if (it == m_voices.end()) return 0.0;
    const Voice& voice = it->second;
    const double elapsed = Elapsed(voice);
    // Looping positions wrap: a duration of 4 s and 9.5 s elapsed give 1.5 s. A loop of duration 0
    // falls through to min and reports 0.
    if (voice.loop && voice.duration > 0.0) return std::fmod(elapsed, voice.duration);
    return std::min(elapsed, voice.duration);
  }

  bool seek(int id, double seconds) override {
    const auto it = m_voices.find(id);
    if (it == m_voices.end()) return false;
    Voice& voice = it->second;
    if (voice.paused) {
      // While paused, only the frozen position moves; the back-dating in setPaused picks it up on
      // resume.
      voice.pausedAt = seconds;
    } else {
      voice.startMicros = Clock::nowMicros() - static_cast<std::int64_t>(std::llround(seconds * 1e6));
    }
    return true;
  }

 private:
  struct Voice {
    double duration = 0.0;
    bool loop = false;
    bool paused = false;
    std::int64_t startMicros = 0;  // the clock when the sound was at 0 s
    // The position in seconds held while paused; it is read only while paused is true.
    double pausedAt = 0.0;
  };

  // Seconds since startMicros, not clamped to the duration, so callers clamp or wrap it
  // themselves.
  static double Elapsed(const Voice& voice) {
    if (voice.paused) return voice.pausedAt;
    return static_cast<double>(Clock::nowMicros() - voice.startMicros) / 1e6;
  }

  std::map<int, Voice> m_voices;
};

}  // namespace

std::unique_ptr<AudioOutput> CreateNullAudioOutput() { return std::make_unique<NullAudioOutput>(); }

}  // namespace engine
