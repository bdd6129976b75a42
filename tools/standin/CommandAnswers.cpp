/*
 * Answers a logged-in player's commands from little state: the user's name, the login time and
 * whether the visitor is near. loggedIn() sets it, sent() follows the visitor through outgoing
 * frames, and answer() reads it without changing it, so its replies affect the state only if they
 * are passed to sent().
 */
#include "CommandAnswers.h"

#include "Message.h"
#include "MessageCode.h"

void CommandAnswers::loggedIn(const std::string &user, Clock::time_point at) {
  _user = user;
  _loginTime = at;
  // A new login forgets the visitor, so the frames that place it must pass through sent() after
  // this call.
  _visitorNear = false;
}

void CommandAnswers::sent(const std::string &frame) {
  if (frame.empty() || frame.front() != Message::START) return;
  const size_t codeEnd = frame.find(Message::DELIMITER);
  // A frame without a delimiter carries no arguments, so it can't name the visitor.
  if (codeEnd == std::string::npos) return;
  const std::string code = frame.substr(1, codeEnd - 1);
  const size_t nameEnd = frame.find(Message::DELIMITER, codeEnd + 1);
  const std::string name = frame.substr(codeEnd + 1, nameEnd == std::string::npos ? std::string::npos : nameEnd - codeEnd - 1);
  if (name != VISITOR) return;
  for (int arriving : {SV_USER_JOINED, SV_USER_LOCATION, SV_USER_LOCATION_INSTANT})
    if (code == std::to_string(arriving)) _visitorNear = true;
  for (int leaving : {SV_USER_LEFT, SV_USER_OUT_OF_RANGE})
    if (code == std::to_string(leaving)) _visitorNear = false;
}

std::vector<CommandAnswers::Reply> CommandAnswers::answer(int code, const std::string &args, Clock::time_point now,
                                                          int roll) const {
  // Without a delimiter find() gives npos, and the whole text is the first word.
  const std::string firstWord = args.substr(0, args.find(Message::DELIMITER));
  switch (code) {
    case CL_SAY:
      return {{SV_SAY, makeArgs(_user, args)}};
    case CL_WHISPER: {
      const size_t split = args.find(Message::DELIMITER);
      // Splits at the first delimiter alone, so later ones stay in the message.
      const std::string message = split == std::string::npos ? std::string() : args.substr(split + 1);
      if (firstWord == VISITOR && _visitorNear) return {{SV_WHISPER, makeArgs(std::string(VISITOR), message)}};
      return {{SV_PLAYER_NOT_FOUND, ""}};
    }
    case CL_ROLL:
      return {{SV_ROLLED, makeArgs(_user, roll)}};
    case CL_REQUEST_TIME_PLAYED: {
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - _loginTime).count();
      return {{SV_TIME_PLAYED, makeArgs(static_cast<long long>(seconds))}};
    }
    case CL_CRAFT:
      return {{SV_RECIPE_NOT_KNOWN, ""}};
    case CL_CONSTRUCT_ITEM:
      return {{SV_SLOT_EMPTY, ""}};
    case CL_CONSTRUCT:
      return {{SV_CONSTRUCTION_NOT_KNOWN, ""}};
    case CL_CAST:
      return {{SV_SPELL_NOT_KNOWN, ""}};
    case CL_DISMOUNT:
      return {{SV_NOT_IN_VEHICLE, ""}};
    case CL_LEAVE_CITY:
    case CL_DECLARE_WAR_ON_CITY:
      return {{SV_NOT_IN_CITY, ""}};
    case CL_GATHER:
    case CL_DECONSTRUCT:
    case CL_TAME_NPC:
    case CL_DROP:
    case CL_SWAP:
    case CL_TRADE:
    case CL_SET_MERCHANT_SLOT:
    case CL_CLEAR_MERCHANT_SLOT:
    case CL_TAKE:
    case CL_MOUNT:
    case CL_CEDE:
      return {{SV_NO_SUCH_OBJECT, ""}};
    case CL_DECLARE_WAR_ON_USER:
    case CL_RECRUIT:
    case CL_INVITE_TO_GROUP:
      // An empty list means the request was taken without a reply, which differs from a refusal.
      if (firstWord == VISITOR && _visitorNear) return {};
      return {{SV_NO_SUCH_USER, ""}};
    default:
      break;
  }
  // Reached by codes without a case above. The range includes both ends, so a code numbered
  // between them is refused as well.
  if (code >= CL_DEBUG_GIVE && code <= CL_DEBUG_SIMULATE_YIELDS) return {{SV_NO_PERMISSION, ""}};
  // Walking, cancelling, leaving a group, skipping the tutorial, targets and
  // selections, and whatever else: taken silently.
  return {};
}
