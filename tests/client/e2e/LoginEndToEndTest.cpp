// Logging in through the login screen against the real stand-in server: a
// headless client typed into with SDL events, its accounts' answers, the
// saved login of a second client, and a server that goes away in the game.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "Process.h"
#include "client/Screenshot.h"
#include "client/core/ClientTestAccess.h"
#include "client/e2e/StandinLog.h"
#include "client/core/LoginTestAccess.h"
#include "client/data/CDataLoader.h"
#include "client/ui/Button.h"
#include "client/ui/ChoiceList.h"
#include "client/ui/Label.h"
#include "client/ui/TextBox.h"
#include "client/world/WorldTestAccess.h"
#include "platform/ChildProcess.h"

namespace {
using A = ClientTestAccess;
using L = LoginTestAccess;
using W = WorldTestAccess;

// The hash expected in the CL_LOGIN line once "secret" has been typed. The first test also looks
// for it in client.log, where it must not appear.
const std::string SECRET_HASH = "2bb1b87d13acad6621975845e70f331de99e587ba9d7a8235e210fccde5a0411";
// The hash the client sends when Return is pressed on an empty password box, as the third client
// of the saved login test does.
const std::string EMPTY_HASH = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// Counts matches that may overlap, because the search goes on one character after the last hit.
// That matters for patterns like "\n<- X\n": two equal log lines in a row share the newline
// between them, and skipping the whole match would count one instead of two.
std::size_t count(const std::string &text, const std::string &part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Whether the element or one below it is a label of that text.
bool holdsText(const Element &element, const std::string &text) {
  // The text has to match in full, not in part. Visibility is not looked at here; windowWithText
  // checks it for the window as a whole.
  if (const auto *label = dynamic_cast<const Label *>(&element); label && label->text() == text) return true;
  for (const Element *child : element.children())
    if (holdsText(*child, text)) return true;
  return false;
}

// The frame is stored row by row, so in a 640 wide frame the point (320, 161) is entry 161 * 640 +
// 320 = 103360. There is no bounds check: x and y must lie on the screen.
Uint32 pixelAt(const std::vector<Uint32> &pixels, int x, int y) {
  return pixels[static_cast<std::size_t>(y * Renderer::SCREEN_WIDTH + x)];
}
// The three channel helpers expect the ARGB8888 layout, with red in bits 16 to 23. A picture
// compared with the screen has to be converted to it first.
int red(Uint32 p) { return (p >> 16) & 0xFF; }
int green(Uint32 p) { return (p >> 8) & 0xFF; }
int blue(Uint32 p) { return p & 0xFF; }

// Copies the rectangle row by row, so that two frames can be compared over the same rectangle with
// == or !=. The rectangle must lie wholly on the screen.
std::vector<Uint32> area(const std::vector<Uint32> &pixels, const Rect<int> &r) {
  std::vector<Uint32> out;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) out.push_back(pixelAt(pixels, x, y));
  return out;
}

// Pixels of the area brighter than `level` in every channel (text).
int brightPixels(const std::vector<Uint32> &pixels, const Rect<int> &r, int level = 170) {
  // The comparison is strict in all three channels: at level 170 a pixel of (171, 171, 171) counts
  // and one of (255, 255, 170) does not, which keeps strongly coloured pixels out.
  int n = 0;
  for (Uint32 p : area(pixels, r)) n += red(p) > level && green(p) > level && blue(p) > level;
  return n;
}

// Runs a server process and one or more clients inside the test's temporary folder. Nothing moves
// by itself: the client advances when frame() is called, so waiting for anything goes through
// until(), which keeps running frames.
class LoginEndToEndTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    const char *deploy = std::getenv("MIRVON_DEPLOY_DIR");
    ASSERT_NE(deploy, nullptr);
    _deploy = deploy;
    // The deployment's files, with a client.log and settings of this test's own.
    for (const auto &entry : std::filesystem::directory_iterator(_deploy))
      if (entry.path().filename() != "client.log")
        std::filesystem::create_symlink(entry.path(), _folder.path() + "/" + entry.path().filename().string());
    // Loaded once per process, maybe in a folder without them.
    Indicator::loadImages();
    // Copied into a string before setenv, which may invalidate the pointer getenv returned. The
    // new value puts session.txt into the test's folder, so that a saved login neither comes from
    // nor reaches the user's own.
    const char *previous = std::getenv("LOCALAPPDATA");
    if (previous) _previousAppData = previous;
    ::setenv("LOCALAPPDATA", (_folder.path() + "/appdata").c_str(), 1);
    // Events left over from an earlier test would otherwise be typed into this test's login
    // screen.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    // The clients go first, while the server, the folder and the changed environment they were
    // started with still exist.
    _clients.clear();
    platform::stopProcess(_server);
    // An empty string stands for a variable that was not set before the test.
    if (_previousAppData.empty())
      ::unsetenv("LOCALAPPDATA");
    else
      ::setenv("LOCALAPPDATA", _previousAppData.c_str(), 1);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ClientFixture::TearDown();
  }

  // The stand-in with the run command's account and world, on `port` (0: a free one).
  void startServer(const std::string &port = "0") {
    // Each start gets its own log, standin-0.log, then standin-1.log. After a restart the wait for
    // the port therefore cannot find the line of the server before, and counts of received lines
    // begin at zero.
    _serverLog = _folder.path() + "/standin-" + std::to_string(_serverStarts++) + ".log";
    const char *binaries = std::getenv("MIRVON_BINARY_DIR");
    const char *source = std::getenv("MIRVON_SOURCE_DIR");
    // ASSERT macros need a function that returns void, which is why the port is handed on through
    // a member.
    ASSERT_NE(binaries, nullptr);
    ASSERT_NE(source, nullptr);
    _server = platform::startProcess({std::string(binaries) + "/tools/standin/mirvon-standin", "--port", port,
                                      "--log", _serverLog, "--account", "Tester:secret", "--data",
                                      _deploy + "/Data", "--after-login",
                                      std::string(source) + "/tools/standin/sample-world.txt"});
    ASSERT_NE(_server, platform::NO_PROCESS);
    // In the reconnect test `port` is a reference to _port itself, so it has to be used before
    // this assignment changes it.
    _port = waitForStandinPort(_serverLog);
    ASSERT_FALSE(_port.empty()) << readText(_serverLog);
    cmdLineArgs["server-port"] = _port;
  }
  void stopServer() {
    platform::stopProcess(_server);
    // Forgets the stopped process, so that TearDown does not stop the same id a second time.
    _server = platform::NO_PROCESS;
  }

  // A client as the program starts one: the data, the login screen, then
  // connected to the server.
  Client &startClient() {
    // The vector holds pointers, so the returned reference stays valid when another client is
    // added. It ends with _clients.clear().
    _clients.push_back(std::make_unique<Client>());
    Client &c = *_clients.back();
    // "Data" is relative to the working folder, where SetUp linked the deployment's files.
    CDataLoader(c, "Data").load();
    c.onDataLoaded();
    c.initLoginScreen();
    A::connection(c).state(CONNECTING);
    c.startConnectionAttempt();
    // Frames have to run for the outcome of the attempt to be taken up. This is an EXPECT because
    // the function returns a value, so a failed connection does not end the test here.
    EXPECT_TRUE(until(c, [&] { return A::connection(c).state() == CONNECTED; }));
    return c;
  }

  // One pass of the main loop.
  static void frame(Client &c) {
    A::time(c) = SDL_GetTicks();
    // A fixed step, whatever time really passed: 40 frames advance animations by 640 ms.
    A::timeElapsed(c) = 16;
    // Chosen anew for each frame, so one until() loop can follow a client from the login screen
    // into the game, or back out of it when the server is lost.
    if (A::loggedIn(c))
      c.gameFrame();
    else
      c.loginFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  template <typename Done>
  bool until(Client &c, Done done, int limitMs = 15000) {
    // The condition is tested after a frame, so it sees what that frame changed. It may also
    // collect things on the way, as the first test does with the connection states.
    return waitFor(
        [&] {
          frame(c);
          return done();
        },
        limitMs);
  }

  bool serverGot(Client &c, const std::string &line, std::size_t times = 1) {
    // Matches a whole line the server logged as received. `times` counts from the start of the
    // current log, so a second identical login has to be awaited with 2.
    return until(c, [&] { return count(readText(_serverLog), "\n<- " + line + "\n") >= times; });
  }
  std::string clientLog() const { return readText(_folder.path() + "/client.log"); }

  // Gives the first visible window that holds the text, or null. The client keeps ownership, so
  // the pointer must not outlive it.
  static Window *windowWithText(Client &c, const std::string &text) {
    for (Window *window : L::windows(c))
      if (window->visible() && holdsText(*window, text)) return window;
    return nullptr;
  }

  std::string _deploy, _previousAppData, _serverLog, _port;
  int _serverStarts = 0;
  platform::ProcessId _server = platform::NO_PROCESS;
  std::vector<std::unique_ptr<Client>> _clients;
};
}  // namespace

TEST_F(LoginEndToEndTest, TypedLoginEntersTheSampleWorld) {
  startServer();
  Client &c = startClient();
  // Typed in the wrong case on purpose: the box is expected to turn "tESTER" into "Tester", the
  // name that then goes to the server.
  pushText("tESTER");
  pushKey(SDLK_TAB);
  pushText("secret");
  // A few frames for the typing and for the fires to rise.
  for (int i = 0; i < 40; ++i) frame(c);
  ASSERT_EQ(A::nameBox(c)->text(), "Tester");
  ASSERT_EQ(A::passwordBox(c)->text(), "secret");
  ASSERT_TRUE(L::loginButton(c)->enabled());
  ASSERT_FALSE(L::entities(c).empty());

  {
    // For this block the window has the logical size, so that the rectangles of elements can be
    // used directly as pixel positions.
    const WindowSize logical(640, 360);
    // Draws without running a frame, so two pictures differ by what the test changed in between
    // and not by time passing.
    const auto screen = [&] {
      c.drawLoginScreen();
      return readScreen();
    };
    const std::vector<Uint32> pixels = screen();
    saveScreenshot("login", pixels);
    // The typed name and the masked password show in their boxes.
    const TextBox *name = A::nameBox(c), *password = A::passwordBox(c);
    EXPECT_GT(brightPixels(pixels, name->rect()), 10);
    EXPECT_GT(brightPixels(pixels, password->rect()), 10);
    // The indicator is green: connected.
    const Uint32 light = pixelAt(pixels, 16, 325);
    // A lead of 40 over the other two channels asks for a clear green without fixing the exact
    // shade.
    EXPECT_GT(green(light), red(light) + 40);
    EXPECT_GT(green(light), blue(light) + 40);
    // The login button looks enabled: unlike its disabled look, its caption is lit.
    const Rect<int> button = L::loginButton(c)->rect();
    // Disabled just for the comparison picture. It must be enabled again before Return is pressed
    // below.
    L::loginButton(c)->disable();
    const std::vector<Uint32> disabled = screen();
    L::loginButton(c)->enable();
    EXPECT_GT(brightPixels(pixels, button, 150), brightPixels(disabled, button, 150));
    // Both fires burn: their areas change without the particles.
    std::list<std::unique_ptr<Sprite>> fires;
    // Swapping takes the particles out without destroying them; the second swap gives the same
    // ones back to the client.
    fires.swap(L::entities(c));
    const std::vector<Uint32> unlit = screen();
    fires.swap(L::entities(c));
    for (const Point<int> fire : {Point<int>(Client::LOGIN_FIRE_LEFT_X, Client::LOGIN_FIRE_LEFT_Y),
                                  Point<int>(Client::LOGIN_FIRE_RIGHT_X, Client::LOGIN_FIRE_RIGHT_Y)}) {
      // 30 to either side of the fire's point, 60 above it and 10 below, since the flames rise.
      // One differing pixel in this area is enough.
      const Rect<int> around{fire.x - 30, fire.y - 60, 60, 70};
      EXPECT_NE(area(pixels, around), area(unlit, around)) << fire.x;
    }
  }

  pushKey(SDLK_RETURN);
  // Collects the state once per frame. LOGGED_IN may come and go between two frames, so the check
  // below also accepts a client that is simply logged in.
  std::set<ConnectionState> seen;
  const std::string login = "CL_LOGIN Tester " + SECRET_HASH + " " + versionString();
  ASSERT_TRUE(serverGot(c, login)) << readText(_serverLog);
  ASSERT_TRUE(until(c, [&] {
    seen.insert(A::connection(c).state());
    return A::connection(c).state() == LOADED;
  })) << readText(_serverLog);
  EXPECT_TRUE(seen.count(LOGGED_IN) || A::loggedIn(c));
  EXPECT_TRUE(A::loggedIn(c));
  EXPECT_TRUE(serverGot(c, "CL_INITIAL_DATA_RECEIVED")) << readText(_serverLog);
  // Counts logins with any arguments, so a second one sent for the same key press would show.
  EXPECT_EQ(count(readText(_serverLog), "\n<- CL_LOGIN "), 1u);

  // The avatar stands where the server put it, in the middle of the screen.
  EXPECT_EQ(W::character(c).location(), Point<double>(960, 640));
  {
    const WindowSize logical(640, 360);
    for (int i = 0; i < 3; ++i) frame(c);
    c.draw();
    const std::vector<Uint32> pixels = readScreen();
    saveScreenshot("ingame-first", pixels);
    SDL_Surface *loaded = IMG_Load("Images/Humans/Mage.png");
    ASSERT_NE(loaded, nullptr);
    // Brings the picture into the channel order of the screen's pixels, so that both can be split
    // by the same helpers.
    SDL_Surface *figure = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(figure, nullptr);
    // The body's middle, (19, 30) of the picture whose (19, 49) is the location.
    const Uint32 body = static_cast<const Uint32 *>(figure->pixels)[30 * figure->pitch / 4 + 19];
    SDL_FreeSurface(figure);
    // The location is drawn at (320, 180). The picture's (19, 49) lies there, so its corner is at
    // (301, 131) and its (19, 30) at (320, 161).
    const Uint32 drawn = pixelAt(pixels, 320, 180 - 49 + 30);
    // The differences of the three channels are added up and must stay below 24, which leaves room
    // for small drawing differences but not for the ground showing instead of the figure.
    EXPECT_LT(std::abs(red(drawn) - red(body)) + std::abs(green(drawn) - green(body)) +
                  std::abs(blue(drawn) - blue(body)),
              24)
        << std::hex << drawn << " " << body;
  }

  // The visitor comes and goes.
  EXPECT_TRUE(until(c, [&] { return clientLog().find("Visitor has left the world.") != std::string::npos; }, 30000))
      << clientLog();
  EXPECT_NE(clientLog().find("Visitor has joined the world."), std::string::npos);
  EXPECT_EQ(clientLog().find(SECRET_HASH), std::string::npos);
}

TEST_F(LoginEndToEndTest, AWrongPasswordAndATakenNameShowTheirWindows) {
  startServer();
  Client &c = startClient();
  pushText("Tester");
  pushKey(SDLK_TAB);
  pushText("wrong");
  pushKey(SDLK_RETURN);
  EXPECT_TRUE(until(c, [&] { return windowWithText(c, "Password does not match that username.") != nullptr; }))
      << readText(_serverLog);
  EXPECT_FALSE(A::loggedIn(c));

  // The boxes are filled without a click, so this also relies on the window putting the focus into
  // its name box.
  c.showCreateWindow();
  pushText("tester");
  pushKey(SDLK_TAB);
  pushText("other");
  for (int i = 0; i < 3; ++i) frame(c);
  // The class is set directly instead of by a click, so showClassDescription is called by hand.
  // The create button has to be enabled after that.
  A::classList(c)->setSelectedId("Mage");
  Client::showClassDescription(&c);
  EXPECT_TRUE(L::createButton(c)->enabled());
  pushKey(SDLK_RETURN);
  EXPECT_TRUE(until(c, [&] { return windowWithText(c, "That name is taken.") != nullptr; })) << readText(_serverLog);
  EXPECT_TRUE(serverGot(c, "CL_CREATE_ACCOUNT Tester " + Client::passwordHash("other") + " Mage " + versionString()));

  // A new name makes an account and enters the world.
  A::newNameBox(c)->setText("");
  // Sends the typing to the emptied name box. The password "other" and the class stay from the
  // refused attempt, so a new name is all the second one needs.
  TextBox::setFocus(c, A::newNameBox(c));
  pushText("Newbie");
  pushKey(SDLK_RETURN);
  EXPECT_TRUE(until(c, [&] { return A::connection(c).state() == LOADED; })) << readText(_serverLog);
  EXPECT_FALSE(L::createWindow(c)->visible());
}

TEST_F(LoginEndToEndTest, TheSavedLoginNeedsNoPasswordUntilItIsTamperedWith) {
  startServer();
  {
    Client &first = startClient();
    pushText("Tester");
    pushKey(SDLK_TAB);
    pushText("secret");
    pushKey(SDLK_RETURN);
    ASSERT_TRUE(serverGot(first, "CL_LOGIN Tester " + SECRET_HASH + " " + versionString()));
    ASSERT_TRUE(until(first, [&] { return A::connection(first).state() == LOADED; }));
    // Destroys the client, and with it what `first` refers to. The next one has to find the login
    // on disk.
    _clients.clear();
  }
  // A second client: name and hash from session.txt, nothing typed.
  {
    Client &second = startClient();
    EXPECT_EQ(A::nameBox(second)->text(), "Tester");
    EXPECT_EQ(A::passwordBox(second)->text(), Client::SAVED_PASSWORD_TEXT);
    // With the focus already there, Return alone submits the login.
    EXPECT_EQ(second.textBoxInFocus, A::passwordBox(second));
    pushKey(SDLK_RETURN);
    // The first client's identical line is in the same log, so the second login is proven by a
    // count of 2.
    EXPECT_TRUE(serverGot(second, "CL_LOGIN Tester " + SECRET_HASH + " " + versionString(), 2));
    EXPECT_TRUE(until(second, [&] { return A::connection(second).state() == LOADED; }));
    _clients.clear();
  }
  // A changed character of the protected hash: the password is needed again.
  const std::string session = _folder.path() + "/appdata/Mirvon/session.txt";
  std::string text = readText(session);
  const std::size_t at = text.find("passwordHash=\"");
  ASSERT_NE(at, std::string::npos);
  // The index of the sixth character of the value: 14 characters for the key with its equals sign
  // and quote, then 5 more.
  const std::size_t value = at + std::string("passwordHash=\"").size() + 5;
  // Choosing between two letters makes sure the character really changes, whatever it was.
  text[value] = text[value] == 'A' ? 'B' : 'A';
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // third client reads it.
  std::ofstream(session) << text;
  {
    Client &third = startClient();
    // The name survives the damage; the hash does not, and the password box stays empty instead of
    // showing the placeholder.
    EXPECT_EQ(A::nameBox(third)->text(), "Tester");
    EXPECT_EQ(A::passwordBox(third)->text(), "");
    EXPECT_NE(clientLog().find("The saved login could not be read."), std::string::npos);
    pushKey(SDLK_RETURN);
    EXPECT_TRUE(serverGot(third, "CL_LOGIN Tester " + EMPTY_HASH + " " + versionString()));
    EXPECT_TRUE(until(third, [&] { return windowWithText(third, "Password does not match that username.") != nullptr; }));
    EXPECT_FALSE(A::loggedIn(third));
  }
}

TEST_F(LoginEndToEndTest, AServerGoneInTheGameLeavesTheNoticeAndTheClientReconnects) {
  startServer();
  Client &c = startClient();
  pushText("Tester");
  pushKey(SDLK_TAB);
  pushText("secret");
  pushKey(SDLK_RETURN);
  ASSERT_TRUE(until(c, [&] { return A::connection(c).state() == LOADED; })) << readText(_serverLog);
  // Waits for another user to be there, since the later check that they are gone would otherwise
  // prove nothing.
  ASSERT_TRUE(until(c, [&] { return !W::otherUsers(c).empty(); }));

  stopServer();
  ASSERT_TRUE(until(c, [&] { return !A::loggedIn(c); }));
  Window *notice = windowWithText(c, Client::DISCONNECTED_TEXT);
  ASSERT_NE(notice, nullptr);
  // What belonged to the game is gone; the notice stays over the login
  // screen while no server answers.
  EXPECT_TRUE(W::otherUsers(c).empty());
  const auto since = SDL_GetTicks();
  // Runs frames for 1.5 seconds, during which a reconnection attempt could wrongly hide the
  // notice. The result of until() is not needed.
  until(c, [&] { return SDL_GetTicks() - since > 1500; });
  EXPECT_TRUE(notice->visible());
  EXPECT_NE(A::connection(c).state(), CONNECTED);
  {
    const WindowSize logical(640, 360);
    c.drawLoginScreen();
    const std::vector<Uint32> pixels = readScreen();
    saveScreenshot("disconnected", pixels);
    EXPECT_GT(brightPixels(pixels, notice->rect()), 20);  // its text
    const Uint32 light = pixelAt(pixels, 16, 325);
    EXPECT_GT(red(light), green(light) + 40);  // the failure
  }

  // The same port again, because the running client keeps trying the address it was started with.
  startServer(_port);
  EXPECT_TRUE(until(c, [&] { return L::loginButton(c)->enabled(); }, 20000));
  EXPECT_EQ(A::connection(c).state(), CONNECTED);
  // Nothing is typed again: Return has to log in with what the login screen already holds.
  pushKey(SDLK_RETURN);
  EXPECT_TRUE(until(c, [&] { return A::connection(c).state() == LOADED; })) << readText(_serverLog);
}
