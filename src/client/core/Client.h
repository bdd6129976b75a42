#pragma once

#include <SDL_ttf.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Color.h"
#include "MessageCode.h"
#include "Point.h"
#include "Rect.h"
#include "Serial.h"
#include "Stats.h"
#include "TerrainMap.h"
#include "client/core/Belligerent.h"
#include "client/core/ClientConfig.h"
#include "client/core/Connection.h"
#include "client/core/LogSDL.h"
#include "client/core/MessageDispatcher.h"
#include "client/core/MessageReader.h"
#include "client/core/ReportLimiter.h"
#include "client/core/Wars.h"
#include "client/data/GameData.h"
#include "client/world/CDroppedItem.h"
#include "client/hud/HelpWindow.h"
#include "client/hud/NearbyTools.h"
#include "client/hud/Toast.h"
#include "client/media/ImageCache.h"
#include "client/media/WordWrapper.h"
#include "client/media/Texture.h"
#include "client/media/Tooltip.h"
#include "client/data/ClientCombatantType.h"
#include "client/data/SpriteType.h"
#include "client/world/Avatar.h"
#include "client/world/SpriteSet.h"
#include "client/world/Target.h"
#include "client/world/TerrainLayer.h"
#include "client/ui/GridSlot.h"

class Button;
class ChoiceList;
class ClientCombatant;
class ClientObject;
class ConfirmationWindow;
class ContainerGrid;
class Element;
class InputWindow;
class List;
class OutlinedLabel;
class ClientObjectType;
class Indicator;
class TerrainList;
class CraftingWindowFilter;
class UnlockFilter;
class ClientRecipe;
class TextBox;
class Window;

// The running game: one instance, on main's stack, for the whole run. Every
// other part of the client reaches the connection, the log and the rest of
// the game's state through it.
//
// Threads: everything runs on the main thread except the connect thread,
// which hands its outcome over in `_connectionOutcome` under `_queueMutex`.
// The destructor waits for a running attempt before any member goes.
class Client {
 public:
  // Timing of both frames, in SDL ticks (milliseconds).
  static constexpr std::uint32_t MAX_FRAME_TIME = 100;
  static constexpr std::uint32_t PING_INTERVAL = 5000;      // keep-alive after more than this
  static constexpr std::uint32_t SERVER_TIMEOUT = 10000;    // lost after more than this
  static constexpr std::uint32_t CONNECT_INTERVAL = 3000;   // between attempt starts
  static constexpr std::uint32_t LOCATION_UPDATE_INTERVAL = 250;  // position report after more than this
  // A pass that finished sooner sleeps the rest: presenting need not wait
  // for the display, and a loop that spins only burns cores.
  static constexpr std::uint32_t FRAME_TIME = 16;
  static constexpr int LOADING_STEPS = 9;
  static constexpr int LOADING_BAR_WIDTH = 80;

  // What an attempt leaves for the main thread: the indicator picture and an
  // error text, possibly empty.
  struct ConnectionOutcome {
    enum Status { FAILED = 0, SUCCEEDED = 1, IN_PROGRESS = 2 };
    bool present = false;
    int status = FAILED;
    std::string errorText;
  };

  Client();
  ~Client();
  Client(const Client &) = delete;
  Client &operator=(const Client &) = delete;

  // The main loop; returns once the loop flag is cleared (or a termination
  // signal arrived).
  void run();
  void gameFrame();
  void loginFrame();

  void showLoadingStep(const std::string &message);
  // Fill of the loading bar after `steps` steps, in pixels (full at nine).
  static int loadingBarWidth(int steps);
  // The sleep after a pass that took `taken` ms: the rest of FRAME_TIME, and
  // at least 1 ms.
  static std::uint32_t restOfFrame(std::uint32_t taken);

  void startConnectionAttempt();
  void takeConnectionOutcome();

  // Handles every complete frame of the waiting bytes followed by `chunk`;
  // an incomplete one waits for the next call. Main thread.
  void handleMessages(const std::string &chunk);

  // A failure or warning for the player; always written to the client log.
  void showErrorMessage(const std::string &text, const Color &color);

  // Definitions of the game data by id; null when absent.
  const ClientObjectType *findObjectType(const std::string &id) const {
    return gameData.findObjectType(id);
  }
  const ClientItem *findItem(const std::string &id) const { return gameData.findItem(id); }
  const NPCTemplate *findNpcTemplate(const std::string &id) const {
    return gameData.findNpcTemplate(id);
  }
  const SoundProfile *findSoundProfile(const std::string &id) const {
    return gameData.findSoundProfile(id);
  }
  const ParticleProfile *findParticleProfile(const std::string &id) const {
    return gameData.findParticleProfile(id);
  }
  const Projectile::Type *findProjectileType(const std::string &id) const {
    return gameData.findProjectileType(id);
  }

  void drawLoginScreen();
  // Quit and window-size events, shared by both frames; false for others.
  bool handleWindowEvent(const SDL_Event &event);
  void handleLoginInput();
  // The in-game events; `delta` is the frame time in seconds.
  void handleInput(double delta);

  // The game font: opened by the first Client, closed by main at exit (or
  // by the renderer's teardown, whichever comes first).
  static TTF_Font *_defaultFont;
  // Replaces the game font, closing the one before.
  static void setDefaultFont(TTF_Font *font);
  static void closeDefaultFont();

  // Images shared by every Client, loaded once per process.
  static void loadImages();
  static bool _imagesLoaded;
  static Texture _shadowImage;
  static Texture _cursorNormal, _cursorGather, _cursorContainer, _cursorAttack, _cursorStartsQuest,
      _cursorEndsQuest, _cursorRepair, _cursorVehicle, _cursorText;
  static Texture _questStartIcon, _questEndIcon, _questStartMark, _questEndMark;
  static Texture _eliteWreath, _bossWreath;
  static Texture _highlightImage, _highlightGoodImage, _highlightBadImage, _itemQualityMask;
  static Texture _cityIcon, _playerIcon;
  static Texture _loginBack, _loginFront;
  static Texture _targetPassiveImage, _targetAggressiveImage;
  static Texture _arrowUp, _arrowDown, _arrowUpGrey, _arrowDownGrey;
  static Texture _constructionPeg;
  static ImageCache _icons;      // spell, class, buff and toast icons
  static ImageCache _toolIcons;  // keyed magenta
  static Texture _mapBaseImage, _mapCityFriendly, _mapCityNeutral, _mapCityEnemy, _mapRespawn;
  static Texture _communityLogo, _donationLogo, _donationQrCode;

  // Filled once, before the login screen; read-only afterwards.
  GameData gameData;

  // The text box that receives typing; null when none. Moved only by
  // TextBox::setFocus.
  TextBox *textBoxInFocus = nullptr;

 private:
  friend class CDataLoader;
  friend struct GameDataTestAccess;
  friend class Connection;
  friend struct ClientTestAccess;
  friend struct LoginTestAccess;

  void sendPingIfDue();
  void autoLoginIfDue();
  void sendLocationIfDue();
  // Every window of the window list made invisible (a lost link).
  void hideWindows();
  void handleOldestChunk();
  void showQueuedErrors();
  // A malformed frame's report, unless too many came this second; the count
  // of those held back once their second is over.
  void reportMalformed(const std::string &line);
  void reportSuppressedMalformed();
  // An attempt runs, or its outcome waits to be taken: it sets the state.
  bool attemptUnsettled();

  // Server messages (each handler reads its frame's arguments and acts once
  // the frame passes its end check).
  void registerMessageHandlers();
  void countDownTimers();

  // Error texts from the worker threads; guarded by _queueMutex.
  std::list<std::string> _errorQueue;

  Connection _connection;
  ClientConfig _config;

  // The player's timers, id -> milliseconds left.
  std::map<std::string, std::uint32_t> _spellCooldowns;
  std::map<std::string, std::uint32_t> _buffTimes;
  std::map<std::string, std::uint32_t> _debuffTimes;

  // Main loop and frame state.
  bool _loop = true;
  std::int32_t _loadingProgress = 0;
  std::vector<std::string> _loadingSteps;  // the messages shown, in order
  std::uint32_t _time;           // ticks at the start of this pass
  std::uint32_t _lastPingReply;  // last sign of life from the server
  std::uint32_t _lastPingSent;
  std::uint32_t _timeElapsed = 0;  // since the previous pass, at most MAX_FRAME_TIME
  bool _loggedIn = false;
  bool _loaded = false;  // the initial data have arrived
  bool _moved = true;    // the avatar moved since the last position report
  std::uint32_t _timeSinceLocationSent = 0;  // movement time toward the next report
  std::uint32_t _locationUpdateInterval = LOCATION_UPDATE_INTERVAL;

  std::uint32_t _latency = 0;  // half the last keep-alive's round trip

  LogSDL _debug;
  // Received chunks, oldest first, for the message handler.
  std::deque<std::string> _messages;
  // Holds the incomplete frame that waits for the next chunk.
  MessageReader _messageReader;
  MessageDispatcher _messageDispatcher;
  ReportLimiter _malformedReports;

  std::mutex _queueMutex;
  ConnectionOutcome _connectionOutcome;  // guarded by _queueMutex

  bool _audioOpened = false;

  // The game data and the world (the game data are loaded once per process).
  void loadData();
  bool _dataLoaded = false;
  const SoundProfile *_avatarSounds = nullptr;
  const SoundProfile *_generalSounds = nullptr;
  std::set<std::string> _knownRecipes;
  std::set<std::string> _knownConstructions;
  TerrainMap _map;
  CDroppedItem::Type _droppedItemType;  // the kind of every item on the ground
  // The world map's fog: one flag and one pixel per 10 x 10 tiles.
  std::vector<std::vector<bool>> _mapExplored;
  Texture _mapImage;

  // ---- Interface: the toolkit and the HUD -----------------------------------
  // (kept in ClientUI.cpp)
 public:
  // Builds the interface once, after the configuration is read.
  void initUI();
  // The game font from the configuration and the toolkit's metrics, unless
  // the toolkit font is already set; stops the program when the font does
  // not open.
  static void initToolkit(const ClientConfig &config);
  // The text height and offset that a configuration gives with that font.
  static int gameFontHeight(const ClientConfig &config, TTF_Font *font);
  std::int16_t ownLevel() const;

  // Builders run by initUI, in its order.
  void initChatLog();
  void initWindows();
  void initCastBar();
  void initSystemMenu();
  void initMenuBar();
  void initPanels();
  void initToasts();
  void initSkipTutorialButton();
  void initOptionsWindow();
  // The inventory grid's window, and the gear window's contents (built on
  // its first draw).
  void initInventoryWindow();
  void initGearWindow();

  // A coloured text in the chat log alone (not in client.log); nothing
  // before the chat log exists. Keeps the newest CHAT_LOG_ROWS rows.
  void addChatMessage(const std::string &text, const Color &color);
  // Every HUD element is a texture per row: a game-long log must not grow
  // without bound (client.log keeps every line).
  static constexpr std::size_t CHAT_LOG_ROWS = 1000;
  static constexpr int CHAT_ROW_MARGIN = 8;  // the list's scroll bar

  // Shown for ERROR_LINE_TIME ms; the line joins the client log either way.
  static constexpr std::uint32_t ERROR_LINE_TIME = 5000;

  // Toasts: queued texts become toasts (icon of the same name), expired ones
  // go; once per frame on both screens.
  void updateToasts();
  void addToast(const Texture &icon, const std::string &text);
  void addToastFromImage(const std::string &iconName, const std::string &text);
  void rebuildToastList();
  static constexpr int TOAST_ROW_HEIGHT = 40;
  static constexpr int TOAST_GAP = 3;  // between neighbouring toasts
  // The column's 360 px at 40 each: a flood of notices stays bounded.
  static constexpr std::size_t MAX_TOASTS = 9;

  // Rebuilds the tools bar when the tools in reach changed.
  void updateToolsBar();
  // "You have a(n) <name> tool."
  static std::string toolTooltip(const std::string &name);

  HelpWindow *helpWindow() const { return _helpWindow.get(); }

  // ---- Particles (kept in ClientParticles.cpp) ------------------------------
  // `count` particles of the profile at the point, raised by `altitude`,
  // into the world.
  void addParticles(const ParticleProfile &profile, const Point<double> &location, std::size_t count,
                    double altitude = 0);
  void addParticleCount(const ParticleProfile *profile, const Point<double> &location, std::size_t count);
  // One frame's worth of a continuous emitter; each returns how many
  // particles it made (0 for an unknown profile).
  std::size_t emitParticles(const ParticleProfile *profile, const Point<double> &location, double delta);
  std::size_t emitParticlesById(const std::string &profileId, const Point<double> &location, double delta);
  std::size_t emitParticlesAtAltitude(const std::string &profileId, const Point<double> &location,
                                      double delta, double altitude);

  // ---- Items (kept in ClientItems.cpp) --------------------------------------
  // The particles of the worn items (gear slot order) around the wearer.
  std::size_t emitGearParticles(const std::vector<ItemSlot> &gear, const Point<double> &location,
                                double delta);
  // The known recipes, by id.
  const std::set<std::string> &knownRecipes() const { return _knownRecipes; }
  const std::set<std::string> &knownConstructions() const { return _knownConstructions; }
  // A text that rises from the map point and fades (the "floatingText"
  // particle profile; nothing without it).
  void addFloatingText(const std::string &text, const Point<double> &location, const Color &color);

 private:
  friend class ItemMessages;

 public:
  // ---- end of items block ---------------------------------------------------

  // ---- Logging in (kept in ClientLogin.cpp) ---------------------------------
  // The name and saved hash: the command line's name, a debug one, or the
  // saved login.
  void loadSession();
  void generateDebugUsername();
  // CL_LOGIN with the name, the saved hash or the typed password's, and the
  // version; the login is saved whatever the answer.
  void login();
  // CL_CREATE_ACCOUNT from the create-account window.
  void createAccount();
  // What the server checks in place of the password.
  static std::string passwordHash(const std::string &password);
  // Back to the login screen: what belonged to the logged-in player goes, so
  // the next account of this run starts without it; the server sends it
  // afresh after the next welcome.
  void forgetLoggedInPlayer();
  // The login button: enabled while connected with a valid name in the box,
  // whose text is capitalised first. The same for the create button, which
  // also needs a class.
  void updateLoginButton();
  void updateCreateButton();
  // A new name empties the password box and forgets the saved hash.
  void onLoginNameChanged();
  static void onLoginNameChangedCallback(void *client);
  // The password box's change callback: the saved hash is forgotten, and the
  // "SAVED PW" stand-in text gives way to what was typed.
  static void clearSavedPasswordHash(void *client);
  // Shown in the password box for a saved hash.
  static constexpr const char *SAVED_PASSWORD_TEXT = "SAVED PW";

  // ---- The login screen (kept in ClientLoginScreen.cpp and ClientLoginInput.cpp)
  // Once, after the data are loaded; starts the release-notes fetch.
  void initLoginScreen();
  void initCreateWindow();
  void showCreateWindow();
  static void showClassDescription(Client *client);
  void showDonateWindow();
  // One frame's particles of the two fires; `delta` in seconds.
  void updateLoginParticles(double delta);
  void showReleaseNotes(const std::string &text);
  // The release-notes thread's body: the text only crosses to the main thread.
  static void fetchReleaseNotes(Client &client);
  // The focus as the screen was built: the password box when a name is
  // filled in, else the name box.
  void focusLoginBoxes();
  // From the game back to the login screen after the link was lost.
  void returnToLoginScreen();
  // Every change of the state re-evaluates the login and create buttons.
  void setConnectionState(ConnectionState state);
  void followConnectionState();
  void updateLoginButtons();
  // The first visible window that strictly contains the mouse; null if none.
  Window *windowUnderMouse() const;
  // Where the fires burn on the login picture.
  static constexpr int LOGIN_FIRE_LEFT_X = 153, LOGIN_FIRE_LEFT_Y = 281;
  static constexpr int LOGIN_FIRE_RIGHT_X = 480, LOGIN_FIRE_RIGHT_Y = 282;
  static constexpr const char *DISCONNECTED_TEXT = "Disconnected from server.";

 private:
  void deleteLoginScreen();
  void handleLoginKey(const SDL_KeyboardEvent &key);
  void handleLoginMouseButton(const SDL_MouseButtonEvent &button, bool down);
  void handleLoginWheel(const SDL_MouseWheelEvent &wheel);
  void handleLoginMotion(const SDL_MouseMotionEvent &motion);
  void takeReleaseNotes();

  // Owned, in drawing order; the toast list is in it too, owned by _uiElements.
  std::list<Element *> _loginElements;
  std::list<std::unique_ptr<Sprite>> _loginEntities;  // the fires' particles
  Indicator *_connectionStatus = nullptr;
  Button *_loginButton = nullptr;
  Button *_createButton = nullptr;
  Window *_createWindow = nullptr;
  List *_classDescription = nullptr;
  List *_releaseNotesList = nullptr;
  Window *_donateWindow = nullptr;         // made on first use
  Window *_disconnectedWindow = nullptr;   // made at the first loss, then shown again
  // 0 not fetched, 1 fetched and not shown, 2 shown; guarded by _queueMutex.
  std::int32_t _releaseNotesState = 0;
  std::string _releaseNotes;  // guarded by _queueMutex
  std::thread _releaseNotesThread;  // joined by the destructor
  std::atomic<bool> _releaseNotesCancel{false};
  ConnectionState _buttonsState = CONNECTION_INITIAL;  // the state the buttons last followed

 public:

 private:
  friend struct HudTestAccess;
  // In-game frame steps of the HUD.
  void advanceCastBar();
  void countDownErrorLine();
  // HUD elements back to front, then the instructions line is emptied.
  void drawHud();
  void deleteUiElements();

  // Owned; the first is drawn on top.
  std::list<Element *> _uiElements;
  WordWrapper _chatWrapper;  // built after initUI, at the rows' width
  Element *_chatLogContainer = nullptr;
  List *_chatLog = nullptr;
  TextBox *_chatTextBox = nullptr;
  Element *_castBar = nullptr;
  Element *_toolsBar = nullptr;
  Window *_systemMenu = nullptr;
  Window *_optionsWindow = nullptr;
  InputWindow *_feedbackWindow = nullptr;
  std::unique_ptr<HelpWindow> _helpWindow;
  OutlinedLabel *_errorLabel = nullptr;
  std::uint32_t _errorLabelTimer = 0;  // ms left
  OutlinedLabel *_instructionsLabel = nullptr;
  Button *_skipTutorialButton = nullptr;
  ConfirmationWindow *_skipTutorialConfirmation = nullptr;  // made on first use

  std::list<Toast> _toasts;             // oldest first
  std::list<std::string> _toastQueue;   // from the worker threads; guarded by _queueMutex
  List *_toastList = nullptr;
  // Fixed at the first toast's text width.
  std::unique_ptr<WordWrapper> _toastWrapper;

  // The player's experience and the current action (the cast bar).
  unsigned _xp = 40;
  unsigned _maxXp = 100;
  unsigned _xpBonus = 0;
  unsigned _actionTimer = 0;   // ms into the action
  unsigned _actionLength = 0;  // ms; 0: no action
  std::string _actionMessage;
  NearbyTools _nearbyTools{*this};
  friend class NearbyTools;

  // ---- Crafting: the window, its filters and the known recipes ------------
 public:
  void initCraftingFilters();
  void initCraftingWindow();
  void refreshRecipeDetails();
  void indexRecipeInFilters(const ClientRecipe &recipe);
  // A recipe id the server reported known: indexed once, when newly known.
  void learnRecipe(const std::string &id);
  void rebuildUnlockFilter();
  // The recipes the data make known from the start, indexed once.
  void indexRecipesKnownFromData();
  // One craft, or as many as the server allows (0).
  void craftSelectedRecipe(bool once);
  // Forgets the known recipes and empties the filters' indexes.
  void forgetCrafting();
  // The recipe list refilled from the known recipes and the active filter.
  void populateRecipeList();
  void refillRecipeListFromTop();
  void chooseCraftingFilter(CraftingWindowFilter *filter);

 private:
  friend class CraftingWindowFilter;
  friend class ReadyFilter;
  friend struct CraftingTestAccess;
  std::vector<std::unique_ptr<CraftingWindowFilter>> _craftingFilters;
  CraftingWindowFilter *_activeFilter = nullptr;  // null: every known recipe
  UnlockFilter *_unlockFilter = nullptr;
  ChoiceList *_recipeList = nullptr;        // null until first drawn
  Element *_recipeDetails = nullptr;        // null until first drawn
  Element *_filterPanel = nullptr;
  const ClientRecipe *_selectedRecipe = nullptr;
  std::set<std::string> _recipesKnownFromData;
  int _detailsButtonHeight = 0, _detailsButtonY = 0;  // set at the first rebuild
  // ---- end of crafting block ----------------------------------------------
  // ---- end of interface block -----------------------------------------------

  // ---- World: entities, movement, windows and drawing ----------------------
  // (kept in ClientEntities.cpp and world/ClientDrawing.cpp)
 public:
  // Into the draw-ordered set; the sprite's draw-order key is taken now.
  void addEntity(Sprite *sprite);
  // Takes the sprite out of the set and its indexes and destroys it; a
  // sprite that is not in the set is left alone.
  void removeEntity(Sprite *sprite);
  // The per-frame pass: finished sprites go, the others update, and those
  // whose bottom changed take their new place after the walk.
  void updateEntities(double delta);
  // Drops objects and other players more than 500 px away along either axis,
  // except the player's own and his city's objects.
  void cullDistantEntities();
  Avatar *findUser(const std::string &name);
  std::string getUserCity(const std::string &name) const;
  void setTarget(ClientCombatant *entity, bool aggressive);
  void clearTarget();

  // Wars (kept in ClientWars.cpp): whether the player is at war with a user
  // or a city, by the table that counts for the player's city.
  bool isAtWarWithPlayer(const std::string &name) const { return _warsAgainstUsers.contains(name); }
  bool isCityAtWarWithPlayer(const std::string &name) const {
    return _cityWarsAgainstUsers.contains(name);
  }
  bool isCityAtWarWithCity(const std::string &name) const {
    return _cityWarsAgainstCities.contains(name);
  }
  bool isAtWarWith(const Belligerent &belligerent) const;
  bool isAtWarWithUser(const Sprite &user) const;

  // Whether the rectangle (map pixels) is on the map, on allowed terrain and
  // clear of colliding objects.
  bool isLocationValid(const Rect<double> &rect) const;
  // Cuts a proposed avatar move short at forbidden ground, sliding along it.
  void constrainMovement(Point<double> &proposed) const;

  // Owned from now on, in front; not shown.
  void addWindow(Window *window);
  // Out of the list, not destroyed.
  void removeWindow(Window *window);
  bool hasWindow(const Window *window) const;
  // To the front, and shown.
  void showWindow(Window *window);

  void onDataLoaded();

  void draw();
  void drawTerrainTile(int column, int row, int screenX, int screenY);
  // One colour over the rectangle (map pixels), translucent.
  void drawFootprint(const Rect<double> &rect, const Color &color);
  void drawTooltip();
  // Under or over the sprites, as the target lies or stands.
  void drawTargetRing();

 private:
  friend class Sprite;
  friend class Avatar;
  friend class ClientObject;
  friend class ClientNPC;
  friend class ClientVehicle;
  friend class CDroppedItem;
  friend class ClientCombatant;
  friend class Particle;
  friend class Target;
  friend class EntityMessages;
  friend class LoginMessages;
  friend class CombatMessages;
  friend class Window;
  friend class ConfirmationWindow;
  friend class InputWindow;
  friend struct WorldTestAccess;
  friend struct WorldBenchAccess;

  // Clears the hovered entity, the target and the indexes that name it.
  void forgetSprite(Sprite *sprite);
  void destroySprite(Sprite *sprite);
  // The client's teardown: every sprite but the own avatar, every window.
  void deleteEntities();
  void deleteWindows();
  void drawTerrain();
  // The sprites near the camera, and the landmarks within their distance,
  // in draw order; the list is kept for the next frame's use.
  const std::vector<Sprite *> &spritesToDraw();

  SpriteType _avatarSpriteType{Avatar::DRAW_RECT, ""};
  ClientCombatantType _avatarCombatantType = [] {
    ClientCombatantType type;
    type._maxHealth = 50;
    return type;
  }();
  const ClientObjectType *_selectedConstruction = nullptr;
  Texture _constructionFootprint;
  const Texture *_currentCursor = &_cursorNormal;
  std::list<Window *> _windows;  // front = top-most; owned
  std::string _username;
  // Empty, or 64 lower-case hex digits; only ever cleared after loading.
  std::string _savedPwHash;
  bool _autoLogin = false;  // log in once the connection stands
  // The login screen's widgets; null until it is built.
  TextBox *_nameBox = nullptr;
  TextBox *_passwordBox = nullptr;
  TextBox *_newNameBox = nullptr;
  TextBox *_newPasswordBox = nullptr;
  ChoiceList *_classList = nullptr;
  Avatar _character{"", {0, 0}, *this};
  Stats _stats;
  std::string _runSpeedText;  // the run speed as shown
  std::set<std::string> _onlineUsers;
  std::string _lastWhisperer;  // the reply key's addressee
  std::string _allowedTerrain;
  Target _target{*this};
  Point<int> _mouse;
  bool _isMouseOverWindow = false;
  const ClientObjectType *_constructionType = nullptr;
  const TerrainList *_constructionTerrain = nullptr;
  Point<double> _offset;
  Point<int> _intOffset;
  std::map<std::string, Avatar *> _otherUsers;
  std::map<Serial, ClientObject *> _objects;
  Tooltip _terrainTooltip;
  SpriteSet _entities{&_character};  // owned, except the own avatar
  SpriteSet _landmarks;  // also in _entities
  Sprite *_currentMouseOverEntity = nullptr;
  std::vector<Sprite *> _drawList;  // spritesToDraw's, kept to save its allocation
  TerrainLayer _terrainLayer;
  TerrainLayer::Key _terrainLayerKey;  // this frame's, kept to save its allocation
  std::map<std::string, std::string> _userCities;
  Wars _warsAgainstUsers, _warsAgainstCities;          // the player's own
  Wars _cityWarsAgainstUsers, _cityWarsAgainstCities;  // the player's city's
  Point<double> _respawnPoint;
  bool _mouseMoved = false;    // the entity under the mouse must be found again
  // ---- end of world block ---------------------------------------------------

  // ---- Item grids, the dragged and selected items (kept in ClientGrids.cpp)
 public:
  // The player's inventory: 3 rows of 5 cells.
  static constexpr std::size_t INVENTORY_SIZE = 15;
  const std::vector<ItemSlot> &inventory() const { return _inventory; }
  // A left click in the world while dragging: the item is dropped (a
  // soulbound one after a confirmation).
  void dropDraggedItem();
  // Delete while dragging: the item is scrapped (one above Common after a
  // confirmation).
  void scrapDraggedItem();
  void confirmDropSoulboundItem(const GridSlot &slot);
  void confirmScrapItem(const GridSlot &slot, const std::string &name);
  // The dragged and the selected item; a slot the server emptied or that
  // vanished ends the drag or selection, and gives null.
  const ItemSlot *draggedItem();
  const ItemSlot *selectedItem();
  // A new confirmation in place of the previous one (taken out and
  // destroyed), added to the window list and shown.
  void replaceConfirmation(ConfirmationWindow *&kept, const std::string &question, MessageCode code,
                           const std::string &args);

 private:
  friend class ContainerGrid;
  friend class TakeContainer;
  friend struct GridTestAccess;
  // The drag and selection, the confirmations and the grids go with the
  // logged-in player.
  void forgetItemGrids();

  std::vector<ItemSlot> _inventory = std::vector<ItemSlot>(INVENTORY_SIZE);
  Texture _gearWindowImage;
  GridSlot _draggedItem;
  GridSlot _selectedItem;
  std::set<ContainerGrid *> _containerGrids;  // not owned; each grid registers itself
  // Owned through the window list.
  ConfirmationWindow *_dropConfirmation = nullptr;
  ConfirmationWindow *_lootConfirmation = nullptr;
  ConfirmationWindow *_scrapConfirmation = nullptr;
  // ---- end of item grids block ----------------------------------------------

  // ---- Input: keys, mouse and the chat line (kept in ClientInput.cpp) ------
 public:
  // Routes a motion: the root with a drag under way, then the front-most
  // window under the mouse, else the HUD element under it.
  void onMouseMove();
  // The cursor, the hovered entity and the terrain tooltip.
  void updateMouseOver();
  // The sprite the mouse points at; null when none.
  Sprite *getEntityUnderMouse() const;
  void updateTerrainTooltip();
  // The window took another size: every root redrawn, generated pictures
  // rebuilt.
  void onWindowResized();
  // Render targets lost their contents: rebuilt as after a resize.
  void onRenderTargetsReset();
  // One typed line that begins with '/' (else a warning): its word's message
  // with the typed arguments; a said or whispered line is echoed in the
  // chat log.
  void performCommand(const std::string &line);

 private:
  friend struct InputTestAccess;
  friend class ErrorMessages;
  void handleEvent(const SDL_Event &event);
  // Keys while a text box has the focus.
  void handleFocusedKey(const SDL_KeyboardEvent &key);
  // Keys while none has it.
  void handleGameKey(const SDL_KeyboardEvent &key);
  void onEscape();
  void onLeftPress();
  void onRightPress();
  void onLeftRelease();
  void onRightRelease();
  // A left release that no window or HUD element took: the selected item
  // placed, else the dragged item dropped.
  void releaseInWorld();
  void onWheel(int amount);
  // Moves the own avatar by the held walking keys.
  void walk(double delta);

  // The chat line, shown and focused with that text.
  void openChatLine(const std::string &text);
  // Emptied, hidden and unfocused.
  void closeChatLine();
  // Its text sent as a command or said aloud; then closed.
  void sendChatLine();

  // The window a key toggles; null for another key, or while that window
  // does not exist.
  Window *windowOfKey(SDL_Keycode key) const;
  void toggleWindow(Window *window);
  // Front-most first; null when none.
  Element *hudElementUnderMouse() const;
  // In the letterbox bars the mouse reaches nothing.
  bool mouseOnScreen() const;

  Point<double> _movementDirection;  // unit vector of the last step
  // Opened by their keys; null until the windows exist.
  Window *_buildWindow = nullptr;
  Window *_craftingWindow = nullptr;
  Window *_gearWindow = nullptr;
  Window *_inventoryWindow = nullptr;
  Window *_classWindow = nullptr;
  Window *_mapWindow = nullptr;
  Window *_socialWindow = nullptr;
  Window *_questsWindow = nullptr;
  // ---- end of input block ---------------------------------------------------
  // ---- Construction: the window and placing (kept in ClientConstruction.cpp)
 public:
  void initBuildWindow();
  // Refills the list from the known constructions, in id order; the chosen
  // kind stays chosen when it is listed again, and its placement ends when
  // it is not.
  void refreshBuildList();
  // Every row's left release: the list's choice becomes what is placed.
  static void buildListSelected(Element &row, const Point<int> &mouse);
  // The chosen kind, its preview and the list's choice all go.
  void endPlacement();
  // The kind being placed this frame: the window's, else the selected
  // inventory item's; null when none.
  const ClientObjectType *typeBeingPlaced();
  // The preview under the mouse, its footprint coloured by reach, and the
  // instructions line.
  void drawPlacementPreview();

 private:
  friend struct ConstructionTestAccess;
  // What the logged-in player could build, and what he was placing.
  void forgetConstructions();

  ChoiceList *_buildList = nullptr;  // owned by the construction window
  bool _buildMultiple = false;       // "Build multiple": a placement keeps the choice
  // ---- end of construction block --------------------------------------------
};

// The gear window's lazy builder.
void initGearWindowCallback(Client &client);
void initCraftingWindowCallback(Client &client);
