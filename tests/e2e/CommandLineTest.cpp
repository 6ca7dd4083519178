// The program's outer edges: the driver answers every line, good or bad, and carries on; without a
// display or without its assets the game says so in one line, exits non-zero and writes nothing;
// a disk that refuses writes is answered with errors and never ends the game.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/GameDriverClient.hpp"
#include "support/TestSupport.hpp"

using game_e2e::GameDriverClient;
using nlohmann::json;

namespace {

TEST(CommandLineTest, TheDriverAnswersBadRequestsWithAnErrorAndGoesOn) {
    const std::string dir = testing_support::makeTempDir("bingo-driver");
    {
        GameDriverClient game(BINGO_EXE, {"--data-dir", dir});
        ASSERT_TRUE(game.ok());
        const char* bad[] = {
            "{not json",
            "[1,2,3]",
            R"({"op":42})",
            R"({"op":"fly"})",
            R"({"op":"load","scene":9})",
            R"({"op":"advance","seconds":-1})",
            R"({"op":"advance","seconds":1,"dt":0})",
            R"({"op":"press","path":"No/Such/Object"})",
            R"({"op":"call","path":"No/Such/Object","component":"GameEvent","method":"Lose"})",
            R"({"op":"set","key":"coin","int":99999999999})",
            R"({"op":"set","key":"coin"})",
            R"({"op":"screenshot"})",
            "",
            " \t",
            R"({"op":"load","scene":4294967297})",
            R"({"op":"load","scene":18446744073709551615})",
            R"({"op":"advance","seconds":1,"dt":0.00001})",
            R"({"op":"advance","seconds":1,"dt":1.5})",
            R"({"op":"advance","seconds":36000,"dt":0.01})",
            R"({"op":"set","key":"coin","float":1e999})",
            R"({"op":"set","key":"coin","float":-1e39})",
        };
        std::vector<std::string> lines(std::begin(bad), std::end(bad));
        // Nesting deep enough to overflow the stack of anything that walks it recursively.
        const int deep = 200000;
        lines.push_back(R"({"op":"call","path":"AudioManager","component":"AudioManager","method":"Swipe","args":)" +
                        std::string(deep, '[') + std::string(deep, ']') + "}");
        lines.push_back(std::string(deep, '{'));
        for (const std::string& line : lines) {
            const std::string shown = line.substr(0, 120);
            const json answer = game.sendLine(line, 30);
            ASSERT_TRUE(game.ok()) << "no answer to " << shown;
            EXPECT_FALSE(answer.value("ok", true)) << shown;
            EXPECT_TRUE(answer.contains("error") && answer["error"].is_string() && !answer["error"].empty()) << shown;
        }
        EXPECT_EQ(game.store().contains("coin"), false) << "no refused value was stored";
        // Still alive and answering.
        EXPECT_EQ(game.load(2)["scene"], 2);
        EXPECT_TRUE(game.set("coin", 7)["ok"]);
        EXPECT_EQ(game.store()["coin"], 7);
    }
    std::filesystem::remove_all(dir);
}

TEST(CommandLineTest, WithoutADisplayTheGameSaysSoAndWritesNothing) {
    const std::string dir = testing_support::makeTempDir("bingo-nodisplay");
    const std::string save = dir + "/save";
    const std::string err = dir + "/stderr.txt";
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" + std::string(BINGO_EXE) +
                            "' --data-dir '" + save + "' </dev/null >/dev/null 2>'" + err + "'";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    std::FILE* f = std::fopen(err.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[4096] = {};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    const std::string text(buf, n);
    EXPECT_NE(text.find("--headless"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_FALSE(std::filesystem::exists(save)) << "nothing is written without a display";
    std::filesystem::remove_all(dir);
}

// Runs the game with the given arguments (after the given command, if any); returns its exit
// status and its standard error.
int runGame(const std::string& args, std::string& err, const std::string& before = "") {
    const std::string dir = testing_support::makeTempDir("bingo-run");
    const std::string errFile = dir + "/stderr.txt";
    const std::string cmd =
        before + "'" + std::string(BINGO_EXE) + "' " + args + " </dev/null >/dev/null 2>'" + errFile + "'";
    const int status = std::system(cmd.c_str());
    std::FILE* f = std::fopen(errFile.c_str(), "r");
    err.clear();
    if (f) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) err.append(buf, n);
        std::fclose(f);
    }
    std::filesystem::remove_all(dir);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(CommandLineTest, WithoutItsAssetsTheGameSaysSoInOneLineNamingTheFolder) {
    const std::string dir = testing_support::makeTempDir("bingo-assets");
    const std::string save = dir + "/save";
    std::filesystem::create_directory(dir + "/empty");
    for (const std::string& assets : {dir + "/empty", dir + "/missing"}) {
        SCOPED_TRACE(assets);
        std::string err;
        const int status = runGame("--headless --run-for 1 --data-dir '" + save + "' --assets '" + assets + "'", err);
        EXPECT_NE(status, 0);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(assets), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists(save)) << "nothing is written without the assets";
    }
    std::filesystem::remove_all(dir);
}

TEST(CommandLineTest, InARealWindowTheGameExitsCleanlyWithNoLeakOfItsOwn) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // A virtual screen stands in for the player's; the system's display libraries are loaded as
    // they are on a desktop, and the sanitizer build checks for leaks at exit.
    std::string err;
    const int status = runGame("--memory-store --quit-after-frames 30", err, "env -u SDL_VIDEODRIVER xvfb-run -a ");
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(err.find("LeakSanitizer"), std::string::npos) << err;
}

TEST(CommandLineTest, TheWindowsShapeIsTheScreensShapeInAWindowAndHeadless) {
    const std::string dir = testing_support::makeTempDir("bingo-shape");
    std::string err;
    // Headless, the screen drawn on takes the window's shape: a 9:19.5 phone draws 720x1560.
    const std::string shot = dir + "/tall.png";
    ASSERT_EQ(
        runGame("--headless --memory-store --scene 1 --run-for 1 --window 450x975 --safe-area 40,30 --screenshot '" +
                    shot + "'",
                err),
        0)
        << err;
    std::ifstream png(shot, std::ios::binary);
    unsigned char head[24] = {};
    png.read(reinterpret_cast<char*>(head), sizeof head);
    EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], 720);
    EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], 1560);
    for (const char* bad : {"--safe-area 40", "--safe-area -1,0", "--safe-area a,b"})
        EXPECT_NE(runGame(std::string("--headless --memory-store ") + bad, err), 0) << bad;
    // A real window of a tall and of a wide shape, with a notch, runs and exits cleanly too.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") == 0)
        for (const char* window : {"--window 450x975 --safe-area 40,30", "--window 800x600"}) {
            const int status = runGame(std::string("--memory-store --scene 2 --quit-after-frames 20 ") + window, err,
                                       "env -u SDL_VIDEODRIVER xvfb-run -a ");
            EXPECT_EQ(status, 0) << window << ": " << err;
        }
    std::filesystem::remove_all(dir);
}

// Caps the size of every file the game writes, as a full disk would.
rlimit capFileSize(rlim_t bytes) {
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit capped = previous;
    capped.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &capped);
    return previous;
}

TEST(CommandLineTest, WritesTheDiskRefusesAreAnsweredWithAnErrorToldAndNeverEndTheGame) {
    const std::string dir = testing_support::makeTempDir("bingo-full");
    {
        // The child keeps the cap it was started with; this test process gets its own size back.
        const rlimit previous = capFileSize(96 * 1024);
        GameDriverClient game(BINGO_EXE, {"--data-dir", dir, "--scene", "1"});
        setrlimit(RLIMIT_FSIZE, &previous);
        ASSERT_TRUE(game.ok());
        game.send({{"op", "events"}});

        const std::string big(6000, 'x');
        json refused;
        int i = 0;
        for (; i < 200; ++i) {
            const json answer = game.setString("filler" + std::to_string(i), big);
            ASSERT_TRUE(game.ok()) << "the game ended at write " << i;
            if (!answer.value("ok", true)) {
                refused = answer;
                break;
            }
        }
        ASSERT_LT(i, 200) << "the capped disk never filled up";
        EXPECT_TRUE(refused["error"].is_string()) << refused;
        EXPECT_FALSE(game.store().contains("filler" + std::to_string(i))) << "a refused value is not kept";

        // The scene on screen tells the player in words.
        ASSERT_TRUE(game.advance(0.5)["ok"]);
        bool told = false;
        for (const auto& o : game.tree())
            if (o.value("shown", false) && o.value("text", "").rfind("Your progress could not be saved: ", 0) == 0)
                told = true;
        EXPECT_TRUE(told);
        EXPECT_EQ(game.quit(), 0) << "the game ends normally";
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
