// The program's outer edges: the driver answers every line, good or bad, and carries on; without a
// display the game says so in one line naming --headless, exits non-zero and writes nothing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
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
        };
        for (const char* line : bad) {
            const json answer = game.sendLine(line);
            EXPECT_FALSE(answer.value("ok", true)) << line;
            EXPECT_TRUE(answer.contains("error") && answer["error"].is_string() && !answer["error"].empty()) << line;
        }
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

}  // namespace
