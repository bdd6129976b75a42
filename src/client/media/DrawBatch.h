#pragma once

#include <SDL.h>

#include <memory>
#include <unordered_map>
#include <vector>

class TextureAtlas;

// Copies and fills collected while a batch is open and issued when it is
// flushed, in as few draw calls as the picture allows. Every texture switch
// costs the GL driver a draw call of its own, so an operation joins the
// latest group of its texture and blend mode, drawn earlier than its place
// in the sequence, whenever its rectangle overlaps nothing drawn in the
// groups after that one: the picture stays exactly as the sequence draws it.
// Additive copies commute with one another, so among themselves they never
// need an order.
class DrawBatch {
 public:
  // The target's size bounds the operations kept; those wholly outside it
  // change no pixel and are dropped. Overlap is judged on a grid of cells
  // whose lines pass through `gridOrigin`: put them where the tiles meet, and
  // neighbouring tiles never seem to overlap.
  void open(int targetWidth, int targetHeight, SDL_Point gridOrigin);
  bool isOpen() const { return _open; }
  // Issues everything collected, then stays open.
  void flush(SDL_Renderer *sdl);
  void close(SDL_Renderer *sdl);

  DrawBatch();
  ~DrawBatch();

  // The texture's blend mode and modulation are taken now; `keepAlive`
  // holds it until the flush. A texture whose pixels never change while
  // `keepAlive` lives is drawn from the atlas (TextureAtlas.h).
  void copy(SDL_Texture *texture, std::shared_ptr<const void> keepAlive, const SDL_Rect &source,
            const SDL_Rect &destination, bool unchanging = false);
  // In the renderer's current draw colour and blend mode.
  void fill(SDL_Renderer *sdl, const SDL_Rect &rect);
  void outline(SDL_Renderer *sdl, const SDL_Rect &rect);

  // The atlas's copies are drawn again on their next use.
  void resetAtlas();

  // Draw calls the last flush issued.
  std::size_t lastGroupCount() const { return _lastGroupCount; }

 private:
  enum Kind { COPY, FILL, OUTLINE };
  struct Op {
    Kind kind;
    SDL_Texture *texture;
    SDL_BlendMode blend;
    SDL_Color color;
    SDL_Rect source;  // copies: the texture's part; its size is kept in w, h of `size`
    SDL_Rect destination;
    SDL_Point size;
  };
  struct Key {
    Kind kind;
    SDL_Texture *texture;
    SDL_BlendMode blend;
    bool operator==(const Key &other) const {
      return kind == other.kind && texture == other.texture && blend == other.blend;
    }
  };
  struct KeyHash {
    std::size_t operator()(const Key &key) const;
  };
  struct Group {
    Key key;
    std::vector<int> ops;
  };

  void add(const Op &op);
  void issue(SDL_Renderer *sdl, const Group &group);

  // Overlap is judged on a grid of cells this large (pixels).
  static constexpr int CELL = 16;

  bool _open = false;
  int _width = 0, _height = 0;
  int _columns = 0, _rows = 0;
  std::vector<Op> _ops;
  std::vector<std::shared_ptr<const void>> _kept;
  std::vector<Group> _groups;
  SDL_Point _origin{0, 0};  // of the first cell, at or left of and above (0, 0)
  // Per grid cell: the last group that draws into it, and the last that does
  // so other than additively; -1 = none.
  std::vector<int> _lastGroupAt;
  std::vector<int> _lastOrderedGroupAt;
  std::unordered_map<Key, int, KeyHash> _latestGroup;
  std::vector<SDL_Vertex> _vertices;
  std::unique_ptr<TextureAtlas> _atlas;
  std::size_t _lastGroupCount = 0;
};
