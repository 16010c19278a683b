#pragma once
// Where the audio engine's sounds go: a real output device, or the null
// device that plays nothing but keeps time by the engine clock. The engine
// keeps the ids, paths, volumes and pause flags; an output only plays.
#include <memory>
#include <string>

namespace engine {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual std::string name() const = 0;
  // Starts the sound from its beginning; false when it cannot.
  virtual bool start(int id, const std::string& path, double duration, bool loop, float volume) = 0;
  virtual void stop(int id) = 0;
  virtual void setVolume(int id, float volume) = 0;
  virtual void setPaused(int id, bool paused) = 0;
  virtual void setLoop(int id, bool loop) = 0;
  // True once a sound that does not loop has played to its end.
  virtual bool isFinished(int id) = 0;
  // Seconds from the sound's start.
  virtual double position(int id) = 0;
  virtual bool seek(int id, double seconds) = 0;
  // Once a frame: keeps streamed sounds fed.
  virtual void update() {}
};

// Plays nothing. A sound's position follows the engine clock (which the
// headless back end steps), so a sound that does not loop finishes when the
// clock passes its duration.
std::unique_ptr<AudioOutput> CreateNullAudioOutput();
// The system's default output through OpenAL; null when none opens.
std::unique_ptr<AudioOutput> CreateOpenALAudioOutput();

}  // namespace engine
