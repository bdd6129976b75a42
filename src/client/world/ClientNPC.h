#pragma once

#include <cstdint>

#include "client/world/ClientObject.h"

class ClientNPCType;

// A monster, an animal or a townsperson; once tamed and owned, a pet.
class ClientNPC : public ClientObject {
 public:
  ClientNPC(Client &client, const Serial &serial, const ClientObjectType *type,
            const Point<double> &location)
      : ClientObject(serial, type, location, client) {}

  // The kind as an NPC kind; null while the server has it of another kind.
  const ClientNPCType *npcType() const;
  // A tameable kind, alive, and nobody's.
  bool canBeTamed() const;
  // The chance a taming attempt succeeds at this health: none above half
  // health, rising to certain at 0.
  static int tamingChancePercent(std::uint32_t health, std::uint32_t maxHealth);

  char classTag() const override { return 'n'; }
  void draw() const override;
  // The worn gear's particles while alive, then the object's update.
  void update(double delta) override;
  bool showsName() const override;
  Color nameColor() const override;
  bool canBeAttacked() const override;
  std::string demolishAction() const override { return "slaughter"; }
  std::string demolishCaption() const override { return "Slaughter"; }
  std::string demolishTooltip() const override { return "Slaughter this pet"; }
  // A pet cannot be given to a city.
  bool canBeCeded() const override { return false; }
};
