/*
 * Reads layout, font and address settings from an XML file into the object's fields. Each group is
 * looked up by its tag, then its attributes are copied one by one into fields that already hold a
 * default or the result of an earlier load.
 */
#include "client/core/ClientConfig.h"

#include "XmlReader.h"

void ClientConfig::load() { load(FILE_NAME); }

void ClientConfig::load(const std::string &path) {
  const XmlReader xml(path);
  // The first element of each tag counts; a reader without a root finds none.
  const auto first = [&xml](const char *tag) -> const TiXmlElement * {
    const auto found = xml.elements(tag);
    return found.empty() ? nullptr : found.front();
  };

  const TiXmlElement *chatLog = first("chatLog");
  // A null element is passed on without a check here, so readAttribute has to cope with a missing
  // tag as well as a missing attribute.
  readAttribute(chatLog, "width", chatLogWidth);
  readAttribute(chatLog, "height", chatLogHeight);

  const TiXmlElement *gameFont = first("gameFont");
  readAttribute(gameFont, "filename", gameFontFile);
  readAttribute(gameFont, "size", gameFontSize);
  readAttribute(gameFont, "offset", gameFontOffset);
  readAttribute(gameFont, "height", gameFontHeight);

  const TiXmlElement *castBar = first("castBar");
  readAttribute(castBar, "y", castBarY);
  readAttribute(castBar, "w", castBarW);
  readAttribute(castBar, "h", castBarH);

  const TiXmlElement *loginScreen = first("loginScreen");
  readAttribute(loginScreen, "frontX", loginFrontX);
  readAttribute(loginScreen, "frontY", loginFrontY);
  readAttribute(loginScreen, "releaseNotes", releaseNotesAddress);
  readAttribute(loginScreen, "community", communityLink);
  readAttribute(loginScreen, "donationAddress", donationAddress);

  readAttribute(first("server"), "hostDirectory", hostDirectory);
}
