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
#include "client/core/ClientTestAccess.h"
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
// a command line that names a server so that nothing is fetched; the Client
// is made on first use.
class DataFixture : public ClientFixture {
 protected:
  void TearDown() override {
    _client.reset();
    ClientFixture::TearDown();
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

  std::unique_ptr<Client> _client;
};
