#pragma once

#include <memory>

#include "CmdLineArgs.h"
#include "client/core/Client.h"
#include "client/media/Renderer.h"

// One Client for a whole benchmark or fuzzing run, on a renderer that the
// SDL drivers of the environment allow. Made after the renderer's start, so
// it goes before the renderer's teardown.
inline Client &headlessClient() {
  static const std::unique_ptr<Client> made = [] {
    cmdLineArgs["server-ip"] = "127.0.0.1";  // no address look-up
    renderer.init();
    // The interface needs a game font wherever the run's folder is.
    ClientConfig config;
    config.gameFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    Client::initToolkit(config);
    return std::make_unique<Client>();
  }();
  return *made;
}
