// The construction window, choosing a kind and placing it on the map: the
// list, the preview under the mouse, the requests and the end of a
// placement.
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <list>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "client/Screenshot.h"
#include "client/core/InputTestAccess.h"
#include "client/data/ClientItem.h"
#include "client/data/ClientObjectType.h"
#include "client/hud/HudTestAccess.h"
#include "client/media/Renderer.h"
#include "client/ui/CheckBox.h"
#include "client/ui/ChoiceList.h"
#include "client/ui/ContainerGrid.h"
#include "client/ui/Label.h"
#include "client/ui/OutlinedLabel.h"
#include "client/ui/Window.h"
#include "client/world/EntityWorld.h"
#include "client/world/WorldScene.h"

struct ConstructionTestAccess {
  static ChoiceList *buildList(Client &c) { return c._buildList; }
  static Window *buildWindow(Client &c) { return c._buildWindow; }
  static Window *inventoryWindow(Client &c) { return c._inventoryWindow; }
  static bool &buildMultiple(Client &c) { return c._buildMultiple; }
  static const ClientObjectType *&selectedConstruction(Client &c) { return c._selectedConstruction; }
  static const ClientObjectType *constructionType(Client &c) { return c._constructionType; }
  static Texture &footprint(Client &c) { return c._constructionFootprint; }
  static GridSlot &selectedItem(Client &c) { return c._selectedItem; }
  static std::vector<ItemSlot> &inventory(Client &c) { return c._inventory; }
  static OutlinedLabel *instructions(Client &c) { return c._instructionsLabel; }
  static std::set<std::string> &known(Client &c) { return c._knownConstructions; }
  static std::string &actionMessage(Client &c) { return c._actionMessage; }
  static std::list<Element *> &uiElements(Client &c) { return c._uiElements; }
  static void forgetLoggedInPlayer(Client &c) { c.forgetLoggedInPlayer(); }
};

namespace {
using A = ConstructionTestAccess;
using I = InputTestAccess;
constexpr int SCREEN_W = Renderer::SCREEN_WIDTH;
constexpr int SCREEN_H = Renderer::SCREEN_HEIGHT;

Point<int> screenOf(const Element &element) {
  Point<int> at{element.x(), element.y()};
  for (const Element *up = element.parent(); up; up = up->parent()) at = {at.x + up->x(), at.y + up->y()};
  return at;
}

std::vector<std::string> rowIds(ChoiceList &list) {
  std::vector<std::string> ids;
  for (const Element *row : list.content()->children()) ids.push_back(row->id());
  return ids;
}

Element *row(ChoiceList &list, const std::string &id) { return list.findChild(id); }

// The drawn frame's pixel as 0xRRGGBB.
Uint32 pixelAt(const std::vector<Uint32> &pixels, int x, int y) { return pixels[y * SCREEN_W + x] & 0xFFFFFF; }
// A colour drawn at `alpha` over black.
Uint32 over(const Color &color, int alpha) {
  auto channel = [alpha](int v) { return static_cast<Uint32>((v * alpha + 127) / 255); };
  return channel(color.r) << 16 | channel(color.g) << 8 | channel(color.b);
}
bool near(Uint32 a, Uint32 b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 3) return false;
  return true;
}
}  // namespace

// The fixture's world: the chest collides (20 x 10 around its location) and
// shows an 8 x 8 white picture right of and below the mouse; the tree
// (Oak Tree) is known too, and an inventory kit places trees.
class ConstructionTest : public ConnectedWorldFixture {
 protected:
  void SetUp() override {
    ConnectedWorldFixture::SetUp();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    I::releaseAllKeys();
    chest = const_cast<ClientObjectType *>(_client->findObjectType("chest"));
    chest->_collisionRect = {-10, -5, 20, 10};
    chest->_collides = true;
    chest->_drawRect = {20, 10, 8, 8};
    tree = _client->findObjectType("tree");
    GameData &data = W::gameData(*_client);
    ClientItem &kit = data.items.emplace("treeKit", ClientItem(*_client, "treeKit", "Tree Kit")).first->second;
    kit._constructs = tree;
    this->kit = &kit;
    ClientItem::Instance instance;
    instance.item = &kit;
    A::inventory(*_client)[6] = ItemSlot(std::move(instance), 1);
    handle("<121|3|tree|chest|nothing>");
    W::centreCamera(*_client);
    sent();
  }
  void TearDown() override {
    I::releaseAllKeys();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ConnectedWorldFixture::TearDown();
  }
  void events() { _client->handleInput(0); }
  ChoiceList &list() { return *A::buildList(*_client); }
  // A click on the row of that kind in the shown window.
  void clickRow(const std::string &id) {
    _client->showWindow(A::buildWindow(*_client));
    list().refresh();
    Element *r = row(list(), id);
    ASSERT_NE(r, nullptr) << id;
    const Point<int> at = screenOf(*r);
    I::click(at.x + 20, at.y + r->height() / 2);
    events();
  }
  void selectKit() {
    auto *grid = static_cast<ContainerGrid *>(A::inventoryWindow(*_client)->findChild("inventory"));
    ASSERT_NE(grid, nullptr);
    A::selectedItem(*_client) = GridSlot{6, grid};
    A::footprint(*_client) = tree->image().image();
  }
  std::vector<Uint32> drawFrame() {
    for (Element *element : A::uiElements(*_client))
      if (element != A::instructions(*_client)) element->hide();
    // Neither the cursor nor a tooltip over the preview.
    W::cursor(*_client) = nullptr;
    W::mouseOverEntity(*_client) = nullptr;
    Element::_tooltipElement = nullptr;
    Texture target(SCREEN_W, SCREEN_H);
    renderer.pushRenderTarget(target);
    _client->draw();
    std::vector<Uint32> pixels = readScreen();
    renderer.popRenderTarget();
    return pixels;
  }
  // A picture of the fixture's chest: an 8 x 8 white square.
  static Texture whiteSquare() {
    Texture square(8, 8);
    renderer.pushRenderTarget(square);
    setDrawColor(Color::WHITE);
    SDL_RenderClear(renderer.sdlRenderer());
    renderer.popRenderTarget();
    SDL_SetTextureBlendMode(square.raw(), SDL_BLENDMODE_BLEND);  // as a loaded picture
    return square;
  }

  ClientObjectType *chest = nullptr;
  const ClientObjectType *tree = nullptr;
  const ClientItem *kit = nullptr;
};

TEST_F(ConstructionTest, TheWindowListsTheKnownKindsInIdOrder) {
  Window *window = A::buildWindow(*_client);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->title(), "Construction");
  EXPECT_FALSE(window->visible());
  EXPECT_EQ(window->x(), 80);
  EXPECT_EQ(window->y(), 30);
  // Ids, not names (Oak Tree before Wooden Chest); an unknown id is left out.
  EXPECT_EQ(rowIds(list()), (std::vector<std::string>{"chest", "tree"}));
  auto *label = dynamic_cast<Label *>(row(list(), "tree")->children().front());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Oak Tree");
  EXPECT_EQ(row(list(), "tree")->tooltip(), nullptr);  // until the mouse comes by
  row(list(), "tree")->mouseMove({5, 5});
  ASSERT_NE(row(list(), "tree")->tooltip(), nullptr);
  EXPECT_EQ(row(list(), "tree")->tooltip()->lines().size(), tree->tooltip(W::gameData(*_client)).lines().size());

  // A kind whose building may teach something not yet known shows its chance's colour.
  W::gameData(*_client).unlocks.add(1.0, {Unlocks::CONSTRUCTION, "chest"}, {Unlocks::LEARN_RECIPE, "plank"});
  _client->refreshBuildList();
  const Unlocks::EffectInfo info = W::gameData(*_client).unlocks.getEffectInfo({Unlocks::CONSTRUCTION, "chest"});
  ASSERT_TRUE(info.has);
  auto *chestLabel = dynamic_cast<Label *>(row(list(), "chest")->children().front());
  EXPECT_EQ(chestLabel->color(), info.color);

  // With a text height of 12: content 100 x 126, the list 110 high from y 16.
  const int height = Element::_textHeight;
  Element::_textHeight = 12;
  _client->initBuildWindow();
  Element::_textHeight = height;
  EXPECT_EQ(A::buildList(*_client)->rect(), Rect<int>(0, 16, 100, 110));
  // The frame adds 2 across and the title bar and 2 down.
  EXPECT_EQ(A::buildWindow(*_client)->width(), 102);
  EXPECT_EQ(A::buildWindow(*_client)->height(), 126 + Window::_titleBarHeight + 2);
}

TEST_F(ConstructionTest, KeyBAndTheMenuBarsFirstButtonToggleTheWindow) {
  I::key(SDLK_b);
  I::key(SDLK_b, false);
  events();
  EXPECT_TRUE(A::buildWindow(*_client)->visible());
  Element *bar = nullptr;
  for (Element *element : A::uiElements(*_client))
    if (element->id() == "Menu bar") bar = element;
  ASSERT_NE(bar, nullptr);
  bar->show();
  I::click(508 + 6, 348 + 6);
  events();
  EXPECT_FALSE(A::buildWindow(*_client)->visible());
}

TEST_F(ConstructionTest, AChosenKindIsBuiltWhereTheMouseIsUntilTheActionStarts) {
  clickRow("chest");
  EXPECT_EQ(list().selectedId(), "chest");
  EXPECT_EQ(A::selectedConstruction(*_client), chest);
  A::buildWindow(*_client)->hide();

  // The map point under the mouse; with Ctrl, for the city.
  I::click(100, 60);
  events();
  EXPECT_EQ(sent(), "<13|chest|740|520>");
  EXPECT_EQ(A::actionMessage(*_client), "Constructing Wooden Chest");
  setModifiers(true, false, false);
  I::click(100, 60);
  events();
  EXPECT_EQ(sent(), "<14|chest|740|520>");
  setModifiers(false, false, false);

  // A refusal starts no action: the choice stays. An action ends it.
  handle("<308>");
  EXPECT_EQ(A::selectedConstruction(*_client), chest);
  handle("<112|1000>");
  EXPECT_EQ(A::selectedConstruction(*_client), nullptr);
  EXPECT_FALSE(A::footprint(*_client));
  EXPECT_EQ(list().selectedId(), "");
  I::click(100, 60);
  events();
  EXPECT_EQ(sent(), "");

  // "Build multiple" keeps it for the next click.
  clickRow("chest");
  A::buildMultiple(*_client) = true;
  handle("<112|1000>");
  EXPECT_EQ(A::selectedConstruction(*_client), chest);
  EXPECT_EQ(list().selectedId(), "chest");

  // A right click anywhere cancels.
  A::buildWindow(*_client)->hide();
  I::click(100, 60, SDL_BUTTON_RIGHT);
  events();
  EXPECT_EQ(A::selectedConstruction(*_client), nullptr);
  EXPECT_FALSE(A::footprint(*_client));
  EXPECT_EQ(list().selectedId(), "");
  sent();
  I::click(100, 60);
  events();
  EXPECT_EQ(sent(), "");
}

TEST_F(ConstructionTest, OnePlacementAtATime) {
  // Choosing a kind ends an item's placement: the click builds the kind.
  selectKit();
  clickRow("chest");
  EXPECT_TRUE(A::selectedItem(*_client).isNone());
  A::buildWindow(*_client)->hide();
  I::click(100, 60);
  events();
  EXPECT_EQ(sent(), "<13|chest|740|520>");

  // Unchoosing it leaves nothing to place.
  clickRow("chest");
  EXPECT_EQ(list().selectedId(), "");
  EXPECT_EQ(A::selectedConstruction(*_client), nullptr);
  EXPECT_FALSE(A::footprint(*_client));

  // A release in the window that chooses nothing keeps the item's preview.
  selectKit();
  const Texture kitPreview = A::footprint(*_client);
  _client->showWindow(A::buildWindow(*_client));
  const Point<int> window = screenOf(*A::buildWindow(*_client));
  I::click(window.x + 50, window.y + 6);  // the check box
  events();
  EXPECT_FALSE(A::selectedItem(*_client).isNone());
  EXPECT_EQ(A::footprint(*_client).raw(), kitPreview.raw());
  _client->draw();
  EXPECT_EQ(A::constructionType(*_client), tree);
}

TEST_F(ConstructionTest, ARefillWithoutTheChosenKindEndsItsPlacement) {
  clickRow("chest");
  handle("<122|1|cart>");  // a new kind: the chest stays chosen
  EXPECT_EQ(list().selectedId(), "chest");
  EXPECT_EQ(A::selectedConstruction(*_client), chest);
  handle("<121|1|tree>");  // the known list replaced, without the chest
  EXPECT_EQ(rowIds(list()), (std::vector<std::string>{"tree"}));
  EXPECT_EQ(A::selectedConstruction(*_client), nullptr);
  EXPECT_FALSE(A::footprint(*_client));
  I::click(100, 60);
  events();
  EXPECT_EQ(sent(), "");
}

TEST_F(ConstructionTest, ThePreviewsFootprintIsColouredByReachAndItsPictureSeeThrough) {
  clickRow("chest");
  A::buildWindow(*_client)->hide();
  A::footprint(*_client) = whiteSquare();
  // The hero's collision rectangle ends at y 642; the footprint starts 5
  // above the mouse's map point: 28 and 29 away from x 960, y 675 and 676.
  const Point<int> offset = W::intOffset(*_client);
  struct Case {
    int mapY;
    Color color;
  } cases[] = {{675, Color::PLACEMENT_OK}, {676, Color::PLACEMENT_TOO_FAR}};
  for (const Case &c : cases) {
    W::mouse(*_client) = {960 + offset.x, c.mapY + offset.y};
    const std::vector<Uint32> pixels = drawFrame();
    const Point<int> m = W::mouse(*_client);
    EXPECT_TRUE(near(pixelAt(pixels, m.x + 5, m.y + 2), over(c.color, 175)))
        << c.mapY << ": " << std::hex << pixelAt(pixels, m.x + 5, m.y + 2);
    // The picture at half strength, then whole again.
    EXPECT_TRUE(near(pixelAt(pixels, m.x + 24, m.y + 14), over(Color::WHITE, 127)))
        << std::hex << pixelAt(pixels, m.x + 24, m.y + 14);
    Uint8 alpha = 0;
    SDL_GetTextureAlphaMod(A::footprint(*_client).raw(), &alpha);
    EXPECT_EQ(alpha, 255);
  }
}

TEST_F(ConstructionTest, TheInstructionsSayWhatAClickBuildsAndForWhom) {
  clickRow("chest");
  A::buildWindow(*_client)->hide();
  const std::string base = "Click to build Wooden Chest; right-click to cancel.";
  struct Case {
    bool ctrl;
    std::string city;
    std::string text;
  } cases[] = {
      {false, "", base},
      {false, "Riverton", base + "  Hold Ctrl to build an object for your city."},
      {true, "Riverton", base + "  It will be owned by your city."},
      {true, "", base + "  (You are not in a city)"},
  };
  W::mouse(*_client) = {300, 100};
  A::footprint(*_client) = whiteSquare();
  for (const Case &c : cases) {
    setModifiers(c.ctrl, false, false);
    hero().setCity(c.city);
    drawFrame();
    EXPECT_EQ(A::instructions(*_client)->centre()->text(), c.text) << c.ctrl << " " << c.city;
  }
  setModifiers(false, false, false);
  // Nothing chosen: the line goes.
  A::selectedConstruction(*_client) = nullptr;
  drawFrame();
  drawFrame();
  EXPECT_EQ(A::instructions(*_client)->centre()->text(), "");
}

TEST_F(ConstructionTest, InALetterboxedWindowThePreviewAndTheClickFollowTheLogicalMouse) {
  clickRow("chest");
  A::buildWindow(*_client)->hide();
  A::footprint(*_client) = whiteSquare();
  SDL_Window *window = renderer.window();
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_SetWindowSize(window, 1280, 1024);
  events();
  // Scaled by 2 with 152 rows of bar above and below: the screen's middle,
  // the hero's point.
  I::motion(640, 512, I::windowId());
  events();
  EXPECT_EQ(W::mouse(*_client), Point<int>(320, 180));
  std::vector<Uint32> pixels = drawFrame();
  EXPECT_TRUE(near(pixelAt(pixels, 320 + 24, 180 + 14), over(Color::WHITE, 127)));
  sent();
  I::button(SDL_BUTTON_LEFT, true, 640, 512, I::windowId());
  I::button(SDL_BUTTON_LEFT, false, 640, 512, I::windowId());
  events();
  EXPECT_EQ(sent(), "<13|chest|960|640>");

  // In the bar: no preview, and a click places nothing.
  I::motion(640, 20, I::windowId());
  I::button(SDL_BUTTON_LEFT, true, 640, 20, I::windowId());
  I::button(SDL_BUTTON_LEFT, false, 640, 20, I::windowId());
  events();
  EXPECT_EQ(sent(), "");
  drawFrame();
  drawFrame();
  EXPECT_EQ(A::instructions(*_client)->centre()->text(), "");
  SDL_SetWindowSize(window, w, h);
  events();
}

TEST_F(ConstructionTest, TheLoginScreenForgetsTheConstructionsAndThePlacement) {
  clickRow("chest");
  A::forgetLoggedInPlayer(*_client);
  EXPECT_TRUE(A::known(*_client).empty());
  EXPECT_TRUE(rowIds(list()).empty());
  EXPECT_EQ(A::selectedConstruction(*_client), nullptr);
  EXPECT_FALSE(A::footprint(*_client));
  EXPECT_EQ(list().selectedId(), "");
}

// The sample data: a chest previewed on the sand beside the lake.
class ConstructionScreenshotTest : public OneClientFixture {
 protected:
  using W = WorldTestAccess;
  void SetUp() override {
    const char *deploy = std::getenv("MIRVON_DEPLOY_DIR");
    if (!deploy) GTEST_SKIP() << "no deployment folder";
    OneClientFixture::SetUp();
  }
};

TEST_F(ConstructionScreenshotTest, AChestBesideTheLake) {
  // Pictures load lazily, from the deployment's folders: the test stays
  // there (the fixture goes back), so no cache keeps a miss.
  ASSERT_EQ(::chdir(std::getenv("MIRVON_DEPLOY_DIR")), 0);
  WorldScene::build(*_client, 0);
  _client->onDataLoaded();
  W::character(*_client).setLocation({1000, 350});
  W::centreCamera(*_client);
  W::cursor(*_client) = nullptr;
  A::known(*_client) = {"chest"};
  _client->refreshBuildList();
  const ClientObjectType *chestType = _client->findObjectType("chest");
  ASSERT_NE(chestType, nullptr);
  A::buildList(*_client)->setSelectedId("chest");
  A::buildList(*_client)->refreshHighlights();
  A::selectedConstruction(*_client) = chestType;
  A::footprint(*_client) = chestType->image().image();
  ASSERT_TRUE(static_cast<bool>(A::footprint(*_client)));
  _client->showWindow(A::buildWindow(*_client));
  W::mouse(*_client) = {350, 190};  // within reach of the player

  HudTestAccess::hideHud(*_client);
  A::instructions(*_client)->show();
  Texture target(SCREEN_W, SCREEN_H);
  renderer.pushRenderTarget(target);
  _client->draw();
  _client->draw();  // the instructions show from the frame after they were set
  std::vector<Uint32> pixels = readScreen();
  renderer.popRenderTarget();
  EXPECT_NE(saveScreenshot("construction", pixels), "");
  EXPECT_EQ(A::instructions(*_client)->centre()->text(), "Click to build Wooden Chest; right-click to cancel.");
  // Water is shaded: a lake tile's pixel has the footprint's red in it.
  const Point<int> offset = W::intOffset(*_client);
  const int waterX = 40 * 32 + offset.x + 16, waterY = 10 * 32 + offset.y + 16;
  ASSERT_TRUE(waterX > 0 && waterX < SCREEN_W && waterY > 0 && waterY < SCREEN_H);
  const Uint32 water = pixelAt(pixels, waterX, waterY);
  EXPECT_GT((water >> 16) & 0xFF, 100u) << std::hex << water;
}
