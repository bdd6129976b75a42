#pragma once

#include <SDL.h>

#include <string>

#include "client/media/Texture.h"

// A picture and a copy of it with a translucent light rim one pixel wide
// around its visible shape (mouse-over), 2 pixels wider and higher. The rim
// is built on first use and again after the window size changed.
class ImageWithHighlight {
 public:
  ImageWithHighlight() = default;
  // The file is name + ".png", keyed magenta. Before the renderer is
  // initialised nothing is loaded.
  explicit ImageWithHighlight(const std::string &fileName);

  const Texture &image() const { return _image; }
  const std::string &fileName() const { return _fileName; }
  // For a user about to change the picture's blending or modulation.
  void makeImageOwn() { _image.makeOwn(); }

  // Rebuilds the rim from the file; a file that cannot be loaded keeps the
  // previous one.
  void buildHighlight() const;
  // The rim, built first when it was never built or is older than
  // highlightResetTicks; a failed build counts as built (empty or the
  // previous rim) until then.
  const Texture &highlight() const;
  Uint32 highlightTicks() const { return _highlightTicks; }

 private:
  Texture _image;
  // A cache of the picture: rebuilding it leaves the picture as it was.
  mutable Texture _highlight;
  std::string _fileName;
  mutable Uint32 _highlightTicks = 0;
  mutable bool _highlightBuilt = false;  // tried since construction
};

// SDL ticks of the last window size change; rims built earlier are stale.
extern Uint32 highlightResetTicks;
