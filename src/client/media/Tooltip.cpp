/*
 * Turns text into line textures as it is added and composes them into one box on request.
 * addLine() wraps with the shared font and word wrapper; the constructor opens the font if no
 * earlier one managed to. texture() calls generate() when the box is missing or stale, and
 * otherwise returns the last one. Adding lines does not discard a finished box, so they go in
 * before the first texture() call.
 */
#include "client/media/Tooltip.h"

#include <algorithm>

#include "client/data/GameData.h"
#include "client/media/ImageCache.h"
#include "client/media/Renderer.h"
#include "client/media/WordWrapper.h"
#include "platform/Files.h"

Uint32 tooltipResetTicks = 0;

std::unique_ptr<Tooltip::FontHandle> Tooltip::_font;
std::unique_ptr<WordWrapper> Tooltip::_wordWrapper;

namespace {
const char *const FONT_FILE = "AdvoCut.ttf";
constexpr int FONT_SIZE = 10;

// The wrapper was measured with this font.
TTF_Font *wrapperFont = nullptr;
}  // namespace

Tooltip::Tooltip() {
  if (font()) return;
  TTF_Font *opened = TTF_OpenFont(platform::resolvePath(FONT_FILE).c_str(), FONT_SIZE);
  if (opened) _font = std::make_unique<FontHandle>(opened);
}

Tooltip::Tooltip(const std::string &text) : Tooltip() { addLine(text); }

TTF_Font *Tooltip::font() { return _font ? _font->get() : nullptr; }

const WordWrapper &Tooltip::wordWrapper() {
  // The font may open after the first line was added (each constructor
  // tries again); widths measured without it would all be 0.
  if (!_wordWrapper || wrapperFont != font()) {
    wrapperFont = font();
    _wordWrapper = std::make_unique<WordWrapper>(wrapperFont, WRAP_WIDTH);
  }
  return *_wordWrapper;
}

void Tooltip::addGap() {
  // A gap is an empty texture: generate() draws nothing for it but moves down GAP_HEIGHT.
  if (!_lines.empty()) _lines.emplace_back();
}

void Tooltip::addLine(const std::string &text) {
  if (text.empty()) {
    addGap();
    return;
  }
  // An empty wrapped line renders to an empty texture: a gap.
  for (const std::string &line : wordWrapper().wrap(text)) _lines.emplace_back(font(), line, _color);
}

void Tooltip::addTags(const HasTags::Tags &tags, const GameData &data, ImageCache &toolIcons) {
  if (tags.empty()) return;
  addGap();
  for (const auto &tag : tags) addTag(tag.first, data, toolIcons);
}

void Tooltip::addTag(const std::string &tag, const GameData &data, ImageCache &toolIcons) {
  const std::string name = data.tagName(tag);
  const Texture &icon = toolIcons.get(tag);
  // An empty texture (width 0) and the 30-pixel placeholder fail this test too, so they also lead
  // to the plain line.
  if (icon.width() != TAG_ICON_SIZE) {
    setColor(Color::TAG_TEXT);
    addLine(name);
    return;
  }
  const Texture text(font(), name, Color::TAG_TEXT);
  // Icon from 2 to 18, text from 20, and 2 pixels spare on the right: a 40-pixel name gives a
  // 62-pixel line.
  const Texture line(text.width() + 22, TAG_ICON_SIZE);
  if (!line) return;
  renderer.pushRenderTarget(line);
  fillRenderTarget(Color::BLACK, SDL_ALPHA_TRANSPARENT);
  icon.draw(2, 0);
  text.draw(20, (TAG_ICON_SIZE - text.height()) / 2);
  renderer.popRenderTarget();
  SDL_SetTextureBlendMode(line.raw(), SDL_BLENDMODE_BLEND);
  _lines.push_back(line);
}

void Tooltip::generate() const {
  int width = 0;
  int height = 0;
  for (const Texture &line : _lines) {
    width = std::max(width, line.width());
    // Must match the step in the drawing loop below. Lines of 60x12 and 40x12 with a gap between
    // give 28, and the padding makes the box 68x36.
    height += line ? line.height() : GAP_HEIGHT;
  }
  width += 2 * PADDING;
  height += 2 * PADDING;

  const Texture background(width, height);
  _generated = Texture(width, height);
  // A box larger than the driver allows is not drawn.
  if (!background || !_generated) return;
  renderer.pushRenderTarget(background);
  // Filled opaque and faded only when copied, so the border and the lines keep their full
  // strength.
  fillRenderTarget(Color::TOOLTIP_BACKGROUND, SDL_ALPHA_OPAQUE);
  renderer.popRenderTarget();
  SDL_SetTextureBlendMode(background.raw(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(background.raw(), BACKGROUND_ALPHA);

  renderer.pushRenderTarget(_generated);
  fillRenderTarget(Color::BLACK, SDL_ALPHA_TRANSPARENT);
  background.draw(0, 0);
  outlineRect({0, 0, width, height}, Color::TOOLTIP_BORDER);
  int y = PADDING;
  for (const Texture &line : _lines) {
    line.draw(PADDING, y);
    y += line ? line.height() : GAP_HEIGHT;
  }
  renderer.popRenderTarget();
  SDL_SetTextureBlendMode(_generated.raw(), SDL_BLENDMODE_BLEND);
}

const Texture &Tooltip::texture() const {
  // A box stamped in the same tick as the reset still counts as fresh.
  if (!_generated || _generationTime < tooltipResetTicks) {
    generate();
    _generationTime = SDL_GetTicks();
  }
  return _generated;
}
