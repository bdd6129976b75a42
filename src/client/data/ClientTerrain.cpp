#include "client/data/ClientTerrain.h"

#include "Color.h"
#include "Process.h"
#include "client/data/SpriteType.h"
#include "client/media/Renderer.h"

namespace {
// Terrain is drawn additively over its neighbours' blend.
constexpr Uint8 TERRAIN_ALPHA = 63;
}  // namespace

std::string ClientTerrain::framePath(const std::string &imageName, uint32_t frames,
                                     uint32_t index) {
  std::string path = "Images/Terrain/" + imageName;
  if (frames > 1) {
    if (frames > 10 && index < 10) path += "0";
    path += std::to_string(index);
  }
  return path + ".png";
}

ClientTerrain::ClientTerrain(const std::string &imageName, uint32_t frames, uint32_t frameTime)
    : _numFrames(frames), _frameTime(frameTime), _cycleTime(frameTime) {
  if (imageName.empty() || !renderer.isInitialised()) return;
  _frames.reserve(frames);
  for (uint32_t i = 0; i < frames; ++i) {
    _frames.emplace_back(framePath(imageName, frames, i), Color::NO_COLOR_KEY);
    // The shared placeholder of a missing file keeps its own blending.
    if (isDebug() || isMissingImage(_frames.back())) continue;
    // Blending and alpha belong to the SDL texture: not one shared with others.
    _frames.back().makeOwn();
    SDL_Texture *raw = _frames.back().raw();
    SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_ADD);
    SDL_SetTextureAlphaMod(raw, TERRAIN_ALPHA);
  }
}

void ClientTerrain::advance(uint32_t elapsedMs) {
  // No frames means no cycle: nothing to divide by.
  if (_frameTime == 0 || _numFrames == 0) return;
  const uint64_t cycle = uint64_t{_frameTime} * _numFrames;
  _cycleTime = static_cast<uint32_t>((uint64_t{_cycleTime} + elapsedMs) % cycle);
  _currentFrame = _cycleTime / _frameTime;
}

const Texture *ClientTerrain::currentImage() const {
  if (_currentFrame >= _frames.size()) return nullptr;
  return &_frames[_currentFrame];
}
