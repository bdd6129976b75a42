#pragma once

#include <SDL.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "Point.h"
#include "Rect.h"
#include "client/media/ImageWithHighlight.h"
#include "client/media/Texture.h"

// A particle emitter started for each entity of a sprite type; the profile
// is looked up when particles are emitted.
struct ParticleEmitter {
  std::string profile;
  Point<double> offset;
};

// SDL ticks of the last reset of cached images (window size change); shadows
// and storage pictures built before it are built again.
extern Uint32 storageResetTicks;

// Whether a loaded picture is the shared placeholder of files that failed
// to load: the one test of a missing picture.
bool isMissingImage(const Texture &image);

// The shared description of a kind of thing drawn on the map.
class SpriteType {
 public:
  // Loads "<imageFile>.png"; when it loaded, the rectangle takes its size.
  SpriteType(const Rect<int> &drawRect, const std::string &imageFile);
  SpriteType(const SpriteType &other);
  SpriteType &operator=(const SpriteType &other);
  virtual ~SpriteType();

  // Loads the picture and takes its size as the draw size (0 x 0 when it is
  // missing).
  virtual void setImage(const std::string &imageFile);
  virtual const ImageWithHighlight &image() const { return _image; }
  // 'e' plain, 'o' object, 'v' vehicle, 'n' NPC.
  virtual char classTag() const { return 'e'; }

  // The cached shadow under `shadowPicture` stretched to this type's width;
  // built again after a reset of cached images.
  const Texture &shadow(const Texture &shadowPicture) const;
  // Width and height of the shadow.
  Point<int> shadowSize() const;

  void addParticles(const std::string &profile, const Point<double> &offset);

  // The data loader and the world code read and set these directly.
  ImageWithHighlight _image;
  mutable Texture _shadow;
  Rect<int> _drawRect;
  bool _isFlat = false;
  bool _isDecoration = false;
  mutable Uint32 _shadowTime = 0;  // 0 = never built
  std::list<ParticleEmitter> _particles;
  std::unique_ptr<int32_t> _customShadowWidth;
  std::unique_ptr<int32_t> _customDrawHeight;
  std::unique_ptr<double> _customCullDistance;
  Rect<int> _customMouseOverRect;
  bool _hasCustomMouseOverRect = false;
};

// The program-wide kind of every particle: no picture, ignored by the
// mouse. Built on first use.
const SpriteType &particleSpriteType();
