#include "client/media/VorbisChunk.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <vector>

namespace {
// Bytes asked of the decoder at a time; it gives at most one packet's worth.
constexpr int READ_BYTES = 4096;
constexpr int SAMPLE_BYTES = 2;  // 16-bit samples, the only format taken here

size_t readFrom(void *into, size_t size, size_t count, void *stream) {
  return SDL_RWread(static_cast<SDL_RWops *>(stream), into, size, count);
}
int seekIn(void *stream, ogg_int64_t offset, int whence) {
  return SDL_RWseek(static_cast<SDL_RWops *>(stream), offset, whence) < 0 ? -1 : 0;
}
long tellIn(void *stream) { return static_cast<long>(SDL_RWtell(static_cast<SDL_RWops *>(stream))); }

// The mixer plays a stream with loop points differently from its plain samples.
bool hasLoopTags(OggVorbis_File &file) {
  const vorbis_comment *comment = ov_comment(&file, -1);
  if (comment == nullptr) return false;
  for (int i = 0; i < comment->comments; ++i)
    if (SDL_strncasecmp(comment->user_comments[i], "LOOP", 4) == 0) return true;
  return false;
}
}  // namespace

Mix_Chunk *decodeVorbisChunk(const std::string &resolvedPath, const MixerFormat &mixer,
                             bool &declined) {
  declined = true;
  if (mixer.format != AUDIO_S16SYS) return nullptr;
  SDL_RWops *stream = SDL_RWFromFile(resolvedPath.c_str(), "rb");
  if (stream == nullptr) return nullptr;

  const ov_callbacks callbacks = {readFrom, seekIn, nullptr, tellIn};
  OggVorbis_File file;
  if (ov_open_callbacks(stream, &file, nullptr, 0, callbacks) != 0) {
    SDL_RWclose(stream);
    return nullptr;
  }
  std::vector<Uint8> samples;
  const vorbis_info *info = ov_info(&file, -1);
  bool plain = info != nullptr && info->rate == mixer.frequency &&
               info->channels == mixer.channels && ov_streams(&file) == 1 && !hasLoopTags(file);
  const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
  char buffer[READ_BYTES];
  int section = 0;
  while (plain) {
    const long got = ov_read(&file, buffer, READ_BYTES, bigEndian, SAMPLE_BYTES, 1, &section);
    if (got == 0) break;
    if (got < 0) plain = false;  // a hole or damage: the mixer decides
    else samples.insert(samples.end(), buffer, buffer + got);
  }
  ov_clear(&file);
  SDL_RWclose(stream);
  if (!plain || samples.empty()) return nullptr;

  // Allocated as the mixer allocates its own, so that Mix_FreeChunk frees it.
  auto *chunk = static_cast<Mix_Chunk *>(SDL_malloc(sizeof(Mix_Chunk)));
  auto *bytes = static_cast<Uint8 *>(SDL_malloc(samples.size()));
  if (chunk == nullptr || bytes == nullptr) {
    SDL_free(chunk);
    SDL_free(bytes);
    return nullptr;
  }
  std::memcpy(bytes, samples.data(), samples.size());
  chunk->allocated = 1;
  chunk->abuf = bytes;
  chunk->alen = static_cast<Uint32>(samples.size());
  chunk->volume = MIX_MAX_VOLUME;
  declined = false;
  return chunk;
}
