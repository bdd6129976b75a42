// The "Options" window: one check box per option, saved at each toggle.
#include "client/core/Client.h"
#include "client/hud/Options.h"
#include "client/media/Renderer.h"
#include "client/ui/CheckBox.h"
#include "client/ui/Label.h"
#include "client/ui/List.h"
#include "client/ui/Window.h"

namespace {
// Builds the options window as one list of headings and check boxes. Each box is bound to a flag
// in Options, and a toggle runs optionChanged, which saves the options at once, so there is no
// separate step to confirm.
constexpr int CONTENT_W = 200, CONTENT_H = 250;
constexpr int OPTIONS_ROW_HEIGHT = 12;

// Leaves room for the scroll bar at the right, as the check boxes do, so that the bar covers
// neither.
void addOptionsHeading(List &list, const std::string &text) {
  auto *heading = new Label({0, 0, list.width() - List::BAR_WIDTH, list.rowHeight()}, text);
  heading->setColor(Color::HEADING);
  list.addChild(heading);
}

void optionChanged(Client *) {
  // The quest tracker is refreshed here once it exists.
  saveOptions();
}

// The flag is passed by reference, so it must outlive the box; the callers here pass members of
// Options.
void addOptionsCheckBox(Client &client, List &list, bool &flag, const std::string &text) {
  auto *box = new CheckBox(&client, {0, 0, list.width() - List::BAR_WIDTH, list.rowHeight()}, flag, text);
  box->setOnChange(optionChanged);
  list.addChild(box);
}
}  // namespace

void Client::initOptionsWindow() {
  _optionsWindow = Window::create({(Renderer::SCREEN_WIDTH - CONTENT_W) / 2, (Renderer::SCREEN_HEIGHT - CONTENT_H) / 2,
                                   CONTENT_W, CONTENT_H},
                                  "Options");
  addWindow(_optionsWindow);
  // Starts one pixel in and is one pixel narrower, so its right edge still meets the content's
  // edge at 200.
  auto *list = new List({1, 0, CONTENT_W - 1, CONTENT_H}, OPTIONS_ROW_HEIGHT);
  _optionsWindow->addChild(list);
  // An empty element takes up a place in the list and so separates the groups.
  const auto gap = [list] { list->addChild(new Element({0, 0, 0, 0})); };
  addOptionsHeading(*list, "Video");
  addOptionsCheckBox(*this, *list, Options::fullScreen, "Full screen (requires restart)");
  gap();
  addOptionsHeading(*list, "Audio");
  addOptionsCheckBox(*this, *list, Options::enableSFX, "Enable sound effects");
  gap();
  addOptionsHeading(*list, "UI");
  addOptionsCheckBox(*this, *list, Options::uniformHealthBars, "Uniform-length health bars");
  addOptionsCheckBox(*this, *list, Options::showQuestProgress, "Show quest progress");
  gap();
  addOptionsHeading(*list, "Parental Controls");
  addOptionsCheckBox(*this, *list, Options::showCustomNames, "Show others' custom object names");
}
