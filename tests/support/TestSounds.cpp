/*
 * Writes a mono 440 Hz test tone through libsndfile, in the format that the path's extension
 * picks. Reads any sound file back in blocks to find its largest absolute sample.
 */
#include "tests/support/TestSounds.h"

#include <sndfile.h>

#include <boost/filesystem.hpp>
#include <algorithm>
#include <cmath>
#include <vector>

bool WriteTestSound(const std::string& path, double seconds, int sampleRate) {
  // Any extension other than exactly ".ogg" or ".mp3", upper-case ones included, keeps WAV.
  int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  const std::string extension = boost::filesystem::path(path).extension().string();
  if (extension == ".ogg") format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  if (extension == ".mp3") format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  const boost::filesystem::path folder = boost::filesystem::path(path).parent_path();
  if (!folder.empty()) boost::filesystem::create_directories(folder);
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = 1;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  // The length is cut to whole samples: 0.5 s at 8000 Hz gives 4000.
  std::vector<short> samples(static_cast<std::size_t>(seconds * sampleRate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // An amplitude of 3000 out of 32768 puts a WAV's peak at about 0.09 when it is read back as
    // float.
    samples[i] = static_cast<short>(3000.0 * std::sin(2.0 * M_PI * 440.0 * static_cast<double>(i) / sampleRate));
  }
  const sf_count_t written = sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(file);
  // Success needs every sample written; the file is closed either way.
  return written == static_cast<sf_count_t>(samples.size());
}

double PeakOfSound(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return -1.0;
  // Room for 4096 frames of all channels, and always at least one channel's worth.
  std::vector<float> chunk(4096 * static_cast<std::size_t>(std::max(1, info.channels)));
  double peak = 0.0;
  for (sf_count_t got; (got = sf_readf_float(file, chunk.data(), 4096)) > 0;) {
    // got counts frames, so got times channels floats are valid in the buffer.
    for (sf_count_t i = 0; i < got * info.channels; ++i) peak = std::max(peak, static_cast<double>(std::fabs(chunk[i])));
  }
  sf_close(file);
  return peak;
}
