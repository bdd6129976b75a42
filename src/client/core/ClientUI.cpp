// The interface's set-up: the game font, the toolkit's metrics and the HUD.
#include <SDL_ttf.h>

#include <algorithm>

#include "Process.h"

#include "MessageCode.h"
#include "client/core/Client.h"
#include "client/data/GearDisplay.h"
#include "client/hud/GearSlotNames.h"
#include "client/media/Renderer.h"
#include "client/ui/Button.h"
#include "client/ui/ColorBlock.h"
#include "client/ui/CombatantPanel.h"
#include "client/ui/ConfirmationWindow.h"
#include "client/ui/Element.h"
#include "client/ui/InputWindow.h"
#include "client/ui/LinkedLabel.h"
#include "client/ui/List.h"
#include "client/ui/OutlinedLabel.h"
#include "client/ui/Picture.h"
#include "client/ui/ProgressBar.h"
#include "client/ui/TextBox.h"
#include "client/ui/Window.h"
#include "platform/Assert.h"
#include "platform/Files.h"

namespace {
// Sets up the font and builds the HUD, then keeps its changing parts current. initUI fixes the
// order: the font metrics come first because widgets are sized by Element::_textHeight, and the
// windows come before the menu bar, whose buttons hold pointers to them. What is put in
// _uiElements is drawn by drawHud and deleted by deleteUiElements, while windows are registered
// through addWindow. The error line and the cast bar advance by _timeElapsed, and the tools bar is
// rebuilt when the nearby tools change.
constexpr int SCREEN_W = Renderer::SCREEN_WIDTH;
constexpr int SCREEN_H = Renderer::SCREEN_HEIGHT;
constexpr int TOOLS_BAR_Y = 324, TOOLS_BAR_H = 20;
constexpr int TOOL_ICON_SIZE = 16;  // anything else (the placeholder) shows nothing
constexpr int MENU_BUTTON_SIZE = 12;
constexpr Uint8 CHAT_BACKGROUND_OPACITY = 127;

// The pointer to the toggled element is copied into the callback, so that element must already
// exist here and must live as long as the button can be clicked.
void addMenuBarButton(Element &bar, int index, Element *toggled, const std::string &file,
                      const std::string &tooltip) {
  // The index is the slot in the bar: index 7 starts at 84.
  auto *button = new Button({MENU_BUTTON_SIZE * index, 0, MENU_BUTTON_SIZE, MENU_BUTTON_SIZE}, "",
                            [toggled] { toggled->toggleVisibility(); });
  const Texture icon("Images/UI/" + file, Color::MAGENTA);
  button->addChild(new Picture({2, 2, icon.width(), icon.height()}, icon));
  button->setTooltip(tooltip);
  bar.addChild(button);
}
}  // namespace

// A configured height of at least 1 wins. Otherwise the font is asked, and without a font the
// configured value comes back unchanged.
int Client::gameFontHeight(const ClientConfig &config, TTF_Font *font) {
  // A line height below 1 would give a 3-pixel title bar; the font knows better.
  if (config.gameFontHeight >= 1 || !font) return config.gameFontHeight;
  return TTF_FontHeight(font);
}

void Client::initToolkit(const ClientConfig &config) {
  // The font and its metrics are static and shared by the elements, so a second call does not open
  // the font again; only Element::initialize runs each time.
  if (!Element::_font) {
    setDefaultFont(TTF_OpenFont(platform::resolvePath(config.gameFontFile).c_str(), config.gameFontSize));
    // The interface cannot run without its font.
    MIRVON_ASSERT(_defaultFont);
    Element::_font = _defaultFont;
    Element::_textOffset = config.gameFontOffset;
    Element::_textHeight = gameFontHeight(config, _defaultFont);
  }
  Element::initialize();
}

void Client::initUI() {
  initToolkit(_config);
  loadGearDisplay();
  initChatLog();
  initWindows();
  initGearSlotNames();
  initCastBar();
  // The hotbar comes here.
  _toolsBar = new Element({0, TOOLS_BAR_Y, SCREEN_W, TOOLS_BAR_H});
  _uiElements.push_back(_toolsBar);
  // The player's buffs come here.
  initMenuBar();
  // Earlier entries in _uiElements are painted later, so the order of these calls also decides
  // what lies on top.
  initPanels();
  // The target's buffs come here.
  initToasts();
  // The quest tracker and the group panel come here.
  initSkipTutorialButton();

  _errorLabel = new OutlinedLabel({0, 310, SCREEN_W, Element::_textHeight + 4}, "", Label::CENTER_JUSTIFIED,
                                  Label::TOP_JUSTIFIED);
  _errorLabel->setId("Error/warning message");
  // The label spans the full width of the screen, and without this it would take clicks along that
  // whole strip.
  _errorLabel->setIgnoreMouseEvents(true);
  _uiElements.push_back(_errorLabel);

  _instructionsLabel = new OutlinedLabel({0, 100, SCREEN_W, Element::_textHeight + 2}, "",
                                         Label::CENTER_JUSTIFIED, Label::TOP_JUSTIFIED);
  // The colour goes to the centre label, the one in the middle of the outline.
  _instructionsLabel->centre()->setColor(Color::INSTRUCTIONS);
  _instructionsLabel->setId("Centre-screen Instructions");
  _instructionsLabel->setIgnoreMouseEvents(true);
  _uiElements.push_back(_instructionsLabel);
  initCraftingFilters();
}

void Client::initChatLog() {
  showLoadingStep("Initializing chat log");
  const int w = _config.chatLogWidth, h = _config.chatLogHeight;
  // Sits at the bottom left; its children are placed relative to it.
  _chatLogContainer = new Element({0, SCREEN_H - h, w, h});
  _chatTextBox = new TextBox(*this, {0, h, w, 0}, TextBox::NO_VALIDATION);
  // The box is created with height 0 and then asked for its real height, which the log has to
  // leave free. With h = 100 and a box 13 high, the log gets 87 and the box moves to y = 87.
  const int boxHeight = _chatTextBox->height();
  _chatLog = new List({0, 0, w, h - boxHeight}, Element::_textHeight);
  _chatTextBox->setPosition(0, h - boxHeight);
  // The space below the log stays reserved while the box is hidden, so nothing shifts when it
  // appears.
  _chatTextBox->hide();
  auto *background = new ColorBlock(_chatLog->rect(), Color::CHAT_BACKGROUND);
  background->setOpacity(CHAT_BACKGROUND_OPACITY);
  _chatLogContainer->addChild(background);
  _chatLogContainer->addChild(_chatLog);
  _chatLogContainer->addChild(_chatTextBox);
  _chatLogContainer->setId("Chat log");
  _uiElements.push_back(_chatLogContainer);
}

void Client::initWindows() {
  showLoadingStep("Initializing UI");
  // Rows 1 and 2: construction, crafting.
  initBuildWindow();
  // Crafting and gear are created lazily: the window exists at once, so the menu bar can point to
  // it, and its content is left to the callback.
  _craftingWindow = Window::createLazy(*this, initCraftingWindowCallback, "Crafting (uninitialised)");
  addWindow(_craftingWindow);
  initInventoryWindow();
  _gearWindow = Window::createLazy(*this, initGearWindowCallback, "Gear (uninitialised)");
  addWindow(_gearWindow);
  // Rows 5 and 6 (social, map) come with their windows.
  _helpWindow = std::make_unique<HelpWindow>();
  _helpWindow->init(*this);
  // Row 8, the class window, comes here.
  initSystemMenu();
  initOptionsWindow();
  // Row 11, the quest log, comes here.
  _feedbackWindow = new InputWindow(*this, "Please provide feedback to the developers:", CL_FEEDBACK, "");
  addWindow(_feedbackWindow);
}

// Built hidden; advanceCastBar shows it while an action has a length.
void Client::initCastBar() {
  const int y = _config.castBarY, w = _config.castBarW, h = _config.castBarH;
  _castBar = new Element({SCREEN_W / 2 - w / 2, y, w, h});
  _castBar->addChild(new ProgressBar<unsigned>({0, 0, w, h}, _actionTimer, _actionLength, Color::FONT));
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j) {
      // The eight copies shifted by one pixel form the outline. The unshifted place is left out,
      // because the coloured text itself goes there after the loop.
      if (i == 0 && j == 0) continue;
      auto *outline = new LinkedLabel<std::string>({i, j, w, h}, _actionMessage, "", "", Label::CENTER_JUSTIFIED);
      outline->setColor(Color::OUTLINE);
      _castBar->addChild(outline);
    }
  _castBar->addChild(new LinkedLabel<std::string>({0, 0, w, h}, _actionMessage, "", "", Label::CENTER_JUSTIFIED));
  _castBar->hide();
  _castBar->setId("Cast bar");
  _uiElements.push_back(_castBar);
}

void Client::initSystemMenu() {
  // Three buttons of 80 by 20 with 3 pixels around and between them: 3 + 80 + 3 = 86 and 3 * 20 +
  // 4 * 3 = 72.
  constexpr int W = 86, H = 72;
  _systemMenu = Window::create({(SCREEN_W - W) / 2, (SCREEN_H - H) / 2, W, H}, "System Menu");
  addWindow(_systemMenu);
  _systemMenu->addChild(new Button({3, 3, 80, 20}, "Options", [this] {
    // Opens the options before hiding the menu. _optionsWindow is read at the click, which is why
    // initWindows may create it after this menu.
    showWindow(_optionsWindow);
    _systemMenu->hide();
  }));
  _systemMenu->addChild(new Button({3, 26, 80, 20}, "Exit to desktop", [this] { _loop = false; }));
  _systemMenu->addChild(new Button({3, 49, 80, 20}, "Return to game", [this] { _systemMenu->hide(); }));
}

void Client::initMenuBar() {
  // 132 pixels hold eleven slots of 12, indexes 0 to 10; slots 4, 5, 6 and 8 stay empty.
  auto *bar = new Element({508, 348, 132, 12});
  bar->setId("Menu bar");
  // Buttons 0, 1, 4 to 6 and 8 come with their windows.
  addMenuBarButton(*bar, 0, _buildWindow, "icon-build.png", "Build objects (B)");
  addMenuBarButton(*bar, 1, _craftingWindow, "icon-crafting.png", "Craft items (C)");
  addMenuBarButton(*bar, 2, _inventoryWindow, "icon-inventory.png", "Inventory (I)");
  addMenuBarButton(*bar, 3, _gearWindow, "icon-gear.png", "Gear window (G)");
  addMenuBarButton(*bar, 7, _chatLogContainer, "icon-chat.png", "Toggle chat log (L)");
  addMenuBarButton(*bar, 9, _helpWindow->window(), "icon-help.png", "Help (H)");
  addMenuBarButton(*bar, 10, _feedbackWindow, "icon-bug.png", "Report bug or give feedback");
  _uiElements.push_back(bar);
}

void Client::initPanels() {
  // The panel links to the avatar's values, which live as long as the Client.
  auto *player = new CombatantPanel(2, 110, _username, _character.linkedHealth(), _character.linkedMaxHealth(),
                                    _character.linkedEnergy(), _character.linkedMaxEnergy(),
                                    _character.linkedLevel());
  player->setClient(this);
  player->addXpBar(_xp, _maxXp, _xpBonus);
  player->setLevelColor(_character.level());
  player->setId("Player panel");
  _uiElements.push_back(player);

  _target.createContextMenu();
  _target.createPanel();
  _target.panel()->setId("Target panel");
  _target.contextMenu()->setId("Target-panel context menu");
  // From here on the panel and the context menu are deleted with the other HUD elements, so
  // nothing else may delete them.
  _uiElements.push_back(_target.panel());
  _uiElements.push_back(_target.contextMenu());
}

void Client::initSkipTutorialButton() {
  _skipTutorialButton = new Button({270, 325, 100, 15}, "Skip tutorial", [this] {
    // The confirmation is made at the first click and reused. On later clicks it is taken out of
    // the window list before it is added again, so it is not listed twice.
    if (_skipTutorialConfirmation)
      removeWindow(_skipTutorialConfirmation);
    else
      _skipTutorialConfirmation = new ConfirmationWindow(
          *this, "Are you sure you want to skip the rest of the tutorial?", CL_SKIP_TUTORIAL, "");
    addWindow(_skipTutorialConfirmation);
    _skipTutorialConfirmation->show();
  });
  _skipTutorialButton->setId("Skip-tutorial button");
  _skipTutorialButton->hide();
  _uiElements.push_back(_skipTutorialButton);
}

void Client::showErrorMessage(const std::string &text, const Color &color) {
  if (_errorLabel) {
    _errorLabel->setText(text);
    _errorLabel->centre()->setColor(color);
    // Each message restarts the full time, even if the previous one was still showing.
    _errorLabelTimer = ERROR_LINE_TIME;
    _errorLabel->show();
  }
  // Written even before the line exists: a start-up failure must reach the log.
  _debug << color << text << Log::END_LINE;
}

// Counts down only while more than this frame's time is left, so the timer never goes below 0.
// With 20 left and 33 elapsed it becomes 0 and the line is hidden.
void Client::countDownErrorLine() {
  if (_timeElapsed < _errorLabelTimer) {
    _errorLabelTimer -= _timeElapsed;
    return;
  }
  _errorLabelTimer = 0;
  if (_errorLabel) _errorLabel->hide();
}

void Client::advanceCastBar() {
  // A length of 0 means that no action is running.
  if (_actionLength == 0) return;
  // Capped at the length, so the bar cannot run past full: 480 + 33 with a length of 500 gives
  // 500.
  _actionTimer = std::min(_actionTimer + _timeElapsed, _actionLength);
  if (_castBar) _castBar->show();
}

std::string Client::toolTooltip(const std::string &name) {
  // Only capital vowels are looked for, so the article depends on a capitalised name: "Anvil"
  // gives "an", "Saw" gives "a". An empty name is caught before front(), which must not be called
  // on an empty string.
  const bool vowel = !name.empty() && std::string("AEIOU").find(name.front()) != std::string::npos;
  return "You have " + std::string(vowel ? "an" : "a") + " " + name + " tool.";
}

void Client::updateToolsBar() {
  if (!_toolsBar || !_nearbyTools.changed()) return;
  // Cleared before the rebuild, so the next frames return early until the tools change again.
  _nearbyTools.clearChanged();
  _toolsBar->clearChildren();
  int x = 0;
  for (const std::string &tag : _nearbyTools.tags()) {
    const Texture &image = _toolIcons.get(tag);
    // Skipped before x moves on, so a missing icon leaves no hole in the row.
    if (image.width() != TOOL_ICON_SIZE) continue;
    auto *picture = new Picture({x, 0, image.width(), image.height()}, image);
    picture->setTooltip(toolTooltip(gameData.tagName(tag)));
    _toolsBar->addChild(picture);
    x += TOOL_ICON_SIZE;
  }
  // x is now the total width of the icons, 48 for three of them, and the bar shrinks to exactly
  // that.
  _toolsBar->setPosition((SCREEN_W - x) / 2, TOOLS_BAR_Y);
  _toolsBar->setWidth(x);
  _toolsBar->setHeight(TOOLS_BAR_H);
}

void Client::drawHud() {
  // From last to first, so the front of the list ends up on top.
  for (auto element = _uiElements.rbegin(); element != _uiElements.rend(); ++element) {
    if (isDebug() && (*element)->visible() && !(*element)->ignoresMouseEvents()) fillRect((*element)->rect(), Color::BLUE);
    (*element)->draw();
  }
  // The instructions last for one drawn frame; whoever wants them to stay has to set the text
  // again before each draw.
  if (_instructionsLabel) _instructionsLabel->setText("");
}

void Client::deleteUiElements() {
  for (Element *element : _uiElements) delete element;
  _uiElements.clear();
}

std::int16_t Client::ownLevel() const { return _character.level(); }
