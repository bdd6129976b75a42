// Every Client of the test program finds the toolkit set up with the
// deployment's font and configuration, whichever folder it is built in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "client/media/TooltipFont.h"
#include "client/ui/Element.h"

namespace {
class ToolkitEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const char *deploy = std::getenv("MIRVON_DEPLOY_DIR");
    ASSERT_NE(deploy, nullptr) << "MIRVON_DEPLOY_DIR is not set";
    ClientConfig config;
    config.load(std::string(deploy) + "/" + ClientConfig::FILE_NAME);
    config.gameFontFile = std::string(deploy) + "/" + config.gameFontFile;
    Client::initToolkit(config);
    ASSERT_TRUE(Element::initialized);
    openTooltipFont();
  }
};

::testing::Environment *const environment = ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);
}  // namespace
