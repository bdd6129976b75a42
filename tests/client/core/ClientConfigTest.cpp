/*
 * Checks that loading a client configuration lays the settings of an XML file over the defaults of
 * a new ClientConfig. Each test uses its own temporary folder, loads once and compares the fields,
 * so the tests share no state. Between them they cover a file that is absent, one that sets only
 * part of the values and one that breaks off in the middle.
 */
#include "client/core/ClientConfig.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace {
// Writes the XML into the test's folder and loads it into a new configuration, so whatever the XML
// leaves out shows its default.
ClientConfig loaded(const TempFolder &folder, const std::string &xml) {
  ClientConfig config;
  config.load(folder.file("client-config.xml", xml));
  return config;
}
}  // namespace

// The folder exists but the file was not created, so load() must come back normally and leave the
// fields as constructed.
TEST(ClientConfigTest, MissingFileKeepsTheDefaults) {
  TempFolder folder;
  ClientConfig config;
  config.load(folder.path() + "/client-config.xml");
  EXPECT_EQ(config.chatLogWidth, 150);
  EXPECT_EQ(config.chatLogHeight, 100);
  EXPECT_EQ(config.gameFontFile, "AdvoCut.ttf");
  EXPECT_EQ(config.gameFontSize, 10);
  EXPECT_EQ(config.castBarY, 300);
  EXPECT_EQ(config.castBarW, 150);
  EXPECT_EQ(config.castBarH, 11);
  EXPECT_EQ(config.loginFrontX, 0);
  EXPECT_EQ(config.loginFrontY, 0);
  EXPECT_EQ(config.hostDirectory, "");
  EXPECT_EQ(config.releaseNotesAddress, "");
  EXPECT_EQ(config.communityLink, "");
  EXPECT_EQ(config.donationAddress, "");
}

// The root element may have any name. The chatLog element gives a width but no height, so the
// width becomes 200 while the height keeps its default of 100.
TEST(ClientConfigTest, ReadsEachSettingAndKeepsWhatIsMissing) {
  TempFolder folder;
  const ClientConfig config = loaded(folder,
                                     "<any>"
                                     "<server hostDirectory='http://example.invalid/ip.txt'/>"
                                     "<server hostDirectory='second'/>"
                                     "<chatLog width='200'/>"
                                     "<gameFont filename='Other.ttf' size='8' offset='-1' height='12'/>"
                                     "<castBar y='280' w='120' h='9'/>"
                                     "<loginScreen frontX='5' frontY='6' releaseNotes='https://example.invalid/n.txt'"
                                     " community='https://example.invalid/chat' donationAddress='bc1qexample'/>"
                                     "</any>");
  EXPECT_EQ(config.hostDirectory, "http://example.invalid/ip.txt");  // the first counts
  EXPECT_EQ(config.chatLogWidth, 200);
  EXPECT_EQ(config.chatLogHeight, 100);
  EXPECT_EQ(config.gameFontFile, "Other.ttf");
  EXPECT_EQ(config.gameFontSize, 8);
  EXPECT_EQ(config.gameFontOffset, -1);
  EXPECT_EQ(config.gameFontHeight, 12);
  EXPECT_EQ(config.castBarY, 280);
  EXPECT_EQ(config.castBarW, 120);
  EXPECT_EQ(config.castBarH, 9);
  EXPECT_EQ(config.loginFrontX, 5);
  EXPECT_EQ(config.loginFrontY, 6);
  EXPECT_EQ(config.releaseNotesAddress, "https://example.invalid/n.txt");
  EXPECT_EQ(config.communityLink, "https://example.invalid/chat");
  EXPECT_EQ(config.donationAddress, "bc1qexample");
}

// The text ends inside the chatLog element, after its width. The 1 must not slip through from the
// readable part: the width stays at 150.
TEST(ClientConfigTest, BrokenFileKeepsTheDefaults) {
  TempFolder folder;
  const ClientConfig config = loaded(folder, "<config><chatLog width='1'");
  EXPECT_EQ(config.chatLogWidth, 150);
}
