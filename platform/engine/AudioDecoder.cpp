#include "platform/engine/AudioDecoder.h"

#include <sndfile.h>

#include <algorithm>

namespace engine {

namespace {

// A sound longer than this is refused: nothing the game plays comes near it,
// and a lying header must not make us allocate gigabytes.
constexpr std::int64_t kMaxFrames = 48000LL * 60 * 30;

SNDFILE* File(void* file) { return static_cast<SNDFILE*>(file); }

}  // namespace

AudioDecoder::~AudioDecoder() { close(); }

bool AudioDecoder::open(const std::string& path) {
  close();
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    m_error = sf_strerror(nullptr);
    return false;
  }
  if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0 || info.frames > kMaxFrames) {
    m_error = "unusable header (channels, rate or length)";
    sf_close(file);
    return false;
  }
  m_file = file;
  m_sampleRate = info.samplerate;
  m_fileChannels = info.channels;
  m_outChannels = std::min(info.channels, 2);
  m_frames = info.frames;
  m_error.clear();
  return true;
}

void AudioDecoder::close() {
  if (m_file) sf_close(File(m_file));
  m_file = nullptr;
  m_sampleRate = m_fileChannels = m_outChannels = 0;
  m_frames = 0;
}

std::int64_t AudioDecoder::read(std::int16_t* out, std::int64_t maxFrames) {
  if (!m_file || maxFrames <= 0) return 0;
  if (m_fileChannels == m_outChannels) return std::max<sf_count_t>(0, sf_readf_short(File(m_file), out, maxFrames));
  // More than two channels: keep the first two, a plain and good-enough downmix.
  m_mixBuffer.resize(static_cast<std::size_t>(maxFrames * m_fileChannels));
  const sf_count_t got = sf_readf_short(File(m_file), m_mixBuffer.data(), maxFrames);
  for (sf_count_t f = 0; f < got; ++f) {
    out[f * 2] = m_mixBuffer[static_cast<std::size_t>(f * m_fileChannels)];
    out[f * 2 + 1] = m_mixBuffer[static_cast<std::size_t>(f * m_fileChannels + 1)];
  }
  return std::max<sf_count_t>(0, got);
}

std::vector<std::int16_t> AudioDecoder::readAll() {
  std::vector<std::int16_t> samples;
  if (!m_file) return samples;
  constexpr std::int64_t kChunk = 16384;
  std::vector<std::int16_t> chunk(static_cast<std::size_t>(kChunk * m_outChannels));
  // Bounded by the header's length (plus the encoder padding some formats add).
  for (std::int64_t total = 0; total <= m_frames + kChunk;) {
    const std::int64_t got = read(chunk.data(), kChunk);
    if (got <= 0) break;
    samples.insert(samples.end(), chunk.begin(), chunk.begin() + got * m_outChannels);
    total += got;
  }
  return samples;
}

bool AudioDecoder::seek(std::int64_t frame) {
  if (!m_file) return false;
  return sf_seek(File(m_file), std::clamp<std::int64_t>(frame, 0, m_frames), SEEK_SET) >= 0;
}

}  // namespace engine
