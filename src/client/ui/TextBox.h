#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "client/ui/Element.h"

class Client;

// One line of text entry. At most one box has the keyboard focus: the one
// the client names in `textBoxInFocus`. Typed text arrives as UTF-8; the box
// keeps whole characters only and counts its limit in characters.
class TextBox : public Element {
 public:
  enum ValidationMode { NO_VALIDATION = 0, NUMERALS = 1, LETTERS = 2 };

  static constexpr std::size_t MAX_TEXT_LENGTH = 200;  // characters; one chat line's worth
  static constexpr int MIN_HEIGHT = 14;                // one text line inside the bevel

  TextBox(Client &manager, const Rect<int> &rect, ValidationMode validation = NO_VALIDATION);
  // Gives up the focus, so the client never names a destroyed box.
  ~TextBox() override;

  const std::string &text() const { return _text; }
  // No validation and no limit: callers may set longer texts.
  void setText(const std::string &text);
  void setMask(char mask) { _mask = mask; }
  void setOnChange(void (*onChange)(void *), void *argument) {
    _onChange = onChange;
    _onChangeArgument = argument;
  }
  // The text read as a decimal integer; 0 when it starts with no number.
  int number() const;
  void capitaliseText();

  // Moves the focus (null: none); text input runs exactly while a box has it.
  static void setFocus(Client &manager, TextBox *box);
  // Typed text for the focused box, character by character.
  static void addText(Client &manager, const char *newText);
  // The focused box loses its last whole character.
  static void backspace(Client &manager);

  void refresh() override;

 private:
  static void onLeftMouseDown(Element &element, const Point<int> &mousePos);
  bool accepts(const std::string &character) const;

  Client *_manager;
  std::string _text;
  std::optional<char> _mask;
  ValidationMode _validation;
  void (*_onChange)(void *) = nullptr;
  void *_onChangeArgument = nullptr;
};
