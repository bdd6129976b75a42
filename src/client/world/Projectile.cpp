/*
 * Builds the definition of a flying picture and its tail pieces, and lets another definition
 * overwrite it in place, so pointers to it stay valid.
 */
#include "client/world/Projectile.h"

#include "platform/Assert.h"

namespace {
constexpr char IMAGE_FOLDER[] = "Images/Projectiles/";
}  // namespace

Projectile::Type::Type(const std::string &id, const Rect<int> &drawRect, Client &client)
    : SpriteType(drawRect, IMAGE_FOLDER + id),
      _id(id),
      _tail(Rect<int>(), ""),
      _client(client) {}

// Written out because the reference `_client` can't be reseated, which rules out a defaulted
// assignment. A new field has to be added here too, or it keeps its old value.
Projectile::Type &Projectile::Type::operator=(const Type &other) {
  if (this == &other) return *this;
  // One Client per process: only the definition is taken over.
  MIRVON_ASSERT(&_client == &other._client);
  SpriteType::operator=(other);
  _id = other._id;
  _speed = other._speed;
  _particlesAtEnd = other._particlesAtEnd;
  _sounds = other._sounds;
  _tail = other._tail;
  _tailLength = other._tailLength;
  _tailSeparation = other._tailSeparation;
  _tailParticles = other._tailParticles;
  return *this;
}

Projectile::Type::~Type() = default;

// Replaces an earlier tail whole; until it is called the length is 0.
void Projectile::Type::setTail(const std::string &image, const Rect<int> &drawRect,
                               int32_t length, int32_t separation,
                               const std::string &particles) {
  _tail = SpriteType(drawRect, IMAGE_FOLDER + image);
  _tailLength = length;
  _tailSeparation = separation;
  _tailParticles = particles;
}
