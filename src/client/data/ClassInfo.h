#pragma once

#include <string>

#include "client/media/ImageWithHighlight.h"

// A character class: its name, the picture avatars of the class wear
// ("Images/Humans/" + name) and its description. Talent trees join with the
// class window.
class ClassInfo {
 public:
  // An empty map value: no name, no picture.
  ClassInfo() = default;
  explicit ClassInfo(const std::string &name) : _name(name), _image("Images/Humans/" + name) {}

  const std::string &name() const { return _name; }
  const ImageWithHighlight &image() const { return _image; }

  std::string _name;
  ImageWithHighlight _image;
  std::string _description;
};
