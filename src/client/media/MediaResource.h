#pragma once

#include <cstddef>

// Teardown order: every SDL object sits in a MediaHandle (a MediaResource); the renderer's
// teardown frees all live ones before SDL_Quit, so program-wide images, caches and fonts are safe.
// A new kind of SDL object: MediaHandle<TTF_Font, TTF_CloseFont> in a shared_ptr or unique_ptr.
class MediaResource {
 public:
  MediaResource(const MediaResource &) = delete;
  MediaResource &operator=(const MediaResource &) = delete;
  virtual ~MediaResource();

  // Frees the SDL object now; later calls do nothing.
  void release();
  bool isHeld() const { return _held; }

  // The teardown: frees every live resource, newest first, then closes the
  // registry so that nothing released afterwards reaches SDL.
  static void releaseAll();
  // Opened again when the media libraries start.
  static void openRegistry();
  // Resources that still hold an SDL object.
  static std::size_t heldCount();

 protected:
  explicit MediaResource(bool held);
  // For an object that came after construction.
  void markHeld() { _held = true; }
  // Called at most once, and only while the media libraries run.
  virtual void freeObject() = 0;

 private:
  bool _held;
  MediaResource *_previous = nullptr;
  MediaResource *_next = nullptr;
};

// One SDL object and the function that frees it.
template <typename T, void (*Free)(T *)>
class MediaHandle : public MediaResource {
 public:
  explicit MediaHandle(T *object) : MediaResource(object != nullptr), _object(object) {}
  ~MediaHandle() override { release(); }

  // Null once released.
  T *get() const { return isHeld() ? _object : nullptr; }

  // A handle made empty takes an object decoded later (on the thread that
  // owns the handles); one that holds or held an object, or a null object,
  // changes nothing and the object is not taken.
  bool adopt(T *object) {
    if (isHeld() || _object || !object) return false;
    _object = object;
    markHeld();
    return true;
  }

 private:
  void freeObject() override { Free(_object); }

  T *_object;
};
