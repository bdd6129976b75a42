#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CmdLineArgs.h"
#include "TempFolder.h"
#include "client/core/Client.h"
#include "client/data/CDataLoader.h"
#include "client/data/ClientNPCType.h"
#include "client/data/ClientVehicleType.h"
#include "client/media/Renderer.h"

// The Client's game-data state, for the loader's tests.
struct GameDataTestAccess {
  static void loadData(Client &c) { c.loadData(); }
  static bool dataLoaded(const Client &c) { return c._dataLoaded; }
  static const SoundProfile *avatarSounds(const Client &c) { return c._avatarSounds; }
  static const SoundProfile *generalSounds(const Client &c) { return c._generalSounds; }
  static const std::set<std::string> &knownConstructions(const Client &c) {
    return c._knownConstructions;
  }
  static const TerrainMap &map(const Client &c) { return c._map; }
  static const std::vector<std::vector<bool>> &mapExplored(const Client &c) {
    return c._mapExplored;
  }
  static const Texture &mapImage(const Client &c) { return c._mapImage; }
};

// client.log of the working folder.
inline std::string clientLog() {
  std::ifstream file("client.log");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs in a working folder of its own (client.log, data directories), with
// a command line that names a server so that nothing is fetched.
class DataFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!renderer.isInitialised()) renderer.init();
    ASSERT_TRUE(renderer.isInitialised());
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    _previousFolder = previous;
    _savedArgs = cmdLineArgs;
    cmdLineArgs["server-ip"] = "127.0.0.1";
    ASSERT_EQ(::chdir(_folder.path().c_str()), 0);
  }

  void TearDown() override {
    _client.reset();
    cmdLineArgs = _savedArgs;
    ASSERT_EQ(::chdir(_previousFolder.c_str()), 0);
  }

  Client &client() {
    if (!_client) _client = std::make_unique<Client>();
    return *_client;
  }

  // A data directory below the working folder: file name -> contents.
  static void makeDirectory(const std::string &relative,
                            const std::map<std::string, std::string> &files) {
    std::filesystem::create_directories(relative);
    for (const auto &[name, contents] : files) std::ofstream(relative + "/" + name) << contents;
  }

  void load(const std::string &directory) { CDataLoader(client(), directory).load(); }

  TempFolder _folder;
  std::string _previousFolder;
  std::map<std::string, std::string> _savedArgs;
  std::unique_ptr<Client> _client;
};
