#pragma once

#include <chrono>
#include <string>
#include <vector>

// What the stand-in answers a logged-in player's requests: chat goes back as
// the server would send it, whispers reach the visitor of the after-login
// script while it is near, and every other command meets its fitting
// refusal (or is taken silently).
class CommandAnswers {
 public:
  using Clock = std::chrono::steady_clock;
  struct Reply {
    int code;
    std::string args;
  };
  // The one other player whispers can reach.
  static constexpr const char *VISITOR = "Visitor";

  void loggedIn(const std::string &user, Clock::time_point at);
  // A frame sent to the client (0x02 up to its 0x03): the visitor is near
  // from its joining or placing until it leaves or goes out of range.
  void sent(const std::string &frame);
  bool visitorNear() const { return _visitorNear; }

  // The replies to one request (its code and argument text); `roll` is the
  // number a roll gives.
  std::vector<Reply> answer(int code, const std::string &args, Clock::time_point now, int roll) const;

 private:
  std::string _user;
  Clock::time_point _loginTime;
  bool _visitorNear = false;
};
