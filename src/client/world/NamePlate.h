#pragma once

#include <SDL_ttf.h>

#include <string>

#include "Color.h"
#include "client/media/Texture.h"

// One line of a name plate: the text in its colour over an outline copy at
// the eight offsets around it, composed once into one picture and drawn as
// one copy; composed again only when the text, the colour or the font
// changes.
class NamePlate {
 public:
  // Centred on `centreX`, the text's top at `top`, in the game font.
  void draw(const std::string &text, const Color &color, int centreX, int top);

 private:
  void compose(TTF_Font *font);

  std::string _text;
  Color _color = Color::OUTLINE;
  TTF_Font *_font = nullptr;
  bool _made = false;
  int _textWidth = 0;
  // Premultiplied by its alpha, with a pixel of outline on every side.
  Texture _composed;
};
