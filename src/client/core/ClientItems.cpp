// What the Client does with items: the particles of worn gear, floating
// texts.
#include <algorithm>

#include "client/core/Client.h"
#include "client/data/GearDisplay.h"
#include "client/media/Renderer.h"
#include "client/world/Particle.h"
#include "client/world/ParticleProfile.h"

// Emits the particles of worn gear and builds the rising texts of the world as outlined images.
// Both start from particle profiles: gear items name theirs in their emitters, while the text
// looks up one profile and replaces the image of the particle it creates. An empty gear slot or a
// missing profile simply gives no particles.
std::size_t Client::emitGearParticles(const std::vector<ItemSlot> &gear,
                                      const Point<double> &location, double delta) {
  std::size_t count = 0;
  const std::size_t slots = std::min(gear.size(), GEAR_DISPLAY_SLOTS);
  for (std::size_t slot = 0; slot < slots; ++slot) {
    const ClientItem *item = gear[slot].first.item;
    if (!item || gear[slot].second == 0) continue;
    // Vertical offsets become altitude, so the particle keeps the wearer's y: a display y of -20
    // and an emitter y of -5 give altitude 25.
    const Point<int> &display = gearOffsets[slot];
    for (const ParticleEmitter &emitter : item->_particles)
      count += emitParticlesAtAltitude(emitter.profile,
                                       {location.x + display.x + emitter.offset.x, location.y},
                                       delta, -display.y - emitter.offset.y);
  }
  return count;
}

void Client::addFloatingText(const std::string &text, const Point<double> &location,
                             const Color &color) {
  const ParticleProfile *profile = findParticleProfile("floatingText");
  if (!profile) return;
  std::unique_ptr<Particle> particle = profile->instantiate(location, *this);
  if (!particle) return;
  const Texture edge(_defaultFont, text, color);
  const Texture fill(_defaultFont, text, Color::FLOATING_TEXT_FILL);
  // On this early return the unique pointer frees the particle.
  if (!fill) return;
  // Two extra pixels each way leave room for an outline of one pixel on every side.
  Texture image(fill.width() + 2, fill.height() + 2);
  if (image) {
    SDL_SetTextureBlendMode(image.raw(), SDL_BLENDMODE_BLEND);
    renderer.pushRenderTarget(image);
    fillRenderTarget(Color::BLACK, SDL_ALPHA_TRANSPARENT);
    // Four copies, each one pixel away from the fill at (1, 1), form the outline; the fill must
    // come last to cover their middle.
    edge.draw(0, 1);
    edge.draw(1, 0);
    edge.draw(2, 1);
    edge.draw(1, 2);
    fill.draw(1, 1);
    renderer.popRenderTarget();
  }
  particle->_image = image;
  // The image is centred on the location: 42 by 12 pixels are drawn from (-21, -6).
  particle->_drawRect = {-image.width() / 2, -image.height() / 2, image.width(), image.height()};
  addEntity(particle.release());  // the entity set owns it
}
