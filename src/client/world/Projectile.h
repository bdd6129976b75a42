#pragma once

#include <cstdint>
#include <string>

#include "Rect.h"
#include "client/data/SpriteType.h"

class Client;
class SoundProfile;

// A picture that flies from an attacker to a target point. So far only the
// kind of projectile is here.
class Projectile {
 public:
  class Type : public SpriteType {
   public:
    // The picture is "Images/Projectiles/<id>.png" at the given rectangle.
    Type(const std::string &id, const Rect<int> &drawRect, Client &client);
    Type(const Type &) = default;
    // Takes over another definition of the same Client, in place.
    Type &operator=(const Type &other);
    ~Type() override;

    // The kind of each tail piece: "Images/Projectiles/<image>.png" at the
    // rectangle; `length` pieces `separation` pixels apart.
    void setTail(const std::string &image, const Rect<int> &drawRect, int32_t length,
                 int32_t separation, const std::string &particles);

    const std::string &id() const { return _id; }
    bool operator<(const Type &rhs) const { return _id < rhs._id; }

    std::string _id;
    double _speed = 0;
    std::string _particlesAtEnd;  // impact burst; empty = none
    const SoundProfile *_sounds = nullptr;
    SpriteType _tail;
    int32_t _tailLength = 0;
    int32_t _tailSeparation = 0;
    std::string _tailParticles;
    Client &_client;
  };
};
