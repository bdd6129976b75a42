#pragma once

#include <SDL.h>

#include <cstdint>

#include "client/data/ClientObjectType.h"
#include "client/media/Texture.h"

class ClientObject;

// The fill picture of a container with a storage layout: one small picture
// per stored item, up to the layout's places. A change of the count shown
// steps one item at a time, one step per STEP_TIME, except from empty,
// which fills at once.
class StorageDisplay {
 public:
  static constexpr std::uint32_t STEP_TIME = 100;  // ms between steps

  StorageDisplay(const ClientObject &object, const ClientObjectType::StorageLayout &layout);

  // Brings the composed pictures up to date; called before they are drawn.
  void refresh();
  // The step timer, counted down by the object's update; it stops at 0.
  void countDown(std::uint32_t ms) { _stepTimer = ms >= _stepTimer ? 0 : _stepTimer - ms; }

  // Null pictures while nothing is shown: the type's own picture serves.
  bool showsItems() const { return _shown > 0 && _image; }
  const Texture &image() const { return _image; }
  const Texture &highlight() const { return _highlight; }
  std::uint32_t shown() const { return _shown; }
  std::uint32_t stepTimer() const { return _stepTimer; }

 private:
  // The count the viewer may see: the contents for one with access, the
  // layout's fixed count for others; never more than its places.
  std::uint32_t target() const;
  void compose(std::uint32_t count);

  const ClientObject &_object;
  const ClientObjectType::StorageLayout &_layout;
  Texture _image;
  Texture _highlight;
  std::uint32_t _stepTimer = 0;
  std::uint32_t _shown = 0;
  Uint32 _builtAt = 0;
};
