/*
 * Checks the font and the shared sizes that Client::initToolkit derives from a ClientConfig. The
 * tests start from the deployment's values, change a few, run the setup again through setUpAgain
 * or a new Client, and read the statics of Element and Window. Those statics outlive a test, so
 * TearDown has to put them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "client/core/Client.h"
#include "client/core/ClientTestAccess.h"
#include "client/ui/Element.h"
#include "client/ui/Window.h"

namespace {
std::string deployFile(const std::string &name) { return std::string(std::getenv("MIRVON_DEPLOY_DIR")) + "/" + name; }

// The deployment's configuration, with the font by its full path.
ClientConfig deploymentConfig() {
  ClientConfig config;
  config.load(deployFile(ClientConfig::FILE_NAME));
  config.gameFontFile = deployFile(config.gameFontFile);
  return config;
}

// Sets the toolkit up again from the configuration; the deployment's
// metrics come back afterwards.
class ToolkitSetupTest : public ClientFixture {
 protected:
  static void setUpAgain(const ClientConfig &config) {
    Element::_font = nullptr;
    Element::initialized = false;
    Client::initToolkit(config);
  }
  void TearDown() override {
    setUpAgain(deploymentConfig());
    ClientFixture::TearDown();
  }
};

TEST_F(ToolkitSetupTest, MetricsWithAndWithoutHeightAndOffset) {
  ClientConfig given = deploymentConfig();
  given.gameFontHeight = 20;
  given.gameFontOffset = 3;
  setUpAgain(given);
  EXPECT_EQ(Element::_textHeight, 20);
  EXPECT_EQ(Element::_textOffset, 3);
  EXPECT_EQ(Element::_rowHeight, 20);
  // 20 + 3, where the 3 is a fixed margin and not the offset, which happens to be equal here:
  // height 12 with offset 2 gives 15 further down.
  EXPECT_EQ(Window::_titleBarHeight, 23);
  EXPECT_EQ(Window::_closeButtonSize, 22);

  // Zero and a negative height both count as not given, so the font's own height is used.
  for (int height : {0, -4}) {
    ClientConfig missing;  // no height, no offset
    missing.gameFontFile = given.gameFontFile;
    missing.gameFontSize = given.gameFontSize;
    missing.gameFontHeight = height;
    setUpAgain(missing);
    ASSERT_NE(Element::_font, nullptr);
    EXPECT_EQ(Element::_textHeight, TTF_FontHeight(Element::_font)) << height;
    EXPECT_GE(Element::_textHeight, 1);
    EXPECT_EQ(Element::_textOffset, 0);
    EXPECT_EQ(Window::_titleBarHeight, Element::_textHeight + 3);
  }
}

TEST_F(ToolkitSetupTest, TheClientSetsTheToolkitUpFromItsConfiguration) {
  // Must be written before the Client is constructed, since the constructor does the setup.
  _folder.file(ClientConfig::FILE_NAME, "<config><gameFont filename=\"" + deployFile("AdvoCut.ttf") +
                                            "\" size=\"8\" height=\"12\" offset=\"2\"/></config>");
  Element::_font = nullptr;
  Element::initialized = false;
  Client client;
  EXPECT_EQ(Element::_font, Client::_defaultFont);
  EXPECT_EQ(Element::_textHeight, 12);
  EXPECT_EQ(Element::_textOffset, 2);
  EXPECT_EQ(Window::_titleBarHeight, 15);
}

TEST_F(ToolkitSetupTest, AFontThatDoesNotOpenStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ClientConfig broken = deploymentConfig();
  broken.gameFontFile = _folder.path() + "/no-such-font.ttf";
  // The statement runs in a child process, so this process keeps its working font.
  EXPECT_DEATH(setUpAgain(broken), "_defaultFont");
}
}  // namespace
