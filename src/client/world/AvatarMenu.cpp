// The player-to-player actions an avatar offers in the target panel's menu.
#include <functional>
#include <string>

#include "Message.h"
#include "MessageCode.h"
#include "client/core/Client.h"
#include "client/ui/Button.h"
#include "client/ui/List.h"
#include "client/world/Avatar.h"

namespace {
// Starts with a space because it is appended to a finished sentence.
const char *const WHILE_YOU_ARE_A_CITIZEN =
    " While you are a member of a city, this personal war will not be active.";

std::string whileCitizen(const std::string &name) {
  return " While " + name + " is a member of a city, this personal war will not be active.";
}
}  // namespace

// Adds one row per action to the end of the menu without clearing it first. Wars, cities and
// kingship are read now, so a row's state and tooltip stay as built until the menu is filled
// again.
void Avatar::fillContextMenu(List &menu) {
  Client &client = _client;
  const std::string &name = _name;
  const std::string &city = _city;
  const std::string &ownCity = client._character.city();
  const bool hasCity = !city.empty(), ownHasCity = !ownCity.empty();
  const Socket &socket = client._connection.socket();

  // One row: disabled rows keep their tooltip as the reason.
  auto add = [&](const std::string &caption, bool enabled, const std::string &tooltip,
                 MessageCode code, const std::string &argument) {
    // The argument is captured by value: `name` and `city` refer into the avatar, and the button
    // may be clicked after those strings have changed.
    auto *button = new Button({0, 0, menu.width(), menu.rowHeight()}, caption,
                              [&socket, code, argument] { sendMessage(Message(code, makeArgs(argument)), socket); });
    button->setTooltip(tooltip);
    if (!enabled) button->disable();
    menu.addChild(button);  // the menu owns it
  };

  add("Invite to group", true, "Invite " + name + " into your group.", CL_INVITE_TO_GROUP, name);

  const bool atWar = client.isAtWarWithPlayer(name);
  // The notes about citizenship follow only when war can be declared. If both players have cities,
  // the tooltip has three sentences: the declaration, then one note for each.
  add("Declare war", !atWar,
      atWar ? "You are already at war with " + name + "."
            : "Declare war on " + name + "." + (ownHasCity ? WHILE_YOU_ARE_A_CITIZEN : "") +
                  (hasCity ? whileCitizen(name) : ""),
      CL_DECLARE_WAR_ON_USER, name);

  // Testing `hasCity` first keeps an empty city name from being looked up among the wars.
  const bool atWarWithCity = hasCity && client._warsAgainstCities.contains(city);
  // The reasons are tested in the same order as the conditions for enabling, so the last text
  // appears exactly when the row is enabled.
  add("Declare war against city", hasCity && !atWarWithCity,
      !hasCity        ? name + " is not a member of a city."
      : atWarWithCity ? "You are already at war with the city of " + city + "."
                      : "Declare war on the city of " + city + "." +
                            (ownHasCity ? WHILE_YOU_ARE_A_CITIZEN : ""),
      CL_DECLARE_WAR_ON_CITY, city);

  // Anyone but a king gets no row at all for these two, rather than a disabled one.
  if (client._character.isKing()) {
    const bool cityAtWar = client.isCityAtWarWithPlayer(name);
    add("Declare city war", !cityAtWar,
        (cityAtWar ? "Your city is already at war with " + name + "."
                   : "Declare war on " + name + " on behalf of your city.") +
            (hasCity ? whileCitizen(name) : ""),
        CL_DECLARE_CITY_WAR_ON_USER, name);

    // Asks about the wars of the player's city, while the row above for personal wars looks in
    // `_warsAgainstCities`.
    const bool cityAtWarWithCity = hasCity && client.isCityAtWarWithCity(city);
    add("Declare city war against city", hasCity && !cityAtWarWithCity,
        !hasCity            ? name + " is not a member of a city."
        : cityAtWarWithCity ? "You are already at war with the city of " + city + "."
                            : "Declare war on the city of " + city + " on behalf of your city.",
        CL_DECLARE_CITY_WAR_ON_CITY, city);
  }

  // Needs a recruiter with a city and a target without one. When both conditions fail, the tooltip
  // names the target's city membership.
  add("Recruit to city", !hasCity && ownHasCity,
      hasCity       ? name + " is already in a city."
      : !ownHasCity ? "You are not in a city."
                    : "Recruit " + name + " into the city of " + ownCity + ".",
      CL_RECRUIT, name);
  // Comes last, once every row has been added.
  menu.updateScrollBar();
}
