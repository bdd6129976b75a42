#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "HasTags.h"
#include "client/media/Texture.h"

// One kind of ground tile: its pictures (several for an animated one), the
// animation timing, whether it blends into its neighbours, and its tags.
class ClientTerrain : public HasTags {
 public:
  // What a look-up alone inserts: no picture name, one frame, not animated.
  ClientTerrain() : ClientTerrain("", 1, 0) {}
  // Loads "Images/Terrain/" + name (+ frame number) + ".png" for each frame;
  // 0 frames loads nothing.
  ClientTerrain(const std::string &imageName, uint32_t frames, uint32_t frameTime);

  // Once per game frame.
  void advance(uint32_t elapsedMs);

  // The picture to draw now; null when there is none (0 frames).
  const Texture *currentImage() const;

  const std::vector<Texture> &frames() const { return _frames; }
  uint32_t numFrames() const { return _numFrames; }
  uint32_t currentFrame() const { return _currentFrame; }
  uint32_t frameTime() const { return _frameTime; }
  uint32_t cycleTime() const { return _cycleTime; }
  bool hardEdge() const { return _hardEdge; }
  void hardEdge(bool hard) { _hardEdge = hard; }

  // The file of frame `index` when there are `frames` of them.
  static std::string framePath(const std::string &imageName, uint32_t frames, uint32_t index);

 private:
  std::vector<Texture> _frames;
  uint32_t _numFrames;
  uint32_t _currentFrame = 0;
  uint32_t _frameTime;  // 0 = not animated
  uint32_t _cycleTime;
  bool _hardEdge = false;
};
