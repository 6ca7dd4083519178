// Seeded random and malformed request lines through the real program's driver: every line gets
// exactly one answer, the program never ends on its own, and it exits cleanly (no sanitizer report)
// when told to quit. A short run belongs to the suite; BINGO_FUZZ_LINES and BINGO_FUZZ_SEED make a
// long one (see the README).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "e2e/GameDriverClient.hpp"
#include "support/TestSupport.hpp"

using game_e2e::GameDriverClient;
using nlohmann::json;

namespace {

// Makes request lines: mostly well-formed requests with hostile fields, some broken text.
class LineMaker {
public:
    // The seed fixes the sequence of draws, so the same seed gives the same lines again as long as
    // learn() receives the same trees at the same points.
    explicit LineMaker(uint64_t seed) : random_(seed) {}

    // Objects, components and operations seen in the program's trees, to aim requests at.
    void learn(const json& tree) {
        // A tree request that failed yields null instead of a list. Nothing is added then, and
        // targets learned earlier stay in use.
        if (!tree.is_array()) return;
        for (const auto& o : tree) {
            const std::string path = o.value("path", "");
            if (path.empty() || !o.contains("components") || !o["components"].is_object()) continue;
            Target target{path, {}};
            for (const auto& [name, fields] : o["components"].items()) {
                std::vector<std::string> methods;
                if (fields.is_object() && fields.contains("methods") && fields["methods"].is_array())
                    for (const auto& m : fields["methods"])
                        if (m.is_string()) methods.push_back(m.get<std::string>());
                // A component without methods is kept with an empty list. any() returns null for
                // that list, and request() then falls back to a random method name.
                target.components.emplace_back(name, std::move(methods));
            }
            // Targets pile up over repeated calls, repeats included, because nothing is removed or
            // compared. The cap bounds that growth: once 4000 are held, later objects are ignored.
            if (targets_.size() < 4000) targets_.push_back(std::move(target));
        }
    }

    // One draw from 0 to 99 picks the kind of line: 70 percent plain requests, 10 percent mangled
    // ones, 4 percent deep nesting, 2 percent one repeated character, 6 percent odd number texts
    // and 8 percent random bytes.
    std::string next() {
        const int kind = pick(100);
        // anyString() can put invalid UTF-8 into a request, and dump() throws on that by default.
        // The replace handler substitutes the bad bytes instead. dump() also escapes line breaks
        // inside strings, so the request stays on one line.
        if (kind < 70) return request().dump(-1, ' ', false, json::error_handler_t::replace);
        if (kind < 80) return mangle(request().dump(-1, ' ', false, json::error_handler_t::replace));
        if (kind < 84) return deep();
        // One of the six characters in the literal, repeated up to 2,999,999 times. A drawn length
        // of 0 gives an empty line.
        if (kind < 86) return std::string(static_cast<size_t>(pick(3000000)), "x{[\"1 "[pick(6)]);
        if (kind < 92) return rawNumbers();
        return junk();
    }

private:
    // Returns 0 to n - 1, and n must be above zero because it is the divisor. The remainder is
    // taken on unsigned values, so the result cannot be negative.
    int pick(int n) { return static_cast<int>(random_() % static_cast<uint64_t>(n)); }
    bool coin() { return pick(2) == 0; }

    struct Target {
        std::string path;
        std::vector<std::pair<std::string, std::vector<std::string>>> components;
    };

    // Returns a random element, or null for an empty list. The pointer aims into the list itself,
    // so it must not be kept across a learn() call, which may move the elements of targets_.
    template <class T>
    const T* any(const std::vector<T>& list) {
        return list.empty() ? nullptr : &list[static_cast<size_t>(pick(static_cast<int>(list.size())))];
    }
    // A path seen in a tree, now and then spoiled; or anything at all.
    std::string path() {
        const Target* t = any(targets_);
        // With targets known, one path in ten is an arbitrary string. Of the rest, one in twelve
        // gets a suffix, which leaves about 82 percent exactly as seen in a tree.
        if (!t || pick(10) == 0) return anyString();
        return pick(12) == 0 ? t->path + "/x" : t->path;
    }

    std::string anyString() {
        static const char* samples[] = {"", "/", "//", "a/../b", "MenuManager", "GameEvent", "\xff\xfe", "\xc3",
                                        "coin", "ticket", "level", "gift", "data", "time", "gamemode",
                                        "ticketnumebr", "trophy", "score", "null", "\n", "\"", "\\"};
        if (coin()) return samples[pick(static_cast<int>(std::size(samples)))];
        // The inner draw picks the length limit: one string in ten may reach 4999 bytes, the
        // others stop at 19. Each byte may have any value, including zero and line breaks.
        std::string s(static_cast<size_t>(pick(pick(10) == 0 ? 5000 : 20)), ' ');
        for (char& c : s) c = static_cast<char>(pick(256));
        return s;
    }

    json number() {
        // The cases gather around the edges of integer and floating-point types. The default also
        // covers draws 10 and 11, giving small whole numbers from -5 to 34.
        switch (pick(12)) {
            case 0: return pick(5) - 2;
            case 1: return static_cast<int64_t>(random_());
            case 2: return random_();
            case 3: return 2147483647;
            case 4: return -2147483648LL;
            // This is 2^32 + 1, which turns into a harmless-looking 1 if it is cut down to 32
            // bits.
            case 5: return 4294967297LL;
            case 6: return 1e300 * (coin() ? 1 : -1);
            case 7: return 1e-300;
            // Scales 0 to 999 by a power of two from -100 to 99, which spreads the values over
            // many magnitudes.
            case 8: return std::ldexp(static_cast<double>(random_() % 1000), pick(200) - 100);
            case 9: return static_cast<double>(pick(100)) / 7.0;
            default: return pick(40) - 5;
        }
    }

    json value(int depth = 0) {
        // Below depth 3 of nesting only cases 0 to 3 can be drawn, and these are plain values.
        // That ends the recursion: an array at depth 3 may still hold children, but those at depth
        // 4 hold none.
        switch (pick(depth > 3 ? 4 : 7)) {
            case 0: return number();
            case 1: return anyString();
            case 2: return coin();
            case 3: return nullptr;
            case 4: {
                json a = json::array();
                for (int i = pick(5); i > 0; --i) a.push_back(value(depth + 1));
                return a;
            }
            case 5: {
                json o = json::object();
                for (int i = pick(4); i > 0; --i) o[anyString()] = value(depth + 1);
                return o;
            }
            default: return number();
        }
    }

    // A field that is usually of the right kind and sometimes anything at all.
    json maybe(json good) { return pick(5) == 0 ? value() : std::move(good); }

    // The draw from 0 to 99 weights the operations by the width of each range: press takes 30 to
    // 54, so 25 percent, while resize, screenshot and quit get 1 percent each. A new operation has
    // to take its share from a neighbouring range.
    json request() {
        static const char* ops[] = {"load", "advance", "tree", "press", "call", "get", "set",
                                    "store", "events", "screenshot", "resize", "quit!", "", "LOAD", "press "};
        json r = json::object();
        const int op = pick(100);
        if (op < 6) {
            r["op"] = "load";
            r["scene"] = maybe(pick(4));
        } else if (op < 26) {
            r["op"] = "advance";
            // Runs that go through stay short; the hostile ones must be refused before they run.
            const json hostileSeconds[] = {-1, 36001, 1e300, "1", nullptr, json::array(), true, -1e-9};
            const json hostileDt[] = {0, -1, 1e-5, 1.5, 1e300, "0.1", nullptr, json::object()};
            const double goodDt[] = {1.0 / 60, 0.05, 0.02, 0.1};
            if (pick(5) == 0) r["seconds"] = hostileSeconds[pick(static_cast<int>(std::size(hostileSeconds)))];
            else r["seconds"] = static_cast<double>(pick(300)) / 100.0;
            // A third of the requests carry a bad dt, a third a usable one, and a third leave the
            // field out.
            if (pick(3) == 0) r["dt"] = hostileDt[pick(static_cast<int>(std::size(hostileDt)))];
            else if (coin()) r["dt"] = goodDt[pick(4)];
            if (pick(40) == 0) {
                // More frames in one request than the driver runs.
                r["seconds"] = 2000;
                // Together with the 2000 seconds above this asks for 2000 / 0.001 = 2,000,000
                // frames. Both fields are overwritten, so whatever was drawn before does not
                // matter.
                r["dt"] = 0.001;
            }
        } else if (op < 30) {
            r["op"] = "tree";
        } else if (op < 55) {
            r["op"] = "press";
            r["path"] = maybe(path());
        } else if (op < 75) {
            // Mostly an operation the object really has, so that it runs with the arguments given.
            r["op"] = "call";
            const Target* t = any(targets_);
            const auto* component = t ? any(t->components) : nullptr;
            const std::string* method = component ? any(component->second) : nullptr;
            // pick(8) is nonzero seven times in eight, so the real name is mostly used, and
            // maybe() then keeps it four times in five. That leaves 0.875 * 0.8 = 70 percent per
            // field, or about a third of calls with all three names intact. A null pointer takes
            // the fallback before it can be dereferenced.
            r["path"] = maybe(t && pick(8) ? t->path : path());
            r["component"] = maybe(component && pick(8) ? component->first : anyString());
            r["method"] = maybe(method && pick(8) ? *method : anyString());
            if (pick(4) != 0) {
                json args = json::array();
                // Up to three arguments. Two thirds are small integers from -2 to 4, the rest
                // values of any kind.
                for (int i = pick(4); i > 0; --i) args.push_back(pick(3) == 0 ? value() : json(pick(7) - 2));
                r["args"] = maybe(args);
            }
        } else if (op < 80) {
            r["op"] = "get";
            r["key"] = maybe(anyString());
        } else if (op < 89) {
            r["op"] = "set";
            r["key"] = maybe(anyString());
            const char* kinds[] = {"int", "float", "string"};
            // The field name announces a type, but the value is drawn without regard to it, so an
            // "int" may well hold a string or an array.
            r[kinds[pick(3)]] = value();
        } else if (op < 92) {
            r["op"] = "store";
        } else if (op < 94) {
            r["op"] = "events";
        } else if (op < 95) {
            // The screen turned, now and then to a shape no phone has or to numbers that are none.
            r["op"] = "resize";
            const json sides[] = {450, 800, 975, 600, 1024, 159, 8193, -1, 1e9, "450", nullptr};
            r["width"] = sides[pick(static_cast<int>(std::size(sides)))];
            r["height"] = sides[pick(static_cast<int>(std::size(sides)))];
            if (coin()) r["safeTop"] = maybe(pick(120));
            if (coin()) r["safeBottom"] = maybe(pick(120));
        } else if (op < 96) {
            r["op"] = "screenshot";
            r["file"] = maybe(std::string(coin() ? "/nonexistent/folder/shot.png" : ""));
        } else if (op < 97) {
            r["op"] = "quit";
        } else {
            // Operation names sent without their usual fields, mixed with near misses that differ
            // by case, a trailing space or an extra character.
            r["op"] = maybe(std::string(ops[pick(static_cast<int>(std::size(ops)))]));
        }
        if (pick(20) == 0) r[anyString()] = value();
        return r;
    }

    // Makes one to four edits. A cut can leave the text empty, and the loop stops there because
    // pick() cannot take a size of 0.
    std::string mangle(std::string line) {
        for (int i = 1 + pick(4); i > 0 && !line.empty(); --i) {
            const size_t at = static_cast<size_t>(pick(static_cast<int>(line.size())));
            switch (pick(4)) {
                case 0: line.erase(at, 1); break;
                // The literal has eleven characters, so index 11 picks its terminating zero byte,
                // which is inserted like the others.
                case 1: line.insert(at, 1, "{}[]\",:\\0e-"[pick(12)]); break;
                case 2: line[at] = static_cast<char>(pick(256)); break;
                default: line.resize(at); break;
            }
        }
        // A line break would split the text into two requests with two answers, and each later
        // line would then be matched with the wrong answer.
        for (char& c : line)
            if (c == '\n') c = ' ';
        return line;
    }

    std::string deep() {
        // Two times in three the depth is 10 to 209, otherwise it can reach 300,009. Opening and
        // closing parts are equal in number, so the result is well-formed JSON and only its depth
        // is unusual.
        const size_t depth = static_cast<size_t>(10 + pick(pick(3) == 0 ? 300000 : 200));
        const std::string open = coin() ? "[" : "{\"a\":";
        const std::string close = open == "[" ? "]" : "}";
        std::string nest;
        for (size_t i = 0; i < depth; ++i) nest += open;
        nest += "1";
        for (size_t i = 0; i < depth; ++i) nest += close;
        switch (pick(3)) {
            case 0: return R"({"op":"call","path":"AudioManager","component":"AudioManager","method":"Swipe","args":[)" +
                           nest + "]}";
            case 1: return R"({"op":"set","key":"deep","string":"x","extra":)" + nest + "}";
            default: return nest;
        }
    }

    std::string rawNumbers() {
        // These are spliced in as text because a json value could not carry them: some are not
        // valid JSON, such as NaN, 0x10 and 01, and others lie outside a type's range.
        // 18446744073709551616 is one more than the largest unsigned 64-bit integer, and 3.5e38 is
        // just above the largest float while 1.5e38 still fits.
        static const char* numbers[] = {"1e999", "-1e999", "NaN", "Infinity", "-0", "1e-400", "18446744073709551616",
                                        "-9223372036854775809", "0x10", "1.5e38", "3.5e38", "4294967297", "01"};
        const std::string n = numbers[pick(static_cast<int>(std::size(numbers)))];
        switch (pick(5)) {
            case 0: return R"({"op":"load","scene":)" + n + "}";
            case 1: return R"({"op":"advance","seconds":)" + n + "}";
            case 2: return R"({"op":"advance","seconds":0.1,"dt":)" + n + "}";
            case 3: return R"({"op":"set","key":"coin","float":)" + n + "}";
            default: return R"({"op":"set","key":"coin","int":)" + n + "}";
        }
    }

    std::string junk() {
        std::string s(static_cast<size_t>(pick(200)), ' ');
        for (char& c : s) c = static_cast<char>(pick(256));
        for (char& c : s)
            if (c == '\n') c = '\t';
        return s;
    }

    std::mt19937_64 random_;
    std::vector<Target> targets_;
};

// True when the line is a quit request the driver carries out.
bool isQuit(const std::string& line) {
    // A cheap search first, which spares most lines, some of them megabytes long, a second parse.
    if (line.find("quit") == std::string::npos) return false;
    // With exceptions turned off, broken text gives a discarded value, which is not an object, so
    // the function returns false.
    const json request = json::parse(line, nullptr, false);
    return request.is_object() && request.contains("op") && request["op"] == "quit";
}

TEST(DriverFuzzTest, EveryLineIsAnsweredAndNothingBringsTheGameDown) {
    const long lines = testing_support::envCount("BINGO_FUZZ_LINES", 600);
    const uint64_t seed = static_cast<uint64_t>(testing_support::envCount("BINGO_FUZZ_SEED", 20240611));
    const std::string dir = testing_support::makeTempDir("bingo-fuzz");
    LineMaker maker(seed);
    long answered = 0, refused = 0, restarts = 0;
    {
        // The client lives in its own block so that the game has ended before the data folder is
        // removed below. If an ASSERT leaves the test early, the client's destructor still ends
        // the child.
        auto game = std::make_unique<GameDriverClient>(
            BINGO_EXE, std::vector<std::string>{"--data-dir", dir, "--seed", std::to_string(seed)});
        ASSERT_TRUE(game->ok());
        for (long i = 0; i < lines; ++i) {
            if (i % 25 == 0) {
                // Aim the next requests at what is on screen now.
                const int scene = static_cast<int>(i / 25 % 4);
                game->load(scene);
                game->advance(1.0);
                maker.learn(game->tree());
            }
            const std::string line = maker.next();
            const json answer = game->sendLine(line, 300);
            // This check comes first because a lost game also produces an answer with "ok" false,
            // made up by the client. Only ok() tells that apart from a refusal by the driver.
            ASSERT_TRUE(game->ok()) << "seed " << seed << ", line " << i << " ended the game: " << line.substr(0, 300);
            ASSERT_TRUE(answer.is_object() && answer.contains("ok") && answer["ok"].is_boolean())
                << "seed " << seed << ", line " << i << ": " << answer.dump().substr(0, 300);
            ++answered;
            if (!answer["ok"].get<bool>()) {
                ++refused;
                EXPECT_TRUE(answer.contains("error") && answer["error"].is_string()) << line.substr(0, 300);
            }
            // The line itself is examined, not the way it was made, since a mangled request can
            // still be a valid quit. Without a restart the next line would find no game and fail
            // the test.
            if (answer["ok"].get<bool>() && isQuit(line)) {
                // A quit that got through ends this program cleanly; the next lines go to a new one.
                EXPECT_EQ(game->quit(), 0) << "seed " << seed << ", line " << i;
                // The old child has already been waited for, so the two programs do not use the
                // shared data folder at the same time. Adding i gives the new run a different seed
                // that can still be worked out from the first.
                game = std::make_unique<GameDriverClient>(
                    BINGO_EXE, std::vector<std::string>{"--data-dir", dir, "--seed", std::to_string(seed + i)});
                ASSERT_TRUE(game->ok());
                ++restarts;
            }
        }
        EXPECT_EQ(game->quit(), 0) << "the game did not exit cleanly (seed " << seed << ")";
    }
    std::filesystem::remove_all(dir);
    std::printf("driver fuzz: seed %llu, %ld lines answered (%ld refused), %ld restarts, 0 crashes\n",
                static_cast<unsigned long long>(seed), answered, refused, restarts);
}

}  // namespace
