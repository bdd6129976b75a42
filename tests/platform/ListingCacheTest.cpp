#include "platform/ListingCache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <thread>

#include "TempFolder.h"
#include "platform/Files.h"

namespace {
// Images/UI/Button.png, Images/UI/button.PNG and Data/Map.xml in a fresh folder.
class ListingCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char *folder : {"/Images", "/Images/UI", "/Data"})
      ::mkdir((_dir.path() + folder).c_str(), 0700);
    _dir.file("Images/UI/Button.png");
    _dir.file("Images/UI/button.PNG");
    _dir.file("Data/Map.xml");
  }
  std::string at(const std::string &relative) const { return _dir.path() + "/" + relative; }
  TempFolder _dir;
};
}  // namespace

TEST_F(ListingCacheTest, AnswersAsTheScanDoes) {
  const std::string asked[] = {
      at("Images/UI/Button.png"),   // exact
      at("images/ui/BUTTON.png"),   // every component folds; first in byte order wins
      at("Images/UI/button.PNG"),   // exact, though another name folds alike
      at("data/map.XML"),
      at("Images/UI/missing.png"),  // kept as asked
      at("Images/Nothing/x.png"),   // a missing folder
      at("Images/UI/Button.png/x"), // below a file
      at("Images/./UI/Button.png"), // dots: left to the scan
      at("Images//UI/Button.png"),
      "",
  };
  std::vector<std::string> scanned;
  for (const std::string &path : asked) scanned.push_back(platform::resolvePath(path));

  platform::ListingCache cache;
  ASSERT_EQ(platform::ListingCache::active(), &cache);
  for (std::size_t i = 0; i < std::size(asked); ++i)
    EXPECT_EQ(platform::resolvePath(asked[i]), scanned[i]) << asked[i];
}

TEST_F(ListingCacheTest, ANameNotInTheListingIsMissingUntilTheCacheEnds) {
  {
    platform::ListingCache cache;
    EXPECT_EQ(platform::resolvePath(at("Images/UI/button.png")), at("Images/UI/Button.png"));
    _dir.file("Images/UI/Late.png");
    // Listed before the file came: not searched for again.
    EXPECT_EQ(platform::resolvePath(at("Images/UI/late.png")), at("Images/UI/late.png"));

    // Other threads look for themselves.
    std::string elsewhere;
    std::thread([&] { elsewhere = platform::resolvePath(at("Images/UI/late.png")); }).join();
    EXPECT_EQ(elsewhere, at("Images/UI/Late.png"));
  }
  EXPECT_EQ(platform::ListingCache::active(), nullptr);
  EXPECT_EQ(platform::resolvePath(at("Images/UI/late.png")), at("Images/UI/Late.png"));
}
