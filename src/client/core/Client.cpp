#include "client/core/Client.h"
#include "client/hud/CraftingWindowFilter.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <memory>

#include "CmdLineArgs.h"
#include "Message.h"
#include "MessageCode.h"
#include "client/core/MessageTables.h"
#include "client/core/TerminationSignal.h"
#include "client/data/CDataLoader.h"
#include "client/media/MediaCache.h"
#include "client/media/MediaResource.h"
#include "client/media/Renderer.h"
#include "client/ui/Element.h"
#include "client/ui/Indicator.h"
#include "client/ui/InfoWindow.h"
#include "client/ui/List.h"
#include "client/ui/Window.h"
#include "platform/Files.h"

// Program-wide objects and their order. The renderer is built before every
// other object of static storage (its definition asks for that priority), so
// SDL, SDL_ttf and SDL_image run while the rest are built, and its teardown
// comes after their destructors. The images below start empty and need
// nothing else; the font holder is made on first use, after the renderer.
bool Client::_imagesLoaded = false;
TTF_Font *Client::_defaultFont = nullptr;

Texture Client::_shadowImage;
Texture Client::_cursorNormal;
Texture Client::_cursorGather;
Texture Client::_cursorContainer;
Texture Client::_cursorAttack;
Texture Client::_cursorStartsQuest;
Texture Client::_cursorEndsQuest;
Texture Client::_cursorRepair;
Texture Client::_cursorVehicle;
Texture Client::_cursorText;
Texture Client::_questStartIcon;
Texture Client::_questEndIcon;
Texture Client::_questStartMark;
Texture Client::_questEndMark;
Texture Client::_eliteWreath;
Texture Client::_bossWreath;
Texture Client::_highlightImage;
Texture Client::_highlightGoodImage;
Texture Client::_highlightBadImage;
Texture Client::_itemQualityMask;
Texture Client::_cityIcon;
Texture Client::_playerIcon;
Texture Client::_loginBack;
Texture Client::_loginFront;
Texture Client::_targetPassiveImage;
Texture Client::_targetAggressiveImage;
Texture Client::_arrowUp;
Texture Client::_arrowDown;
Texture Client::_arrowUpGrey;
Texture Client::_arrowDownGrey;
Texture Client::_constructionPeg;
ImageCache Client::_icons;
ImageCache Client::_toolIcons(&Color::MAGENTA);
Texture Client::_mapBaseImage;
Texture Client::_mapCityFriendly;
Texture Client::_mapCityNeutral;
Texture Client::_mapCityEnemy;
Texture Client::_mapRespawn;
Texture Client::_communityLogo;
Texture Client::_donationLogo;
Texture Client::_donationQrCode;

namespace {
using FontHandle = MediaHandle<TTF_Font, TTF_CloseFont>;

// Owns _defaultFont so that the renderer's teardown can close it too.
std::unique_ptr<FontHandle> &defaultFontHolder() {
  static std::unique_ptr<FontHandle> holder;
  return holder;
}
}  // namespace

void Client::setDefaultFont(TTF_Font *font) {
  // The toolkit must not keep drawing with a closed font.
  if (Element::_font && Element::_font == _defaultFont) Element::_font = nullptr;
  defaultFontHolder() = font ? std::make_unique<FontHandle>(font) : nullptr;
  _defaultFont = font;
}

void Client::closeDefaultFont() { setDefaultFont(nullptr); }

Client::Client()
    : gameData(&_knownRecipes, &_knownConstructions),
      _connection(*this),
      _time(SDL_GetTicks()),
      _lastPingReply(_time),
      _lastPingSent(_time),
      _debug("client.log", *this),
      _messageDispatcher([this](const std::string &line) { reportMalformed(line); }) {
  if (!_imagesLoaded) {
    _imagesLoaded = true;
    // Not over a game font that the toolkit already draws with.
    if (!_defaultFont) setDefaultFont(TTF_OpenFont(platform::resolvePath("AdvoCut.ttf").c_str(), 10));
    loadImages();
    SDL_ShowCursor(SDL_DISABLE);  // the game draws its own
    initMessageTables();
  }
  // The error codes' handlers are those of the error table.
  registerMessageHandlers();

  showLoadingStep("Reading configuration file");
  _config.load();
  // A fetch from the host directory waits for the first attempt's thread:
  // the main thread never waits on the network.
  if (Connection::addressGiven()) _connection.initServerIp();
  // Reopens _defaultFont from the game font.
  initUI();
  // At the rows' width: the list's would cut long lines under its scroll bar.
  _chatWrapper = WordWrapper(_defaultFont, _chatLog->width() - CHAT_ROW_MARGIN);
  if (cmdLineArgs.count("auto-login")) _autoLogin = true;

  showLoadingStep("Initializing audio");
  _audioOpened = Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 512) == 0;
  if (_audioOpened) Mix_AllocateChannels(32);

  // The own avatar joins the entity set here.
  loadSession();
  SDL_StopTextInput();  // started only while a text box has the focus
}

Client::~Client() {
  // No worker may touch the Client while its members go.
  _connection.abandonAttempt();
  deleteLoginScreen();
  deleteEntities();
  deleteWindows();
  deleteUiElements();
  // Each open is matched by a close, so the mixer's buffers do not outlive it.
  if (_audioOpened) Mix_CloseAudio();
}

void Client::loadImages() {
  const Color &none = Color::NO_COLOR_KEY;
  const Color &magenta = Color::MAGENTA;
  struct Image {
    Texture &image;
    const char *file;
    const Color &key;
  };
  const Image BEFORE_CACHES[] = {
      {_shadowImage, "Images/shadow.png", none},
      {_cursorNormal, "Images/Cursors/normal.png", magenta},
      {_cursorGather, "Images/Cursors/gather.png", magenta},
      {_cursorContainer, "Images/Cursors/container.png", magenta},
      {_cursorAttack, "Images/Cursors/attack.png", magenta},
      {_cursorStartsQuest, "Images/Cursors/startsQuest.png", magenta},
      {_cursorEndsQuest, "Images/Cursors/endsQuest.png", magenta},
      {_cursorRepair, "Images/Cursors/repair.png", magenta},
      {_cursorVehicle, "Images/Cursors/vehicle.png", magenta},
      {_cursorText, "Images/Cursors/text.png", magenta},
      {_questStartIcon, "Images/UI/startQuest.png", magenta},
      {_questEndIcon, "Images/UI/endQuest.png", magenta},
      {_questStartMark, "Images/questStart.png", magenta},
      {_questEndMark, "Images/questEnd.png", magenta},
      {_eliteWreath, "Images/UI/wreathElite.png", magenta},
      {_bossWreath, "Images/UI/wreathBoss.png", magenta},
      {_highlightImage, "Images/Items/highlight.png", magenta},
      {_highlightGoodImage, "Images/Items/highlightGood.png", magenta},
      {_highlightBadImage, "Images/Items/highlightBad.png", magenta},
      {_itemQualityMask, "Images/ui/item-quality-mask.png", none},
      {_cityIcon, "Images/ui/city.png", none},
      {_playerIcon, "Images/ui/player.png", none},
      {_loginBack, "Images/loginBack.png", none},
      {_loginFront, "Images/loginFront.png", magenta},
      {_targetPassiveImage, "Images/targetPassive.png", magenta},
      {_targetAggressiveImage, "Images/targetAggressive.png", magenta},
      {_arrowUp, "Images/arrowUp.png", magenta},
      {_arrowDown, "Images/arrowDown.png", magenta},
      {_arrowUpGrey, "Images/arrowUpGrey.png", magenta},
      {_arrowDownGrey, "Images/arrowDownGrey.png", magenta},
      {_constructionPeg, "Images/constructionPeg.png", magenta},
  };
  const Image AFTER_CACHES[] = {
      {_mapBaseImage, "Images/map.png", none},
      {_mapCityFriendly, "Images/UI/map-city-friendly.png", magenta},
      {_mapCityNeutral, "Images/UI/map-city-neutral.png", magenta},
      {_mapCityEnemy, "Images/UI/map-city-enemy.png", magenta},
      {_mapRespawn, "Images/UI/map-respawn.png", magenta},
      {_communityLogo, "Images/logo-discord.png", magenta},
      {_donationLogo, "Images/logo-bitcoin.png", magenta},
      {_donationQrCode, "Images/btc-qr.png", magenta},
  };
  // Decoded ahead on the media workers while the textures are made here.
  const MediaCache media;
  MediaCache *cache = MediaCache::active();
  for (const Image &entry : BEFORE_CACHES) cache->prefetchPicture(entry.file, entry.key);
  for (const Image &entry : AFTER_CACHES) cache->prefetchPicture(entry.file, entry.key);

  for (const Image &entry : BEFORE_CACHES) entry.image = Texture(entry.file, entry.key);
  _icons.setFolder("Images/Icons");
  _toolIcons.setFolder("Images/Tools");
  for (const Image &entry : AFTER_CACHES) entry.image = Texture(entry.file, entry.key);
}

int Client::loadingBarWidth(int steps) {
  // Starts with more than one data directory take more steps than the bar
  // has room for; the bar stays inside its outline.
  const double progress = steps > LOADING_STEPS ? 1.0 : static_cast<double>(steps) / LOADING_STEPS;
  return static_cast<int>(std::lround(progress * LOADING_BAR_WIDTH));
}

std::uint32_t Client::restOfFrame(std::uint32_t taken) { return taken < FRAME_TIME - 1 ? FRAME_TIME - taken : 1; }

void Client::showLoadingStep(const std::string &message) {
  if (cmdLineArgs.count("hideLoadingScreen")) return;
  ++_loadingProgress;
  _loadingSteps.push_back(message);
  if (!renderer.isInitialised()) return;

  SDL_Renderer *target = renderer.sdlRenderer();
  setDrawColor(Color::BACKGROUND);
  SDL_RenderClear(target);

  const Texture title(_defaultFont, "LOADING", Color::FONT);
  title.draw((Renderer::SCREEN_WIDTH - title.width()) / 2, 160);
  const Texture text(_defaultFont, message + " . . .", Color::FONT);
  text.draw((Renderer::SCREEN_WIDTH - text.width()) / 2, 180);

  outlineRect({280, 195, LOADING_BAR_WIDTH, 5}, Color::FONT);
  fillRect({280, 195, loadingBarWidth(_loadingProgress), 5}, Color::FONT);

  SDL_RenderPresent(target);
}

void Client::run() {
  if (!_dataLoaded) loadData();
  onDataLoaded();
  showLoadingStep("Initializing login screen");
  initLoginScreen();
  _connection.state(CONNECTING);
  showLoadingStep("");

  std::uint32_t previousPass = SDL_GetTicks();
  while (_loop) {
    if (terminationRequested()) {
      _loop = false;
      break;
    }
    _time = SDL_GetTicks();
    _timeElapsed = _time - previousPass;  // unsigned: a wrap of the counter still subtracts right
    if (_timeElapsed > MAX_FRAME_TIME) _timeElapsed = MAX_FRAME_TIME;

    if (_loggedIn)
      gameFrame();
    else
      loginFrame();

    SDL_Delay(restOfFrame(SDL_GetTicks() - _time));
    previousPass = _time;
  }
  _connection.state(CONNECTION_CLOSED);
}

void Client::loadData() {
  showLoadingStep("Loading data");
  const bool testDataFirst = cmdLineArgs.count("load-test-data-first") != 0;
  if (testDataFirst) CDataLoader(*this, "testing/data/minimal").load();
  const auto named = cmdLineArgs.find("data");
  if (named != cmdLineArgs.end())
    CDataLoader(*this, named->second).load();
  else if (!testDataFirst)
    CDataLoader(*this, "Data").load();
}

void Client::sendPingIfDue() {
  if (_time - _lastPingSent <= PING_INTERVAL) return;
  sendMessage(Message(CL_PING, makeArgs(_time)), _connection.socket());
  _lastPingSent = _time;
}

void Client::sendLocationIfDue() {
  // A moving avatar is reported at most every interval; a stop still gets
  // its report once the interval has passed.
  if (!_moved) {
    _timeSinceLocationSent = 0;
    return;
  }
  _timeSinceLocationSent += _timeElapsed;
  if (_timeSinceLocationSent <= _locationUpdateInterval) return;
  const Point<double> &at = _character.location();
  sendMessage(Message(CL_LOCATION, makeArgs(at.x, at.y)), _connection.socket());
  _moved = false;
  _timeSinceLocationSent = 0;
}

void Client::hideWindows() {
  for (Window *window : _windows) window->hide();
}

void Client::showQueuedErrors() {
  std::list<std::string> errors;
  {
    std::lock_guard<std::mutex> lock(_queueMutex);
    errors.swap(_errorQueue);
  }
  for (const std::string &text : errors) showErrorMessage(text, Color::FAILURE);
}

void Client::countDownTimers() {
  // The hotbar is rebuilt when a cooldown ends, and its cooldown texts are
  // refreshed while one runs, here once the hotbar exists.
  for (auto *times : {&_spellCooldowns, &_buffTimes, &_debuffTimes})
    for (auto &entry : *times) entry.second = _timeElapsed > entry.second ? 0 : entry.second - _timeElapsed;
}

void Client::gameFrame() {
  sendPingIfDue();

  // A link the server closed is as lost as a silent one, data or not.
  if ((_loaded && _time - _lastPingReply > SERVER_TIMEOUT) || _connection.state() == CONNECTION_LOST) {
    returnToLoginScreen();
  }

  sendLocationIfDue();
  handleOldestChunk();
  reportSuppressedMalformed();
  showQueuedErrors();
  handleInput(_timeElapsed / 1000.0);
  updateEntities(_timeElapsed / 1000.0);
  const Point<double> &avatar = _character.location();
  _offset = {Renderer::SCREEN_WIDTH / 2 - avatar.x, Renderer::SCREEN_HEIGHT / 2 - avatar.y};
  _intOffset = Point<int>(_offset);
  advanceCastBar();
  for (auto &terrain : gameData.terrainTypes) terrain.second.advance(_timeElapsed);
  countDownTimers();
  // Quest time limits come here.
  _nearbyTools.tick(_timeElapsed);
  if (_mouseMoved) updateMouseOver();
  countDownErrorLine();
  updateToasts();
  updateToolsBar();
  _connection.receive();
  draw();
}

void Client::loginFrame() {
  takeConnectionOutcome();

  if (_connection.state() != CONNECTED && !_connection.connecting() &&
      SDL_GetTicks() - _connection.lastAttempt() >= CONNECT_INTERVAL)
    startConnectionAttempt();

  takeReleaseNotes();
  autoLoginIfDue();
  sendPingIfDue();

  if (_time - _lastPingReply > SERVER_TIMEOUT) {
    if (_connectionStatus) _connectionStatus->set(Indicator::FAILED);
    // A link an attempt has just made is not declared lost before its
    // outcome resets the silence.
    if (!attemptUnsettled()) setConnectionState(CONNECTION_LOST);
    // The notice of a lost game stays: it says why the player is here.
    for (Window *window : _windows)
      if (window != _disconnectedWindow) window->hide();
    _loggedIn = false;
  }

  _connection.receive();
  handleOldestChunk();
  reportSuppressedMalformed();
  showQueuedErrors();
  followConnectionState();
  handleLoginInput();
  updateLoginParticles(_timeElapsed / 1000.0);
  updateToasts();
  drawLoginScreen();
}

void Client::startConnectionAttempt() {
  // A fresh object: the previous socket closes and an unconnected one takes
  // its place.
  _connection = Connection(*this);
  // Nothing of the old link may be glued to the first frame of the new one.
  _messages.clear();
  _messageReader.clear();
  // Set before the worker starts, so the next frame cannot start another.
  _connection.connecting(true);
  _connection.lastAttempt(SDL_GetTicks());
  setConnectionState(CONNECTING);
  if (_connectionStatus) _connectionStatus->set(Indicator::IN_PROGRESS);
  // The thread looks the address up first.
  _connection.startConnectThread();
}

void Client::takeConnectionOutcome() {
  ConnectionOutcome outcome;
  {
    std::lock_guard<std::mutex> lock(_queueMutex);
    if (!_connectionOutcome.present) return;
    outcome = _connectionOutcome;
    _connectionOutcome = ConnectionOutcome();
    if (!outcome.errorText.empty()) {
      _errorQueue.push_back(outcome.errorText);
      _toastQueue.push_back(outcome.errorText);
    }
  }
  // The connect thread's keep-alive starts the new link's silence afresh: the
  // old link's silence would declare it lost on the next frame, and a second
  // keep-alive right after the first is of no use.
  if (outcome.status == ConnectionOutcome::SUCCEEDED) _lastPingReply = _lastPingSent = _time;
  if (_connectionStatus) _connectionStatus->set(static_cast<Indicator::Status>(outcome.status));
  // The thread set the state; the buttons follow it.
  updateLoginButtons();
}

void Client::setConnectionState(ConnectionState state) {
  _connection.state(state);
  followConnectionState();
}

void Client::followConnectionState() {
  // The connect thread, the socket and the server's messages change the
  // state too: every change is seen here before the player can click.
  const ConnectionState state = _connection.state();
  if (state == _buttonsState) return;
  _buttonsState = state;
  updateLoginButtons();
}

void Client::updateLoginButtons() {
  updateCreateButton();
  updateLoginButton();
}

void Client::returnToLoginScreen() {
  setConnectionState(CONNECTION_LOST);
  hideWindows();
  if (!_disconnectedWindow) {
    _disconnectedWindow = new InfoWindow(*this, DISCONNECTED_TEXT);
    addWindow(_disconnectedWindow);
  }
  // One notice however often the link is lost.
  showWindow(_disconnectedWindow);
  if (_connectionStatus) _connectionStatus->set(Indicator::FAILED);
  _loggedIn = false;
  forgetLoggedInPlayer();
  focusLoginBoxes();
}

bool Client::attemptUnsettled() {
  // In this order: the thread leaves its outcome before it clears the flag.
  if (_connection.connecting()) return true;
  std::lock_guard<std::mutex> lock(_queueMutex);
  return _connectionOutcome.present;
}

void Client::reportMalformed(const std::string &line) {
  reportSuppressedMalformed();
  if (_malformedReports.admit(_time)) showErrorMessage(line, Color::FAILURE);
}

void Client::reportSuppressedMalformed() {
  const std::uint32_t hidden = _malformedReports.takeSuppressed(_time);
  if (hidden > 0) showErrorMessage(std::to_string(hidden) + " malformed messages not shown.", Color::FAILURE);
}

bool Client::handleWindowEvent(const SDL_Event &event) {
  if (event.type == SDL_QUIT) {
    _loop = false;
    return true;
  }
  if (event.type == SDL_RENDER_TARGETS_RESET) {
    onRenderTargetsReset();
    return true;
  }
  if (event.type != SDL_WINDOWEVENT) return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      onWindowResized();
      break;
    default:
      break;
  }
  return true;
}
