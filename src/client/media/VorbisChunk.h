#pragma once

#include <SDL_mixer.h>

#include <string>

// The mixer's output format, as Mix_QuerySpec gives it.
struct MixerFormat {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
};

// An Ogg Vorbis file decoded into a chunk as Mix_LoadWAV_RW makes it, the
// same samples byte for byte, without the audio device's lock that the
// mixer holds while it decodes (which also keeps it off other threads).
// Safe on any thread. Null with `declined` set for a file this cannot
// decode as the mixer would (another rate, channel count or sample format
// than the mixer's, several chained streams, loop tags, a damaged stream):
// the mixer's own loader is the judge of those.
Mix_Chunk *decodeVorbisChunk(const std::string &resolvedPath, const MixerFormat &mixer,
                             bool &declined);
