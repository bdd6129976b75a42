// Particles entering the world: bursts and continuous emitters.
#include <algorithm>
#include <cmath>

#include "client/core/Client.h"
#include "client/world/Particle.h"
#include "client/world/ParticleProfile.h"
#include "platform/Random.h"

namespace {
// A frame's share is small; a damaged rate must not make a frame spin.
constexpr double MAX_PARTICLES_PER_FRAME = 10000;

// A continuous emitter's count for one frame: the whole part of the rate
// times the frame, and one more as often as the fraction says.
std::size_t frameCount(const ParticleProfile &profile, double delta) {
  const double n = profile._particlesPerSecond * delta;
  if (!(n > 0)) return 0;  // also NaN
  double whole = 0;
  const double fraction = std::modf(std::min(n, MAX_PARTICLES_PER_FRAME), &whole);
  auto count = static_cast<std::size_t>(whole);
  if (fraction >= platform::runtimeRand() / 32767.0) ++count;
  return count;
}
}  // namespace

void Client::addParticles(const ParticleProfile &profile, const Point<double> &location, std::size_t count,
                          double altitude) {
  for (std::size_t i = 0; i < count; ++i) {
    std::unique_ptr<Particle> particle = profile.instantiate(location, *this);
    if (!particle) return;  // a profile without pictures makes none
    if (altitude != 0) particle->_altitude += altitude;
    addEntity(particle.release());  // the entity set owns its sprites
  }
}

void Client::addParticleCount(const ParticleProfile *profile, const Point<double> &location,
                              std::size_t count) {
  if (profile) addParticles(*profile, location, count);
}

std::size_t Client::emitParticles(const ParticleProfile *profile, const Point<double> &location, double delta) {
  if (!profile) return 0;
  const std::size_t count = frameCount(*profile, delta);
  addParticles(*profile, location, count);
  return count;
}

std::size_t Client::emitParticlesById(const std::string &profileId, const Point<double> &location,
                                      double delta) {
  return emitParticles(findParticleProfile(profileId), location, delta);
}

std::size_t Client::emitParticlesAtAltitude(const std::string &profileId, const Point<double> &location,
                                            double delta, double altitude) {
  const ParticleProfile *profile = findParticleProfile(profileId);
  if (!profile) return 0;
  const std::size_t count = frameCount(*profile, delta);
  addParticles(*profile, location, count, altitude);
  return count;
}
