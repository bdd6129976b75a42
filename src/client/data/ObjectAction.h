#pragma once

#include <string>

class ClientItem;

// The action button of an object's window.
struct ObjectAction {
  std::string label;
  std::string tooltip;
  std::string textInput;  // prompt of a text box; empty = no input
  const ClientItem *cost = nullptr;
};
