/*
 * Checks where the client gets its name and password hash from, what it sends for a login or a new
 * account, and what it saves. A listener in the test plays the server, and the bytes it reads are
 * compared with frames built by hand. The password is sent and stored as its SHA-256 hash. The
 * saved login is found through the environment, so the fixture redirects that before a test
 * creates its client.
 */
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ClientTestAccess.h"
#include "Process.h"
#include "client/core/SavedLogin.h"
#include "client/ui/ChoiceList.h"
#include "client/ui/TextBox.h"
#include "platform/ScopedEnvironment.h"
#include "platform/Sha256.h"

namespace {
using A = ClientTestAccess;
namespace fs = std::filesystem;

// The SHA-256 of "secret", the password the tests type; ClientPasswordHash below checks the pair.
const std::string SECRET_HASH = "2bb1b87d13acad6621975845e70f331de99e587ba9d7a8235e210fccde5a0411";
const std::string UNREADABLE = "The saved login could not be read.";

// Builds the raw bytes of a message: 0x02, the code, each argument with 0x1f before it, then 0x03.
// With code "2" and the argument "a" that is 02 '2' 1f 'a' 03.
std::string frame(const std::string &code, std::initializer_list<std::string> args) {
  std::string bytes = "\x02" + code;
  for (const std::string &arg : args) bytes += "\x1f" + arg;
  return bytes + "\x03";
}

// A client with the settings folder in its working folder; connected to a
// listener of the test on request.
class ClientLoginTest : public ClientFixture {
 protected:
  // Points the settings folder into the test's own folder, so that saving a login leaves the one
  // of the person running the tests alone.
  void SetUp() override {
    ClientFixture::SetUp();
    ::setenv("LOCALAPPDATA", (_folder.path() + "/appdata").c_str(), 1);
    // The command line arguments are shared by the whole process. A name left there would take the
    // place of the saved one, so each test sets what it needs.
    cmdLineArgs.erase("username");
    cmdLineArgs.erase("auto-login");
    cmdLineArgs["server-port"] = _server.port();
  }
  void TearDown() override {
    _client.reset();
    ClientFixture::TearDown();
  }
  // Connects the client and consumes the first keep-alive, so that the next read returns what the
  // test itself caused. The attempt runs in the background, hence the wait. A failed assertion
  // leaves only this helper, not the test that called it.
  void connect() {
    _client->startConnectionAttempt();
    ASSERT_TRUE(waitFor([&] { return !A::connection(*_client).connecting(); }));
    ASSERT_EQ(A::connection(*_client).state(), CONNECTED);
    ASSERT_TRUE(_server.accept());
    ASSERT_FALSE(_server.read().empty());  // the first keep-alive
    _client->takeConnectionOutcome();
  }

  // As a member it is constructed before SetUp changes the variable and destroyed after TearDown.
  ScopedEnvironment _env{"LOCALAPPDATA", "XDG_DATA_HOME", "HOME"};
  Listener _server;
  std::unique_ptr<Client> _client;
};
}  // namespace

// The empty password has a hash like any other; the result is not an empty string.
TEST(ClientPasswordHash, IsTheSha256OfThePasswordInLowerCaseHex) {
  EXPECT_EQ(Client::passwordHash("secret"), SECRET_HASH);
  EXPECT_EQ(Client::passwordHash(""), "e3b021cf675f0899c37facfd21ee4521f41936ef885fcc8988be15649731e707");
}

// The cases run in order on one file, saved before the first and overwritten from the second on. A
// name on the command line keeps the file from being read at all, so there the damage goes
// unreported and the hash stays empty.
TEST_F(ClientLoginTest, TheStartingNameAndHashComeFromTheCommandLineOrTheSavedLogin) {
  ASSERT_TRUE(SavedLogin::save("Saved", SECRET_HASH));
  const struct {
    const char *what;
    const char *username;  // null: not on the command line
    bool tamper;
    std::string name, hash;
    bool reported;
  } CASES[] = {
      {"the saved login", nullptr, false, "Saved", SECRET_HASH, false},
      {"the command line's name, the file unread", "Tester", true, "Tester", "", false},
      {"a tampered file", nullptr, true, "", "", true},
  };
  for (const auto &c : CASES) {
    SCOPED_TRACE(c.what);
    if (c.tamper) std::ofstream(SavedLogin::path(), std::ios::trunc) << "<root><user name=\"Sav3d\"/></root>";
    if (c.username) cmdLineArgs["username"] = c.username;
    _client = std::make_unique<Client>();
    EXPECT_EQ(A::username(*_client), c.name);
    EXPECT_EQ(A::savedPwHash(*_client), c.hash);
    _client.reset();
    // Each new client starts a fresh log, so this holds the lines of the current case alone.
    const std::string log = readFile("client.log");
    EXPECT_EQ(log.find(UNREADABLE) != std::string::npos, c.reported);
    EXPECT_EQ(log.find(SECRET_HASH), std::string::npos);
    cmdLineArgs.erase("username");
  }

  // No file at all: silent.
  fs::remove(SavedLogin::path());
  _client = std::make_unique<Client>();
  EXPECT_EQ(A::username(*_client), "");
  EXPECT_EQ(readFile("client.log").find(UNREADABLE), std::string::npos);
}

// The first login hashes the typed password, the second uses the saved hash although the password
// box is empty. Both store the hash they sent.
TEST_F(ClientLoginTest, LoginSendsTheTypedPasswordsHashOrTheSavedOneAndSavesIt) {
  _client = std::make_unique<Client>();
  connect();
  Client &client = *_client;
  TextBox name(client, {0, 0, 100, 14});
  TextBox password(client, {0, 20, 100, 14});
  A::nameBox(client) = &name;
  A::passwordBox(client) = &password;

  name.setText("Tester");
  password.setText("secret");
  client.login();
  EXPECT_EQ(_server.read(), frame("1", {"Tester", SECRET_HASH, versionString()}));
  EXPECT_EQ(SavedLogin::load().hash, SECRET_HASH);
  EXPECT_EQ(SavedLogin::load().name, "Tester");

  // A saved hash goes in place of what the password box holds.
  const std::string other = platform::sha256Hex("other");
  A::savedPwHash(client) = other;
  password.setText("");
  name.setText("");  // an empty box keeps the name
  client.login();
  EXPECT_EQ(_server.read(), frame("1", {"Tester", other, versionString()}));
  EXPECT_EQ(SavedLogin::load().hash, other);

  // The boxes are locals and go before the fixture's client does, so the client must not keep
  // pointers to them.
  A::nameBox(client) = A::passwordBox(client) = nullptr;
}

// Creating an account also takes over the name and saves the hash, just as a login does.
TEST_F(ClientLoginTest, CreateAccountSendsNameHashClassAndVersion) {
  _client = std::make_unique<Client>();
  connect();
  Client &client = *_client;
  // Before the window exists there is nothing to send.
  client.createAccount();
  EXPECT_EQ(_server.read(100), "");

  TextBox name(client, {0, 0, 100, 14});
  TextBox password(client, {0, 20, 100, 14});
  ChoiceList classes({0, 40, 100, 60}, 20, client);
  A::newNameBox(client) = &name;
  A::newPasswordBox(client) = &password;
  A::classList(client) = &classes;
  name.setText("Newbie");
  password.setText("secret");
  classes.setSelectedId("warrior");
  client.createAccount();
  EXPECT_EQ(_server.read(), frame("2", {"Newbie", SECRET_HASH, "warrior", versionString()}));
  EXPECT_EQ(A::username(client), "Newbie");
  EXPECT_EQ(SavedLogin::load().hash, SECRET_HASH);
  A::newNameBox(client) = A::newPasswordBox(client) = nullptr;
  A::classList(client) = nullptr;
}

// The request has to outlast frames without a connection and be used up by the first frame with
// one. No password was typed, so the hash of the empty text is sent.
TEST_F(ClientLoginTest, AutoLoginFiresOnceOnceConnectedWithTheEmptyPasswordsHash) {
  cmdLineArgs["username"] = "Tester";
  cmdLineArgs["auto-login"] = "";
  _client = std::make_unique<Client>();
  Client &client = *_client;
  EXPECT_TRUE(A::autoLogin(client));
  // Not before the connection stands (and no attempt of the frame's own).
  A::connection(client).lastAttempt(SDL_GetTicks());
  client.loginFrame();
  EXPECT_TRUE(A::autoLogin(client));

  connect();
  client.loginFrame();
  EXPECT_FALSE(A::autoLogin(client));
  EXPECT_EQ(_server.read(), frame("1", {"Tester", platform::sha256Hex(""), versionString()}));
  // The flag was cleared by the first login, so a further frame must not send a second one.
  client.loginFrame();
  EXPECT_EQ(_server.read(100), "");
  EXPECT_EQ(readFile("client.log").find(platform::sha256Hex("")), std::string::npos);
}
