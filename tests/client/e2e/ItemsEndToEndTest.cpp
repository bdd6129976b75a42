// A headless client logged in at the real stand-in server with the sample
// world's items, played by SDL mouse events: an item dragged into the
// player's chest, a purchase from Trader, a drop and a pick-up.
#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "Message.h"
#include "MessageCode.h"
#include "client/core/ClientTestAccess.h"
#include "client/e2e/StandinLog.h"
#include "client/core/InputTestAccess.h"
#include "client/data/CDataLoader.h"
#include "client/ui/Button.h"
#include "client/ui/ContainerGrid.h"
#include "client/ui/Label.h"
#include "client/ui/TextBox.h"
#include "client/ui/Window.h"
#include "client/world/WorldTestAccess.h"
#include "platform/ChildProcess.h"

namespace {
using A = ClientTestAccess;
using I = InputTestAccess;
using W = WorldTestAccess;

Point<int> screenOrigin(const Element &element) {
  int x = element.x(), y = element.y();
  for (const Element *up = element.parent(); up; up = up->parent()) {
    x += up->x();
    y += up->y();
  }
  return {x, y};
}

Point<int> centreOf(const Element &element) {
  const Point<int> origin = screenOrigin(element);
  return {origin.x + element.width() / 2, origin.y + element.height() / 2};
}

// The visible grid of a container among the client's windows.
ContainerGrid *gridOf(const Element &element, Serial serial) {
  if (!element.visible()) return nullptr;
  if (auto *grid = dynamic_cast<ContainerGrid *>(const_cast<Element *>(&element)))
    if (grid->serial() == serial) return grid;
  for (const Element *child : element.children())
    if (ContainerGrid *found = gridOf(*child, serial)) return found;
  return nullptr;
}

// The middle of a grid's cell, on the screen.
Point<int> cellOnScreen(const ContainerGrid &grid, unsigned slot) {
  int count = 0, sumX = 0, sumY = 0;
  for (int y = 0; y < grid.height(); ++y)
    for (int x = 0; x < grid.width(); ++x)
      if (grid.slotAt({x, y}) == slot) {
        ++count;
        sumX += x;
        sumY += y;
      }
  const Point<int> origin = screenOrigin(grid);
  if (count == 0) return {-1, -1};
  return {origin.x + sumX / count, origin.y + sumY / count};
}

bool showsText(const Element &element, const std::string &start) {
  if (auto *label = dynamic_cast<const Label *>(&element))
    if (label->text().rfind(start, 0) == 0) return true;
  for (const Element *child : element.children())
    if (showsText(*child, start)) return true;
  return false;
}

// The buttons among an element and its children that show a text beginning
// with `start`.
void buttonsShowing(const Element &element, const std::string &start, std::vector<const Button *> &found) {
  if (auto *button = dynamic_cast<const Button *>(&element))
    if (showsText(*button, start)) found.push_back(button);
  for (const Element *child : element.children()) buttonsShowing(*child, start, found);
}

class ItemsEndToEndTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    I::releaseAllKeys();
  }
  void TearDown() override {
    I::releaseAllKeys();
    _client.reset();
    platform::stopProcess(_server);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ClientFixture::TearDown();
  }

  // The stand-in playing the sample world's first part (its still things
  // and items, without the walking loop), and the client logged in there.
  void logIn() {
    const char *source = std::getenv("MIRVON_SOURCE_DIR");
    const char *binaries = std::getenv("MIRVON_BINARY_DIR");
    const char *deploy = std::getenv("MIRVON_DEPLOY_DIR");
    ASSERT_NE(source, nullptr);
    ASSERT_NE(binaries, nullptr);
    ASSERT_NE(deploy, nullptr);
    const std::string folder = _folder.path();
    std::ifstream world(std::string(source) + "/tools/standin/sample-world.txt");
    std::ofstream script(folder + "/after-login.txt");
    for (std::string line; std::getline(world, line) && line != "repeat";) script << line << "\n";
    script << "wait 600000\n";
    script.close();
    _serverLog = folder + "/standin.log";
    _server = platform::startProcess({std::string(binaries) + "/tools/standin/mirvon-standin", "--port", "0",
                                      "--log", _serverLog, "--account", "Hero:pw", "--data",
                                      std::string(deploy) + "/Data", "--after-login",
                                      folder + "/after-login.txt"});
    ASSERT_NE(_server, platform::NO_PROCESS);
    std::string port = waitForStandinPort(_serverLog);
    ASSERT_FALSE(port.empty()) << readText(_serverLog);
    cmdLineArgs["server-port"] = port;

    ASSERT_EQ(::chdir(deploy), 0);
    _client = std::make_unique<Client>();
    CDataLoader(*_client, "Data").load();
    _client->startConnectionAttempt();
    ASSERT_TRUE(waitFor([&] { return !A::connection(*_client).connecting(); }));
    _client->takeConnectionOutcome();
    ASSERT_EQ(A::connection(*_client).state(), CONNECTED);
    W::username(*_client) = "Hero";
    sendMessage(Message(CL_LOGIN, makeArgs(std::string("Hero"), Client::passwordHash("pw"), std::string("test"))),
                A::connection(*_client).socket());
    _previousPass = SDL_GetTicks();
    ASSERT_TRUE(waitFor([&] {
      frames(1);
      return W::loggedIn(*_client) && W::loaded(*_client);
    })) << readText(_serverLog);
    // The script's last things: the gear of Aldric and what the player knows.
    ASSERT_TRUE(waitFor([&] {
      frames(1);
      return W::objects(*_client).count(Serial(611)) == 1 && _client->knownConstructions().size() == 3;
    })) << readText(_serverLog);
    W::cursor(*_client) = nullptr;
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      A::time(*_client) = SDL_GetTicks();
      A::timeElapsed(*_client) = std::min<std::uint32_t>(A::time(*_client) - _previousPass, Client::MAX_FRAME_TIME);
      _previousPass = A::time(*_client);
      if (W::loggedIn(*_client))
        _client->gameFrame();
      else
        _client->loginFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  bool serverGot(const std::string &request) {
    return waitFor([&] {
      frames(1);
      return readText(_serverLog).find("\n<- " + request + "\n") != std::string::npos;
    });
  }
  ContainerGrid *grid(Serial serial) {
    for (Window *window : I::windows(*_client))
      if (ContainerGrid *found = gridOf(*window, serial)) return found;
    return nullptr;
  }
  const ClientItem *itemAt(Serial serial, unsigned slot) {
    ContainerGrid *shown = grid(serial);
    const ItemSlot *item = shown ? shown->itemAt(slot) : nullptr;
    return item ? item->first.item : nullptr;
  }
  // A click picks the item of a cell up; the next click puts it down
  // (on another cell, or in the world to drop it).
  void drag(const Point<int> &from, const Point<int> &to) {
    for (const Point<int> &at : {from, to}) {
      I::motion(at.x, at.y);
      frames(2);
      I::button(SDL_BUTTON_LEFT, true, at.x, at.y);
      frames(2);
      I::button(SDL_BUTTON_LEFT, false, at.x, at.y);
      frames(2);
    }
  }
  // A screen point where the client finds `sprite` under the mouse.
  Point<int> pointOn(const Sprite &sprite) {
    const Rect<int> drawn = sprite.drawRect();
    const Point<int> offset = W::intOffset(*_client);
    for (int y = drawn.y + drawn.h - 2; y > drawn.y; y -= 2)
      for (int x = drawn.x + drawn.w / 2, step = 0; step < drawn.w; ++step, x += (step % 2 ? step : -step)) {
        if (!sprite.isOpaqueAt({double(x), double(y)})) continue;
        I::motion(x + offset.x, y + offset.y);
        frames(1);
        if (W::mouseOverEntity(*_client) == &sprite) return {x + offset.x, y + offset.y};
      }
    return {-1, -1};
  }
  void rightClickOn(const Sprite &sprite) {
    const Point<int> at = pointOn(sprite);
    ASSERT_GE(at.x, 0);
    I::click(at.x, at.y, SDL_BUTTON_RIGHT);
    frames(2);
  }

  platform::ProcessId _server = platform::NO_PROCESS;
  std::string _serverLog;
  std::uint32_t _previousPass = 0;
  std::unique_ptr<Client> _client;
};
}  // namespace

TEST_F(ItemsEndToEndTest, IntoTheChestAndBoughtFromTrader) {
  logIn();
  ASSERT_EQ(_client->inventory()[2].first.item, _client->findItem("bow"));
  // The welcome opened the inventory; I closes and reopens it.
  ASSERT_NE(grid(Serial(0)), nullptr);
  for (bool open : {false, true}) {
    I::key(SDLK_i);
    I::key(SDLK_i, false);
    frames(2);
    EXPECT_EQ(grid(Serial(0)) != nullptr, open);
  }
  ContainerGrid *inventory = grid(Serial(0));
  ASSERT_NE(inventory, nullptr);

  // Inventory slot 2 dragged onto the first cell of the player's chest.
  rightClickOn(*W::objects(*_client).at(Serial(601)));
  ContainerGrid *chest = grid(Serial(601));
  ASSERT_NE(chest, nullptr) << "the chest's window";
  drag(cellOnScreen(*inventory, 2), cellOnScreen(*chest, 0));
  EXPECT_TRUE(serverGot("CL_SWAP 0 2 601 0")) << readText(_serverLog);
  EXPECT_TRUE(waitFor([&] {
    frames(1);
    return itemAt(Serial(601), 0) == _client->findItem("bow");
  }));
  EXPECT_EQ(_client->inventory()[2].first.item, nullptr);

  // Ten arrows bought from Trader for two wood, once the chest's window is
  // closed (Escape lets go of the chest, then closes its window).
  for (int i = 0; i < 2; ++i) {
    I::key(SDLK_ESCAPE);
    I::key(SDLK_ESCAPE, false);
    frames(2);
  }
  ASSERT_EQ(grid(Serial(601)), nullptr);
  rightClickOn(*W::objects(*_client).at(Serial(602)));
  std::vector<const Button *> buy;
  for (Window *window : I::windows(*_client))
    if (window->visible()) buttonsShowing(*window, "Buy for 2", buy);
  ASSERT_FALSE(buy.empty()) << "Trader's rows";
  I::click(centreOf(*buy.front()).x, centreOf(*buy.front()).y);
  frames(2);
  EXPECT_TRUE(serverGot("CL_TRADE 602 0")) << readText(_serverLog);
  EXPECT_TRUE(waitFor([&] {
    frames(1);
    return _client->inventory()[5].second == 30 && _client->inventory()[0].second == 10;
  }));
  // The hood's five pelts are more than the player's three.
  std::vector<const Button *> hood;
  for (Window *window : I::windows(*_client))
    if (window->visible()) buttonsShowing(*window, "Buy for 5", hood);
  ASSERT_EQ(hood.size(), 1u);
  const std::size_t logBefore = readText("client.log").size();
  I::click(centreOf(*hood.front()).x, centreOf(*hood.front()).y);
  frames(2);
  EXPECT_TRUE(serverGot("CL_TRADE 602 2")) << readText(_serverLog);
  EXPECT_TRUE(waitFor([&] {
    frames(1);
    return readText("client.log").find("You cannot afford to buy that.", logBefore) != std::string::npos;
  }));
  EXPECT_EQ(_client->inventory()[11].second, 3u);
}

TEST_F(ItemsEndToEndTest, DroppedAndPickedUp) {
  logIn();
  ContainerGrid *inventory = grid(Serial(0));
  ASSERT_NE(inventory, nullptr);
  ASSERT_EQ(_client->inventory()[5].first.item, _client->findItem("arrow"));
  // The arrows dropped on bare ground land at the player's feet ...
  drag(cellOnScreen(*inventory, 5), {600, 40});
  EXPECT_TRUE(serverGot("CL_DROP 0 5")) << readText(_serverLog);
  EXPECT_TRUE(waitFor([&] {
    frames(1);
    return W::objects(*_client).count(Serial(9000)) == 1;
  })) << readText(_serverLog);
  EXPECT_EQ(_client->inventory()[5].first.item, nullptr);
  // ... and come back with a click.
  const ClientObject *arrows = W::objects(*_client).at(Serial(9000));
  const Point<int> at = pointOn(*arrows);
  ASSERT_GE(at.x, 0);
  I::click(at.x, at.y);
  frames(2);
  EXPECT_TRUE(serverGot("CL_PICK_UP_DROPPED_ITEM 9000")) << readText(_serverLog);
  EXPECT_TRUE(waitFor([&] {
    frames(1);
    return W::objects(*_client).count(Serial(9000)) == 0 && _client->inventory()[5].second == 20;
  })) << readText(_serverLog);
}
