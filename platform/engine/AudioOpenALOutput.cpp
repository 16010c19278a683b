// The real audio device through OpenAL. Short sounds are decoded whole once
// and kept; long ones (music, ambient loops) are streamed through a few
// buffers that the engine's per-frame update refills on the main thread.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/AudioDecoder.h"
#include "platform/engine/AudioOutput.h"
#include "platform/engine/Console.h"

namespace engine {

namespace {

// Sounds longer than this are streamed.
constexpr double kStreamAboveSeconds = 8.0;
// Buffers each stream cycles through: while one plays, the processed ones are refilled.
constexpr int kStreamBuffers = 4;
// Frames a stream buffer holds: four of them keep about a second and a half of
// 44.1 kHz sound queued, enough to ride out a slow frame.
constexpr std::int64_t kStreamChunkFrames = 16384;

// Only 16-bit formats are used; any channel count other than 2 is treated as mono.
ALenum Format(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

class OpenALAudioOutput : public AudioOutput {
 public:
  // Sources are released before the cached buffers are deleted, because OpenAL will not delete a
  // buffer still attached to a source. The context is made non-current before it is destroyed.
  ~OpenALAudioOutput() override {
    for (auto& [id, voice] : m_voices) Release(voice);
    m_voices.clear();
    for (const auto& [path, buffer] : m_buffers) alDeleteBuffers(1, &buffer.buffer);
    m_buffers.clear();
    alcMakeContextCurrent(nullptr);
    if (m_context) alcDestroyContext(m_context);
    if (m_device) alcCloseDevice(m_device);
  }

  // Opens the default device; on failure whatever was already opened is closed by the destructor.
  bool open() {
    m_device = alcOpenDevice(nullptr);
    if (!m_device) return false;
    m_context = alcCreateContext(m_device, nullptr);
    if (!m_context || !alcMakeContextCurrent(m_context)) return false;
    const ALCchar* name = alcGetString(m_device, ALC_DEVICE_SPECIFIER);
    m_name = name ? name : "OpenAL";
    return true;
  }

  std::string name() const override { return m_name; }

  bool start(int id, const std::string& path, double duration, bool loop, float volume) override {
    Voice voice;
    // Clears any pending error so the check below reflects only alGenSources.
    alGetError();
    alGenSources(1, &voice.source);
    if (alGetError() != AL_NO_ERROR) return false;
    voice.loop = loop;
    alSourcef(voice.source, AL_GAIN, volume);
    // Source-relative at the default position places the sound at the listener, so it is not
    // positioned in space.
    alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
    // The caller's duration picks the path: 8.0 s is decoded whole, 8.1 s is streamed.
    const bool ok = duration > kStreamAboveSeconds ? StartStream(voice, path) : StartWhole(voice, path);
    if (!ok) {
      // Deletes the source and any stream buffers; the voice is never added to m_voices.
      Release(voice);
      return false;
    }
    alSourcePlay(voice.source);
    m_voices.emplace(id, std::move(voice));
    return true;
  }

  void stop(int id) override {
    const auto it = m_voices.find(id);
    if (it == m_voices.end()) return;
    Release(it->second);
    m_voices.erase(it);
  }

  void setVolume(int id, float volume) override {
    if (Voice* voice = Find(id)) alSourcef(voice->source, AL_GAIN, volume);
  }

  void setPaused(int id, bool paused) override {
    Voice* voice = Find(id);
    if (!voice || voice->paused == paused) return;
    voice->paused = paused;
    if (paused) {
      alSourcePause(voice->source);
    } else {
      alSourcePlay(voice->source);
    }
  }

  void setLoop(int id, bool loop) override {
    Voice* voice = Find(id);
    if (!voice) return;
    voice->loop = loop;
    // Streams loop by rewinding the decoder in QueueNextChunk; AL_LOOPING on a queue would replay
    // only the buffers queued at that moment.
    if (!voice->decoder) alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }

  bool isFinished(int id) override {
    Voice* voice = Find(id);
    if (!voice) return true;
    // A paused voice, or a source still playing, is never reported finished.
    if (voice->paused || SourceState(*voice) != AL_STOPPED) return false;
    // A stream that ran dry before its end is only waiting for the next update.
    return !voice->decoder || voice->endOfFile;
  }

  double position(int id) override {
    Voice* voice = Find(id);
    if (!voice) return 0.0;
    ALint offset = 0;
    alGetSourcei(voice->source, AL_SAMPLE_OFFSET, &offset);
    // AL_SAMPLE_OFFSET counts frames, so dividing by the sample rate gives seconds.
    if (!voice->decoder) return voice->sampleRate > 0 ? static_cast<double>(offset) / voice->sampleRate : 0.0;
    // For streams the offset counts from the oldest queued buffer. firstQueuedFrame keeps growing
    // across loop wraps, so the modulo maps it back: 441,000 total frames, 430,000 plus an offset
    // of 20,000 gives 9,000, which is 0.204 s at 44.1 kHz.
    std::int64_t frame = voice->firstQueuedFrame + offset;
    if (voice->totalFrames > 0) frame %= voice->totalFrames;
    return voice->sampleRate > 0 ? static_cast<double>(frame) / voice->sampleRate : 0.0;
  }

  bool seek(int id, double seconds) override {
    Voice* voice = Find(id);
    if (!voice) return false;
    if (!voice->decoder) {
      // Whole sounds seek inside their one buffer directly.
      alSourcef(voice->source, AL_SEC_OFFSET, static_cast<ALfloat>(seconds));
      return alGetError() == AL_NO_ERROR;
    }
    // The source is stopped first so that every queued buffer counts as processed and can be
    // unqueued.
    alSourceStop(voice->source);
    UnqueueAll(*voice);
    // Truncates to a whole frame: 1.5 s at 44,100 Hz gives frame 66,150.
    const auto frame = static_cast<std::int64_t>(seconds * voice->sampleRate);
    if (!voice->decoder->seek(frame)) return false;
    voice->firstQueuedFrame = frame;
    voice->nextFrame = frame;
    voice->endOfFile = false;
    // Refills every buffer from the new frame; near the end of a sound that does not loop, fewer
    // may be queued.
    for (ALuint buffer : voice->streamBuffers) QueueNextChunk(*voice, buffer);
    // A paused stream stays stopped until setPaused(false) plays it.
    if (!voice->paused) alSourcePlay(voice->source);
    return true;
  }

  // Only streams need feeding; whole sounds are left to OpenAL.
  void update() override {
    for (auto& [id, voice] : m_voices) {
      if (voice.decoder) RefillStream(voice);
    }
  }

 private:
  struct Voice {
    ALuint source = 0;
    bool loop = false;
    bool paused = false;
    int sampleRate = 0;
    // Streams only.
    std::unique_ptr<AudioDecoder> decoder;
    // Generated together in StartStream; a 0 in the first slot means none exist.
    std::array<ALuint, kStreamBuffers> streamBuffers{};
    std::deque<std::int64_t> queuedFrames;  // frames in each queued buffer, oldest first
    std::int64_t firstQueuedFrame = 0;      // the file frame the oldest queued buffer starts at
    std::int64_t nextFrame = 0;             // the file frame the decoder reads next
    // The file's length in frames, used to wrap the reported position of a looping stream.
    std::int64_t totalFrames = 0;
    // Set when a read returns nothing, even after a loop rewind; after that, processed buffers are
    // not requeued.
    bool endOfFile = false;
    // Interleaved decode buffer of kStreamChunkFrames times the channel count samples.
    std::vector<std::int16_t> chunk;
  };

  // One decoded buffer per path, shared by every voice that plays that path and deleted only in
  // the destructor.
  struct Whole {
    ALuint buffer = 0;
    int sampleRate = 0;
  };

  Voice* Find(int id) {
    const auto it = m_voices.find(id);
    return it == m_voices.end() ? nullptr : &it->second;
  }

  // If the query fails, the state stays AL_STOPPED.
  static ALint SourceState(const Voice& voice) {
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    return state;
  }

  bool StartWhole(Voice& voice, const std::string& path) {
    // The first start of a path decodes it whole; later starts reuse the cached buffer.
    auto cached = m_buffers.find(path);
    if (cached == m_buffers.end()) {
      AudioDecoder decoder;
      if (!decoder.open(path)) return false;
      const std::vector<std::int16_t> samples = decoder.readAll();
      Whole whole;
      whole.sampleRate = decoder.sampleRate();
      alGetError();
      alGenBuffers(1, &whole.buffer);
      // alBufferData takes a size in bytes, not samples.
      alBufferData(whole.buffer, Format(decoder.channels()), samples.data(),
                   static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), decoder.sampleRate());
      if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &whole.buffer);
        return false;
      }
      cached = m_buffers.emplace(path, whole).first;
    }
    voice.sampleRate = cached->second.sampleRate;
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(cached->second.buffer));
    alSourcei(voice.source, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
    return true;
  }

  bool StartStream(Voice& voice, const std::string& path) {
    voice.decoder = std::make_unique<AudioDecoder>();
    if (!voice.decoder->open(path)) return false;
    voice.sampleRate = voice.decoder->sampleRate();
    voice.totalFrames = voice.decoder->frames();
    voice.chunk.resize(static_cast<std::size_t>(kStreamChunkFrames * voice.decoder->channels()));
    alGetError();
    alGenBuffers(kStreamBuffers, voice.streamBuffers.data());
    if (alGetError() != AL_NO_ERROR) {
      // Zeroed so that Release does not delete buffers that were never generated.
      voice.streamBuffers.fill(0);
      return false;
    }
    for (ALuint buffer : voice.streamBuffers) QueueNextChunk(voice, buffer);
    // A stream that yields no frames at all fails to start.
    return !voice.queuedFrames.empty();
  }

  // Decodes the next chunk into the buffer and queues it; a looping stream
  // wraps to its start. Nothing is queued at the end of a stream.
  void QueueNextChunk(Voice& voice, ALuint buffer) {
    AudioDecoder& decoder = *voice.decoder;
    std::int64_t got = decoder.read(voice.chunk.data(), kStreamChunkFrames);
    // At the end of a looping stream the decoder rewinds and reads again, so playback wraps with
    // no gap in the queue.
    if (got <= 0 && voice.loop && decoder.seek(0)) {
      voice.nextFrame = 0;
      got = decoder.read(voice.chunk.data(), kStreamChunkFrames);
    }
    if (got <= 0) {
      voice.endOfFile = true;
      return;
    }
    alBufferData(buffer, Format(decoder.channels()), voice.chunk.data(),
                 static_cast<ALsizei>(got * decoder.channels() * static_cast<std::int64_t>(sizeof(std::int16_t))),
                 decoder.sampleRate());
    alSourceQueueBuffers(voice.source, 1, &buffer);
    // A chunk queued onto an empty queue marks where the oldest queued buffer starts.
    if (voice.queuedFrames.empty()) voice.firstQueuedFrame = voice.nextFrame;
    voice.queuedFrames.push_back(got);
    voice.nextFrame += got;
  }

  void RefillStream(Voice& voice) {
    ALint processed = 0;
    alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &processed);
    // Each processed buffer is retired and its frame count moves firstQueuedFrame forward: after
    // two full chunks, it moves by 32,768.
    for (ALint i = 0; i < processed; ++i) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(voice.source, 1, &buffer);
      if (!voice.queuedFrames.empty()) {
        voice.firstQueuedFrame += voice.queuedFrames.front();
        voice.queuedFrames.pop_front();
      }
      // After the end of the file, buffers are not requeued, so the queue drains, the source stops
      // and isFinished turns true.
      if (!voice.endOfFile) QueueNextChunk(voice, buffer);
    }
    // A stream that ran dry (a long frame) starts again where it stopped.
    if (!voice.paused && !voice.queuedFrames.empty() && SourceState(voice) == AL_STOPPED) alSourcePlay(voice.source);
  }

  void UnqueueAll(Voice& voice) {
    ALint queued = 0;
    alGetSourcei(voice.source, AL_BUFFERS_QUEUED, &queued);
    for (ALint i = 0; i < queued; ++i) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(voice.source, 1, &buffer);
    }
    // Only the counts are cleared; the caller sets firstQueuedFrame.
    voice.queuedFrames.clear();
  }

  void Release(Voice& voice) {
    if (voice.source) {
      alSourceStop(voice.source);
      // Detaching the buffer or queue lets the stream buffers and cached buffers be deleted.
      alSourcei(voice.source, AL_BUFFER, 0);
      alDeleteSources(1, &voice.source);
      voice.source = 0;
    }
    // All stream buffers were generated together, so the first slot stands for all of them.
    if (voice.streamBuffers[0]) alDeleteBuffers(kStreamBuffers, voice.streamBuffers.data());
    voice.streamBuffers.fill(0);
  }

  ALCdevice* m_device = nullptr;
  ALCcontext* m_context = nullptr;
  std::string m_name;
  std::map<int, Voice> m_voices;
  std::map<std::string, Whole> m_buffers;
};

}  // namespace

// Returns null when no device or context opens; the partial object's destructor closes what did
// open.
std::unique_ptr<AudioOutput> CreateOpenALAudioOutput() {
  auto output = std::make_unique<OpenALAudioOutput>();
  if (!output->open()) return nullptr;
  return output;
}

}  // namespace engine
