#pragma once

#include <cstddef>

// Every SDL object held by the program lives in a MediaResource. All live
// ones form one program-wide registry, which the renderer's teardown empties
// before it destroys the SDL renderer and quits SDL, SDL_image and SDL_ttf:
// a texture, surface or font that outlives the teardown (a static image, a
// cache, a font opened once) has been freed by then and never calls into SDL
// again. To hold a new kind of SDL object, use MediaHandle with its free
// function, e.g. MediaHandle<TTF_Font, TTF_CloseFont>.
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

 private:
  void freeObject() override { Free(_object); }

  T *_object;
};
