/*
 * Keeps live resources in a doubly linked list threaded through the objects themselves, so that
 * the teardown can free what they hold while the objects live on. Construction links at the head,
 * destruction unlinks.
 */
#include "client/media/MediaResource.h"

namespace {
// Plain pointers and flags, constant-initialised: the registry works before
// any constructor and after every destructor of static storage.
MediaResource *newest = nullptr;
bool registryClosed = false;
}  // namespace

MediaResource::MediaResource(bool held) : _held(held) {
  _next = newest;
  if (newest) newest->_previous = this;
  newest = this;
}

MediaResource::~MediaResource() {
  if (_previous) _previous->_next = _next;
  if (_next) _next->_previous = _previous;
  if (newest == this) newest = _next;
}

void MediaResource::release() {
  if (!_held) return;
  // Cleared first, so that a second release, such as the handle's destructor after the teardown,
  // does nothing.
  _held = false;
  if (!registryClosed) freeObject();
}

void MediaResource::releaseAll() {
  // release() leaves the links intact, so the walk can go on.
  for (MediaResource *resource = newest; resource; resource = resource->_next) resource->release();
  registryClosed = true;
}

void MediaResource::openRegistry() { registryClosed = false; }

std::size_t MediaResource::heldCount() {
  std::size_t count = 0;
  for (const MediaResource *resource = newest; resource; resource = resource->_next)
    if (resource->_held) ++count;
  return count;
}
