#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "Accounts.h"
#include "CommandAnswers.h"
#include "ItemModel.h"
#include "Message.h"
#include "MessageCode.h"
#include "Script.h"
#include "Socket.h"
#include "StandinServer.h"
#include "platform/Sha256.h"

namespace {
// The separator between arguments. As a std::string it can be joined with + and keeps the digits
// after it out of the hex escape.
const std::string S(1, '\x1f');

// What the peer sends, up to `size` bytes or until 2 s pass without any.
std::string receiveUpTo(Socket &socket, std::size_t size) {
  std::string got;
  char buffer[256];
  while (got.size() < size && socket.waitReadable(2000) == 1) {
    long n = socket.receive(buffer, sizeof buffer);
    // Zero means that the peer has closed the link and a negative value that the read failed;
    // either way the caller gets what came so far.
    if (n <= 0) break;
    got.append(buffer, static_cast<size_t>(n));
  }
  return got;
}
}

// A frame line may name its code or give the number, as SV_WELCOME and 80 do. A trailing \r is
// ignored, so files with Windows line ends work. An escaped \x1f inside a word splits it into two
// arguments, and a raw line gets no 0x02 or 0x03 of its own.
TEST(StandinScript, LinesToBytes) {
  struct Case {
    std::string line;
    ScriptLineKind kind;
    std::string bytes;
  } cases[] = {
      {"", ScriptLineKind::SKIP, ""},
      {"   # a comment", ScriptLineKind::SKIP, ""},
      {"SV_WELCOME", ScriptLineKind::FRAME, "\x02" "80\x03"},
      {"95 7 100 200", ScriptLineKind::FRAME, "\x02" "95" + S + "7" + S + "100" + S + "200\x03"},
      {"SV_MESSAGE \"hello there\"\r", ScriptLineKind::FRAME, "\x02" "79" + S + "hello there\x03"},
      {"SV_SAY bob \"\"", ScriptLineKind::FRAME, "\x02" "230" + S + "bob" + S + "\x03"},
      {"SV_MESSAGE a\\x1fb", ScriptLineKind::FRAME, "\x02" "79" + S + "a" + S + "b\x03"},
      {"raw \\x02" "80\\x1fx\\x03junk", ScriptLineKind::RAW, "\x02" "80" + S + "x\x03junk"},
      {"NO_SUCH_CODE", ScriptLineKind::BAD, ""},
      {"SV_MESSAGE \"open", ScriptLineKind::BAD, ""},
      {"SV_MESSAGE \\x2", ScriptLineKind::BAD, ""},
      {"raw \\q", ScriptLineKind::BAD, ""},
      {"wait 250", ScriptLineKind::WAIT, ""},
      {"wait soon", ScriptLineKind::BAD, ""},
  };
  for (const Case &c : cases) {
    ScriptLine parsed = parseScriptLine(c.line);
    EXPECT_EQ(parsed.kind, c.kind) << c.line;
    // For a bad line only the kind is checked; its bytes have no meaning to rely on.
    if (c.kind != ScriptLineKind::BAD) {
      EXPECT_EQ(parsed.bytes, c.bytes) << c.line;
    }
  }
  EXPECT_EQ(parseScriptLine("wait 250").waitMs, 250);
}

// Descriptions are made from frames without the closing 0x03. Arguments that do not fit the code,
// unknown codes and text that is no frame still give a line, so the log can show whatever a client
// sends.
TEST(StandinScript, FramesDescribedReadably) {
  EXPECT_EQ(describeFrame("\x02" "4" + S + "1234"), "CL_PING 1234");
  EXPECT_EQ(describeFrame("\x02" "76" + S + " hi \"you\""), "CL_SAY \" hi \\\"you\\\"\"");
  EXPECT_EQ(describeFrame("\x02" "5"), "CL_INITIAL_DATA_RECEIVED");
  EXPECT_EQ(describeFrame("\x02" "4" + S + "x"), "CL_PING x  # does not fit: unsigned");
  EXPECT_EQ(describeFrame("\x02" "999"), "999");
  EXPECT_EQ(describeFrame("\x02" "abc"), "raw \\x02abc  # not a frame");
  // What is logged reads back as the same frame.
  std::string frame = "\x02" "26" + S + "5" + S + "0" + S + "axe" + S + "1" + S + "" + S + "2";
  // The empty argument is the hard part: it has to be written as "" to be read back, or the last
  // argument would move up one place. The 0x03 is added because parsing a line yields a closed
  // frame.
  EXPECT_EQ(parseScriptLine(describeFrame(frame)).bytes, frame + "\x03");
}

TEST(StandinScript, SplitterKeepsPartialFramesAndDropsGarbage) {
  FrameSplitter splitter;
  std::vector<std::string> frames;
  // Three things in one call: the two z before the first 0x02 are dropped, the frame 80 is
  // complete, and the 8 of the next frame is kept for the following call.
  EXPECT_EQ(splitter.feed("zz\x02" "80\x03\x02" "8", frames), 2u);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], "\x02" "80");
  EXPECT_EQ(splitter.feed("1\x03", frames), 0u);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], "\x02" "81");
  // Start bytes without an end would wait forever. Past the limit they are all dropped, and the
  // count returned includes the whole run.
  EXPECT_EQ(splitter.feed(std::string(FrameSplitter::FRAME_LIMIT + 10, '\x02'), frames),
            FrameSplitter::FRAME_LIMIT + 10);
}

// The script's frames go out on connecting, ahead of the answer to the ping. Speech from a client
// that has not logged in is logged but gets no reply.
TEST(Standin, AnswersPingsAndSendsItsScript) {
  std::ostringstream log;
  StandinServer server(log, {parseScriptLine("SV_WELCOME").bytes, parseScriptLine("SV_MESSAGE hi").bytes});
  ASSERT_TRUE(server.listen(0));
  // With `once` set, run() returns after the first client has gone. The socket below lives in its
  // own block so that it closes before join(); otherwise both sides would wait for each other.
  std::thread serving([&] { server.run(true); });

  std::string got;
  {
    Socket socket;
    ASSERT_EQ(socket.connect("127.0.0.1", server.port()), 0);
    // 4000000000 is above the range of a signed 32-bit number, so the ticks have to survive
    // unsigned on the way out and back.
    sendMessage(Message(CL_PING, makeArgs(4000000000u)), socket);
    sendMessage(Message(CL_SAY, makeArgs(std::string(" hello"))), socket);
    std::string expected = "\x02" "80\x03\x02" "79" + S + "hi\x03\x02" "78" + S + "4000000000\x03";
    got = receiveUpTo(socket, expected.size());
    EXPECT_EQ(got, expected);
  }
  serving.join();
  EXPECT_EQ(log.str(),
            "listening on 127.0.0.1:" + std::to_string(server.port()) +
                "\nclient connected\n"
                "-> SV_WELCOME\n-> SV_MESSAGE hi\n"
                "<- CL_PING 4000000000\n-> SV_PING_REPLY 4000000000\n"
                "<- CL_SAY \" hello\"\n"
                "client disconnected\n");
}

// The reply to the ping (78) has to arrive before the welcome (80), although the script with its
// 400 ms pause started first. A server that merely slept through the pause would send them the
// other way round.
TEST(Standin, AnswersPingsDuringAPauseOfItsScript) {
  std::ostringstream log;
  StandinServer server(log, std::vector<ScriptLine>{parseScriptLine("wait 400"), parseScriptLine("SV_WELCOME")});
  ASSERT_TRUE(server.listen(0));
  std::thread serving([&] { server.run(true); });
  std::string got;
  {
    Socket socket;
    ASSERT_EQ(socket.connect("127.0.0.1", server.port()), 0);
    sendMessage(Message(CL_PING, makeArgs(7u)), socket);
    const std::string expected = "\x02" "78" + S + "7\x03\x02" "80\x03";
    got = receiveUpTo(socket, expected.size());
    EXPECT_EQ(got, expected);
  }
  serving.join();
}

TEST(StandinScript, RepeatAndTheUserName) {
  EXPECT_EQ(parseScriptLine("repeat").kind, ScriptLineKind::REPEAT);
  EXPECT_EQ(parseScriptLine("repeat 3").kind, ScriptLineKind::BAD);
  // The placeholder is filled in after parsing, in the finished bytes, so the same parsed line
  // serves a client of any name.
  EXPECT_EQ(withUser(parseScriptLine("94 $user 1 2").bytes, "ann"),
            "\x02" "94" + S + "ann" + S + "1" + S + "2\x03");
  EXPECT_EQ(withUser("$user$user and $use", "b"), "bb and $use");
  // With no login yet the name is empty, but its separator stays, so the frame keeps its number of
  // arguments.
  EXPECT_EQ(withUser("\x02" "94" + S + "$user\x03", ""), "\x02" "94" + S + "\x03");
}

// The part after "repeat" loops, with the name of the client's login.
TEST(Standin, RepeatsTheRestWithTheLoginName) {
  std::ostringstream log;
  // The first pause leaves time for the login to arrive before $user is needed. The 50 ms pause
  // inside the loop keeps the rounds apart.
  StandinServer server(log, std::vector<ScriptLine>{
                                parseScriptLine("wait 300"), parseScriptLine("SV_WELCOME"),
                                parseScriptLine("repeat"), parseScriptLine("SV_MESSAGE $user"),
                                parseScriptLine("wait 50")});
  ASSERT_TRUE(server.listen(0));
  std::thread serving([&] { server.run(true); });
  {
    Socket socket;
    ASSERT_EQ(socket.connect("127.0.0.1", server.port()), 0);
    sendMessage(Message(CL_LOGIN, makeArgs(std::string("ann"), std::string("hash"), std::string("v"))),
                socket);
    const std::string once = "\x02" "79" + S + "ann\x03";
    // No such account: refused during the pause, and the script goes on.
    const std::string expected = "\x02" "235\x03\x02" "80\x03" + once + once + once;
    // Three rounds show that only the lines after "repeat" come again: the welcome appears once.
    // The name is filled in although the login was refused.
    EXPECT_EQ(receiveUpTo(socket, expected.size()), expected);
  }
  // stop() only sets an atomic flag, which is why this thread may call it while run() is working
  // on the other.
  server.stop();
  serving.join();
}

// The rows run in order on one store: "Newbie" is created, then found taken, then logs in. A name
// must have 3 to 20 letters and nothing else, and that is checked before the lookup, so "Ab" is
// called invalid rather than unknown.
TEST(StandinAccounts, DecidesAsTheServer) {
  Accounts accounts({"Mage", "Warrior"});
  ASSERT_TRUE(accounts.seed("Tester", "secret"));
  EXPECT_FALSE(accounts.seed("Te", "x"));
  // Seeding takes the plain password, while login and creation take its SHA-256 in hex, as a
  // client sends it.
  const std::string secret = platform::sha256Hex("secret");
  struct Case {
    const char *what;
    bool create;
    std::string name, hash, classId;
    int refusal;
  } cases[] = {
      {"the seeded account", false, "Tester", secret, "", 0},
      {"a wrong password", false, "Tester", platform::sha256Hex("Secret"), "", SV_WRONG_PASSWORD},
      {"an unknown name", false, "Nobody", secret, "", SV_NO_SUCH_ACCOUNT},
      {"names are exact", false, "tester", secret, "", SV_NO_SUCH_ACCOUNT},
      {"two letters", false, "Ab", secret, "", SV_INVALID_USERNAME},
      {"21 letters", false, std::string(21, 'a'), secret, "", SV_INVALID_USERNAME},
      {"a digit", false, "Tester1", secret, "", SV_INVALID_USERNAME},
      {"creating a known name", true, "Tester", secret, "Mage", SV_NAME_TAKEN},
      {"creating an invalid name", true, "A b", secret, "Mage", SV_INVALID_USERNAME},
      {"creating a new one", true, "Newbie", secret, "Warrior", 0},
      {"... which then exists", true, "Newbie", secret, "Warrior", SV_NAME_TAKEN},
      {"... and logs in", false, "Newbie", secret, "", 0},
      {"20 letters", true, std::string(20, 'b'), secret, "", 0},
  };
  for (const Case &c : cases) {
    const Accounts::Decision decision =
        c.create ? accounts.create(c.name, c.hash, c.classId) : accounts.login(c.name, c.hash);
    // A refusal of 0 means accepted; otherwise it is the code of the message for the client.
    EXPECT_EQ(decision.refusal, c.refusal) << c.what;
  }
  EXPECT_EQ(accounts.find("Tester")->classId, "Mage");  // the data's first
  EXPECT_EQ(accounts.find("Newbie")->classId, "Warrior");
  EXPECT_EQ(accounts.find(std::string(20, 'b'))->classId, "Mage");  // no such class
}

// Checks the whole opening exchange byte for byte, so the order of the first data counts as well
// as its content.
TEST(Standin, AnswersALoginWithTheFirstDataThenPlaysTheAfterLoginScript) {
  std::ostringstream log;
  StandinServer server(log, std::vector<ScriptLine>{});
  server.accounts() = Accounts({"Warrior"});
  ASSERT_TRUE(server.accounts().seed("Tester", "secret"));
  // Two composite stats put two extra values at the end of the stats frame: the zeros after the
  // speed of 80.
  server.compositeStatCount(2);
  server.afterLogin({parseScriptLine("SV_MESSAGE \"hi $user\"")});
  ASSERT_TRUE(server.listen(0));
  std::thread serving([&] { server.run(true); });
  {
    Socket socket;
    ASSERT_EQ(socket.connect("127.0.0.1", server.port()), 0);
    const std::string version = "v1";
    // The wrong password comes first and on the same link. The refusal (237) must not close it, or
    // the second login would get no answer.
    sendMessage(Message(CL_LOGIN, makeArgs(std::string("Tester"), platform::sha256Hex("wrong"), version)), socket);
    sendMessage(Message(CL_LOGIN, makeArgs(std::string("Tester"), platform::sha256Hex("secret"), version)), socket);
    const std::string expected =
        "\x02" "237\x03"
        "\x02" "80\x03"
        "\x02" "97" + S + "land\x03"
        "\x02" "175" + S + "0" + S + "100" + S + "100" + S + "0" + S + "0" + S + "0" + S + "0" + S + "0" + S + "0" + S +
        "0" + S + "0" + S + "0" + S + "0" + S + "0" + S + "0" + S + "0" + S + "0" + S + "0" + S + "0" + S + "1" + S +
        "80" + S + "0" + S + "0\x03"
        "\x02" "117" + S + "Tester" + S + "Warrior" + S + "1\x03"
        "\x02" "94" + S + "Tester" + S + "960" + S + "640\x03"
        "\x02" "84" + S + "1" + S + "Tester\x03"
        "\x02" "81\x03"
        "\x02" "79" + S + "hi Tester\x03";
    EXPECT_EQ(receiveUpTo(socket, expected.size()), expected);
    // A second login on the same link.
    sendMessage(Message(CL_LOGIN, makeArgs(std::string("Tester"), platform::sha256Hex("secret"), version)), socket);
    // The refusal is five bytes long: 0x02, three digits and 0x03.
    EXPECT_EQ(receiveUpTo(socket, 5), "\x02" "232\x03");
  }
  server.stop();
  serving.join();
  // Every received frame is logged as it came.
  EXPECT_NE(log.str().find("<- CL_LOGIN Tester " + platform::sha256Hex("secret") + " v1\n"), std::string::npos);
}

// Time and dice are passed in rather than read inside, so the replies are fixed: 75 seconds after
// the login give the time played, and the 42 comes back as the roll.
TEST(StandinCommands, EachRequestMeetsItsAnswer) {
  CommandAnswers answers;
  const auto login = CommandAnswers::Clock::now();
  answers.loggedIn("Tester", login);
  const auto later = login + std::chrono::seconds(75);
  auto reply = [&](int code, const std::string &args) {
    std::string text;
    for (const CommandAnswers::Reply &r : answers.answer(code, args, later, 42))
      text += "<" + std::to_string(r.code) + (r.args.empty() ? "" : "|" + r.args) + ">";
    // Separators become | so that the expected texts stay readable.
    for (char &c : text)
      if (c == '\x1f') c = '|';
    return text;
  };
  const struct {
    int code;
    std::string args, replies;
  } cases[] = {
      {CL_SAY, " hello", "<230|Tester| hello>"},
      {CL_SAY, "", "<230|Tester|>"},
      {CL_WHISPER, "Visitor" + S + " hi", "<316>"},  // not near yet
      {CL_WHISPER, "Bob" + S + " hi", "<316>"},
      {CL_ROLL, "", "<226|Tester|42>"},
      {CL_REQUEST_TIME_PLAYED, "", "<82|75>"},
      {CL_DEBUG_GIVE, "wood", "<302>"},
      {CL_DEBUG_TELEPORT, "1" + S + "2", "<302>"},
      {CL_DEBUG_SIMULATE_YIELDS, "", "<302>"},
      {CL_LOCATION, "10" + S + "20", ""},
      {CL_CANCEL, "", ""},
      {CL_LEAVE_GROUP, "", ""},
      {CL_SKIP_TUTORIAL, "", ""},
      {CL_TARGET_NPC, "0", ""},
      {CL_SELECT_PLAYER, "Visitor", ""},
      {CL_CRAFT, "sword", "<263>"},
      {CL_CAST, "fireball", "<252>"},
      {CL_GATHER, "10", "<278>"},
      {CL_MOUNT, "30", "<278>"},
      {CL_DECLARE_WAR_ON_USER, "Bob", "<303>"},
      {CL_DISMOUNT, "", "<258>"},
      {CL_LEAVE_CITY, "", "<272>"},
  };
  // An empty expectation means that the request is accepted without any reply.
  for (const auto &c : cases) EXPECT_EQ(reply(c.code, c.args), c.replies) << c.code << " " << c.args;

  // The visitor is near from its arrival until it leaves.
  answers.sent("\x02" "83" + S + "Visitor");
  EXPECT_EQ(reply(CL_WHISPER, "Visitor" + S + " hi"), "<231|Visitor| hi>");
  EXPECT_EQ(reply(CL_INVITE_TO_GROUP, "Visitor"), "");
  answers.sent("\x02" "85" + S + "Visitor");
  EXPECT_EQ(reply(CL_WHISPER, "Visitor" + S + " hi"), "<316>");
  answers.sent("\x02" "94" + S + "Visitor" + S + "1" + S + "2");
  EXPECT_TRUE(answers.visitorNear());
  answers.sent("\x02" "91" + S + "Visitor");
  EXPECT_FALSE(answers.visitorNear());
}

// Runs a deconstruction through the real server, where the end has to be sent by the server itself
// once the time is up, without a further request.
TEST(Standin, AnswersItemRequestsAndEndsATakingApartLater) {
  std::ostringstream log;
  StandinServer server(log, std::vector<ScriptLine>{});
  server.accounts() = Accounts({"Warrior"});
  ASSERT_TRUE(server.accounts().seed("Tester", "secret"));
  ItemData data;
  data.items["wood"].maxHealth = 3;
  data.items["chest"].maxHealth = 3;
  data.objectTypes["chest"].containerSlots = 8;
  data.objectTypes["chest"].deconstructs = "chest";
  server.items() = ItemModel(data);
  // "ready" is the last line on purpose: once the client has it, the frames that set up the slot
  // and the chest have gone out before it.
  server.afterLogin({parseScriptLine("SV_INVENTORY_SLOT 0 2 wood 5 3 0 \"\""), parseScriptLine("SV_OBJECT 601 930 610 chest"),
                     parseScriptLine("SV_OBJECT_OWNER 601 player $user"), parseScriptLine("SV_MESSAGE ready")});
  ASSERT_TRUE(server.listen(0));
  std::thread serving([&] { server.run(true); });
  {
    Socket socket;
    ASSERT_EQ(socket.connect("127.0.0.1", server.port()), 0);
    sendMessage(Message(CL_LOGIN, makeArgs(std::string("Tester"), platform::sha256Hex("secret"), std::string("v1"))),
                socket);
    std::string got;
    // Asking for a single byte returns with whatever has arrived, so the loop can look for the
    // marker without knowing the length of the login data.
    for (int i = 0; i < 50 && got.find("ready") == std::string::npos; ++i) got += receiveUpTo(socket, 1);
    ASSERT_NE(got.find("ready"), std::string::npos);
    sendMessage(Message(CL_SWAP, makeArgs(0, 2, 601, 0)), socket);
    // A slot is emptied by an empty item name, which leaves two separators side by side. The last
    // argument is empty too, hence the separator before each 0x03.
    const std::string swapped = "\x02" "100" + S + "0" + S + "2" + S + S + "0" + S + "0" + S + "0" + S + "\x03"
                                "\x02" "100" + S + "601" + S + "0" + S + "wood" + S + "5" + S + "3" + S + "0" + S + "\x03";
    EXPECT_EQ(receiveUpTo(socket, swapped.size()), swapped);
    sendMessage(Message(CL_DECONSTRUCT, makeArgs(601)), socket);
    // This answer has only five bytes, so asking for 10 waits out the 2 s and also shows that
    // nothing else follows it.
    EXPECT_EQ(receiveUpTo(socket, 10), "\x02" "286\x03");  // not empty
    sendMessage(Message(CL_SWAP, makeArgs(601, 0, 0, 2)), socket);
    // Reads the swap's two frames away, so that they do not mix with the next answer.
    receiveUpTo(socket, swapped.size());
    sendMessage(Message(CL_DECONSTRUCT, makeArgs(601)), socket);
    EXPECT_EQ(receiveUpTo(socket, 10), "\x02" "112" + S + "1500\x03");
    // The end comes after the action's time, with the kit.
    const std::string ended = "\x02" "113\x03" "\x02" "92" + S + "601\x03"
                              "\x02" "100" + S + "0" + S + "0" + S + "chest" + S + "1" + S + "3" + S + "0" + S + "\x03"
                              "\x02" "101" + S + "chest" + S + S + "1\x03";
    got.clear();
    // The action takes 1500 ms, less than the 2 s of one wait; further rounds gather the frames if
    // they come in pieces. The wood went back to slot 2, so the kit is expected in slot 0, with
    // the health of 3 set in the data above.
    for (int i = 0; i < 5 && got.size() < ended.size(); ++i) got += receiveUpTo(socket, ended.size() - got.size());
    EXPECT_EQ(got, ended);
  }
  server.stop();
  serving.join();
  // The line breaks on both sides make the search match a whole log line, not a part of a longer
  // one.
  EXPECT_NE(log.str().find("\n<- CL_SWAP 0 2 601 0\n"), std::string::npos);
  EXPECT_NE(log.str().find("\n-> SV_ACTION_STARTED 1500\n"), std::string::npos);
}
