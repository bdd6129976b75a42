#include "client/world/CDroppedItem.h"

CDroppedItem::Type::Type() : ClientObjectType("droppedItem") {
  _drawRect = Rect<int>(-8, -16, 16, 16);
  _collisionRect = Rect<double>(-8.0, -4.0, 16.0, 8.0);
  _collides = true;
}
