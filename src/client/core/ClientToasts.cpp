// Toasts: short notices in a column at the top of the screen.
#include "client/core/Client.h"
#include "client/ui/ColorBlock.h"
#include "client/ui/Label.h"
#include "client/ui/List.h"
#include "client/ui/Picture.h"
#include "client/ui/ShadowBox.h"

namespace {
// Keeps the toasts as data in _toasts and rebuilds the visible column from them whenever one is
// added or expires. Other threads can leave texts in _toastQueue under _queueMutex; updateToasts
// collects them and then counts down the time of each toast.
constexpr int TOAST_LIST_X = 220, TOAST_LIST_W = 200, TOAST_LIST_H = 360;
}  // namespace

void Client::initToasts() {
  _toastList = new List({TOAST_LIST_X, 0, TOAST_LIST_W, TOAST_LIST_H}, TOAST_ROW_HEIGHT);
  _toastList->setId("Toasts");
  _uiElements.push_back(_toastList);
  // Called even without toasts, because it also shrinks the list to height 0.
  rebuildToastList();
}

void Client::addToast(const Texture &icon, const std::string &text) {
  _toasts.push_back({icon, text, Toast::LIFETIME});
  // The oldest toast makes way when the limit is exceeded.
  if (_toasts.size() > MAX_TOASTS) _toasts.pop_front();
  rebuildToastList();
}

void Client::addToastFromImage(const std::string &iconName, const std::string &text) {
  addToast(_icons.get(iconName), text);
}

void Client::updateToasts() {
  std::list<std::string> queued;
  {
    std::lock_guard<std::mutex> lock(_queueMutex);
    // Swapping empties the queue in one step and keeps the lock short; the rows are built after it
    // is released.
    queued.swap(_toastQueue);
  }
  for (const std::string &text : queued) addToastFromImage(text, text);

  bool expired = false;
  for (Toast &toast : _toasts) {
    // Compared before subtracting, so the time cannot fall below 0: 20 left and 33 elapsed gives
    // 0, not -13.
    if (toast.timeLeft < _timeElapsed) {
      toast.timeLeft = 0;
      expired = true;
    } else {
      toast.timeLeft -= _timeElapsed;
    }
  }
  if (!expired) return;
  _toasts.remove_if([](const Toast &toast) { return toast.timeLeft == 0; });
  rebuildToastList();
}

void Client::rebuildToastList() {
  if (!_toastList) return;
  _toastList->clearChildren();
  for (const Toast &toast : _toasts) {
    auto *row = new Element({0, 0, 0, 0});
    // Added before it is filled, because its width is 0 until then and is read below. The height
    // is set after the add and leaves TOAST_GAP free between rows.
    _toastList->addChild(row);
    row->setHeight(TOAST_ROW_HEIGHT - TOAST_GAP);
    const int rowW = row->width(), rowH = row->height();
    row->addChild(new ColorBlock({0, 0, rowW, rowH}, Element::BACKGROUND_COLOR));
    row->addChild(new ShadowBox({0, 0, rowW, rowH}));

    // Half the spare height serves as margin on all sides: a row of 20 with an icon of 16 gives 2.
    const int margin = (rowH - toast.icon.height()) / 2;
    row->addChild(new Picture({margin, margin, toast.icon.width(), toast.icon.height()}, toast.icon));

    const int textX = toast.icon.width() + 2 * margin;
    const int textW = rowW - textX - margin;
    if (!_toastWrapper) _toastWrapper = std::make_unique<WordWrapper>(_defaultFont, textW);
    const std::vector<std::string> lines = _toastWrapper->wrap(toast.text);
    // Centres the whole block of lines: two lines of 10 in a row of 30 start at 5.
    int y = (rowH - static_cast<int>(lines.size()) * Element::_textHeight) / 2;
    for (const std::string &line : lines) {
      auto *label = new Label({textX, y, textW, Element::_textHeight}, line, Label::CENTER_JUSTIFIED);
      label->setColor(Element::FONT_COLOR);
      row->addChild(label);
      y += Element::_textHeight;
    }
  }
  // The empty part of the column must not catch clicks meant for the world.
  _toastList->setHeight(static_cast<int>(_toasts.size()) * TOAST_ROW_HEIGHT);
}
