// The interface's set-up: the game font, the toolkit's metrics and the HUD.
#include <SDL_ttf.h>

#include "client/core/Client.h"
#include "client/ui/Element.h"
#include "platform/Assert.h"
#include "platform/Files.h"

int Client::gameFontHeight(const ClientConfig &config, TTF_Font *font) {
  // A line height below 1 would give a 3-pixel title bar; the font knows better.
  if (config.gameFontHeight >= 1 || !font) return config.gameFontHeight;
  return TTF_FontHeight(font);
}

void Client::initToolkit(const ClientConfig &config) {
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
  // The gear display comes here; then the chat log and the windows, each
  // showing its loading step.
  showLoadingStep("Initializing chat log");
  showLoadingStep("Initializing UI");
  // The HUD comes here.
}

std::int16_t Client::ownLevel() const { return _character.level(); }
