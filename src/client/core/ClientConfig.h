#pragma once

#include <string>

// Layout settings read once at start from client-config.xml, and where to
// learn the server's address. Every setting has a default, so a missing or
// partial file still runs.
class ClientConfig {
 public:
  static constexpr const char *FILE_NAME = "client-config.xml";

  // Reads FILE_NAME (or `path`) into the fields; anything missing keeps its value.
  void load();
  void load(const std::string &path);

  int chatLogWidth = 150;
  int chatLogHeight = 100;
  std::string gameFontFile = "AdvoCut.ttf";
  int gameFontSize = 10;
  // Without the attribute: no offset, and (below 1) the font's own height.
  int gameFontOffset = 0;
  int gameFontHeight = 0;
  int castBarY = 300;
  int castBarW = 150;
  int castBarH = 11;
  int loginFrontX = 0;
  int loginFrontY = 0;
  std::string hostDirectory;  // a URL whose body is the server's address
  // Of the login screen; empty: no fetch, no link, no address shown.
  std::string releaseNotesAddress;  // a plain-text file over HTTP(S)
  std::string communityLink;        // opened in the browser
  std::string donationAddress;      // a wallet address shown in the donation window
};
