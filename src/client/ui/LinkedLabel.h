/*
 * Keeps a text in step with a variable by holding a pointer to it and a copy of the value last
 * shown. checkIfChanged() compares the two and, on a difference, renews the copy and joins prefix,
 * value and suffix into the label's text. The value's type picks the default justification, the
 * comparison and the plain conversion at compile time.
 */
#pragma once

#include <string>
#include <type_traits>

#include "AliasOfShort.h"
#include "client/ui/Label.h"

// A label bound to a variable elsewhere, which must outlive it: compared once
// per frame, the text rebuilt when the value changed.
template <typename T>
class LinkedLabel : public Label {
 public:
  using Formatter = std::string (*)(T);

  LinkedLabel(const Rect<int> &rect, const T &value, const std::string &prefix = "",
              const std::string &suffix = "")
      : LinkedLabel(rect, value, prefix, suffix, defaultHorizontal(), 0) {}

  // Text labels choose their horizontal justification.
  template <typename U = T, std::enable_if_t<std::is_same_v<U, std::string>, int> = 0>
  LinkedLabel(const Rect<int> &rect, const T &value, const std::string &prefix,
              const std::string &suffix, Justification horizontal)
      : LinkedLabel(rect, value, prefix, suffix, horizontal, 0) {}

  // Used from the next change of the value on.
  void setFormatter(Formatter formatter) { _formatter = formatter; }

  void checkIfChanged() override {
    if (same(*_value, _cachedValue)) return;
    _cachedValue = *_value;
    buildText();
    markChanged();
    Element::checkIfChanged();
  }

 private:
  // The unnamed int only sets this constructor apart from the public one that takes a
  // justification and exists for strings alone, so both public ones can delegate here.
  LinkedLabel(const Rect<int> &rect, const T &value, const std::string &prefix,
              const std::string &suffix, Justification horizontal, int)
      : Label(rect, "", horizontal, defaultVertical()),
        _value(&value),
        _cachedValue(value),
        _prefix(prefix),
        _suffix(suffix) {
    buildText();
  }

  static constexpr Justification defaultHorizontal() {
    if constexpr (std::is_same_v<T, short>) return CENTER_JUSTIFIED;
    return RIGHT_JUSTIFIED;
  }
  static constexpr Justification defaultVertical() {
    if constexpr (std::is_same_v<T, unsigned int>) return CENTER_JUSTIFIED;
    return TOP_JUSTIFIED;
  }

  static bool same(const T &a, const T &b) {
    if constexpr (std::is_base_of_v<AliasOfShort, T>)
      return a.value() == b.value();
    else
      return a == b;
  }
  static std::string plainText(const T &value) {
    if constexpr (std::is_same_v<T, std::string>)
      return value;
    else if constexpr (std::is_base_of_v<AliasOfShort, T>)
      return std::to_string(value.value());
    else
      return std::to_string(value);
  }

  void buildText() {
    // Built from the copy, so the text shows the very value that the next comparison uses. Without
    // a formatter, a double of 1.5 reads "1.500000", since std::to_string writes six decimals.
    setText(_prefix + (_formatter ? _formatter(_cachedValue) : plainText(_cachedValue)) + _suffix);
  }

  const T *_value;
  T _cachedValue;
  std::string _prefix;
  std::string _suffix;
  Formatter _formatter = nullptr;
};
