#pragma once
// Reads a sound file (.ogg Vorbis, .mp3, .wav PCM and whatever else libsndfile
// knows) as 16-bit samples, at most two channels: files with more channels are
// mixed down to stereo.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioDecoder {
 public:
  AudioDecoder() = default;
  ~AudioDecoder();
  AudioDecoder(const AudioDecoder&) = delete;
  AudioDecoder& operator=(const AudioDecoder&) = delete;

  // False (with the reason in error()) when the file cannot be opened or is
  // not a sound this decoder reads.
  bool open(const std::string& path);
  void close();
  bool isOpen() const { return m_file != nullptr; }
  const std::string& error() const { return m_error; }

  int sampleRate() const { return m_sampleRate; }
  // Channels of the samples read (1 or 2).
  int channels() const { return m_outChannels; }
  std::int64_t frames() const { return m_frames; }
  // Seconds, from the file's header: known as soon as it is open.
  double duration() const { return m_sampleRate > 0 ? static_cast<double>(m_frames) / m_sampleRate : 0.0; }

  // Up to maxFrames frames into out (frames × channels() samples); 0 at the
  // end or on a read error.
  std::int64_t read(std::int16_t* out, std::int64_t maxFrames);
  // The whole remaining sound.
  std::vector<std::int16_t> readAll();
  bool seek(std::int64_t frame);

 private:
  void* m_file = nullptr;  // SNDFILE*
  std::string m_error;
  int m_sampleRate = 0;
  int m_fileChannels = 0;
  int m_outChannels = 0;
  std::int64_t m_frames = 0;
  std::vector<std::int16_t> m_mixBuffer;
};

}  // namespace engine
