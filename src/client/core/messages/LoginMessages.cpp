/*
 * Carries the client from connecting to playing, and keeps track of who is there and what they
 * say. onWelcome moves the connection to LOGGED_IN and onInitialDataSent to LOADED, while refusals
 * only open a window. Two collections are kept apart: _onlineUsers holds names of users in the
 * world, _otherUsers the avatars known to this client. Chat handlers compare names with _username
 * to tell the player's own lines from those of others.
 */
#include "client/core/messages/LoginMessages.h"

#include <cstdint>
#include <string>

#include "Message.h"
#include "MessageCode.h"
#include "Process.h"
#include "TextUtilities.h"
#include "client/core/Client.h"
#include "client/core/MessageFrame.h"
#include "client/core/MessageTables.h"
#include "client/ui/Button.h"
#include "client/ui/InfoWindow.h"
#include "client/ui/Window.h"
#include "client/ui/TextBox.h"
#include "client/world/Avatar.h"
#include "client/world/ClientVehicle.h"

namespace {
// Every name takes at least one byte and a separator: a longer count cannot
// be honest, and the loop must not run on for a count the frame lacks.
constexpr std::int32_t MAX_LISTED_USERS = static_cast<std::int32_t>(MessageFrame::FRAME_LIMIT / 2);
}  // namespace

void LoginMessages::registerHandlers(Client &c) {
  MessageDispatcher &d = c._messageDispatcher;
  Client *client = &c;
  auto on = [&d, client](int code, void (*handler)(Client &, MessageFrame &)) {
    d.setHandler(code, [client, handler](MessageFrame &frame) { handler(*client, frame); });
  };
  on(SV_VERSION_MISMATCH, onVersionMismatch);
  on(SV_PING_REPLY, onPingReply);
  on(SV_WELCOME, onWelcome);
  on(SV_INITIAL_DATA_SENT, onInitialDataSent);
  on(SV_SERVER_FULL, onServerFull);
  // The text is built when the frame arrives, so it names the user of that login attempt and not
  // the one set at registration.
  on(SV_USER_ALREADY_CONNECTED, [](Client &cl, MessageFrame &f) {
    refuse(cl, f, "The user " + cl._username + " is already connected to the server.");
  });
  on(SV_INVALID_USERNAME,
     [](Client &cl, MessageFrame &f) { refuse(cl, f, "The username " + cl._username + " is invalid."); });
  // ErrorMessages::registerHandlers passes over this code and SV_NAME_TAKEN, leaving them to these
  // handlers; the texts still come from the shared table.
  on(SV_NO_SUCH_ACCOUNT, [](Client &cl, MessageFrame &f) { refuse(cl, f, errorMessages[SV_NO_SUCH_ACCOUNT].text); });
  on(SV_NAME_TAKEN, [](Client &cl, MessageFrame &f) { refuse(cl, f, errorMessages[SV_NAME_TAKEN].text); });
  on(SV_WRONG_PASSWORD, [](Client &cl, MessageFrame &f) { refuse(cl, f, "Password does not match that username."); });
  on(SV_TIME_PLAYED, onTimePlayed);
  on(SV_ECHO, onEcho);
  on(SV_SHOW_SKIP_TUTORIAL, [](Client &cl, MessageFrame &f) { onSkipTutorial(cl, f, true); });
  on(SV_HIDE_SKIP_TUTORIAL, [](Client &cl, MessageFrame &f) { onSkipTutorial(cl, f, false); });
  on(SV_USER_JOINED, onUserJoined);
  on(SV_ONLINE_USERS, onOnlineUsers);
  on(SV_USER_LEFT, [](Client &cl, MessageFrame &f) { onUserGone(cl, f, true); });
  on(SV_USER_OUT_OF_RANGE, [](Client &cl, MessageFrame &f) { onUserGone(cl, f, false); });
  on(SV_MESSAGE, onMessage);
  on(SV_NOTHING_RECOVERED, onNothingRecovered);
  on(SV_SAY, onSay);
  on(SV_WHISPER, onWhisper);
  on(SV_ROLLED, onRolled);
  // The three outcomes share one handler, which tells them apart by frame.code().
  on(SV_TOSS_HEADS, onToss);
  on(SV_TOSS_TAILS, onToss);
  on(SV_TOSS_ODDS, onToss);
}

// The window is added to the client before it is shown, and no pointer to it is kept here.
void LoginMessages::showInfo(Client &c, const std::string &text) {
  auto *window = new InfoWindow(c, text);
  c.addWindow(window);
  c.showWindow(window);
}

void LoginMessages::refuse(Client &c, MessageFrame &frame, const std::string &text) {
  if (!frame.ended()) return;
  showInfo(c, text);
}

void LoginMessages::onVersionMismatch(Client &c, MessageFrame &frame) {
  std::string serverVersion;
  frame >> lastText(serverVersion);
  if (!frame.ended()) return;
  showInfo(c, "Version mismatch. Server: v" + serverVersion + "; client: v" + versionString());
}

void LoginMessages::onPingReply(Client &c, MessageFrame &frame) {
  std::uint32_t ticks = 0;
  frame >> ticks;
  if (!frame.ended()) return;
  // Set only after the end check, so a malformed reply does not count as a sign of life.
  c._lastPingReply = c._time;
  // Signed, so an echo from the future (or a server's own number) gives no
  // huge latency; a wrapped tick counter still subtracts right.
  const std::int32_t roundTrip = static_cast<std::int32_t>(c._time - ticks);
  // Half the round trip is taken as the one-way delay. Sent at 900 and back at 1000 gives 50. Sent
  // 10 ticks before the counter wraps and back at 20 gives 30, so 15. An echo of 1100 at time 1000
  // gives -100, so 0.
  c._latency = roundTrip > 0 ? static_cast<std::uint32_t>(roundTrip / 2) : 0;
}

void LoginMessages::onWelcome(Client &c, MessageFrame &frame) {
  if (!frame.ended()) return;
  // Takes the keyboard focus from the text boxes, so typing no longer lands in the login form.
  TextBox::setFocus(c, nullptr);
  if (c._createWindow) c._createWindow->hide();
  c._character.setName(c._username);
  c._connection.state(LOGGED_IN);
  c._loggedIn = true;
  // Both ping times start from this moment, so time spent before the login is not counted against
  // the link.
  c._lastPingReply = c._lastPingSent = c._time;
  c._debug << Color::SYSTEM_MESSAGE << "Welcome to Mirvon!" << Log::END_LINE;
  // The player's own name is entered here; other names come through onUserJoined and
  // onOnlineUsers.
  c._onlineUsers.insert(c._username);
  // The online list is redrawn here once it exists.
  if (c._inventoryWindow) c._inventoryWindow->show();
}

void LoginMessages::onInitialDataSent(Client &c, MessageFrame &frame) {
  // Acts before the end check: the server's data are complete either way.
  c._connection.state(LOADED);
  // From here on, ItemMessages::onKnownList rebuilds the unlock filter with each list. Lists that
  // arrive before this flag is set skip that step.
  c._loaded = true;
  c._lastPingReply = c._time;
  // Answers the server so that it learns the initial data arrived. The reply goes out after the
  // state is set to LOADED.
  sendMessage(Message(CL_INITIAL_DATA_RECEIVED), c._connection.socket());
  (void)frame;
}

void LoginMessages::onServerFull(Client &c, MessageFrame &frame) {
  if (!frame.ended()) return;
  // Undoes the login before telling the player: the flag falls, the player's data are forgotten,
  // and the login boxes get the focus back.
  c._loggedIn = false;
  c.forgetLoggedInPlayer();
  c.focusLoginBoxes();
  showInfo(c, "The server is full; attempting reconnection.");
}

void LoginMessages::onTimePlayed(Client &c, MessageFrame &frame) {
  std::int32_t seconds = 0;
  frame >> seconds;
  if (!frame.ended()) return;
  c._debug << "Time played: " << formatDuration(seconds) << Log::END_LINE;
}

// Sends back the message named in the frame: its first field becomes the code of the reply, and
// the rest becomes the arguments.
void LoginMessages::onEcho(Client &c, MessageFrame &frame) {
  int code = 0;
  frame >> code;
  std::string arguments;
  // The arguments go back as they came, separators and all.
  if (!frame.failed() && frame.delimiter() != Message::END) {
    // Read in one piece up to the end mark, without splitting into fields. The mark itself must
    // then be consumed, or the end check below would fail. A bare code already stopped at the
    // mark, so this step is skipped and the arguments stay empty.
    arguments = frame.readUntil(Message::END);
    frame.readDelimiter();
  }
  if (!frame.ended()) return;
  sendMessage(Message(code, arguments), c._connection.socket());
}

void LoginMessages::onSkipTutorial(Client &c, MessageFrame &frame, bool shown) {
  // The button may not exist yet, in which case the message has no effect.
  if (!frame.ended() || !c._skipTutorialButton) return;
  if (shown)
    c._skipTutorialButton->show();
  else
    c._skipTutorialButton->hide();
}

// Touches the log and the online names only; no avatar is made here.
void LoginMessages::onUserJoined(Client &c, MessageFrame &frame) {
  std::string name;
  frame >> lastText(name);
  if (!frame.ended()) return;
  c._debug << name << " has joined the world." << Log::END_LINE;
  c._onlineUsers.insert(name);
}

void LoginMessages::onOnlineUsers(Client &c, MessageFrame &frame) {
  std::int32_t count = 0;
  frame >> count;
  // Caps the loop; a negative count passes through and reads nothing. The name at the last index
  // is read with lastText, so the cap also decides which name that is.
  if (count > MAX_LISTED_USERS) count = MAX_LISTED_USERS;
  // The names read are added before the end check.
  for (std::int32_t i = 0; i < count && !frame.failed(); ++i) {
    std::string name;
    if (i + 1 < count)
      frame >> name;
    else
      frame >> lastText(name);
    // A failed read may leave the name empty or partial, so it is not added.
    if (!frame.failed()) c._onlineUsers.insert(name);
  }
}

// Serves both leaving the world and going out of range. Either way the avatar goes; only leaving
// also touches the log and the online names.
void LoginMessages::onUserGone(Client &c, MessageFrame &frame, bool leftTheWorld) {
  std::string name;
  frame >> lastText(name);
  if (!frame.ended()) return;
  auto it = c._otherUsers.find(name);
  if (it != c._otherUsers.end()) {
    Avatar *avatar = it->second;
    if (avatar->vehicle()) {
      // The driver's seat is cleared before the avatar is removed, or the vehicle would go on
      // pointing at an entity that is gone. The vehicle is found by comparing drivers across the
      // objects, and the search stops at the first match.
      for (const auto &entry : c._objects) {
        auto *vehicle = dynamic_cast<ClientVehicle *>(entry.second);
        if (vehicle && vehicle->driver() == avatar) {
          vehicle->setDriver(nullptr);
          break;
        }
      }
    }
    // Also forgets the name, the target and the hovered entity.
    c.removeEntity(avatar);
  }
  // A user out of range is still online, so the name stays in _onlineUsers.
  if (!leftTheWorld) return;
  c._debug << name << " has left the world." << Log::END_LINE;
  c._onlineUsers.erase(name);
  // The online list and the group panel are redrawn here once they exist.
}

void LoginMessages::onMessage(Client &c, MessageFrame &frame) {
  std::string text;
  frame >> lastText(text);
  if (!frame.ended()) return;
  c.addChatMessage(text, Color::SYSTEM_MESSAGE);
}

void LoginMessages::onNothingRecovered(Client &c, MessageFrame &frame) {
  if (!frame.ended()) return;
  c.addChatMessage("Failed to recover anything useful.", Color::SYSTEM_MESSAGE);
}

void LoginMessages::onSay(Client &c, MessageFrame &frame) {
  std::string name, message;
  frame >> name >> lastText(message);
  // A line that fails the end check is dropped whole, so no part of it reaches the chat.
  if (!frame.ended()) return;
  // The player's own line was shown when it was typed.
  if (name == c._username) return;
  c.addChatMessage("[" + name + "] " + message, Color::SAY);
}

void LoginMessages::onWhisper(Client &c, MessageFrame &frame) {
  std::string name, message;
  frame >> name >> lastText(message);
  if (!frame.ended()) return;
  c.addChatMessage("[From " + name + "] " + message, Color::WHISPER);
  // Remembered only for a whole frame, so a broken whisper does not replace the last sender.
  c._lastWhisperer = name;
}

void LoginMessages::onRolled(Client &c, MessageFrame &frame) {
  std::string name;
  std::int32_t number = 0;
  frame >> name >> number;
  if (!frame.ended()) return;
  // Compared by name, so the player reads "You rolled 7" where others read the name in front.
  const std::string who = name == c._username ? "You" : name;
  c.addChatMessage(who + " rolled " + std::to_string(number), Color::SYSTEM_MESSAGE);
}

// Depends on its arguments alone. The verb changes with the subject, "You toss" against "tosses"
// after a name, and a code that is neither heads nor tails gives the odds line.
std::string LoginMessages::tossLine(const std::string &name, const std::string &username, int code) {
  const std::string who = name == username ? "You toss " : name + " tosses ";
  if (code == SV_TOSS_HEADS) return who + "two heads.  A win!";
  if (code == SV_TOSS_TAILS) return who + "two tails.  A loss.";
  return who + "odds.  Try again.";
}

void LoginMessages::onToss(Client &c, MessageFrame &frame) {
  std::string name;
  frame >> lastText(name);
  if (!frame.ended()) return;
  c.addChatMessage(tossLine(name, c._username, frame.code()), Color::SYSTEM_MESSAGE);
}
