// Containers that show their fill, an item falling to the ground and a
// merchant's own rows with the item finder, drawn from the sample
// deployment's data.
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "client/Screenshot.h"
#include "client/core/ClientTestAccess.h"
#include "client/core/MessageCases.h"
#include "client/data/CDataLoader.h"
#include "client/media/Renderer.h"
#include "client/media/TooltipFont.h"
#include "client/ui/ItemSelector.h"
#include "client/ui/Window.h"
#include "client/world/CDroppedItem.h"
#include "client/world/ClientObject.h"
#include "client/world/StorageDisplay.h"
#include "client/world/WorldTestAccess.h"

namespace {
using W = WorldTestAccess;

// One picture of the whole client, drawn off screen when the object is made and kept as pixels.
// Later changes to the world do not show in it, so bring everything up to date before making one.
class Frame {
 public:
  explicit Frame(Client &client) : _target(Renderer::SCREEN_WIDTH, Renderer::SCREEN_HEIGHT) {
    renderer.pushRenderTarget(_target);
    client.draw();
    // Read before the target is popped, while the texture is still what the renderer draws to.
    _pixels = readScreen();
    renderer.popRenderTarget();
  }
  // The mask drops the top byte, so pixels compare by colour alone. There is no range check: the
  // point must lie on the screen.
  Uint32 at(int x, int y) const { return _pixels[y * Renderer::SCREEN_WIDTH + x] & 0xFFFFFF; }
  // Pixels that differ between two rectangles of the same size.
  int differences(const Rect<int> &a, const Point<int> &b) const {
    // Counts over the size of the first rectangle; the second is given by its corner only. Both
    // must lie wholly on the screen.
    int n = 0;
    for (int y = 0; y < a.h; ++y)
      for (int x = 0; x < a.w; ++x)
        if (at(a.x + x, a.y + y) != at(b.x + x, b.y + y)) ++n;
    return n;
  }
  void save(const std::string &name) const { saveScreenshot(name, _pixels); }

 private:
  Texture _target;
  std::vector<Uint32> _pixels;
};

class StoragePictureTest : public OneClientFixture {
 protected:
  void SetUp() override {
    OneClientFixture::SetUp();
    openTooltipFont();
    const char *deploy = std::getenv("MIRVON_DEPLOY_DIR");
    ASSERT_NE(deploy, nullptr);
    // Must come before the font, the images and the data, which are opened by paths relative to
    // this folder.
    ASSERT_EQ(::chdir(deploy), 0);
    ClientTestAccess::loadImages();
    // The font is static and outlasts a test, so it is opened just once for all of them.
    if (!Client::_defaultFont) Client::setDefaultFont(TTF_OpenFont("AdvoCut.ttf", 10));
    ASSERT_NE(Client::_defaultFont, nullptr);
    CDataLoader(*_client, "Data").load();
    // Stands in for a login: the name is set on both the client and the avatar, then the frames
    // give terrain and place, and only then does the client count as loaded.
    W::username(*_client) = "hero";
    W::character(*_client).setName("hero");
    W::loggedIn(*_client) = true;
    W::cursor(*_client) = nullptr;
    handle("<97|land><94|hero|960|640>");
    W::loaded(*_client) = true;
  }
  void handle(const std::string &readable) { _client->handleMessages(wire(readable)); }
  ClientObject *object(std::uint32_t serial) { return W::objects(*_client).at(Serial(serial)); }
  // Turns the sprite's world rectangle into screen pixels by adding the camera offset. With an
  // offset of (-640, -460), a corner at (900, 650) lands at (260, 190). Centre the camera first,
  // or the result belongs to an older view.
  Rect<int> onScreen(const Sprite &sprite) {
    const Rect<int> r = sprite.drawRect();
    const Point<int> &offset = W::intOffset(*_client);
    return {r.x + offset.x, r.y + offset.y, r.w, r.h};
  }
};
}  // namespace

TEST_F(StoragePictureTest, ChestsAtZeroTwoAndThreeItemsAndAnItemMidFall) {
  // The fill counts items, not slots: one stack of 2 wood shows 2, and 1 wood in slot 0 with 2
  // stone in slot 4 shows 3. The fourth chest is another player's, and its 5 wood must not show.
  handle("<102|701|900|650|chest><168|701|player|hero>"
         "<102|702|940|650|chest><168|702|player|hero><100|702|0|wood|2|0|0|>"
         "<102|703|980|650|chest><168|703|player|hero><100|703|0|wood|1|0|0|><100|703|4|stone|2|0|0|>"
         "<102|704|1020|650|chest><100|704|0|wood|5|0|0|><168|704|player|ann>"
         "<105|801|960|690|sword|1|100||1>");
  W::centreCamera(*_client);
  auto *sword = dynamic_cast<CDroppedItem *>(object(801));
  ASSERT_NE(sword, nullptr);
  for (int i = 0; i < 6; ++i) sword->update(0.05);  // 21 of its 60 pixels fallen
  // No time passes, so the sword stays where it is in its fall.
  _client->updateEntities(0);
  Frame frame(*_client);
  frame.save("storage");

  ASSERT_NE(object(701)->storage(), nullptr);
  EXPECT_EQ(object(701)->storage()->shown(), 0u);
  EXPECT_EQ(object(702)->storage()->shown(), 2u);
  EXPECT_EQ(object(703)->storage()->shown(), 3u);
  // Somebody else's chest shows the type's count for strangers.
  EXPECT_EQ(object(704)->storage()->shown(), 2u);
  // The empty chest is drawn as its kind; each fill looks different.
  const Rect<int> empty = onScreen(*object(701));
  EXPECT_GT(frame.differences(empty, {empty.x - 30, empty.y}), 0);
  const Rect<int> two = onScreen(*object(702)), three = onScreen(*object(703));
  EXPECT_GT(frame.differences(empty, {two.x, two.y}), 0);
  EXPECT_GT(frame.differences(two, {three.x, three.y}), 0);
  // The falling sword is drawn above its place: its picture is not there yet.
  const Rect<int> ground = onScreen(*sword);
  // About 60 - 21 = 39 pixels are left. The sword is looked for that much above its place and
  // compared with the ground 40 pixels to the left.
  const int raised = roundToInt(sword->height());
  EXPECT_GT(frame.differences({ground.x, ground.y - raised, ground.w, ground.h}, {ground.x - 40, ground.y - raised}),
            0);
}

TEST_F(StoragePictureTest, EmptyingStepsEvery100MsFillingJumps) {
  handle("<102|702|940|650|chest><168|702|player|hero><100|702|0|wood|3|0|0|>");
  ClientObject *chest = object(702);
  // The shown count moves when the picture is asked for, not when the frame arrives, so image() is
  // called before each look at it.
  chest->image();
  EXPECT_EQ(chest->storage()->shown(), 3u);  // from empty at once
  handle("<100|702|0|wood|0|0|0|>");
  // The jump to 3 started the timer as well; without this wait the first image() in the loop would
  // not step.
  chest->update(0.1);  // the step after the jump
  std::vector<std::uint32_t> shown;
  for (int i = 0; i < 3; ++i) {
    // Each round takes one step, 3 to 2, 2 to 1 and 1 to 0, and a second image() in the same round
    // must change nothing. The update then lets the 100 ms run out for the next round.
    chest->image();
    shown.push_back(chest->storage()->shown());
    chest->image();  // no step before the timer ran out
    EXPECT_EQ(chest->storage()->shown(), shown.back());
    chest->update(0.1);
  }
  EXPECT_EQ(shown, (std::vector<std::uint32_t>{2, 1, 0}));
  EXPECT_EQ(chest->storage()->stepTimer(), 0u);
  // Empty again: the kind's own picture.
  EXPECT_EQ(chest->image().raw(), chest->objectType()->image().image().raw());
}

TEST_F(StoragePictureTest, TheMerchantsOwnRowsWithTheItemFinder) {
  handle("<102|603|960|660|stall><168|603|player|hero>"
         "<100|603|0|wood|20|0|0|><100|603|1|stone|12|0|0|><100|603|2|sword|1|100|0|>");
  W::centreCamera(*_client);
  ClientObject *stall = object(603);
  stall->onRightClick();
  // Sent after the window is open, since a slot's frame fills the row that exists when it arrives.
  // Slots 0 and 1 are filled, which leaves row 2 free for the finder.
  handle("<108|603|0|wood|5|stone|2><108|603|1|sword|1|wood|30>");
  ASSERT_NE(stall->window(), nullptr);
  ASSERT_TRUE(stall->window()->visible());
  ItemSelector *selector = nullptr;
  std::function<void(Element &)> find = [&](Element &e) {
    for (Element *child : e.children()) {
      if (auto *s = dynamic_cast<ItemSelector *>(child)) {
        // The walk goes on through the siblings after a hit, so this check keeps the first
        // selector of the row.
        if (!selector) selector = s;
        return;
      }
      find(*child);
    }
  };
  find(*stall->merchantRows()[2]);
  ASSERT_NE(selector, nullptr);
  selector->openFindWindow();
  Window *finder = selector->findWindow();
  ASSERT_TRUE(finder->visible());
  EXPECT_EQ(finder->title(), "Find Item");
  _client->updateEntities(0);
  Frame frame(*_client);
  frame.save("merchant");
  // Both windows stand over the world: the finder is drawn in front.
  const Rect<int> &w = stall->window()->rect();
  // Compares a strip at the window's top with one 28 pixels lower; they would be alike if no
  // window had been drawn over plain ground.
  EXPECT_GT(frame.differences({w.x + 2, w.y + 2, 40, 10}, {w.x + 2, w.y + 30}), 0);
  const Rect<int> &f = finder->rect();
  EXPECT_GE(f.x, 0);
  EXPECT_LE(f.x + f.w, 640);
}

TEST_F(StoragePictureTest, AnEmptyChestUnderTheMouseIsFound) {
  handle("<102|701|900|650|chest><168|701|player|hero>");
  W::centreCamera(*_client);
  _client->updateEntities(0);
  ClientObject *chest = object(701);
  const Rect<int> r = onScreen(*chest);
  Sprite *found = nullptr;
  // Picking goes by opaque pixels, and which pixels of the chest are opaque is not known here. The
  // scan therefore tries the rectangle point by point, from one pixel inside its edge, and both
  // loops end at the first hit.
  for (int y = r.y + 1; y < r.y + r.h && !found; ++y)
    for (int x = r.x + 1; x < r.x + r.w && !found; ++x) {
      W::mouse(*_client) = {x, y};
      if (_client->getEntityUnderMouse() == chest) found = chest;
    }
  EXPECT_EQ(found, chest);
}
