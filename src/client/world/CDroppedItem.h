#pragma once

#include "client/data/ClientObjectType.h"

// An item lying on the ground. Only the kind they all share is here so far.
class CDroppedItem {
 public:
  // The one kind of every dropped item; the Client owns it.
  class Type : public ClientObjectType {
   public:
    Type();
  };
};
