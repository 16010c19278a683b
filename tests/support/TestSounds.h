#pragma once
// Sound files for tests, written through libsndfile: a quiet tone of a given
// length as ".wav" (16-bit PCM), ".ogg" (Vorbis) or ".mp3", picked by the
// path's extension. Folders are made as needed.
#include <string>

// False when the file could not be written.
bool WriteTestSound(const std::string& path, double seconds, int sampleRate = 8000);
// The loudest sample of a sound file (0..1); -1 when it cannot be read.
double PeakOfSound(const std::string& path);
