#pragma once

#include <string>

class Client;
class MessageFrame;

// The server's messages about the login and the link (version, keep-alive,
// welcome, refusals, echo), users joining and leaving, and chat: said and
// whispered lines, server texts, dice and coins, the time played.
class LoginMessages {
 public:
  static void registerHandlers(Client &client);
  // A coin toss's chat line for SV_TOSS_HEADS, _TAILS or _ODDS. The chat log
  // lays it out word by word.
  static std::string tossLine(const std::string &name, const std::string &username, int code);

 private:
  // An information window with the text, in front.
  static void showInfo(Client &client, const std::string &text);
  // A frame of no arguments that passes its end check shows the text.
  static void refuse(Client &client, MessageFrame &frame, const std::string &text);

  static void onVersionMismatch(Client &client, MessageFrame &frame);
  static void onPingReply(Client &client, MessageFrame &frame);
  static void onWelcome(Client &client, MessageFrame &frame);
  static void onInitialDataSent(Client &client, MessageFrame &frame);
  static void onServerFull(Client &client, MessageFrame &frame);
  static void onTimePlayed(Client &client, MessageFrame &frame);
  static void onEcho(Client &client, MessageFrame &frame);
  static void onSkipTutorial(Client &client, MessageFrame &frame, bool shown);
  static void onUserJoined(Client &client, MessageFrame &frame);
  static void onOnlineUsers(Client &client, MessageFrame &frame);
  static void onUserGone(Client &client, MessageFrame &frame, bool leftTheWorld);
  static void onMessage(Client &client, MessageFrame &frame);
  static void onNothingRecovered(Client &client, MessageFrame &frame);
  static void onSay(Client &client, MessageFrame &frame);
  static void onWhisper(Client &client, MessageFrame &frame);
  static void onRolled(Client &client, MessageFrame &frame);
  static void onToss(Client &client, MessageFrame &frame);
};
