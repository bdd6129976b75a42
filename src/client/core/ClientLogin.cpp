// The player's side of logging in: the saved login, the two requests and the
// automatic login of the command line.

#include <vector>

#include "CmdLineArgs.h"
#include "Message.h"
#include "MessageCode.h"
#include "Process.h"
#include "TextUtilities.h"
#include "client/core/Client.h"
#include "client/world/ClientObject.h"
#include "client/core/SavedLogin.h"
#include "client/ui/Button.h"
#include "client/ui/ChoiceList.h"
#include "client/ui/TextBox.h"
#include "platform/Random.h"
#include "platform/Sha256.h"

std::string Client::passwordHash(const std::string &password) { return platform::sha256Hex(password); }

void Client::loadSession() {
  _savedPwHash.clear();
  const auto named = cmdLineArgs.find("username");
  if (named != cmdLineArgs.end()) {
    _username = named->second;
    return;
  }
  if (isDebug()) {
    generateDebugUsername();
    return;
  }
  const SavedLogin::Contents saved = SavedLogin::load();
  _username = saved.name;
  _savedPwHash = saved.hash;
  // Only the fact: neither the name nor the hash belongs in the log.
  if (saved.unreadable) _debug.writeToFile("The saved login could not be read.");
}

void Client::generateDebugUsername() {
  constexpr int LETTERS = 26;
  std::string name(1, static_cast<char>('A' + platform::runtimeRand() % LETTERS));
  for (int i = 0; i < 2; ++i) name += static_cast<char>('a' + platform::runtimeRand() % LETTERS);
  _username = name;
}

void Client::login() {
  _autoLogin = false;
  if (_nameBox && !_nameBox->text().empty()) _username = _nameBox->text();
  const std::string hash =
      !_savedPwHash.empty() ? _savedPwHash : passwordHash(_passwordBox ? _passwordBox->text() : std::string());
  sendMessage(Message(CL_LOGIN, makeArgs(_username, hash, versionString())), _connection.socket());
  SavedLogin::save(_username, hash);
}

void Client::createAccount() {
  // Nothing to send before the create-account window exists.
  if (!_newNameBox || !_newPasswordBox || !_classList) return;
  _username = _newNameBox->text();
  const std::string hash = passwordHash(_newPasswordBox->text());
  sendMessage(Message(CL_CREATE_ACCOUNT, makeArgs(_username, hash, _classList->selectedId(), versionString())),
              _connection.socket());
  SavedLogin::save(_username, hash);
}

void Client::autoLoginIfDue() {
  if (_autoLogin && _connection.state() == CONNECTED) login();
}

void Client::updateLoginButton() {
  if (!_loginButton || !_nameBox) return;
  _loginButton->disable();
  _nameBox->capitaliseText();
  if (_connection.state() == CONNECTED && isValidUsername(_nameBox->text())) _loginButton->enable();
}

void Client::updateCreateButton() {
  if (!_createButton || !_newNameBox || !_classList) return;
  _createButton->disable();
  _newNameBox->capitaliseText();
  if (_connection.state() == CONNECTED && isValidUsername(_newNameBox->text()) && !_classList->selectedId().empty())
    _createButton->enable();
}

void Client::onLoginNameChanged() {
  updateLoginButton();
  if (_passwordBox) _passwordBox->setText("");
  _savedPwHash.clear();
}

void Client::onLoginNameChangedCallback(void *client) { static_cast<Client *>(client)->onLoginNameChanged(); }

void Client::clearSavedPasswordHash(void *client) {
  Client &c = *static_cast<Client *>(client);
  // The box showed the stand-in text: what was typed replaces it, and a
  // Backspace empties it.
  if (!c._savedPwHash.empty() && c._passwordBox) {
    const std::string &text = c._passwordBox->text();
    const std::string stand(SAVED_PASSWORD_TEXT);
    const bool typed = text.size() > stand.size() && text.compare(0, stand.size(), stand) == 0;
    c._passwordBox->setText(typed ? text.substr(stand.size()) : std::string());
  }
  c._savedPwHash.clear();
}

void Client::forgetLoggedInPlayer() {
  // The ground under the mouse is the game's: no tooltip of it over the login screen.
  _terrainTooltip = Tooltip();
  _loaded = false;
  // Copied first: each removal erases its entry.
  std::vector<Avatar *> others;
  others.reserve(_otherUsers.size());
  for (const auto &entry : _otherUsers) others.push_back(entry.second);
  for (Avatar *avatar : others) removeEntity(avatar);
  _otherUsers.clear();
  _onlineUsers.clear();
  _lastWhisperer.clear();
  _stats = Stats();
  _runSpeedText.clear();
  // Object windows and their dialogs were the player's.
  for (const auto &entry : _objects) entry.second->closeWindows();
  forgetItemGrids();
  forgetCrafting();
  forgetConstructions();
}
