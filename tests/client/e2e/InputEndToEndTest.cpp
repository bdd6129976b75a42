// A headless client logged in at the real stand-in server and played by SDL
// events: walking, the chat line and its commands, clicks, windows, the
// wheel, and every refusal of the server.
#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "Message.h"
#include "MessageCode.h"
#include "client/Screenshot.h"
#include "client/core/ClientTestAccess.h"
#include "client/e2e/StandinLog.h"
#include "client/core/InputTestAccess.h"
#include "client/core/MessageTables.h"
#include "client/data/CDataLoader.h"
#include "client/hud/HudTestAccess.h"
#include "client/ui/Button.h"
#include "client/ui/Label.h"
#include "client/ui/List.h"
#include "client/ui/OutlinedLabel.h"
#include "client/ui/TextBox.h"
#include "client/ui/Window.h"
#include "client/world/WorldTestAccess.h"
#include "platform/ChildProcess.h"

namespace {
using A = ClientTestAccess;
using H = HudTestAccess;
using I = InputTestAccess;
using W = WorldTestAccess;

// Positions are relative to the parent, so every ancestor's offset is added: an element 20 wide at
// x 5 inside a window at x 100 has its middle at 5 + 10 + 100 = 115.
Point<int> onScreen(const Element &element) {
  int x = element.x() + element.width() / 2, y = element.y() + element.height() / 2;
  for (const Element *up = element.parent(); up; up = up->parent()) {
    x += up->x();
    y += up->y();
  }
  return {x, y};
}

// Counts the pixels whose red, green and blue each lie within the tolerance, ends included: around
// 200 with a tolerance of 12, 188 to 212 match. The region must lie inside the screen, since the
// index y * width + x isn't clipped.
int countNear(const std::vector<Uint32> &pixels, const Rect<int> &region, const Color &color, int tolerance = 24) {
  int count = 0;
  for (int y = region.y; y < region.y + region.h; ++y)
    for (int x = region.x; x < region.x + region.w; ++x) {
      const Uint32 p = pixels[y * Renderer::SCREEN_WIDTH + x];
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (std::abs(r - color.r) <= tolerance && std::abs(g - color.g) <= tolerance &&
          std::abs(b - color.b) <= tolerance)
        ++count;
    }
  return count;
}

class InputEndToEndTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // SDL's queue outlives a test, and events left in it would be played to the next client.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    I::releaseAllKeys();
  }
  // The client is destroyed while its server still runs, and the events are flushed once it can
  // add no more.
  void TearDown() override {
    I::releaseAllKeys();
    _client.reset();
    platform::stopProcess(_server);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ClientFixture::TearDown();
  }

  // The stand-in with an account "Hero" and `afterLogin` played after the
  // login; the client logged in there and in the game.
  void logIn(const std::vector<std::string> &afterLogin) {
    const std::string folder = _folder.path();
    std::ofstream script(folder + "/after-login.txt");
    for (const std::string &line : afterLogin) script << line << "\n";
    // Closed here so that the whole script is written out before the server starts to read it.
    script.close();
    _serverLog = folder + "/standin.log";
    const char *binaries = std::getenv("MIRVON_BINARY_DIR");
    const char *deploy = std::getenv("MIRVON_DEPLOY_DIR");
    ASSERT_NE(binaries, nullptr);
    ASSERT_NE(deploy, nullptr);
    // Port 0 lets the system pick a free port, so runs side by side don't collide; the port chosen
    // is then read from the server's log.
    _server = platform::startProcess({std::string(binaries) + "/tools/standin/mirvon-standin", "--port", "0",
                                      "--log", _serverLog, "--account", "Hero:pw", "--data",
                                      std::string(deploy) + "/Data", "--after-login",
                                      folder + "/after-login.txt"});
    ASSERT_NE(_server, platform::NO_PROCESS);
    std::string port = waitForStandinPort(_serverLog);
    ASSERT_FALSE(port.empty()) << readText(_serverLog);
    cmdLineArgs["server-port"] = port;

    // From here on relative paths, "client.log" among them, start at the deployment directory.
    ASSERT_EQ(::chdir(deploy), 0);
    _client = std::make_unique<Client>();
    CDataLoader(*_client, "Data").load();
    _client->startConnectionAttempt();
    // Waits for the attempt to end, whether it succeeded or not; the state tells which, once the
    // outcome has been taken.
    ASSERT_TRUE(waitFor([&] { return !A::connection(*_client).connecting(); }));
    _client->takeConnectionOutcome();
    ASSERT_EQ(A::connection(*_client).state(), CONNECTED);
    // The login screen is bypassed: the name is set by hand and the login message goes straight to
    // the socket.
    W::username(*_client) = "Hero";
    sendMessage(Message(CL_LOGIN, makeArgs(std::string("Hero"), Client::passwordHash("pw"), std::string("test"))),
                A::connection(*_client).socket());
    // Without this the first pass would measure its time from 0.
    _previousPass = SDL_GetTicks();
    ASSERT_TRUE(waitFor([&] {
      frames(1);
      return W::loggedIn(*_client) && W::loaded(*_client);
    })) << readText(_serverLog);
    W::cursor(*_client) = nullptr;
  }

  // Passes as the main loop runs them.
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      // The clock is set by hand before each pass. A late pass counts as MAX_FRAME_TIME at most,
      // so a slow machine can't make the player leap.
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

  // The requests the server got since the last call, keep-alives left out,
  // after `settleMs` of frames.
  std::vector<std::string> requests(int settleMs = 400) {
    // Waits out the full time even when a request comes at once, so that an empty or exact list
    // also shows that nothing more followed in that time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(settleMs);
    while (std::chrono::steady_clock::now() < end) frames(1);
    const std::string log = readText(_serverLog);
    std::vector<std::string> found;
    std::size_t at = _logRead;
    // Takes finished lines only; one still being written stays for the next call. With "<- A\n<-
    // B" the call returns A and _logRead becomes 5, where B's line begins.
    for (std::size_t next; (next = log.find('\n', at)) != std::string::npos; at = next + 1) {
      const std::string line = log.substr(at, next - at);
      if (line.rfind("<- ", 0) == 0 && line.rfind("<- CL_PING", 0) != 0) found.push_back(line.substr(3));
    }
    _logRead = at;
    return found;
  }
  bool serverGot(const std::string &request) {
    return waitFor([&] {
      frames(1);
      return readText(_serverLog).find("\n<- " + request + "\n") != std::string::npos;
    });
  }

  // The first Return opens the chat line and the second sends it.
  void typeLine(const std::string &typed) {
    I::key(SDLK_RETURN);
    I::text(typed);
    I::key(SDLK_RETURN);
    frames(2);
  }
  std::vector<std::string> chatLines() {
    std::vector<std::string> lines;
    for (const Element *row : H::chatLog(*_client)->content()->children())
      if (auto *label = dynamic_cast<const Label *>(row)) lines.push_back(label->text());
    return lines;
  }
  // Matches the start of a row, which allows for text that varies, such as the number after "You
  // rolled ". The frames run while waiting are what bring the reply in.
  bool chatShows(const std::string &start) {
    return waitFor([&] {
      frames(1);
      for (const std::string &line : chatLines())
        if (line.rfind(start, 0) == 0) return true;
      return false;
    });
  }
  // Searches the log from its beginning, so a text logged earlier also counts.
  bool logShows(const std::string &text) {
    return waitFor([&] {
      frames(1);
      return readText("client.log").find(text) != std::string::npos;
    });
  }
  // The mouse moves first, so that the client knows what is under it when the press comes.
  void clickAt(const Point<int> &at) {
    I::motion(at.x, at.y);
    I::button(SDL_BUTTON_LEFT, true, at.x, at.y);
    I::button(SDL_BUTTON_LEFT, false, at.x, at.y);
    frames(2);
  }
  // Draws into a texture of the screen's size. The pixels have to be read before the target is
  // popped, while reading still refers to that texture.
  std::vector<Uint32> picture() {
    Texture target(Renderer::SCREEN_WIDTH, Renderer::SCREEN_HEIGHT);
    renderer.pushRenderTarget(target);
    _client->draw();
    std::vector<Uint32> pixels = readScreen();
    renderer.popRenderTarget();
    return pixels;
  }

  platform::ProcessId _server = platform::NO_PROCESS;
  std::string _serverLog;
  std::size_t _logRead = 0;
  std::uint32_t _previousPass = 0;
  std::unique_ptr<Client> _client;
};
}  // namespace

TEST_F(InputEndToEndTest, WalkingChattingClickingAndWindows) {
  // Visitor stands beside the player for the whole test.
  logIn({"SV_USER_JOINED Visitor", "SV_USER_LOCATION_INSTANT Visitor 1000 640", "SV_USER_CLASS Visitor Warrior 3",
         "wait 600000"});
  ASSERT_TRUE(waitFor([&] {
    frames(1);
    return W::otherUsers(*_client).count("Visitor") == 1;
  }));
  // Drops what the server got up to now, so the walk's reports start the next list.
  requests();
  const Point<double> start = W::character(*_client).location();
  // The middle of the sample map: 30 tiles of 32 pixels across and 20 down, on a map of 60 by 40.
  ASSERT_EQ(start, Point<double>(960, 640));

  // D held about a second.
  I::hold(SDL_SCANCODE_D, true);
  const auto walkStart = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - walkStart < std::chrono::milliseconds(1000)) frames(1);
  I::hold(SDL_SCANCODE_D, false);
  const double walked = W::character(*_client).location().x - start.x;
  std::vector<std::string> reports = requests();
  ASSERT_GE(reports.size(), 3u);
  EXPECT_EQ(reports.front(), "CL_LOCATION 960 640");
  double lastX = start.x;
  for (std::size_t i = 1; i < reports.size(); ++i) {
    double x = 0, y = 0;
    ASSERT_EQ(std::sscanf(reports[i].c_str(), "CL_LOCATION %lf %lf", &x, &y), 2) << reports[i];
    EXPECT_GT(x, lastX);
    EXPECT_EQ(y, 640);
    // About the speed over a report's interval.
    EXPECT_LT(x - lastX, 80 * 0.6) << reports[i];
    EXPECT_GE(x, 0);
    EXPECT_LE(x, W::map(*_client).width() * 32.0);
    lastX = x;
  }
  // At 80 pixels a second the walk should cover about 80; the bounds of 40 and 104 leave room for
  // uneven timing.
  EXPECT_GT(walked, 80 * 0.5);
  EXPECT_LT(walked, 80 * 1.3);
  EXPECT_EQ(W::character(*_client).location().y, 640);

  // The chat line: each typed line gives exactly its frame.
  const struct {
    std::string typed;
    std::vector<std::string> frames;
  } lines[] = {
      {"/location  10   20", {"CL_LOCATION 10 20"}},
      {"/w Bob hi there", {"CL_WHISPER Bob \" hi there\""}},
      {"hello", {"CL_SAY \" hello\""}},
      {"/say", {"CL_SAY"}},
      {"/Say x", {}},
  };
  // Extra spaces between numbers go, but a whisper's text keeps its leading space inside the
  // quotes. Plain text is said aloud, "/say" alone sends no argument, and "/Say" sends nothing
  // because command names depend on case.
  for (const auto &line : lines) {
    typeLine(line.typed);
    EXPECT_EQ(requests(), line.frames) << line.typed;
  }
  EXPECT_TRUE(logShows("Cannot find that player.\n"));
  EXPECT_TRUE(logShows("Unknown command: Say\n"));
  typeLine("/roll");
  EXPECT_TRUE(chatShows("You rolled "));
  typeLine("/played");
  EXPECT_TRUE(chatShows("Time played: "));
  typeLine("/w Visitor hi");
  // The chat log's rows are wrapped words: one space between them.
  EXPECT_TRUE(chatShows("[From Visitor] hi")) << [&] {
    std::string all;
    for (const std::string &line : chatLines()) all += line + "\n";
    return all;
  }();
  // Leaves its refusal on the error line, where the picture taken below is checked for it.
  typeLine("/give x");
  EXPECT_TRUE(logShows("You do not have permission to do that.\n"));
  // Takes the requests of the commands above off the list, so that the clicks below are compared
  // alone.
  requests();

  // The mouse over open ground, its tile's tooltip beside it.
  I::motion(520, 240);
  frames(2);
  const std::vector<Uint32> pixels = picture();
  saveScreenshot("input-chat", pixels);
  // Chat lines in the chat log; the warning on the error line.
  const Element *chatLog = H::chatLogContainer(*_client);
  EXPECT_GT(countNear(pixels, chatLog->rect(), Color::SAY, 12), 20);
  EXPECT_GT(countNear(pixels, chatLog->rect(), Color::WHISPER, 12), 20);
  EXPECT_GT(countNear(pixels, H::errorLabel(*_client)->rect(), Color::WARNING, 12), 20);
  EXPECT_EQ(H::errorLabel(*_client)->centre()->text(), "You do not have permission to do that.");

  // r answers the last whisperer.
  I::key(SDLK_r);
  frames(2);
  EXPECT_EQ(I::chatTextBox(*_client)->text(), "/whisper Visitor ");
  // Closes the chat line again, so that the Escape further down reaches the windows.
  I::key(SDLK_ESCAPE);
  frames(2);

  // A click on Visitor selects him; one on bare ground lets go.
  Avatar *visitor = W::otherUsers(*_client).at("Visitor");
  const Rect<int> body = visitor->collisionRect();
  // -1 marks that no spot was found. The search wants an opaque pixel, since a click on a clear
  // part of the sprite may miss him. The break leaves only the inner loop; the outer one stops
  // because spot.x is no longer negative.
  Point<int> spot(-1, -1);
  for (int y = body.y + 1; y < body.y + body.h && spot.x < 0; ++y)
    for (int x = body.x + 1; x < body.x + body.w; ++x)
      if (visitor->isOpaqueAt({double(x), double(y)})) {
        spot = {x, y};
        break;
      }
  ASSERT_GE(spot.x, 0);
  const Point<int> offset = W::intOffset(*_client);
  clickAt({spot.x + offset.x, spot.y + offset.y});
  EXPECT_EQ(requests(), std::vector<std::string>{"CL_SELECT_PLAYER Visitor"});
  clickAt({600, 40});
  EXPECT_EQ(requests(), std::vector<std::string>{"CL_TARGET_NPC 0"});

  // The welcome showed the inventory: Escape closes it first, then opens
  // the system menu; its "Return to game" closes it.
  ASSERT_TRUE(H::inventoryWindow(*_client)->visible());
  I::key(SDLK_ESCAPE);
  frames(2);
  EXPECT_FALSE(H::inventoryWindow(*_client)->visible());
  Window *menu = H::systemMenu(*_client);
  I::key(SDLK_ESCAPE);
  frames(2);
  ASSERT_TRUE(menu->visible());
  EXPECT_EQ(menu->title(), "System Menu");
  const Button *back = nullptr;
  for (const Element *child : menu->content()->children())
    if (auto *button = dynamic_cast<const Button *>(child))
      if (button->caption() && button->caption()->text() == "Return to game") back = button;
  ASSERT_NE(back, nullptr);
  clickAt(onScreen(*back));
  EXPECT_FALSE(menu->visible());

  // The help window by its key, dragged by its title bar.
  I::key(SDLK_h);
  frames(2);
  Window *help = _client->helpWindow()->window();
  ASSERT_TRUE(help->visible());
  const Point<int> was(help->x(), help->y());
  // Ten pixels in and half way down the title bar, so the press lands on the bar rather than on
  // the window's content.
  const Point<int> grip(was.x + 10, was.y + Window::_titleBarHeight / 2);
  I::motion(grip.x, grip.y);
  I::button(SDL_BUTTON_LEFT, true, grip.x, grip.y);
  // The move between press and release is what drags; the window must follow by the same -40 and
  // +30.
  I::motion(grip.x - 40, grip.y + 30);
  I::button(SDL_BUTTON_LEFT, false, grip.x - 40, grip.y + 30);
  frames(2);
  EXPECT_EQ(Point<int>(help->x(), help->y()), Point<int>(was.x - 40, was.y + 30));
  I::key(SDLK_h);
  frames(2);
  EXPECT_FALSE(help->visible());

  // The wheel scrolls the chat log back.
  for (int i = 0; i < 30; ++i) _client->addChatMessage("filler " + std::to_string(i), Color::SAY);
  // The filler makes the log longer than its view. Scrolling back slides the content down, so its
  // y has to grow.
  const int bottom = H::chatLog(*_client)->content()->y();
  const Point<int> inChat = onScreen(*H::chatLog(*_client));
  I::motion(inChat.x, inChat.y);
  I::wheel(0, 1);
  frames(2);
  EXPECT_GT(H::chatLog(*_client)->content()->y(), bottom);
}

TEST_F(InputEndToEndTest, EveryRefusalShowsItsTextInOrder) {
  // The two lists grow in step: each code sent has its text at the same place, which is what lets
  // the order be compared.
  std::vector<std::string> script;
  std::vector<std::string> texts;
  for (const auto &entry : errorMessages) {
    if (entry.first == SV_NO_SUCH_ACCOUNT || entry.first == SV_NAME_TAKEN) continue;
    script.push_back(std::to_string(entry.first));
    texts.push_back(entry.second.text);
  }
  // This refusal and the next carry an argument that becomes part of the text, so the full
  // sentences are written out here.
  script.push_back(std::to_string(SV_UNIQUE_OBJECT_OWNED) + " Forge");
  texts.push_back("You may own only one Forge object");
  script.push_back(std::to_string(SV_NEED_TOOL) + " axe");
  texts.push_back("You need an Axe tool to do that.");  // the tag's name in the data
  script.push_back("wait 600000");
  logIn(script);
  // The refusals are expected in the order they were sent, so the last one in the log means the
  // others had their turn.
  ASSERT_TRUE(logShows(texts.back() + "\n")) << readText("client.log") << readText(_serverLog);
  std::string expected;
  for (const std::string &text : texts) expected += text + "\n";
  // One search for all the texts joined: for A and B it looks for "A\nB\n", so a swap, a gap or a
  // line between them fails.
  EXPECT_NE(readText("client.log").find(expected), std::string::npos) << readText("client.log");
  EXPECT_EQ(H::errorLabel(*_client)->centre()->text(), texts.back());
  EXPECT_EQ(H::errorLabel(*_client)->centre()->color(), Color::WARNING);
}
