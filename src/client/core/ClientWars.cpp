// The war question every attackability and name colour asks.
#include "client/core/Client.h"

bool Client::isAtWarWith(const Belligerent &belligerent) const {
  if (belligerent.kind == Belligerent::CITY) return _warsAgainstCities.contains(belligerent.name);
  if (belligerent.kind != Belligerent::USER) return false;

  // A user of a city is judged by the wars against that city alone, and the
  // player's personal wars count only while he has no city.
  const std::string userCity = getUserCity(belligerent.name);
  if (!_character.city().empty()) {
    if (!userCity.empty()) return _cityWarsAgainstCities.contains(userCity);
    return _cityWarsAgainstUsers.contains(belligerent.name);
  }
  if (!userCity.empty()) return _warsAgainstCities.contains(userCity);
  return _warsAgainstUsers.contains(belligerent.name);
}

bool Client::isAtWarWithUser(const Sprite &user) const {
  return isAtWarWith({Belligerent::USER, user.name()});
}
