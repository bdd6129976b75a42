// The login screen: keys and focus, the saved password's stand-in text,
// the mouse routed to windows and elements, the release notes, the
// indicator and buttons following the connection, and the loss of a game.
#include <SDL.h>

#include <chrono>
#include <thread>

#include "client/Screenshot.h"
#include "client/core/ClientTestAccess.h"
#include "client/core/LoginTestAccess.h"
#include "client/core/ReleaseNotes.h"
#include "client/ui/Button.h"
#include "client/ui/ChoiceList.h"
#include "client/ui/Label.h"
#include "client/ui/List.h"
#include "client/ui/TextBox.h"
#include "client/world/ParticleProfile.h"

namespace {
using A = ClientTestAccess;
using L = LoginTestAccess;

// Owns the client under test and feeds it SDL events. A test pushes events first and then calls
// input(), which has the client handle them all in one go; nothing happens at the push itself.
class LoginScreenTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // SDL's event queue belongs to the whole process, so events left by an earlier test would
    // otherwise be read as this one's input.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    // The member would outlive this call, so the client is destroyed here, before the base fixture
    // takes down what it set up.
    _client.reset();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ClientFixture::TearDown();
  }
  // A client with its login screen, the name (and a saved hash) given first.
  Client &build(const std::string &name = "", const std::string &savedHash = "") {
    // A second call in one test replaces the client, and references from the first call then
    // dangle. The new client is made before the old one is destroyed, so for a moment both exist.
    _client = std::make_unique<Client>();
    // The name and hash must be in place before the login screen is made, because it fills its
    // boxes and picks the focus from them.
    A::username(*_client) = name;
    A::savedPwHash(*_client) = savedHash;
    _client->initLoginScreen();
    return *_client;
  }
  // The events pushed so far, as one frame's input.
  void input() { _client->handleLoginInput(); }

  std::unique_ptr<Client> _client;
};

const std::string HASH(64, 'a');
}  // namespace

TEST_F(LoginScreenTest, EscapeEndsTheProgram) {
  Client &c = build();
  pushKey(SDLK_ESCAPE);
  input();
  EXPECT_FALSE(A::loop(c));
}

// There are two pairs, name and password on the login screen and the same in the create window.
// Tab switches within the pair that holds the focus and does nothing elsewhere.
TEST_F(LoginScreenTest, TabMovesBetweenTheBoxesOfAPairOnly) {
  Client &c = build();
  TextBox *name = A::nameBox(c), *password = A::passwordBox(c);
  ASSERT_EQ(c.textBoxInFocus, name);  // no name yet
  pushKey(SDLK_TAB);
  input();
  EXPECT_EQ(c.textBoxInFocus, password);
  pushKey(SDLK_TAB);
  input();
  EXPECT_EQ(c.textBoxInFocus, name);

  // Opening the window moves the focus to its name box without any key or click.
  c.showCreateWindow();
  EXPECT_EQ(c.textBoxInFocus, A::newNameBox(c));
  pushKey(SDLK_TAB);
  input();
  EXPECT_EQ(c.textBoxInFocus, A::newPasswordBox(c));
  pushKey(SDLK_TAB);
  input();
  EXPECT_EQ(c.textBoxInFocus, A::newNameBox(c));

  // From no box, or from a box of no pair, nowhere.
  TextBox::setFocus(c, nullptr);
  pushKey(SDLK_TAB);
  input();
  EXPECT_EQ(c.textBoxInFocus, nullptr);
  TextBox other(c, {0, 0, 50, 0});
  TextBox::setFocus(c, &other);
  pushKey(SDLK_TAB);
  input();
  EXPECT_EQ(c.textBoxInFocus, &other);
}

TEST_F(LoginScreenTest, TypingAndBackspaceReachTheFocusedBoxAndTheNameIsCapitalised) {
  Client &c = build();
  // The wrong case is deliberate: the first letter must be raised and the others lowered.
  pushText("tESTER");
  pushText("9");  // letters only
  input();
  EXPECT_EQ(A::nameBox(c)->text(), "Tester");
  pushKey(SDLK_BACKSPACE);
  input();
  EXPECT_EQ(A::nameBox(c)->text(), "Teste");
}

// The password box shows a fixed text when a hash is saved. That text is no real password, so the
// first edit must remove it whole, and the hash with it.
TEST_F(LoginScreenTest, SavedPasswordTextGivesWayToTypingAndBackspace) {
  struct Case {
    const char *what;
    bool backspace;
    std::string typed, after;
  } cases[] = {{"a typed character replaces it", false, "x", "x"},
               {"two at once", false, "xy", "xy"},
               {"Backspace empties the box", true, "", ""}};
  for (const Case &k : cases) {
    // A fresh client for each case, since the edit in the case before has used up its hash.
    Client &c = build("Tester", HASH);
    ASSERT_EQ(A::passwordBox(c)->text(), Client::SAVED_PASSWORD_TEXT) << k.what;
    // A name is filled in: the password box has the focus.
    ASSERT_EQ(c.textBoxInFocus, A::passwordBox(c)) << k.what;
    if (k.backspace)
      pushKey(SDLK_BACKSPACE);
    else
      pushText(k.typed);
    input();
    EXPECT_EQ(A::passwordBox(c)->text(), k.after) << k.what;
    EXPECT_EQ(A::savedPwHash(c), "") << k.what;
  }
  // Without a saved hash the box is empty and the name box has the focus.
  Client &c = build("", "");
  EXPECT_EQ(A::passwordBox(c)->text(), "");
  EXPECT_EQ(c.textBoxInFocus, A::nameBox(c));
  // A new name forgets the hash and empties the password box.
  Client &d = build("Tester", HASH);
  // With a name given, the focus starts in the password box, so it is moved to reach the name.
  TextBox::setFocus(d, A::nameBox(d));
  pushText("s");
  input();
  EXPECT_EQ(A::nameBox(d)->text(), "Testers");
  EXPECT_EQ(A::passwordBox(d)->text(), "");
  EXPECT_EQ(A::savedPwHash(d), "");
}

TEST_F(LoginScreenTest, ReleaseNotesRows) {
  const WordWrapper wide;  // everything on one line
  // Two asterisks make a heading, one a subheading, and other lines get a dash in front. Only the
  // leading marks are cut, so three asterisks give a heading reading "*" and one alone gives an
  // empty subheading. A carriage return at the end of "windows" is dropped, but a line holding
  // nothing else keeps it and gets no dash.
  const auto rows = ReleaseNotes::rows("**Big\n*Small\nplain\n*\n***\n\r\nwindows\r\nlast", wide);
  struct Expected {
    std::string text;
    Color color;
    Label::Justification justification;
  } expected[] = {
      {"Big", Color::RELEASE_NOTES_HEADING, Label::CENTER_JUSTIFIED},
      {"Small", Color::RELEASE_NOTES_SUBHEADING, Label::CENTER_JUSTIFIED},
      {"- plain", Color::RELEASE_NOTES_TEXT, Label::LEFT_JUSTIFIED},
      {"", Color::RELEASE_NOTES_SUBHEADING, Label::CENTER_JUSTIFIED},
      {"*", Color::RELEASE_NOTES_HEADING, Label::CENTER_JUSTIFIED},
      {"\r", Color::RELEASE_NOTES_TEXT, Label::LEFT_JUSTIFIED},  // a blank row
      {"- windows", Color::RELEASE_NOTES_TEXT, Label::LEFT_JUSTIFIED},
      {"- last", Color::RELEASE_NOTES_TEXT, Label::LEFT_JUSTIFIED},
  };
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].text, expected[i].text) << i;
    EXPECT_EQ(rows[i].color, expected[i].color) << i;
    EXPECT_EQ(rows[i].justification, expected[i].justification) << i;
  }
  EXPECT_TRUE(ReleaseNotes::rows("", wide).empty());  // a failed fetch
}

TEST_F(LoginScreenTest, NoReleaseNotesAddressFetchesNothingAndPromisesNothing) {
  Client &c = build();
  EXPECT_EQ(L::releaseNotesList(c)->rowCount(), 0u);
  // A frame must not change the state either, as there is no fetch whose result it could take.
  c.loginFrame();
  EXPECT_EQ(L::releaseNotesState(c), 0);
}

TEST_F(LoginScreenTest, QuittingWhileTheReleaseNotesAreFetchedWaitsForTheFetch) {
  Listener silent;  // accepts and never answers
  _client = std::make_unique<Client>();
  A::config(*_client).releaseNotesAddress = "http://127.0.0.1:" + silent.port() + "/notes.txt";
  _client->initLoginScreen();
  ASSERT_EQ(L::releaseNotesList(*_client)->rowCount(), 1u);  // "Fetching release notes . . ."
  // Waits until the fetch has really connected, so that the client is destroyed in the middle of
  // it.
  ASSERT_TRUE(silent.accept());
  _client.reset();
  // The fetch ended with the Client: its connection is closed, not left open.
  std::string got;
  // The first reads may still bring the request the fetch had sent, so reading goes on until
  // nothing more comes.
  bool closed = waitFor([&] {
    got = silent.read(100);
    return got.empty();
  });
  EXPECT_TRUE(closed);
}

TEST_F(LoginScreenTest, FetchedReleaseNotesReplaceTheWaitingRow) {
  Listener server;
  _client = std::make_unique<Client>();
  A::config(*_client).releaseNotesAddress = "http://127.0.0.1:" + server.port() + "/notes.txt";
  _client->initLoginScreen();
  ASSERT_TRUE(server.accept());
  // Takes the request off the socket before the answer is sent.
  server.read();
  const std::string body = "**Version 2\r\nFaster fires\r\n";
  server.send("HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  server.closePeer();
  // The state reaches 1 once the text has arrived. The rows are not made until loginFrame takes
  // it, which moves the state on to 2.
  ASSERT_TRUE(waitFor([&] { return L::releaseNotesState(*_client) == 1; }));
  _client->loginFrame();
  EXPECT_EQ(L::releaseNotesState(*_client), 2);
  // The heading, the line, and the empty line after the last line feed.
  ASSERT_EQ(L::releaseNotesList(*_client)->rowCount(), 3u);
  const auto *heading = dynamic_cast<const Label *>(L::releaseNotesList(*_client)->content()->children()[0]);
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->text(), "Version 2");
}

TEST_F(LoginScreenTest, APressOnAWindowDoesNotKeepTheNextFromTheElements) {
  Client &c = build();
  c.showCreateWindow();
  Window *window = L::createWindow(c);
  ASSERT_TRUE(window->visible());
  ASSERT_EQ(c.textBoxInFocus, A::newNameBox(c));
  // The first press inside the window (on its background), the second on
  // the name box, which lies outside it.
  pushButton(window->x() + 5, window->y() + window->height() - 5, true);
  pushButton(window->x() + 5, window->y() + window->height() - 5, false);
  // "Quit" lies outside the window.
  const Point<int> quit{570, 330};
  ASSERT_FALSE(quit.x > window->x() && quit.x < window->x() + window->width() && quit.y > window->y() &&
               quit.y < window->y() + window->height());
  pushButton(quit.x, quit.y, true);
  pushButton(quit.x, quit.y, false);
  // Both clicks are handled in one call, so anything the first press leaves set would still be set
  // when the second is routed.
  input();
  EXPECT_FALSE(A::loop(c));
}

TEST_F(LoginScreenTest, ADragReleasedOutsideItsWindowEnds) {
  Client &c = build();
  c.showCreateWindow();
  Window *window = L::createWindow(c);
  const Point<int> title{window->x() + 20, window->y() + 3};
  // The pointer is moved to the title bar before the press, so that the drag starts from a known
  // position.
  pushMotion(title.x, title.y);
  pushButton(title.x, title.y, true);
  input();
  ASSERT_EQ(Element::_draggingRoot, window);
  pushMotion(title.x - 100, title.y + 60);
  pushButton(5, 355, false);  // over no window, over no element
  input();
  // This pointer is static, shared by all elements, so one left set would outlast the window it
  // points to.
  EXPECT_EQ(Element::_draggingRoot, nullptr);
  EXPECT_FALSE(window->dragging());
  // The window opens at x = 145 and the motion takes it 100 to the left, to 45. The release far
  // away at 5, 355 must not move it again.
  EXPECT_EQ(window->x(), 145 - 100);
}

TEST_F(LoginScreenTest, MouseCoordinatesOfALetterboxedWindowAreLogical) {
  Client &c = build();
  SDL_Window *sdlWindow = renderer.window();
  ASSERT_NE(sdlWindow, nullptr);
  const WindowSize restore(1280, 720);
  const struct {
    int w, h, x, y;
    // The logical screen is 640 by 360. At 1280 by 720 the scale is 2, so 1279, 719 becomes 639,
    // 359. At 1280 by 800 the scale is still 2 and the spare 80 rows make bars of 40, so y = 759
    // becomes (759 - 40) / 2 = 359.
    Point<int> logical;
  } cases[] = {{1280, 720, 1279, 719, {639, 359}},
               {1280, 800, 1279, 759, {639, 359}},  // bars above and below
               {1280, 720, 0, 0, {0, 0}}};
  for (const auto &k : cases) {
    WindowSize::set(k.w, k.h);
    pushMotion(k.x, k.y, SDL_GetWindowID(sdlWindow));
    input();
    EXPECT_EQ(L::mouse(c), k.logical) << k.w << "x" << k.h << " at " << k.x << "," << k.y;
  }
}

TEST_F(LoginScreenTest, AWheelWithoutVerticalAmountScrollsNothing) {
  Client &c = build();
  List *notes = L::releaseNotesList(c);
  // A hundred rows are more than the list can show, which gives it something to scroll.
  for (int i = 0; i < 100; ++i) notes->addChild(new Label({0, 0, 100, 10}, "row"));
  notes->updateScrollBar();
  // A wheel event acts on what lies under the pointer, so the pointer is put over the list first.
  pushMotion(notes->x() + 20, notes->y() + 20);
  input();
  const int top = notes->content()->y();
  // Zero must not be taken for a step in either direction, as a plain test for "greater than zero,
  // else down" would do.
  pushWheel(0);
  input();
  EXPECT_EQ(notes->content()->y(), top);
  pushWheel(-1);
  input();
  // Scrolling down moves the content up, so its y gets smaller. One step back must restore it
  // exactly.
  EXPECT_LT(notes->content()->y(), top);
  pushWheel(1);
  input();
  EXPECT_EQ(notes->content()->y(), top);
}

TEST_F(LoginScreenTest, IndicatorAndButtonsFollowTheConnection) {
  Listener server;
  // Has to be set before the attempt starts, so that the client connects to this test's listener.
  cmdLineArgs["server-port"] = server.port();
  Client &c = build("tESTER");
  EXPECT_EQ(L::shownStatus(c), Indicator::IN_PROGRESS);
  EXPECT_FALSE(L::loginButton(c)->enabled());
  EXPECT_EQ(A::nameBox(c)->text(), "Tester");

  A::time(c) = SDL_GetTicks();
  A::lastPingReply(c) = 0;  // long silent: the new link must still stand
  c.startConnectionAttempt();
  EXPECT_EQ(L::shownStatus(c), Indicator::IN_PROGRESS);
  // The attempt goes on in the background. Its outcome is not shown until loginFrame takes it, so
  // the test waits for the end before running a frame.
  ASSERT_TRUE(waitFor([&] { return !A::connection(c).connecting(); }));
  ASSERT_TRUE(server.accept());
  c.loginFrame();
  EXPECT_EQ(A::connection(c).state(), CONNECTED);
  EXPECT_EQ(L::shownStatus(c), Indicator::SUCCEEDED);
  EXPECT_TRUE(L::loginButton(c)->enabled());
  // Taking the new link renews both stamps. With the old reply time of 0, the silence rule could
  // drop the link at once.
  EXPECT_EQ(A::lastPingReply(c), A::time(c));
  EXPECT_EQ(A::lastPingSent(c), A::time(c));

  // The create button needs a name and a class as well.
  c.showCreateWindow();
  A::newNameBox(c)->setText("newbie");
  c.updateCreateButton();
  EXPECT_EQ(A::newNameBox(c)->text(), "Newbie");
  // A name has been given but no class is there to choose, so the button stays off even while
  // connected.
  EXPECT_FALSE(L::createButton(c)->enabled());

  // Any change of the state re-evaluates them, whoever made it.
  A::connection(c).state(CONNECTION_LOST);  // as a reset link does
  // The state was changed behind the client's back, directly on the connection. This call notices
  // the difference and updates the button, while setConnectionState below does both steps itself.
  L::followConnectionState(c);
  EXPECT_FALSE(L::loginButton(c)->enabled());
  L::setConnectionState(c, CONNECTED);
  EXPECT_TRUE(L::loginButton(c)->enabled());
  L::setConnectionState(c, LOGGED_IN);
  // Of the states tried here, only CONNECTED enables the button. Being logged in disables it
  // again.
  EXPECT_FALSE(L::loginButton(c)->enabled());
}

TEST_F(LoginScreenTest, AFailedAttemptShowsTheFailure) {
  Listener closed;
  cmdLineArgs["server-port"] = "1";  // nothing listens there
  Client &c = build();
  c.startConnectionAttempt();
  ASSERT_TRUE(waitFor([&] { return !A::connection(c).connecting(); }));
  // Takes the result directly, without the rest of a login frame.
  c.takeConnectionOutcome();
  EXPECT_EQ(L::shownStatus(c), Indicator::FAILED);
  EXPECT_FALSE(L::loginButton(c)->enabled());
}

TEST_F(LoginScreenTest, LosingTheGameShowsOneNoticeThatTheLoginSilenceLeavesShown) {
  Client &c = build("Tester");
  // Two losses in a row: the second has to show the existing notice again and not add another to
  // the window list.
  for (int loss = 0; loss < 2; ++loss) {
    A::connection(c).state(LOADED);
    A::loggedIn(c) = true;
    A::loaded(c) = true;
    TextBox::setFocus(c, nullptr);  // as the game's chat box would have it
    L::optionsWindow(c)->show();
    // The assignments run from right to left: the reply time stays, and the other two become 10001
    // more. The last ping thus counts as just sent and the reply as 10001 ms old, which is silence
    // enough to lose the game.
    A::time(c) = A::lastPingSent(c) = A::lastPingReply(c) + 10001;
    c.gameFrame();
    ASSERT_FALSE(A::loggedIn(c));
    EXPECT_EQ(A::connection(c).state(), CONNECTION_LOST);
    EXPECT_EQ(L::shownStatus(c), Indicator::FAILED);
    EXPECT_FALSE(L::optionsWindow(c)->visible());
    Window *notice = L::disconnectedWindow(c);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->visible());
    EXPECT_EQ(L::windows(c).front(), notice);
    EXPECT_EQ(c.textBoxInFocus, A::passwordBox(c));  // as at build time, the name being there
    // The login frame's own silence rule hides other windows, not this one.
    c.showCreateWindow();
    // The reply time is still old, so this frame's silence rule applies. It must close the create
    // window just opened and spare the notice.
    c.loginFrame();
    EXPECT_TRUE(notice->visible());
    EXPECT_FALSE(L::createWindow(c)->visible());
  }
  std::size_t notices = 0;
  // Each comparison adds 0 or 1, so this counts how often the notice stands in the window list.
  for (Window *window : L::windows(c)) notices += window == L::disconnectedWindow(c);
  EXPECT_EQ(notices, 1u);
}

TEST_F(LoginScreenTest, ClassesListedAndDescribed) {
  _client = std::make_unique<Client>();
  ClassInfo warrior("Warrior");
  warrior._description = "Strong of arm.";
  // The classes go in before the login screen is made, because its list is filled from them at
  // that point.
  _client->gameData.classes["Warrior"] = warrior;
  _client->gameData.classes["Mage"] = ClassInfo("Mage");
  _client->initLoginScreen();
  Client &c = *_client;
  ChoiceList *classes = A::classList(c);
  ASSERT_EQ(static_cast<List *>(classes)->rowCount(), 2u);
  const auto *first = dynamic_cast<const Label *>(classes->content()->children()[0]);
  ASSERT_NE(first, nullptr);
  // Mage comes first although it was added second, so the list does not follow the order of
  // adding. The text starts with a space.
  EXPECT_EQ(first->text(), " Mage");
  classes->setSelectedId("Warrior");
  // The description is that of the selected class, so the selection has to come first.
  Client::showClassDescription(&c);
  ASSERT_EQ(L::classDescription(c)->rowCount(), 1u);
  EXPECT_EQ(dynamic_cast<const Label *>(L::classDescription(c)->content()->children()[0])->text(), "Strong of arm.");
}

TEST_F(LoginScreenTest, DonationWindowIsCentredAndMadeOnce) {
  Client &c = build();
  c.showDonateWindow();
  Window *window = L::donateWindow(c);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->visible());
  // Centred on the logical screen of 640 by 360, whatever size the window itself has.
  EXPECT_EQ(window->x(), (640 - window->width()) / 2);
  EXPECT_EQ(window->y(), (360 - window->height()) / 2);
  window->hide();
  c.showDonateWindow();
  // The hidden window is shown again, so the pointer must be the same as before.
  EXPECT_EQ(L::donateWindow(c), window);
  EXPECT_TRUE(window->visible());
}

TEST_F(LoginScreenTest, AFireProfileWithoutVarietiesEmitsNothing) {
  _client = std::make_unique<Client>();
  ParticleProfile *fire = _client->gameData.addParticleProfile("loginFire");
  ASSERT_NE(fire, nullptr);
  // At this rate 0.1 seconds would call for about 100 particles, so an empty list is not just a
  // matter of too little time.
  fire->_particlesPerSecond = 1000;
  _client->initLoginScreen();
  _client->updateLoginParticles(0.1);
  EXPECT_TRUE(L::entities(*_client).empty());
}

TEST_F(LoginScreenTest, AFullServerPutsTheFocusBackAndAWelcomeClosesTheCreateWindow) {
  Client &c = build("Tester");
  A::loggedIn(c) = true;
  TextBox::setFocus(c, nullptr);
  // The literal is split because a hex escape takes in every hex digit that follows, and would
  // swallow the 234.
  c.handleMessages(std::string("\x02" "234\x03"));
  EXPECT_FALSE(A::loggedIn(c));
  EXPECT_EQ(c.textBoxInFocus, A::passwordBox(c));

  // This destroys the first client, so c must not be used from here on. With no name given, the
  // focus has to go to the name box instead of the password box.
  Client &d = build("");
  d.handleMessages(std::string("\x02" "234\x03"));
  EXPECT_EQ(d.textBoxInFocus, A::nameBox(d));
  d.showCreateWindow();
  d.handleMessages(std::string("\x02" "80\x03"));
  EXPECT_TRUE(A::loggedIn(d));
  EXPECT_FALSE(L::createWindow(d)->visible());
  // In the game no login box may keep the focus, or typing would still go into it.
  EXPECT_EQ(d.textBoxInFocus, nullptr);
}

TEST_F(LoginScreenTest, FiresBurnAtBothPlacesWhateverTheCameraAndGoWithTheClient) {
  _client = std::make_unique<Client>();
  ParticleProfile *fire = _client->gameData.addParticleProfile("loginFireLarge");
  ASSERT_NE(fire, nullptr);
  fire->_particlesPerSecond = 100;
  fire->addCentredVariety("flame.png", 1);
  _client->initLoginScreen();
  _client->updateLoginParticles(0.1);
  auto &fires = L::entities(*_client);
  // 100 per second for 0.1 seconds is 10 particles, at two fires 20.
  ASSERT_GE(fires.size(), 20u);
  EXPECT_EQ(fires.size() % 2, 0u);  // one at each fire
  std::size_t left = 0;
  // The screen is 640 wide, so x = 320 parts the left fire from the right one, and each must hold
  // half of the particles.
  for (const auto &particle : fires) left += particle->location().x < 320;
  EXPECT_EQ(left * 2, fires.size());
  // A game's camera is left as it was, and the fires are not moved by it:
  // the pixels at the fires change when the particles are drawn.
  L::intOffset(*_client) = {-640, -320};
  const WindowSize logical(640, 360);
  // Draws the screen and cuts out the 40 by 40 pixels around the left fire. The pixels are stored
  // row by row, 640 to a row, hence the index.
  const auto fireArea = [&] {
    _client->drawLoginScreen();
    const std::vector<Uint32> pixels = readScreen();
    std::vector<Uint32> area;
    for (int y = Client::LOGIN_FIRE_LEFT_Y - 20; y < Client::LOGIN_FIRE_LEFT_Y + 20; ++y)
      for (int x = Client::LOGIN_FIRE_LEFT_X - 20; x < Client::LOGIN_FIRE_LEFT_X + 20; ++x)
        area.push_back(pixels[static_cast<std::size_t>(y * 640 + x)]);
    return area;
  };
  const std::vector<Uint32> burning = fireArea();
  EXPECT_EQ(L::intOffset(*_client), Point<int>(-640, -320));
  std::list<std::unique_ptr<Sprite>> out;
  // Swapping with an empty list takes the particles away for one drawing without destroying them.
  // The second swap gives them back, so they are still the client's when it is destroyed.
  out.swap(fires);
  const std::vector<Uint32> out_ = fireArea();
  out.swap(fires);
  EXPECT_NE(burning, out_);
}
