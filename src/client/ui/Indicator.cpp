/*
 * Switches a picture between three status images shared by all indicators and loaded when the
 * first one is built.
 */
#include "client/ui/Indicator.h"

std::map<Indicator::Status, Texture> Indicator::_images;
bool Indicator::_imagesLoaded = false;

Indicator::Indicator(int x, int y) : Picture({x, y, 0, 0}, Texture()) {
  if (!_imagesLoaded) loadImages();
  set(IN_PROGRESS);
}

void Indicator::loadImages() {
  _images[SUCCEEDED] = Texture("Images/UI/indicator-success.png", Color::MAGENTA);
  _images[FAILED] = Texture("Images/UI/indicator-failure.png", Color::MAGENTA);
  _images[IN_PROGRESS] = Texture("Images/UI/indicator-progress.png", Color::MAGENTA);
  _imagesLoaded = true;
}

void Indicator::set(Status status) {
  _status = status;
  // The images must be loaded by now: operator[] would insert an empty texture for a missing
  // status.
  setTexture(_images[status]);
}
