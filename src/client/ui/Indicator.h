#pragma once

#include <map>

#include "client/ui/Picture.h"

// A picture of one of three statuses: failure, success, in progress.
class Indicator : public Picture {
 public:
  enum Status { FAILED = 0, SUCCEEDED = 1, IN_PROGRESS = 2 };

  // Shows IN_PROGRESS, at the image's size.
  Indicator(int x, int y);

  void set(Status status);
  Status status() const { return _status; }

  // Once per process; a missing file gives the placeholder.
  static void loadImages();
  static std::map<Status, Texture> _images;

 private:
  static bool _imagesLoaded;
  Status _status = IN_PROGRESS;
};
