// Keys, text, the mouse and the window's size in the game: the chat line,
// the Escape chain, windows by their keys, routing of clicks, walking, what
// lies under the mouse and the resize stamps.
#include <SDL.h>

#include <cmath>

#include "TerrainList.h"
#include "XmlReader.h"
#include "client/core/InputTestAccess.h"
#include "client/data/ClientObjectType.h"
#include "client/data/SpriteType.h"
#include "client/media/ImageWithHighlight.h"
#include "client/media/Tooltip.h"
#include "client/ui/List.h"
#include "client/ui/TextBox.h"
#include "client/ui/Window.h"
#include "client/world/EntityWorld.h"

namespace {
using I = InputTestAccess;

bool hasLine(const Tooltip &tip, const std::string &text) {
  const Texture wanted(Tooltip::font(), text, Color::TOOLTIP_TEXT);
  for (const Texture &line : tip.lines())
    if (line && line.width() == wanted.width() && line.height() == wanted.height()) return true;
  return false;
}

class InputTest : public ConnectedWorldFixture {
 protected:
  void SetUp() override {
    ConnectedWorldFixture::SetUp();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    I::releaseAllKeys();
    W::stats(*_client).speed = 80;
    W::centreCamera(*_client);
    frame();
    sent();
  }
  void TearDown() override {
    I::releaseAllKeys();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ConnectedWorldFixture::TearDown();
  }

  // The queued events, and a step of `seconds` of walking.
  void frame(double seconds = 0) { _client->handleInput(seconds); }
  Window *help() { return _client->helpWindow()->window(); }
  Window *front() { return I::windows(*_client).front(); }
  TextBox *chatLine() { return I::chatTextBox(*_client); }
  void typeLine(const std::string &typed) {
    I::key(SDLK_RETURN);
    I::text(typed);
    I::key(SDLK_RETURN);
    frame();
  }
};

TEST_F(InputTest, EscapeClearsTheTargetThenClosesTheFrontWindowThenOpensTheSystemMenu) {
  user("ann")->onLeftClick();
  _client->showWindow(help());
  EXPECT_EQ(sent(), "<36|ann>");

  I::key(SDLK_ESCAPE);
  frame();
  EXPECT_EQ(W::target(*_client).sprite(), nullptr);
  EXPECT_TRUE(help()->visible());
  EXPECT_EQ(sent(), "<33|0>");

  I::key(SDLK_ESCAPE);
  frame();
  EXPECT_FALSE(help()->visible());
  EXPECT_FALSE(I::systemMenu(*_client)->visible());

  I::key(SDLK_ESCAPE);
  frame();
  EXPECT_TRUE(I::systemMenu(*_client)->visible());
  EXPECT_EQ(front(), I::systemMenu(*_client));
  EXPECT_EQ(sent(), "");
}

TEST_F(InputTest, EscapeDuringAnActionCancelsItEvenWithAWindowOpen) {
  _client->showWindow(help());
  I::actionLength(*_client) = 2000;
  I::key(SDLK_ESCAPE);
  frame();
  EXPECT_EQ(sent(), "<9>");
  EXPECT_TRUE(help()->visible());
}

TEST_F(InputTest, EscapeEmptiesAndHidesTheChatLineBeforeTheWindows) {
  _client->showWindow(help());
  help()->setPosition(300, 20);
  for (bool focused : {true, false}) {
    I::key(SDLK_RETURN);
    I::text("half a thought");
    frame();
    ASSERT_EQ(_client->textBoxInFocus, chatLine());
    // A press elsewhere takes the focus and leaves the line shown.
    if (!focused) I::click(600, 20);
    frame();
    EXPECT_EQ(_client->textBoxInFocus, focused ? chatLine() : nullptr);
    I::key(SDLK_ESCAPE);
    frame();
    EXPECT_EQ(_client->textBoxInFocus, nullptr);
    EXPECT_FALSE(chatLine()->visible());
    EXPECT_EQ(chatLine()->text(), "");
    EXPECT_TRUE(help()->visible());
  }
  EXPECT_EQ(sent(), "");
}

TEST_F(InputTest, TheChatLineOpensSendsAndCloses) {
  typeLine("hello");
  EXPECT_EQ(sent(), "<76| hello>");
  EXPECT_FALSE(chatLine()->visible());
  EXPECT_EQ(chatLine()->text(), "");
  EXPECT_EQ(_client->textBoxInFocus, nullptr);
  EXPECT_NE(log().find("[hero]  hello\n"), std::string::npos) << log();

  // The slash key opens it with the slash in it.
  I::key(SDLK_SLASH);
  frame();
  EXPECT_TRUE(chatLine()->visible());
  EXPECT_EQ(chatLine()->text(), "/");
  EXPECT_EQ(_client->textBoxInFocus, chatLine());
  I::text("location 1 2");
  I::key(SDLK_KP_ENTER);
  frame();
  EXPECT_EQ(sent(), "<8|1|2>");

  // An empty line sends nothing and closes.
  typeLine("");
  EXPECT_EQ(sent(), "");
  EXPECT_FALSE(chatLine()->visible());
}

TEST_F(InputTest, RepliesGoToTheLastWhisperer) {
  I::key(SDLK_r);
  frame();
  EXPECT_FALSE(chatLine()->visible());
  I::lastWhisperer(*_client) = "Visitor";
  I::key(SDLK_r);
  frame();
  EXPECT_TRUE(chatLine()->visible());
  EXPECT_EQ(chatLine()->text(), "/whisper Visitor ");
  EXPECT_EQ(_client->textBoxInFocus, chatLine());
  I::text("thanks");
  I::key(SDLK_RETURN);
  frame();
  EXPECT_EQ(sent(), "<77|Visitor| thanks>");
}

TEST_F(InputTest, EnterOpensTheChatLineWhileTextInputRunsWithoutAFocus) {
  // SDL may start text input by itself; no box has the focus.
  SDL_StartTextInput();
  ASSERT_EQ(_client->textBoxInFocus, nullptr);
  I::key(SDLK_RETURN);
  frame();
  EXPECT_TRUE(chatLine()->visible());
  EXPECT_EQ(_client->textBoxInFocus, chatLine());
}

TEST_F(InputTest, AnotherBoxTakesNoEnterAndEscapeOnlyLeavesIt) {
  TextBox box(*_client, {10, 10, 80, 0});
  TextBox::setFocus(*_client, &box);
  I::text("abc");
  I::key(SDLK_RETURN);
  frame();
  EXPECT_EQ(box.text(), "abc");
  EXPECT_EQ(_client->textBoxInFocus, &box);
  EXPECT_FALSE(chatLine()->visible());
  EXPECT_EQ(sent(), "");

  I::key(SDLK_ESCAPE);
  frame();
  EXPECT_EQ(_client->textBoxInFocus, nullptr);
  EXPECT_EQ(box.text(), "abc");
  EXPECT_FALSE(I::systemMenu(*_client)->visible());
}

TEST_F(InputTest, HeldKeysActOnceExceptBackspaceInABox) {
  // Repeats of a held key toggle and send nothing more.
  I::key(SDLK_h);
  I::key(SDLK_h, true, true);
  I::key(SDLK_h, true, true);
  frame();
  EXPECT_TRUE(help()->visible());

  I::key(SDLK_RETURN);
  I::text("hi");
  I::key(SDLK_RETURN);
  I::key(SDLK_RETURN, true, true);
  frame();
  EXPECT_EQ(sent(), "<76| hi>");
  EXPECT_FALSE(chatLine()->visible());

  I::key(SDLK_RETURN);
  I::text("abcd");
  I::key(SDLK_BACKSPACE);
  I::key(SDLK_BACKSPACE, true, true);
  I::key(SDLK_ESCAPE, true, true);
  frame();
  EXPECT_EQ(chatLine()->text(), "ab");
  EXPECT_EQ(_client->textBoxInFocus, chatLine());
}

TEST_F(InputTest, WindowKeysToggleToTheFrontAndMissingWindowsDoNothing) {
  _client->showWindow(I::optionsWindow(*_client));
  I::key(SDLK_h);
  frame();
  EXPECT_TRUE(help()->visible());
  EXPECT_EQ(front(), help());
  I::key(SDLK_h);
  frame();
  EXPECT_FALSE(help()->visible());

  // Keys of windows still to come.
  const std::size_t windows = I::windows(*_client).size();
  for (SDL_Keycode key : {SDLK_k, SDLK_m, SDLK_o, SDLK_q, SDLK_x}) I::key(key);
  frame();
  EXPECT_EQ(I::windows(*_client).size(), windows);
  EXPECT_EQ(front(), help());
  // The teleport key outside debug mode.
  I::key(SDLK_F1);
  frame();
  EXPECT_EQ(sent(), "");

  I::key(SDLK_l);
  frame();
  EXPECT_FALSE(I::chatLogContainer(*_client)->visible());
  I::key(SDLK_l);
  frame();
  EXPECT_TRUE(I::chatLogContainer(*_client)->visible());
}

TEST_F(InputTest, APressOnAWindowsBorderPixelMissesIt) {
  Window *back = help();
  _client->showWindow(back);
  _client->showWindow(I::optionsWindow(*_client));
  const Rect<int> r = back->rect();
  // Beside the options window, which is in front.
  ASSERT_EQ(front(), I::optionsWindow(*_client));
  I::click(r.x, r.y + r.h / 2);
  frame();
  EXPECT_EQ(front(), I::optionsWindow(*_client));
  I::click(r.x + 1, r.y + r.h / 2);
  frame();
  EXPECT_EQ(front(), back);
}

TEST_F(InputTest, ClicksInTheWorldSelectAndClearTheTarget) {
  // ann stands at (980, 630): on screen at (340, 170) from the camera.
  Avatar *ann = user("ann");
  const Rect<int> at = ann->collisionRect();
  const Point<int> offset = W::intOffset(*_client);
  I::click(at.x + at.w / 2 + offset.x, at.y + at.h / 2 + offset.y);
  frame();
  EXPECT_EQ(W::target(*_client).sprite(), ann);
  EXPECT_EQ(sent(), "<36|ann>");

  // Bare ground.
  I::click(600, 20);
  frame();
  EXPECT_EQ(W::target(*_client).sprite(), nullptr);
  EXPECT_EQ(sent(), "<33|0>");
}

TEST_F(InputTest, TheMouseInALetterboxedWindow) {
  SDL_Window *window = renderer.window();
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_SetWindowSize(window, 1280, 1024);
  frame();
  // Scaled by 2, with 152 rows of bar above and below the picture.
  I::motion(1279, 152 + 719, I::windowId());
  frame();
  EXPECT_EQ(W::mouse(*_client), Point<int>(639, 359));

  // A point in the top bar: outside the screen, on nothing, although a
  // window reaches up there.
  _client->showWindow(help());
  help()->setPosition(100, -100);
  _client->showWindow(I::optionsWindow(*_client));
  I::optionsWindow(*_client)->setPosition(400, 200);
  user("ann")->onLeftClick();
  sent();
  I::motion(220, 20, I::windowId());
  I::button(SDL_BUTTON_LEFT, true, 220, 20, I::windowId());
  I::button(SDL_BUTTON_LEFT, false, 220, 20, I::windowId());
  frame();
  EXPECT_LT(W::mouse(*_client).y, 0);
  EXPECT_EQ(front(), I::optionsWindow(*_client));
  EXPECT_EQ(W::target(*_client).sprite(), user("ann"));
  EXPECT_EQ(sent(), "");
  _client->updateMouseOver();
  EXPECT_EQ(W::mouseOverEntity(*_client), nullptr);
  EXPECT_FALSE(I::isMouseOverWindow(*_client));
  EXPECT_TRUE(I::terrainTooltip(*_client).lines().empty());

  SDL_SetWindowSize(window, w, h);
  frame();
  I::motion(w - 1, h - 1, I::windowId());
  frame();
  EXPECT_EQ(W::mouse(*_client), Point<int>(639, 359));
}

TEST_F(InputTest, TheWheelScrollsWhatIsUnderTheMouseAndASidewaysTurnNothing) {
  List *chat = I::chatLog(*_client);
  for (int i = 0; i < 40; ++i) _client->addChatMessage("line " + std::to_string(i), Color::SAY);
  const Element *container = I::chatLogContainer(*_client);
  const Point<int> inside(container->x() + 20, container->y() + 20);
  auto scrollPosition = [&] { return chat->content()->y(); };
  const int bottom = scrollPosition();
  I::motion(inside.x, inside.y);
  I::wheel(1, 0);
  frame();
  EXPECT_EQ(scrollPosition(), bottom);
  I::wheel(0, 1);
  frame();
  EXPECT_GT(scrollPosition(), bottom);  // the content moves down
  I::wheel(0, -1);
  frame();
  EXPECT_EQ(scrollPosition(), bottom);
}

TEST_F(InputTest, ATitleBarDragFollowsTheMouseOutsideTheWindowAndEndsAtTheRelease) {
  _client->showWindow(help());
  help()->setPosition(100, 100);
  const Point<int> grip(110, 100 + Window::_titleBarHeight / 2);
  I::motion(grip.x, grip.y);
  I::button(SDL_BUTTON_LEFT, true, grip.x, grip.y);
  // Quicker than the window: the pointer leaves it.
  I::motion(grip.x + 300, grip.y + 150);
  frame();
  EXPECT_EQ(help()->x(), 400);
  EXPECT_EQ(help()->y(), 250);
  EXPECT_EQ(Element::_draggingRoot, help());
  I::button(SDL_BUTTON_LEFT, false, grip.x + 300, grip.y + 150);
  I::motion(grip.x + 310, grip.y + 150);
  frame();
  EXPECT_EQ(Element::_draggingRoot, nullptr);
  EXPECT_FALSE(help()->dragging());
  EXPECT_EQ(help()->x(), 400);
}

TEST_F(InputTest, WalkingReportsATurnAtOnceAndOpposedKeysStand) {
  Avatar &me = hero();
  const Point<double> start = me.location();
  I::hold(SDL_SCANCODE_W, true);
  I::hold(SDL_SCANCODE_S, true);
  frame(0.1);
  EXPECT_EQ(me.location(), start);
  EXPECT_EQ(sent(), "");

  // W and D: each axis 80 x 0.1 / sqrt 2; the first step turns from no
  // direction, so the start is reported.
  I::hold(SDL_SCANCODE_S, false);
  I::hold(SDL_SCANCODE_D, true);
  frame(0.1);
  const double axis = 80 * 0.1 / 1.4142135623731;
  EXPECT_NEAR(me.location().x, start.x + axis, 1e-9);
  EXPECT_NEAR(me.location().y, start.y - axis, 1e-9);
  EXPECT_EQ(sent(), "<8|960|640>");
  EXPECT_TRUE(ClientTestAccess::moved(*_client));

  // Straight on: no report until the interval.
  frame(0.1);
  EXPECT_EQ(sent(), "");

  // From north to east: one report with the place before the turn.
  I::hold(SDL_SCANCODE_W, false);
  I::hold(SDL_SCANCODE_D, false);
  I::hold(SDL_SCANCODE_UP, true);
  frame(0.1);
  sent();
  const Point<double> beforeTurn = me.location();
  I::hold(SDL_SCANCODE_UP, false);
  I::hold(SDL_SCANCODE_RIGHT, true);
  frame(0.1);
  EXPECT_EQ(sent(), "<8|" + toString(beforeTurn.x) + "|" + toString(beforeTurn.y) + ">");
  EXPECT_NEAR(me.location().x, beforeTurn.x + 8, 1e-9);
  EXPECT_EQ(me.location().y, beforeTurn.y);

  // A focused text box holds the avatar still.
  I::key(SDLK_RETURN);
  frame();
  const Point<double> typing = me.location();
  frame(0.1);
  EXPECT_EQ(me.location(), typing);
}

TEST_F(InputTest, AStepCutToNothingMovesAndReportsNothing) {
  // Land all round, water to the east: the avatar stands on land.
  std::string rows = "<size x=\"64\" y=\"48\"/>";
  for (int y = 0; y < 48; ++y)
    rows += "<row y=\"" + std::to_string(y) + "\" terrain=\"" + std::string(31, 'g') + std::string(33, 'w') + "\"/>";
  W::map(*_client).load(XmlReader(rows, false));
  terrainLists["walk"]._terrain = {'g'};
  terrainLists["walk"]._allowList = true;
  W::allowedTerrain(*_client) = "walk";
  // The avatar's right edge at the border of the water.
  Avatar &me = hero();
  const Rect<double> body = me.collisionRectAtLocation();
  me.setLocation({me.location().x + (31 * 32 - 16 - 0.5) - (body.x + body.w), 700});
  I::movementDirection(*_client) = {0, 0};
  const Point<double> start = me.location();
  I::hold(SDL_SCANCODE_D, true);
  frame(0.1);
  EXPECT_EQ(me.location(), start);
  EXPECT_EQ(sent(), "");
  EXPECT_EQ(I::movementDirection(*_client), Point<double>(0, 0));
  clearTerrainLists();
}

TEST_F(InputTest, TheEntityUnderTheMouse) {
  SpriteType flatType({-10, -10, 20, 20}, "");
  flatType._isFlat = true;
  SpriteType standingType({-10, -20, 20, 20}, "");
  SpriteType decorationType({-10, -20, 20, 20}, "");
  decorationType._isDecoration = true;
  // Around (1100, 800), out of the sample world's way.
  auto *rug = new Sprite(&flatType, {1100, 805}, *_client);
  auto *laterRug = new Sprite(&flatType, {1100, 806}, *_client);
  _client->addEntity(rug);
  _client->addEntity(laterRug);
  W::offset(*_client) = {-1100 + 320, -800 + 180};
  W::mouse(*_client) = {320, 180};
  // The later flat one wins.
  EXPECT_EQ(_client->getEntityUnderMouse(), laterRug);

  // A standing sprite beats flat ones drawn later.
  auto *post = new Sprite(&standingType, {1100, 801}, *_client);
  _client->addEntity(post);
  EXPECT_EQ(_client->getEntityUnderMouse(), post);

  // Excluded: decorations (own or by type), "noAccess" objects, the own
  // avatar.
  auto *bush = new Sprite(&standingType, {1100, 808}, *_client);
  bush->setDecoration(true);
  auto *stone = new Sprite(&decorationType, {1100, 809}, *_client);
  auto fenceType = std::make_unique<ClientObjectType>("fence");
  fenceType->_drawRect = {-10, -20, 20, 20};
  auto *fence = new ClientObject(Serial(900), fenceType.get(), {1100, 810}, *_client);
  W::gameData(*_client).addObjectType(std::move(fenceType));
  fence->setOwner(ClientObject::Owner::NO_ACCESS, "");
  _client->addEntity(bush);
  _client->addEntity(stone);
  _client->addEntity(fence);
  hero().setLocation({1100, 811});
  W::entities(*_client).erase(&hero());
  _client->addEntity(&hero());
  EXPECT_EQ(_client->getEntityUnderMouse(), post);

  // The rectangle's edge is outside.
  W::mouse(*_client) = {320 - 10, 180};
  EXPECT_EQ(_client->getEntityUnderMouse(), nullptr);

  // Hovering sets the cursor of the sprite; a window over it hides it.
  W::mouse(*_client) = {320, 180};
  _client->updateMouseOver();
  EXPECT_EQ(W::mouseOverEntity(*_client), post);
  _client->showWindow(help());
  help()->setPosition(300, 160);
  _client->updateMouseOver();
  EXPECT_EQ(W::mouseOverEntity(*_client), nullptr);
  EXPECT_TRUE(I::isMouseOverWindow(*_client));
}

TEST_F(InputTest, TheTerrainTooltip) {
  // Column 0 water, the rest grass; row 1 is shifted half a tile left.
  W::map(*_client).load(XmlReader(R"(<size x="4" y="3"/>
      <row y="0" terrain="wggg"/><row y="1" terrain="wggg"/><row y="2" terrain="wggg"/>)",
                                  false));
  auto &terrain = W::gameData(*_client).terrainTypes;
  terrain['g'].addTag("grass", 1.0);
  terrain['w'].addTag("water", 1.0);
  terrainLists["walk"]._terrain = {'g'};
  terrainLists["walk"]._allowList = true;
  W::allowedTerrain(*_client) = "walk";
  W::offset(*_client) = {0, 0};

  auto tooltipAt = [&](int x, int y) {
    W::mouse(*_client) = {x, y};
    I::terrainTooltip(*_client) = Tooltip();
    _client->updateTerrainTooltip();
    return I::terrainTooltip(*_client).lines().size();
  };
  // Even row: pixel 20 is column 0, water, not traversible: a gap, the tag,
  // a gap, the line.
  const std::size_t water = tooltipAt(20, 10);
  EXPECT_GE(water, 3u);
  EXPECT_TRUE(hasLine(I::terrainTooltip(*_client), "Not traversible"));
  // Odd row: 20 + 16 lies in column 1, grass.
  tooltipAt(20, 40);
  EXPECT_FALSE(hasLine(I::terrainTooltip(*_client), "Not traversible"));
  // Past the right and bottom edges: the last tile (grass); left of the map:
  // column 0.
  tooltipAt(630, 350);
  EXPECT_FALSE(hasLine(I::terrainTooltip(*_client), "Not traversible"));
  W::offset(*_client) = {100, 0};
  tooltipAt(20, 10);
  EXPECT_TRUE(hasLine(I::terrainTooltip(*_client), "Not traversible"));
  clearTerrainLists();
}

TEST_F(InputTest, AResizeOrLostTargetsRedrawEveryRootAndStampTheResets) {
  for (Uint8 kind : {SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_MAXIMIZED,
                     SDL_WINDOWEVENT_RESTORED}) {
    for (Element *element : I::uiElements(*_client)) element->draw();
    tooltipResetTicks = highlightResetTicks = storageResetTicks = 0;
    const Uint32 before = SDL_GetTicks();
    I::windowEvent(kind);
    frame();
    EXPECT_GE(tooltipResetTicks, before) << int(kind);
    EXPECT_GE(highlightResetTicks, before);
    EXPECT_GE(storageResetTicks, before);
    for (Element *element : I::uiElements(*_client)) EXPECT_TRUE(element->changed()) << element->id();
  }
  // A move is no resize.
  tooltipResetTicks = 0;
  I::windowEvent(SDL_WINDOWEVENT_MOVED);
  frame();
  EXPECT_EQ(tooltipResetTicks, 0u);

  SDL_Event reset{};
  reset.type = SDL_RENDER_TARGETS_RESET;
  I::push(reset);
  frame();
  EXPECT_GT(tooltipResetTicks, 0u);
  EXPECT_GT(highlightResetTicks, 0u);
  tooltipResetTicks = highlightResetTicks = storageResetTicks = 0;
}

TEST_F(InputTest, AQuitEventEndsTheLoop) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  I::push(quit);
  frame();
  EXPECT_FALSE(ClientTestAccess::loop(*_client));
}
}  // namespace
