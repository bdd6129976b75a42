// What the Client does with items: the particles of worn gear.
#include <algorithm>
#include <cmath>

#include "client/core/Client.h"
#include "client/data/GearDisplay.h"
#include "platform/Random.h"

// The particles themselves join the world, at `location` and `altitude`,
// with its particle sprites; the count is what this frame emits.
std::size_t Client::emitParticlesAtAltitude(const std::string &profileId,
                                            [[maybe_unused]] const Point<double> &location,
                                            double delta, [[maybe_unused]] double altitude) {
  const ParticleProfile *profile = findParticleProfile(profileId);
  if (!profile) return 0;
  const double n = profile->_particlesPerSecond * delta;
  if (!(n > 0)) return 0;  // also NaN
  double whole = 0;
  const double fraction = std::modf(n, &whole);
  // A frame's share is small; a damaged rate must not make a frame spin.
  constexpr double MAX_PARTICLES_PER_FRAME = 10000;
  std::size_t count = static_cast<std::size_t>(std::min(whole, MAX_PARTICLES_PER_FRAME));
  if (fraction >= platform::runtimeRand() / 32767.0) ++count;
  return count;
}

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
