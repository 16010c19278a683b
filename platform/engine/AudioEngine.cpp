#include "platform/engine/AudioEngine.h"

namespace engine::experimental {

int AudioEngine::play2d(const std::string&, bool, float) { return INVALID_AUDIO_ID; }
void AudioEngine::setVolume(int, float) {}
float AudioEngine::getVolume(int) { return 0.0f; }
AudioEngine::AudioState AudioEngine::getState(int) { return AudioState::ERROR; }
void AudioEngine::stop(int) {}
void AudioEngine::stopAll() {}
void AudioEngine::pauseAll() {}
void AudioEngine::resumeAll() {}
void AudioEngine::pause(int) {}
void AudioEngine::resume(int) {}
float AudioEngine::getDuration(int) { return TIME_UNKNOWN; }
bool AudioEngine::setCurrentTime(int, float) { return false; }
float AudioEngine::getCurrentTime(int) { return TIME_UNKNOWN; }
void AudioEngine::setLoop(int, bool) {}
void AudioEngine::end() {}

}  // namespace engine::experimental
