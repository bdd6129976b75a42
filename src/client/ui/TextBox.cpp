#include "client/ui/TextBox.h"

#include <SDL.h>

#include <sstream>

#include "Color.h"
#include "TextUtilities.h"
#include "client/core/Client.h"
#include "client/media/Renderer.h"
#include "client/media/Texture.h"
#include "client/ui/ShadowBox.h"

namespace {
// Length of the well-formed UTF-8 character at `at`, or 0 for a byte that
// starts none (stray continuation, overlong form, surrogate, beyond U+10FFFF).
std::size_t characterLength(const std::string &text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  return length;
}

// Characters of a stored text; a byte that starts no character counts as
// one, as `setText` may store anything.
std::size_t characterCount(const std::string &text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) {
    const std::size_t length = characterLength(text, at);
    at += length ? length : 1;
  }
  return count;
}

// Where the last character (or lone byte, as counted above) begins.
std::size_t lastCharacterStart(const std::string &text) {
  std::size_t last = 0;
  for (std::size_t at = 0; at < text.size();) {
    last = at;
    const std::size_t length = characterLength(text, at);
    at += length ? length : 1;
  }
  return last;
}

constexpr int TEXT_INSET = 2;  // the text's left and top inside the bevel
constexpr int END_ROOM = 4;    // kept right of a long text's end, for the cursor
}  // namespace

TextBox::TextBox(Client &manager, const Rect<int> &rect, ValidationMode validation)
    : Element({rect.x, rect.y, rect.w, rect.h < MIN_HEIGHT ? MIN_HEIGHT : rect.h}),
      _manager(&manager),
      _validation(validation) {
  addChild(new ShadowBox({0, 0, width(), height()}, true));
  setLeftMouseDownFunction(&TextBox::onLeftMouseDown, this);
}

TextBox::~TextBox() {
  if (_manager->textBoxInFocus == this) setFocus(*_manager, nullptr);
}

void TextBox::setText(const std::string &text) {
  _text = text;
  markChanged();
}

int TextBox::number() const {
  std::istringstream in(_text);
  int value = 0;
  in >> value;
  return in.fail() ? 0 : value;
}

void TextBox::capitaliseText() {
  _text = capitalise(_text);
  markChanged();
}

void TextBox::setFocus(Client &manager, TextBox *box) {
  TextBox *old = manager.textBoxInFocus;
  manager.textBoxInFocus = box;
  if (old) old->markChanged();
  if (box) box->markChanged();
  if (box && !SDL_IsTextInputActive())
    SDL_StartTextInput();
  else if (!box && SDL_IsTextInputActive())
    SDL_StopTextInput();
}

void TextBox::onLeftMouseDown(Element &element, const Point<int> &) {
  auto &box = static_cast<TextBox &>(element);
  if (box._manager->textBoxInFocus != &box) setFocus(*box._manager, &box);
}

bool TextBox::accepts(const std::string &character) const {
  const char c = character[0];
  switch (_validation) {
    case NUMERALS:
      return character.size() == 1 && c >= '0' && c <= '9';
    case LETTERS:
      return character.size() == 1 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    case NO_VALIDATION:
      break;
  }
  return true;
}

void TextBox::addText(Client &manager, const char *newText) {
  // SDL may start text input on its own, and a focused box may be gone.
  TextBox *box = manager.textBoxInFocus;
  if (!box || !newText) return;
  const std::string typed(newText);
  bool changed = false;
  for (std::size_t at = 0; at < typed.size();) {
    const std::size_t length = characterLength(typed, at);
    if (!length) {
      ++at;  // not a character: dropped
      continue;
    }
    const std::string character = typed.substr(at, length);
    at += length;
    if (!box->accepts(character)) continue;
    if (characterCount(box->_text) >= MAX_TEXT_LENGTH) break;
    box->_text += character;
    changed = true;
    if (box->_onChange) box->_onChange(box->_onChangeArgument);
    // The callback may have moved the focus away.
    if (manager.textBoxInFocus != box) return;
  }
  if (changed) box->markChanged();
}

void TextBox::backspace(Client &manager) {
  TextBox *box = manager.textBoxInFocus;
  if (!box || box->_text.empty()) return;
  box->_text.erase(lastCharacterStart(box->_text));
  if (box->_onChange) box->_onChange(box->_onChangeArgument);
  if (manager.textBoxInFocus == box) box->markChanged();
}

void TextBox::refresh() {
  const int w = width(), h = height();
  fillRect({0, 0, w, h}, Element::BACKGROUND_COLOR);
  const std::string shown = _mask ? std::string(characterCount(_text), *_mask) : _text;
  const Texture text(Element::_font, shown, Color::FONT);
  const int tw = text ? text.width() : 0;
  const int x = tw <= w - END_ROOM ? TEXT_INSET : w - tw - END_ROOM;
  if (text) text.draw(x, TEXT_INSET);
  if (_manager->textBoxInFocus == this) fillRect({x + tw, 1, 1, h - 2}, Element::FONT_COLOR);
}
