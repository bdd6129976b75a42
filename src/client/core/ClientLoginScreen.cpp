// The login screen: its widgets, the create-account and donation windows,
// the release notes and the two fires, and its drawing.
#include <SDL.h>

#include "HttpGet.h"
#include "Process.h"
#include "client/core/Client.h"
#include "client/core/ReleaseNotes.h"
#include "client/media/Renderer.h"
#include "client/ui/Button.h"
#include "client/ui/ChoiceList.h"
#include "client/ui/ColorBlock.h"
#include "client/ui/Indicator.h"
#include "client/ui/Label.h"
#include "client/ui/List.h"
#include "client/ui/OutlinedLabel.h"
#include "client/ui/Picture.h"
#include "client/ui/TextBox.h"
#include "client/ui/Window.h"
#include "client/world/Particle.h"
#include "client/world/ParticleProfile.h"
#include "platform/ThreadName.h"
#include "platform/WebAddress.h"

namespace {
// Builds, updates, draws and tears down the login screen. initLoginScreen makes the create-account
// window first and then fills _loginElements, the list that drawing and deletion walk through,
// while the donation window waits for its first use. The release notes are fetched on a worker
// thread, which leaves its text under _queueMutex; takeReleaseNotes picks it up and has the labels
// built. updateLoginParticles keeps the two fires in _loginEntities, and drawLoginScreen paints
// them between the back and the front picture. deleteLoginScreen stops and joins the worker before
// it deletes the elements.
constexpr int SCREEN_W = Renderer::SCREEN_WIDTH;
constexpr int SCREEN_H = Renderer::SCREEN_HEIGHT;
constexpr int LOGIN_BOX_X = 285, LOGIN_BOX_W = 100;
constexpr int BUTTON_W = 100, BUTTON_H = 20;
constexpr int SIDE_BUTTON_X = 520;
constexpr Uint8 NOTES_BACKDROP_OPACITY = 191;
const Rect<int> NOTES_RECT{458, 3, 179, 239};
constexpr int DONATE_WIDTH = 225;
constexpr const char *FETCHING_TEXT = "Fetching release notes . . .";

// Keeps list rows at least one pixel high, even when the text height is 0 or negative.
int rowHeight() { return Element::_textHeight < 1 ? 1 : Element::_textHeight; }

// A button holding a small logo and a caption beside it.
Button *logoButton(const Rect<int> &rect, const Texture &logo, const std::string &caption,
                   Button::Callback onClick) {
  // The button's own caption stays empty, because logo and text are added as children. The label
  // starts at 26 and is 74 wide, so it ends at 100, the width of the buttons made here.
  auto *button = new Button(rect, "", std::move(onClick));
  button->addChild(new Picture({2, 2, logo.width(), logo.height()}, logo));
  button->addChild(new Label({26, 0, 74, 20}, caption, Label::CENTER_JUSTIFIED, Label::CENTER_JUSTIFIED));
  return button;
}
}  // namespace

// Expects the font metrics to be set, since most positions derive from _textHeight. With h = 10
// and boxes 10 high, the name box lies at 181, the password label at 211, the password box at 222
// and the login button at 282.
void Client::initLoginScreen() {
  initCreateWindow();
  const int h = Element::_textHeight;
  auto add = [this](Element *element) {
    _loginElements.push_back(element);
    return element;
  };

  add(new OutlinedLabel({LOGIN_BOX_X, 170, LOGIN_BOX_W, h + 5}, "Name:", Label::CENTER_JUSTIFIED));
  _nameBox = new TextBox(*this, {LOGIN_BOX_X, 171 + h, LOGIN_BOX_W, h}, TextBox::LETTERS);
  _nameBox->setText(_username);
  _nameBox->setOnChange(&Client::onLoginNameChangedCallback, this);
  _nameBox->setId("Name box");
  add(_nameBox);

  const int y1 = _nameBox->y() + _nameBox->height() + 20;
  add(new OutlinedLabel({LOGIN_BOX_X, y1, LOGIN_BOX_W, h + 5}, "Password:", Label::CENTER_JUSTIFIED));
  _passwordBox = new TextBox(*this, {LOGIN_BOX_X, y1 + h + 1, LOGIN_BOX_W, h});
  _passwordBox->setMask('?');
  // A saved hash is represented in the box by a fixed text. It is filled in before the callback is
  // registered, so this step cannot reach clearSavedPasswordHash; a later change by the user can,
  // and then the saved hash no longer stands for what the box shows.
  if (!_savedPwHash.empty()) _passwordBox->setText(SAVED_PASSWORD_TEXT);
  _passwordBox->setOnChange(&Client::clearSavedPasswordHash, this);
  _passwordBox->setId("Password box");
  add(_passwordBox);
  // Both boxes must exist by now, or focusLoginBoxes returns without setting a focus.
  focusLoginBoxes();

  const int y2 = _passwordBox->y() + 40 + h + _nameBox->height();
  _loginButton = new Button({LOGIN_BOX_X, y2, BUTTON_W, BUTTON_H}, "Login", [this] { login(); });
  _loginButton->setId("Login button");
  add(_loginButton);
  updateLoginButton();

  _connectionStatus = new Indicator(10, 319);
  _connectionStatus->setId("Connection status");
  add(_connectionStatus);
  add(new OutlinedLabel({25, 318, 200, h + 5}, "Connection with server"));
  add(new OutlinedLabel({10, 320 + h, 200, h + 5}, "Server: " + _connection.serverIp()));
  add(new OutlinedLabel({10, 322 + 2 * h, 200, h + 5}, "Client version: " + versionString()));

  auto *backdrop = new ColorBlock(NOTES_RECT, Color::BLACK);
  backdrop->setOpacity(NOTES_BACKDROP_OPACITY);
  // The backdrop has the same rectangle as the notes list and stands before it in _loginElements.
  // The wheel goes to the first element under the pointer that does not ignore the mouse, so
  // without this line the backdrop would take the scrolling from the list.
  backdrop->setIgnoreMouseEvents(true);
  add(backdrop);
  _releaseNotesList = new List(NOTES_RECT, rowHeight());
  _releaseNotesList->setId("Release notes");
  add(_releaseNotesList);
  // Without an address nothing is fetched, so nothing is promised either.
  if (!_config.releaseNotesAddress.empty()) {
    // A provisional row, which showReleaseNotes clears away when the fetch has ended.
    _releaseNotesList->addChild(new Label({0, 0, _releaseNotesList->content()->width(), rowHeight()}, FETCHING_TEXT));
    // The thread works on this Client, so it has to be joined while the Client still exists;
    // deleteLoginScreen does that.
    _releaseNotesThread = std::thread([this] { fetchReleaseNotes(*this); });
  }

  add(new Button({SIDE_BUTTON_X, 320, BUTTON_W, BUTTON_H}, "Quit", [this] { _loop = false; }));
  // The lambda reads _optionsWindow at the click, not now, so the window may be created after this
  // button.
  add(new Button({SIDE_BUTTON_X, 295, BUTTON_W, BUTTON_H}, "Options", [this] { showWindow(_optionsWindow); }));
  add(new Button({SIDE_BUTTON_X, 250, BUTTON_W, BUTTON_H}, "Create new account", [this] {
    showCreateWindow();
    updateCreateButton();
  }));
  Button *community = logoButton({20, 250, BUTTON_W, BUTTON_H}, _communityLogo, "Join community", [this] {
    // Only an http(s) address is ever handed to the browser.
    if (!_config.communityLink.empty()) platform::openWebAddress(_config.communityLink);
  });
  if (!_config.communityLink.empty()) community->setTooltip(_config.communityLink);
  add(community);
  add(logoButton({20, 272, BUTTON_W, BUTTON_H}, _donationLogo, "Donate", [this] { showDonateWindow(); }));
  // Shown on this screen too; owned by the HUD's list.
  if (_toastList) _loginElements.push_back(_toastList);
}

// Runs on the worker thread. It touches no widget and takes the lock only after the download, so a
// slow server does not hold up other users of _queueMutex.
void Client::fetchReleaseNotes(Client &client) {
  setThreadName("Release notes");
  HttpLimits limits;
  // Lets deleteLoginScreen break off the request through the shared flag.
  limits.cancel = &client._releaseNotesCancel;
  const std::string text = httpGet(client._config.releaseNotesAddress, "", limits);
  std::lock_guard<std::mutex> lock(client._queueMutex);
  client._releaseNotes = text;
  // State 1 means that a text is waiting. It is set whatever httpGet returned, so an empty result
  // also gets as far as showReleaseNotes.
  client._releaseNotesState = 1;
}

// Can be called again and again: it does nothing until the state is 1, and moving the state to 2
// makes sure that one fetch is shown once.
void Client::takeReleaseNotes() {
  std::string text;
  {
    std::lock_guard<std::mutex> lock(_queueMutex);
    if (_releaseNotesState != 1) return;
    _releaseNotesState = 2;
    // Copied under the lock, so that the labels can be built after the lock is released.
    text = _releaseNotes;
  }
  showReleaseNotes(text);
}

void Client::showReleaseNotes(const std::string &text) {
  if (!_releaseNotesList) return;
  _releaseNotesList->clearChildren();
  const int width = _releaseNotesList->content()->width();
  const WordWrapper wrapper(Element::_font, width);
  // The text is wrapped to the list's content width beforehand, so each wrapped row becomes one
  // label of one row's height.
  for (const ReleaseNotes::Row &row : ReleaseNotes::rows(text, wrapper)) {
    auto *label = new Label({0, 0, width, rowHeight()}, row.text, row.justification);
    label->setColor(row.color);
    _releaseNotesList->addChild(label);
  }
  _releaseNotesList->updateScrollBar();
}

// Places the parts relative to two columns, left for the inputs and right for the hint and the
// class description. The boxes are created with height 0 and asked for their height afterwards;
// with n = p = 13 the password row lies at 13 and the class row at 26.
void Client::initCreateWindow() {
  const int h = Element::_textHeight;
  _createWindow = Window::create({145, 95, 350, 170}, "Create Account");
  addWindow(_createWindow);
  auto *left = new Element({10, 10, 120, 120});
  auto *right = new Element({140, 10, 200, 120});

  left->addChild(new Label({0, 0, 100, h}, "Name:"));
  _newNameBox = new TextBox(*this, {50, 0, 70, 0}, TextBox::LETTERS);
  // A lambda without captures can serve as a plain function pointer, so the Client travels as the
  // void pointer given in the second argument.
  _newNameBox->setOnChange([](void *client) { static_cast<Client *>(client)->updateCreateButton(); }, this);
  _newNameBox->setId("New name box");
  left->addChild(_newNameBox);
  right->addChild(new Label({0, 0, 200, h}, "(Names must contain 3-20 characters)"));

  const int n = _newNameBox->height();
  left->addChild(new Label({0, n, 100, h}, "Password:"));
  _newPasswordBox = new TextBox(*this, {50, n, 70, 0});
  _newPasswordBox->setMask('?');
  _newPasswordBox->setId("New password box");
  left->addChild(_newPasswordBox);

  const int p = _newPasswordBox->height();
  left->addChild(new Label({0, n + p, 100, h}, "Class:"));
  _classList = new ChoiceList({50, n + p, 70, 50}, rowHeight(), *this);
  for (const auto &entry : gameData.classes) {
    auto *row = new Label({0, 0, 70, rowHeight()}, " " + entry.second.name());
    // The row's id is the key in gameData.classes; showClassDescription uses the selected id to
    // find the class again.
    row->setId(entry.first);
    _classList->addChild(row);
  }
  _classList->updateScrollBar();
  _classList->setOnSelect(&Client::showClassDescription);
  left->addChild(_classList);

  _classDescription = new List({0, p, 200, 120}, rowHeight());
  right->addChild(_classDescription);

  _createWindow->addChild(left);
  _createWindow->addChild(right);
  _createButton = new Button({35, 140, BUTTON_W, BUTTON_H}, "Create account", [this] { createAccount(); });
  _createWindow->addChild(_createButton);
}

// Moves the focus to the new name box, so that typing does not go on into the login boxes behind
// the window.
void Client::showCreateWindow() {
  showWindow(_createWindow);
  TextBox::setFocus(*this, _newNameBox);
}

void Client::showClassDescription(Client *client) {
  Client &c = *client;
  c.updateCreateButton();
  c._classDescription->clearChildren();
  // If the selected id matches no class, the search fails and the description simply stays empty.
  const auto chosen = c.gameData.classes.find(c._classList->selectedId());
  if (chosen != c.gameData.classes.end()) {
    const int width = c._classDescription->content()->width();
    const WordWrapper wrapper(_defaultFont, width);
    for (const std::string &line : wrapper.wrap(chosen->second._description))
      c._classDescription->addChild(new Label({0, 0, width, rowHeight()}, line));
  }
  c._classDescription->updateScrollBar();
}

// Built at the first click and only shown again after that. The height starts at 0 because it
// depends on the code picture: with h = 10 and a picture 100 high, the picture lies at 30, the
// address line at 135, and the window becomes 150 high.
void Client::showDonateWindow() {
  if (!_donateWindow) {
    const int h = Element::_textHeight;
    _donateWindow = Window::create({0, 0, DONATE_WIDTH, 0}, "Donate to the developer");
    addWindow(_donateWindow);
    _donateWindow->addChild(new Label({0, 5, DONATE_WIDTH, h}, "Any donations are very welcome, and will"));
    _donateWindow->addChild(
        new Label({0, h + 5, DONATE_WIDTH, h}, "contribute to the game's development and upkeep."));
    const Texture &code = _donationQrCode;
    _donateWindow->addChild(
        new Picture({(DONATE_WIDTH - code.width()) / 2, 2 * h + 10, code.width(), code.height()}, code));
    const int lastY = 2 * h + 15 + code.height();
    _donateWindow->addChild(new Label({0, lastY, DONATE_WIDTH, h}, "Bitcoin: " + _config.donationAddress));
    _donateWindow->setHeight(lastY + h + 5);
    // Comes after setHeight, since centring uses the final height.
    _donateWindow->setPosition((SCREEN_W - _donateWindow->width()) / 2, (SCREEN_H - _donateWindow->height()) / 2);
  }
  showWindow(_donateWindow);
}

void Client::focusLoginBoxes() {
  if (!_nameBox || !_passwordBox) return;
  // With a remembered name only the password is left to type, so the focus starts there; with an
  // empty name it starts at the name.
  TextBox::setFocus(*this, _nameBox->text().empty() ? _nameBox : _passwordBox);
}

// Moves the existing particles first and emits afterwards, so a new particle gets its first update
// in the next call.
void Client::updateLoginParticles(double delta) {
  for (auto it = _loginEntities.begin(); it != _loginEntities.end();) {
    (*it)->update(delta);
    // erase returns the following element, which keeps the iterator valid while finished particles
    // are dropped.
    it = (*it)->finished() ? _loginEntities.erase(it) : std::next(it);
  }
  for (const char *id : {"loginFireLarge", "loginFire"}) {
    // An unknown profile is skipped, and the other one still burns. The count is drawn once per
    // profile and used for both places: a count of 3 gives three particles left and three right.
    const ParticleProfile *profile = findParticleProfile(id);
    if (!profile) continue;
    // A profile without pictures emits nothing.
    for (std::uint32_t count = profile->numToEmit(delta); count > 0; --count)
      for (const Point<double> at : {Point<double>(LOGIN_FIRE_LEFT_X, LOGIN_FIRE_LEFT_Y),
                                     Point<double>(LOGIN_FIRE_RIGHT_X, LOGIN_FIRE_RIGHT_Y)})
        if (std::unique_ptr<Particle> particle = profile->instantiate(at, *this))
          _loginEntities.push_back(std::move(particle));
  }
}

// Paints from back to front: background, fires, front picture, elements, windows, tooltip, cursor.
void Client::drawLoginScreen() {
  if (!renderer.isInitialised()) return;
  SDL_Renderer *target = renderer.sdlRenderer();
  setDrawColor(Color::BLACK);
  SDL_RenderClear(target);
  _loginBack.draw(0, 0);
  // On the screen, not the map: a game's camera offset must not move them.
  const Point<int> cameraOffset = _intOffset;
  _intOffset = {0, 0};
  for (const auto &sprite : _loginEntities) sprite->draw();
  _intOffset = cameraOffset;
  _loginFront.draw(_config.loginFrontX, _config.loginFrontY);
  for (Element *element : _loginElements) element->draw();
  // Backwards, because windowUnderMouse searches from the front of the list: the window that gets
  // the click must also be the one painted on top.
  for (auto window = _windows.rbegin(); window != _windows.rend(); ++window) (*window)->draw();
  drawTooltip();
  if (_currentCursor) _currentCursor->draw(_mouse.x, _mouse.y);
  SDL_RenderPresent(target);
}

// The cancel flag is set before the join, so that the join need not wait for a whole download. A
// std::thread that is still joinable when destroyed would end the program.
void Client::deleteLoginScreen() {
  _releaseNotesCancel = true;
  if (_releaseNotesThread.joinable()) _releaseNotesThread.join();
  for (Element *element : _loginElements)
    if (element != _toastList) delete element;
  _loginElements.clear();
  _loginEntities.clear();
}
