#pragma once

#include <string>

#include "client/media/Texture.h"

// One picture of a container's fill ("Images/Storage/<name>.png") with its
// dark and light silhouettes, loaded once per name and type.
struct StorageImage {
  explicit StorageImage(const std::string &name);

  Texture image;
  Texture darkSilhouette;
  Texture lightSilhouette;
};
