// The generated sample deployment: every picture the client opens by a fixed
// name is there, loads, and keeps its colour key (no palette); the sounds
// decode; the shipped configuration gives every setting.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Files.h"

namespace {

std::string envPath(const char *name) {
    const char *v = std::getenv(name);
    return v ? v : "";
}

// Resolved the way the client resolves it: case-blind below the folder.
std::string deployed(const std::string &relative) {
    return platform::resolvePath(envPath("MIRVON_DEPLOY_DIR") + "/" + relative);
}

class Deployment : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(envPath("MIRVON_DEPLOY_DIR").empty()) << "MIRVON_DEPLOY_DIR is not set";
        ASSERT_TRUE(platform::isDirectory(envPath("MIRVON_DEPLOY_DIR")));
        ASSERT_EQ(SDL_Init(0), 0);
        ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0);
    }
    // No SDL_Quit here: in this test program the renderer holds SDL up for
    // every test and shuts it down itself.

    // Loads as the client does; a paletted file would lose its colour key.
    static void expectPicture(const std::string &path, int width, int height) {
        SCOPED_TRACE(path);
        std::string file = deployed(path);
        ASSERT_TRUE(platform::isRegularFile(file)) << "missing";
        SDL_Surface *s = IMG_Load(file.c_str());
        ASSERT_NE(s, nullptr) << IMG_GetError();
        EXPECT_EQ(s->format->palette, nullptr) << "paletted";
        EXPECT_TRUE(s->format->BitsPerPixel == 24 || s->format->BitsPerPixel == 32)
            << int(s->format->BitsPerPixel) << " bits per pixel";
        if (width) {
            EXPECT_EQ(s->w, width);
        }
        if (height) {
            EXPECT_EQ(s->h, height);
        }
        SDL_FreeSurface(s);
    }
};

struct FixedPicture {
    const char *path;
    int width, height;  // 0 where the client takes the picture's own size
};

// Every picture the client opens by a fixed name, as the client spells it.
const FixedPicture FIXED_PICTURES[] = {
    {"Images/shadow.png", 0, 0},
    {"Images/Cursors/normal.png", 0, 0},
    {"Images/Cursors/gather.png", 0, 0},
    {"Images/Cursors/container.png", 0, 0},
    {"Images/Cursors/attack.png", 0, 0},
    {"Images/Cursors/startsQuest.png", 0, 0},
    {"Images/Cursors/endsQuest.png", 0, 0},
    {"Images/Cursors/repair.png", 0, 0},
    {"Images/Cursors/vehicle.png", 0, 0},
    {"Images/Cursors/text.png", 0, 0},
    {"Images/UI/startQuest.png", 0, 0},
    {"Images/UI/endQuest.png", 0, 0},
    {"Images/questStart.png", 0, 0},
    {"Images/questEnd.png", 0, 0},
    {"Images/UI/wreathElite.png", 0, 0},
    {"Images/UI/wreathBoss.png", 0, 0},
    // Item cells have a 16 by 16 interior.
    {"Images/Items/highlight.png", 16, 16},
    {"Images/Items/highlightGood.png", 16, 16},
    {"Images/Items/highlightBad.png", 16, 16},
    {"Images/ui/item-quality-mask.png", 16, 16},
    {"Images/ui/city.png", 0, 0},
    {"Images/ui/player.png", 0, 0},
    {"Images/loginBack.png", 640, 360},
    {"Images/loginFront.png", 0, 0},
    {"Images/targetPassive.png", 0, 0},
    {"Images/targetAggressive.png", 0, 0},
    // Scroll-bar arrows are 8 by 5.
    {"Images/arrowUp.png", 8, 5},
    {"Images/arrowDown.png", 8, 5},
    {"Images/arrowUpGrey.png", 8, 5},
    {"Images/arrowDownGrey.png", 8, 5},
    {"Images/constructionPeg.png", 0, 0},
    {"Images/map.png", 0, 0},
    {"Images/UI/map-city-friendly.png", 0, 0},
    {"Images/UI/map-city-neutral.png", 0, 0},
    {"Images/UI/map-city-enemy.png", 0, 0},
    {"Images/UI/map-respawn.png", 0, 0},
    {"Images/logo-discord.png", 0, 0},
    {"Images/logo-bitcoin.png", 0, 0},
    {"Images/btc-qr.png", 0, 0},
    {"Images/UI/arrow.png", 0, 0},
    {"Images/UI/indicator-failure.png", 0, 0},
    {"Images/UI/indicator-success.png", 0, 0},
    {"Images/UI/indicator-progress.png", 0, 0},
    // Menu-bar pictures sit at (2, 2) in 12-pixel buttons.
    {"Images/UI/icon-build.png", 8, 8},
    {"Images/UI/icon-crafting.png", 8, 8},
    {"Images/UI/icon-inventory.png", 8, 8},
    {"Images/UI/icon-gear.png", 8, 8},
    {"Images/UI/icon-class.png", 8, 8},
    {"Images/UI/icon-quest.png", 8, 8},
    {"Images/UI/icon-social.png", 8, 8},
    {"Images/UI/icon-chat.png", 8, 8},
    {"Images/UI/icon-map.png", 8, 8},
    {"Images/UI/icon-help.png", 8, 8},
    {"Images/UI/icon-bug.png", 8, 8},
    // The gear column: eight 18-pixel cells.
    {"Images/gearWindow.png", 18, 144},
    {"Images/Items/none.png", 16, 16},
    // Toast icons the client names itself.
    {"Images/Icons/light.png", 16, 16},
    {"Images/Icons/leather.png", 16, 16},
    {"Images/Icons/hammer.png", 16, 16},
    {"Images/Icons/skullRed.png", 16, 16},
    {"Images/Icons/skullBlue.png", 16, 16},
    {"Images/Icons/column.png", 16, 16},
    {"Images/Icons/arch.png", 16, 16},
    {"Images/Icons/fireball.png", 16, 16},
    {"Images/Icons/helmet.png", 16, 16},
};

TEST_F(Deployment, FixedPicturesLoadWithoutPalette) {
    for (const FixedPicture &p : FIXED_PICTURES) expectPicture(p.path, p.width, p.height);
}

TEST_F(Deployment, LowerCaseUiFolderIsTheSameFolder) {
    // One folder on disk serves both spellings.
    EXPECT_EQ(deployed("Images/ui/city.png"), deployed("Images/UI/city.png"));
    EXPECT_FALSE(platform::isDirectory(envPath("MIRVON_DEPLOY_DIR") + "/Images/ui") &&
                 platform::isDirectory(envPath("MIRVON_DEPLOY_DIR") + "/Images/UI"));
}

TEST_F(Deployment, EveryGeneratedPictureLoadsWithoutPalette) {
    // The pictures the data name are added to the generator's manifest; its
    // list of what it wrote covers them.
    std::ifstream list(envPath("MIRVON_BINARY_DIR") + "/tools/assetgen/generated-images.txt");
    ASSERT_TRUE(list.good()) << "no list of generated pictures";
    int count = 0;
    for (std::string line; std::getline(list, line);)
        if (!line.empty()) {
            expectPicture(line, 0, 0);
            ++count;
        }
    EXPECT_GE(count, static_cast<int>(std::size(FIXED_PICTURES)));
}

TEST_F(Deployment, SoundsDecode) {
    // One file per sound type the client plays, plus whatever the list adds.
    std::set<std::string> names = {"attack", "defend", "death", "gather", "crafting",
                                   "drop", "impact", "launch", "levelUp", "quest"};
    std::ifstream list(envPath("MIRVON_SOURCE_DIR") + "/tools/assetgen/sounds.txt");
    ASSERT_TRUE(list.good());
    for (std::string line; std::getline(list, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string name;
        if (words >> name) names.insert(name);
    }

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 512), 0) << Mix_GetError();
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        std::string file = deployed("Sounds/" + name + ".ogg");
        ASSERT_TRUE(platform::isRegularFile(file)) << "missing";
        Mix_Chunk *chunk = Mix_LoadWAV(file.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        EXPECT_GT(chunk->alen, 0u);
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(Deployment, ConfigurationGivesEverySettingAndItsFontFits) {
    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(deployed("client-config.xml").c_str())) << doc.ErrorDesc();
    TiXmlElement *root = doc.RootElement();
    ASSERT_NE(root, nullptr);
    struct Setting {
        const char *element, *attribute;
    };
    const Setting settings[] = {{"chatLog", "width"},      {"chatLog", "height"},        {"gameFont", "filename"},
                                {"gameFont", "size"},      {"gameFont", "offset"},       {"gameFont", "height"},
                                {"castBar", "y"},          {"castBar", "w"},             {"castBar", "h"},
                                {"loginScreen", "frontX"}, {"loginScreen", "frontY"},    {"server", "hostDirectory"},
                                {"loginScreen", "releaseNotes"}, {"loginScreen", "community"},
                                {"loginScreen", "donationAddress"}};
    for (const Setting &s : settings) {
        TiXmlElement *e = root->FirstChildElement(s.element);
        ASSERT_NE(e, nullptr) << s.element;
        EXPECT_NE(e->Attribute(s.attribute), nullptr) << s.element << " " << s.attribute;
    }

    // No address fetch may leave the machine: the run names the server.
    for (const Setting &fetched : {Setting{"server", "hostDirectory"}, Setting{"loginScreen", "releaseNotes"}}) {
        std::string host = root->FirstChildElement(fetched.element)->Attribute(fetched.attribute);
        EXPECT_TRUE(host.empty() || host.find("://127.0.0.1") != std::string::npos ||
                    host.find("://localhost") != std::string::npos)
            << host;
    }

    // Every gear slot is placed and drawn once.
    TiXmlElement *gear = root->FirstChildElement("gearDisplay");
    ASSERT_NE(gear, nullptr);
    std::set<int> slots, orders;
    for (TiXmlElement *slot = gear->FirstChildElement("slot"); slot; slot = slot->NextSiblingElement("slot")) {
        int num = -1, order = -1, x, y;
        EXPECT_EQ(slot->QueryIntAttribute("num", &num), TIXML_SUCCESS);
        EXPECT_EQ(slot->QueryIntAttribute("drawOrder", &order), TIXML_SUCCESS);
        EXPECT_EQ(slot->QueryIntAttribute("midX", &x), TIXML_SUCCESS);
        EXPECT_EQ(slot->QueryIntAttribute("midY", &y), TIXML_SUCCESS);
        slots.insert(num);
        orders.insert(order);
    }
    EXPECT_EQ(slots, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(orders.size(), 8u);

    // Text drawn at the line top plus the offset keeps capitals and
    // descenders inside a line of the configured height.
    TiXmlElement *font = root->FirstChildElement("gameFont");
    int size = 0, offset = 0, height = 0;
    ASSERT_EQ(font->QueryIntAttribute("size", &size), TIXML_SUCCESS);
    ASSERT_EQ(font->QueryIntAttribute("offset", &offset), TIXML_SUCCESS);
    ASSERT_EQ(font->QueryIntAttribute("height", &height), TIXML_SUCCESS);
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font *f = TTF_OpenFont(deployed(font->Attribute("filename")).c_str(), size);
    ASSERT_NE(f, nullptr) << TTF_GetError();
    int minx, maxx, miny, maxy, advance, capTop = 1000, inkBottom = 0;
    for (char c : std::string("Hdgjy")) {
        if (TTF_GlyphMetrics(f, static_cast<unsigned char>(c), &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
        capTop = std::min(capTop, TTF_FontAscent(f) - maxy);
        inkBottom = std::max(inkBottom, TTF_FontAscent(f) - miny);
    }
    EXPECT_GE(capTop + offset, 0);
    EXPECT_LE(inkBottom + offset, height);
    TTF_CloseFont(f);
    TTF_Quit();

    // The tooltips open the game's font by its own name at size 10.
    EXPECT_TRUE(platform::isRegularFile(deployed("AdvoCut.ttf")));
}

}  // namespace
