#pragma once

#include <SDL_ttf.h>

#include <string>

#include "Color.h"
#include "client/media/Texture.h"

// One line of a name plate: the text in its colour over an outline copy at
// the eight offsets around it. The two textures are made again only when
// the text, the colour or the font changes, not every frame.
class NamePlate {
 public:
  // Centred on `centreX`, its top at `top`, in the game font.
  void draw(const std::string &text, const Color &color, int centreX, int top);

 private:
  std::string _text;
  Color _color = Color::OUTLINE;
  TTF_Font *_font = nullptr;
  bool _made = false;
  Texture _plate;
  Texture _outline;
};
