/*
 * Checks how the client's heads-up interface is laid out at the start and how it answers messages,
 * nearby tools and clicks. The tests take a client from the fixture, read and change its inner
 * state through H, and compare positions on a screen 640 wide and 360 high. Time passes only by
 * hand: a test sets the elapsed milliseconds and calls the per-frame step itself, so timers come
 * out exactly. Click tests go through the real elements, then look at visibility, the window order
 * or the loop flag.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "client/ui/Button.h"
#include "client/ui/ColorBlock.h"
#include "client/ui/CombatantPanel.h"
#include "client/ui/ConfirmationWindow.h"
#include "client/ui/InputWindow.h"
#include "client/ui/List.h"
#include "client/ui/OutlinedLabel.h"
#include "client/ui/Picture.h"
#include "client/ui/TextBox.h"
#include "client/ui/Window.h"

namespace {
class HudTest : public HudFixture {};

// Keeps the list's order, so comparing the result checks the order as well as the contents. An
// element without an id gives an empty string.
std::vector<std::string> ids(const std::list<Element *> &elements) {
  std::vector<std::string> out;
  for (const Element *element : elements) out.push_back(element->id());
  return out;
}
}  // namespace

TEST_F(HudTest, TheInterfaceIsBuiltInThePartsOrder) {
  EXPECT_EQ(ids(H::uiElements(client())),
            (std::vector<std::string>{"Chat log", "Cast bar", "", "Menu bar", "Player panel", "Target panel",
                                      "Target-panel context menu", "Toasts", "Skip-tutorial button",
                                      "Error/warning message", "Centre-screen Instructions"}));
  // The third element has an empty id, so the list of ids cannot tell which one it is; its address
  // can.
  EXPECT_EQ(*std::next(H::uiElements(client()).begin(), 2), H::toolsBar(client()));
  std::vector<std::string> titles;
  for (const Window *window : H::windows(client())) {
    titles.push_back(window->title());
    EXPECT_FALSE(window->visible()) << window->title();
  }
  // The gear window carries this placeholder title until it has been shown and drawn, after which
  // it reads "Gear and Stats".
  EXPECT_EQ(titles, (std::vector<std::string>{"Input", "Options", "System Menu", "Help", "Gear (uninitialised)", "Inventory",
                                                "Crafting (uninitialised)", "Construction"}));
  // The size follows from the three buttons: 3 + 80 + 3 = 86 wide and 49 + 20 + 3 = 72 high, plus
  // 2 each way. The position centres that inner part: (640 - 86) / 2 = 277 and (360 - 72) / 2 =
  // 144.
  EXPECT_EQ(H::systemMenu(client())->rect(), Rect<int>(277, 144, 88, 74 + Window::_titleBarHeight));
  EXPECT_EQ(H::optionsWindow(client())->x(), 220);
  EXPECT_EQ(H::optionsWindow(client())->y(), 55);

  // Hidden or empty at the start.
  EXPECT_FALSE(H::castBar(client())->visible());
  EXPECT_FALSE(H::skipTutorialButton(client())->visible());
  EXPECT_FALSE(H::chatTextBox(client())->visible());
  EXPECT_FALSE(H::target(client()).panel()->visible());
  EXPECT_FALSE(H::target(client()).contextMenu()->visible());
  EXPECT_EQ(H::errorLabel(client())->centre()->text(), "");
  EXPECT_EQ(H::instructionsLabel(client())->centre()->text(), "");
  EXPECT_EQ(H::instructionsLabel(client())->centre()->color(), Color::INSTRUCTIONS);
  EXPECT_EQ(H::errorLabel(client())->rect(), Rect<int>(0, 310, 640, Element::_textHeight + 4));
  // Full width holds only until the first rebuild, which fits the bar to its icons.
  EXPECT_EQ(H::toolsBar(client())->rect(), Rect<int>(0, 324, 640, 20));
}

TEST_F(HudTest, TheChatLogSitsAtTheBottomLeftWithItsBoxHiddenUnderTheList) {
  Element *container = H::chatLogContainer(client());
  // 260 + 100 = 360, so the container ends at the bottom edge. Inside it the list's 86 and the
  // text box's 14 share the 100.
  EXPECT_EQ(container->rect(), Rect<int>(0, 260, 150, 100));
  List *list = H::chatLog(client());
  EXPECT_EQ(list->rect(), Rect<int>(0, 0, 150, 86));
  EXPECT_EQ(list->rowHeight(), Element::_textHeight);
  EXPECT_EQ(H::chatTextBox(client())->rect(), Rect<int>(0, 86, 150, 14));
  ASSERT_EQ(container->children().size(), 3u);
  EXPECT_NE(dynamic_cast<ColorBlock *>(container->children()[0]), nullptr);
  EXPECT_EQ(container->children()[0]->rect(), list->rect());  // only the list part
  EXPECT_EQ(container->children()[0]->opacity(), 127);
  EXPECT_EQ(container->children()[1], list);
  // Wrapped at the rows' width, inside the scroll bar.
  EXPECT_EQ(H::chatWrapper(client()).width(), 142);
}

TEST_F(HudTest, TheCastBarIsCentredByItsWidthRoundedDown) {
  // The layout settings take effect when a Client is built, so the old one is dropped and the file
  // written before a new one is made.
  _client.reset();
  _folder.file("client-config.xml", "<config><castBar y=\"290\" w=\"151\" h=\"12\"/></config>");
  _client = std::make_unique<Client>();
  Element *bar = H::castBar(client());
  // The half width is what gets rounded down: 151 / 2 gives 75, and 320 - 75 = 245. Rounding (640
  // - 151) / 2 down instead would give 244.
  EXPECT_EQ(bar->rect(), Rect<int>(245, 290, 151, 12));
  EXPECT_EQ(bar->children().size(), 10u);  // the bar, eight outline copies, the text

  // The frame advances a running action up to its length and shows the bar.
  H::actionLength(client()) = 1000;
  // 950 + 100 would be 1050, past the action's length, so the timer has to stop at 1000.
  H::actionTimer(client()) = 950;
  H::timeElapsed(client()) = 100;
  H::advanceCastBar(client());
  EXPECT_EQ(H::actionTimer(client()), 1000u);
  EXPECT_TRUE(bar->visible());
}

TEST_F(HudTest, TheErrorLineShowsTheLatestMessageForFiveSeconds) {
  OutlinedLabel *line = H::errorLabel(client());
  client().showErrorMessage("First", Color::WARNING);
  EXPECT_TRUE(line->visible());
  EXPECT_EQ(line->centre()->text(), "First");
  EXPECT_EQ(line->centre()->color(), Color::WARNING);

  // Thirty frames of 100 ms use 3000 of the 5000 ms, which leaves 2000.
  H::timeElapsed(client()) = 100;
  for (int frame = 0; frame < 30; ++frame) H::countDownErrorLine(client());
  EXPECT_EQ(H::errorLabelTimer(client()), 2000u);
  client().showErrorMessage("Second", Color::FAILURE);  // 3000 ms later
  EXPECT_EQ(line->centre()->text(), "Second");
  EXPECT_EQ(line->centre()->color(), Color::FAILURE);
  // The second message restarts the full 5000 ms: after 49 frames 100 ms are left and the line
  // still shows. Had the old 2000 ms run on, it would have gone after 20 frames.
  for (int frame = 0; frame < 49; ++frame) H::countDownErrorLine(client());
  EXPECT_TRUE(line->visible());
  H::countDownErrorLine(client());  // elapsed equal to the time left: gone
  EXPECT_FALSE(line->visible());
  EXPECT_EQ(H::errorLabelTimer(client()), 0u);
  // Replacing a message on the line loses nothing from the log, where both stand in order.
  EXPECT_NE(readFile("client.log").find("First\nSecond\n"), std::string::npos);
}

TEST_F(HudTest, AnErrorBeforeTheLineExistsIsLoggedButNotShown) {
  OutlinedLabel *line = H::errorLabel(client());
  // Taking the pointer away imitates a client whose error line has not been made yet. The label
  // itself lives on, so it can be put back and examined.
  H::errorLabelOverride(client(), nullptr);
  client().showErrorMessage("Too early", Color::FAILURE);
  H::errorLabelOverride(client(), line);
  EXPECT_EQ(line->centre()->text(), "");
  // The countdown must not start for a message that was never put on the line.
  EXPECT_EQ(H::errorLabelTimer(client()), 0u);
  EXPECT_NE(readFile("client.log").find("Too early\n"), std::string::npos);
}

TEST_F(HudTest, ToolIconsShowWhatIsInReachCentredWithTheirTooltips) {
  const struct {
    const char *name;
    const char *tooltip;
  } names[] = {{"Axe", "You have an Axe tool."}, {"Umbrella", "You have an Umbrella tool."},
               {"u-bend", "You have a u-bend tool."}, {"oven", "You have a oven tool."},
               {"", "You have a  tool."}, {"Saw", "You have a Saw tool."}};
  // "An" is expected only before a capital vowel, so "oven" and "u-bend" take "a", and an empty
  // name leaves two spaces in a row.
  for (const auto &c : names) EXPECT_EQ(Client::toolTooltip(c.name), c.tooltip) << c.name;

  Element *bar = H::toolsBar(client());
  NearbyTools &tools = H::nearbyTools(client());
  client().updateToolsBar();  // nothing changed: nothing rebuilt
  // Still the starting width: a rebuild with no tools would have shrunk the bar to 0.
  EXPECT_EQ(bar->width(), 640);

  // The tool pictures of the sample deployment; a tag without a picture
  // (the 30-pixel placeholder) shows nothing.
  ASSERT_EQ(::chdir(std::getenv("MIRVON_DEPLOY_DIR")), 0);
  tools.setTags({"axe", "nothing-drawn", "pickaxe"});
  client().updateToolsBar();
  EXPECT_FALSE(tools.changed());
  // Two icons of 16 make the bar 32 wide, and (640 - 32) / 2 = 304 centres it. The tag without a
  // picture takes up no room.
  EXPECT_EQ(bar->rect(), Rect<int>(304, 324, 32, 20));
  ASSERT_EQ(bar->children().size(), 2u);
  EXPECT_EQ(bar->children()[0]->rect(), Rect<int>(0, 0, 16, 16));
  EXPECT_EQ(bar->children()[1]->x(), 16);
  EXPECT_TRUE(showsTooltip(*bar->children()[0], "You have a axe tool."));
  // Shows that the helper can also say no, so the positive checks around it mean something.
  EXPECT_FALSE(showsTooltip(*bar->children()[0], "You have a hammer tool."));
  EXPECT_TRUE(showsTooltip(*bar->children()[1], "You have a pickaxe tool."));

  tools.setTags({});
  client().updateToolsBar();
  // With no icons the width is 0 and the bar's left edge falls on the screen's middle, 320.
  EXPECT_EQ(bar->rect(), Rect<int>(320, 324, 0, 20));
  EXPECT_TRUE(bar->children().empty());
}

TEST_F(HudTest, MenuButtonsToggleWhatTheyName) {
  Element *bar = nullptr;
  for (Element *element : H::uiElements(client()))
    if (element->id() == "Menu bar") bar = element;
  ASSERT_NE(bar, nullptr);
  // Room for eleven places of 12 pixels, 11 * 12 = 132, ending at the right edge: 508 + 132 = 640.
  EXPECT_EQ(bar->rect(), Rect<int>(508, 348, 132, 12));
  ASSERT_EQ(bar->children().size(), 7u);
  // A copy, not a reference, so that the comparison at the end can notice a change of order.
  const std::list<Window *> order = H::windows(client());
  const struct {
    // The button's place on the bar, not its position among the children. Places 4, 5, 6 and 8
    // stay empty here, and the buttons after them do not move up.
    int index;
    Element *toggled;
    const char *tooltip;
  } buttons[] = {{0, H::buildWindow(client()), "Build objects (B)"},
                 {1, H::craftingWindow(client()), "Craft items (C)"},
                 {2, H::inventoryWindow(client()), "Inventory (I)"},
                 {3, H::gearWindow(client()), "Gear window (G)"},
                 {7, H::chatLogContainer(client()), "Toggle chat log (L)"},
                 {9, client().helpWindow()->window(), "Help (H)"},
                 {10, H::feedbackWindow(client()), "Report bug or give feedback"}};
  for (std::size_t i = 0; i != 7; ++i) {
    Element *button = bar->children()[i];
    EXPECT_EQ(button->rect(), Rect<int>(12 * buttons[i].index, 0, 12, 12));
    EXPECT_TRUE(showsTooltip(*button, buttons[i].tooltip));
    // Comparing with the state before the click lets one loop serve targets that start shown and
    // ones that start hidden.
    const bool before = buttons[i].toggled->visible();
    // The middle of the button in screen coordinates: for index 7, 508 + 84 + 6 = 598 across and
    // 348 + 6 = 354 down.
    const Point<int> at{508 + 12 * buttons[i].index + 6, 354};
    click(*bar, at);
    EXPECT_NE(buttons[i].toggled->visible(), before) << buttons[i].tooltip;
    click(*bar, at);
    EXPECT_EQ(buttons[i].toggled->visible(), before) << buttons[i].tooltip;
  }
  // A window shown by its button keeps its place in the window order.
  EXPECT_EQ(H::windows(client()), order);
}

TEST_F(HudTest, TheSystemMenuOpensOptionsReturnsAndQuits) {
  Window *menu = H::systemMenu(client());
  client().showWindow(menu);
  // Finds a button by its caption among the menu's direct children, passing over children that are
  // not buttons or have no caption. Gives null when none matches.
  const auto button = [menu](const char *caption) -> Button * {
    for (Element *child : menu->content()->children()) {
      auto *b = dynamic_cast<Button *>(child);
      if (b && b->caption() && b->caption()->text() == caption) return b;
    }
    return nullptr;
  };
  ASSERT_NE(button("Options"), nullptr);
  EXPECT_EQ(button("Options")->rect(), Rect<int>(3, 3, 80, 20));
  // The buttons are spaced 23 apart: 20 of height and a gap of 3.
  EXPECT_EQ(button("Exit to desktop")->rect(), Rect<int>(3, 26, 80, 20));
  EXPECT_EQ(button("Return to game")->rect(), Rect<int>(3, 49, 80, 20));

  clickElement(*button("Options"));
  EXPECT_FALSE(menu->visible());
  EXPECT_TRUE(H::optionsWindow(client())->visible());
  EXPECT_EQ(H::windows(client()).front(), H::optionsWindow(client()));

  // Choosing an entry has hidden the menu, so it is shown again before the next one is clicked.
  client().showWindow(menu);
  clickElement(*button("Return to game"));
  EXPECT_FALSE(menu->visible());
  EXPECT_TRUE(H::loop(client()));

  client().showWindow(menu);
  clickElement(*button("Exit to desktop"));
  EXPECT_FALSE(H::loop(client()));
}

TEST_F(HudTest, SkipTutorialTwiceBringsTheSameConfirmationToTheFront) {
  Button *skip = H::skipTutorialButton(client());
  EXPECT_EQ(skip->rect(), Rect<int>(270, 325, 100, 15));
  // The button starts hidden, so the test shows it before clicking.
  skip->show();
  EXPECT_EQ(H::skipTutorialConfirmation(client()), nullptr);  // made on first use
  clickElement(*skip);
  ConfirmationWindow *first = H::skipTutorialConfirmation(client());
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->visible());
  EXPECT_EQ(H::windows(client()).front(), first);

  // Puts another window in front, so the second click has to bring the confirmation forward again.
  // The count, taken after that, would reveal a second confirmation.
  client().showWindow(H::systemMenu(client()));
  const std::size_t count = H::windows(client()).size();
  clickElement(*skip);
  EXPECT_EQ(H::skipTutorialConfirmation(client()), first);
  EXPECT_EQ(H::windows(client()).size(), count);
  EXPECT_EQ(H::windows(client()).front(), first);
}
