/*
 * Checks how a message becomes bytes and how those bytes leave through a socket. A frame is 0x02,
 * the code in decimal, then 0x1f and the argument text unless that is empty, and 0x03 at the end.
 * makeArgs joins its values with 0x1f, and toString strips framing bytes from text on the way. The
 * sending tests use either a real loopback connection, read back at the other end, or an unusable
 * socket with a recording log attached through the global debugLog pointer.
 */
#include "Message.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "AliasOfShort.h"
#include "Color.h"
#include "Log.h"
#include "MessageCode.h"
#include "Serial.h"
#include "Socket.h"

namespace {
const std::string S(1, '\x1f');

// Takes numbers because a hex escape in a literal swallows any hex digits after it: 0x02 followed
// by the digit 8 would become one escape. The string literals further down are split in two for
// the same reason.
std::string frame(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out += static_cast<char>(b);
  return out;
}

// A Socket connected to a loopback peer we can read from.
struct LoopbackPair {
  // Port 0 lets the system pick a free port, which localPort then reports. One thread can connect
  // first and accept afterwards, because the system completes the connection for a listening
  // socket by itself.
  LoopbackPair() {
    listener = platform::listenLoopback(0);
    EXPECT_EQ(socket.connect("127.0.0.1", platform::localPort(listener)), 0);
    peer = platform::acceptClient(listener, 2000);
  }
  // Closes just the two raw handles; the Socket member gives up its own when it is destroyed after
  // this body.
  ~LoopbackPair() {
    platform::closeTcpSocket(peer);
    platform::closeTcpSocket(listener);
  }
  // Gives up when nothing arrives in time, the other end closes or a read fails, so a short result
  // shows up as a failed comparison and not as a hang. The last chunk is appended whole, so the
  // result can be longer than size.
  std::string readAll(size_t size) {
    std::string got;
    char buffer[4096];
    while (got.size() < size && platform::waitReadable(peer, 2000) == 1) {
      long n = platform::receiveSome(peer, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
    }
    return got;
  }
  Socket socket;
  platform::SocketHandle listener, peer;
};

// Keeps finished lines in memory; the empty file name means no file. write does nothing because
// END_LINE stores the line itself, and the colour stays at the last one set, since no control
// resets it.
struct RecordingLog : Log {
  RecordingLog() : Log("") {}
  using Log::operator<<;
  void write(const std::string &, const Color &) override {}
  Log &operator<<(const Color &c) override {
    color = c;
    return *this;
  }
  Log &operator<<(Control control) override {
    if (control == END_LINE) lines.push_back(current), current.clear();
    return *this;
  }
  Log &operator<<(const std::string &text) override {
    current += text;
    return *this;
  }
  Color color;
  std::string current;
  std::vector<std::string> lines;
};
}  // namespace

TEST(Message, FrameBytes) {
  // An empty argument text leaves out the separator too, so CL_SAY with no arguments and CL_SAY
  // with one empty string give the same four bytes.
  struct Case {
    Message message;
    std::string wire;
  } cases[] = {
      {Message(CL_PING), frame({0x02, '4', 0x03})},
      {Message(CL_SAY, ""), frame({0x02, '7', '6', 0x03})},
      {Message(CL_CLEAR_MERCHANT_SLOT, makeArgs(5, 0)), frame({0x02, '2', '7', 0x1f, '5', 0x1f, '0', 0x03})},
      {Message(26, makeArgs(5, 0)), frame({0x02, '2', '6', 0x1f, '5', 0x1f, '0', 0x03})},
      {Message(CL_LOCATION, makeArgs(100.5, 20.0)), "\x02" "8" + S + "100.5" + S + "20\x03"},
      {Message(-12, "x"), "\x02-12" + S + "x\x03"},
      {Message(2147483647, ""), "\x02" "2147483647\x03"},
      {Message(CL_SAY, makeArgs(std::string())), frame({0x02, '7', '6', 0x03})},
  };
  for (const Case &c : cases) EXPECT_EQ(c.message.toWire(), c.wire) << c.message;
  EXPECT_EQ(cases[3].wire.size(), 8u);
}

TEST(Message, ArgumentText) {
  // Doubles keep six significant digits, so 1234567.0 becomes 1.23457e+06, and the exponent form
  // also starts below 0.0001. An empty string among others still gets its separator, which is why
  // an empty middle value leaves two in a row.
  struct Case {
    std::string got, want;
  } cases[] = {
      {makeArgs(1234567.0), "1.23457e+06"},
      {makeArgs(123.456789), "123.457"},
      {makeArgs(0.5), "0.5"},
      {makeArgs(1000000.0), "1e+06"},
      {makeArgs(0.0001), "0.0001"},
      {makeArgs(0.00001), "1e-05"},
      {makeArgs(-3), "-3"},
      {makeArgs(static_cast<int16_t>(-32768)), "-32768"},
      {makeArgs(4294967295u), "4294967295"},
      {makeArgs('q'), "q"},
      {makeArgs(5, 0), "5" + S + "0"},
      {makeArgs(std::string(), "x"), S + "x"},
      {makeArgs("a", std::string(), "b"), "a" + S + S + "b"},
      {makeArgs(std::string()), ""},
      {makeArgs(7u, "id", 2u, -1), "7" + S + "id" + S + "2" + S + "-1"},
      {toString(2.0), "2"},
      {makeArgs(Serial(4000000000u)), "4000000000"},
      {makeArgs(Serial(0), 3u), "0" + S + "3"},
      {makeArgs(ArmourClass(-12)), "-12"},
      {makeArgs(Serial(7), 2u, std::string("axe"), 1u, std::string("coin"), 5u),
       "7" + S + "2" + S + "axe" + S + "1" + S + "coin" + S + "5"},
  };
  for (const Case &c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Message, TextLosesFramingBytes) {
  // Holds all three framing bytes. They are dropped and not replaced, so text from a value can
  // neither end its frame early nor add an argument.
  const std::string sneaky = std::string("a\x02" "b\x03" "c") + S + "d";
  EXPECT_EQ(toString(sneaky), "abcd");
  EXPECT_EQ(toString(sneaky.c_str()), "abcd");
  EXPECT_EQ(makeArgs(sneaky, 1), "abcd" + S + "1");
  EXPECT_EQ(toString(std::string("\x1f\x1f")), "");
  EXPECT_EQ(toString(std::string("caf\xc3\xa9 \x01")), "caf\xc3\xa9 \x01");  // other bytes stay
  // A prepared argument text is the caller's: it goes out unchanged.
  EXPECT_EQ(Message(8, "5" + S + "6").toWire(), "\x02" "8" + S + "5" + S + "6\x03");
}

TEST(Message, LogForm) {
  std::ostringstream out;
  out << Message(26, makeArgs(5, 0));
  EXPECT_EQ(out.str(), "26(5" + S + "0)");
}

TEST(Message, NothingIsSentWithoutASocketLibrary) {
  ASSERT_FALSE(Socket::winsockStarted());
  RecordingLog log;
  debugLog = &log;
  Socket socket;
  // The copy shares the handle, so both must be closed before the library counts as stopped.
  Socket stale = socket;
  socket.close();
  stale.close();
  ASSERT_FALSE(Socket::winsockStarted());
  // With the library stopped the call returns before trying to send, so not even a failure line
  // reaches the attached log.
  sendMessage(Message(CL_PING, "1"), stale);
  EXPECT_TRUE(log.lines.empty());
  debugLog = nullptr;
}

TEST(Message, SendFailureGoesToTheDebugLog) {
  RecordingLog log;
  debugLog = &log;
  // This socket has a handle but no connection, so the send itself fails. The logged line holds
  // the message in its log form and the handle number.
  Socket unconnected;
  sendMessage(Message(26, makeArgs(5, 0)), unconnected);
  debugLog = nullptr;
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "Failed to send command \"26(5" + S + "0)\" to socket " +
                              std::to_string(unconnected.handle()));
  EXPECT_EQ(log.color, Color::FAILURE);
  sendMessage(Message(CL_PING), unconnected);  // no log attached: nothing at all
}

TEST(Message, SendsWholeFrames) {
  LoopbackPair pair;
  Message small(CL_LOCATION, makeArgs(100.5, 20));
  sendMessage(small, pair.socket);
  EXPECT_EQ(pair.readAll(small.toWire().size()), small.toWire());
}

TEST(Message, ConcurrentSendsNeverInterleave) {
  LoopbackPair pair;
  // Big frames, so each send takes many short writes while the peer reads.
  const Message a(CL_SAY, std::string(3 * 1024 * 1024, 'a'));
  const Message b(CL_FEEDBACK, std::string(3 * 1024 * 1024, 'b'));
  const int rounds = 4;
  std::thread first([&] { for (int i = 0; i < rounds; ++i) sendMessage(a, pair.socket); });
  std::thread second([&] { for (int i = 0; i < rounds; ++i) sendMessage(b, pair.socket); });
  size_t total = rounds * (a.toWire().size() + b.toWire().size());
  // The reading must happen before the joins: once the socket buffers are full the senders wait
  // for this side, and joining first would never end.
  std::string got = pair.readAll(total);
  first.join();
  second.join();
  ASSERT_EQ(got.size(), total);
  int as = 0, bs = 0;
  // Walks the bytes one whole frame at a time, in whatever order the threads won. A position where
  // neither frame matches in full means that two sends were mixed, and FAIL leaves the test there.
  for (size_t at = 0; at < got.size();) {
    if (got.compare(at, a.toWire().size(), a.toWire()) == 0) {
      ++as, at += a.toWire().size();
    } else if (got.compare(at, b.toWire().size(), b.toWire()) == 0) {
      ++bs, at += b.toWire().size();
    } else {
      FAIL() << "frames interleaved at byte " << at;
    }
  }
  EXPECT_EQ(as, rounds);
  EXPECT_EQ(bs, rounds);
}
