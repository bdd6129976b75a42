// What the Client does with items: the particles of worn gear.
#include <algorithm>

#include "client/core/Client.h"
#include "client/data/GearDisplay.h"

std::size_t Client::emitGearParticles(const std::vector<ItemSlot> &gear,
                                      const Point<double> &location, double delta) {
  std::size_t count = 0;
  const std::size_t slots = std::min(gear.size(), GEAR_DISPLAY_SLOTS);
  for (std::size_t slot = 0; slot < slots; ++slot) {
    const ClientItem *item = gear[slot].first.item;
    if (!item || gear[slot].second == 0) continue;
    const Point<int> &display = gearOffsets[slot];
    for (const ParticleEmitter &emitter : item->_particles)
      count += emitParticlesAtAltitude(emitter.profile,
                                       {location.x + display.x + emitter.offset.x, location.y},
                                       delta, -display.y - emitter.offset.y);
  }
  return count;
}
