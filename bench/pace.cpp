// pace: the balance simulator. It plays whole games headless through the real game scene on the
// virtual clock, with two players, and prints the win rate and the seconds to a win for every game
// mode, card count and island level:
//
//   perfect  daubs every called number on every card at once and claims every new pattern at once;
//   person   a modelled player: 0.8 to 1.5 s of reaction per daub, one call in ten missed on each
//            card, a claim within a second of the line, and now and then a tap on a wrong number.
//
//   pace [--games N] [--island-games N] [--full] [--jobs J] [--seed S] [--only free|challenge|island]
//        [--interval MODE[:CARDS]=SECONDS,...] [--dt SECONDS] [--powerups]
//
// --powerups plays every kind again with power-ups in hand (three of a kind, at most three uses a
// game, as the game allows) and prints a second table of win rates: perfect play with Extra time
// (it never misses a number, so an Instant daub has nothing to do for it), and the person with
// Instant daub, with Extra time and with both. Double coins changes no result, only the coins.
//
// The default counts are reduced so a run takes well under a minute on two cores (one worker per
// core unless --jobs says otherwise); --full plays a thousand games of each kind. --interval tries another call interval than the scene's (modes: free,
// challenge, island; "challenge:1=1.7" for one card count alone), which is how the pace was chosen.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/GameREquirements.hpp"
#include "data/Keys.hpp"
#include "game/BingoBallsManager.hpp"
#include "game/GameEvent.hpp"
#include "game/NewGametest.hpp"
#include "game/Patterns.hpp"
#include "game/PowerUps.hpp"
#include "platform/services/AdService.hpp"
#include "platform/ui/Button.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Resources.hpp"
#include "platform/store/Store.hpp"
#include "platform/audio/VirtualAudio.hpp"
#include "scenes/Scenes.hpp"

namespace {

constexpr int kFree = 0;
constexpr int kChallenge = 1;
constexpr int kIsland = 3;
constexpr double kGiveUpAfter = 600;  // game seconds; a game that runs longer is counted as lost

// One kind of game: its mode, its card count and, for an island game, the level (1 to 30) whose
// patterns it requires.
struct Setup {
    int mode = kFree;
    int cards = 1;
    int level = 0;
};

std::string modeName(int mode) { return mode == kFree ? "free" : mode == kChallenge ? "challenge" : "island"; }

// Call intervals asked for on the command line, by mode and card count (0: every card count).
using Intervals = std::map<std::pair<int, int>, float>;

// What one game came to.
struct Outcome {
    bool won = false;
    double seconds = 0;
};

void tap(platform::Engine& e, const platform::Object* o);

// Which power-ups a player holds for a game (three of each kind named here) and uses when they help.
enum Powers : unsigned { kNoPowers = 0, kDaubPower = 1, kTimePower = 2 };

// The cards of the game on screen, as a player sees them, and the power-up bar's buttons.
struct Table {
    std::vector<game::NewGametest*> cards;
    std::vector<platform::Object*> claims;
    unsigned powers = kNoPowers;
    platform::Object* daubButton = nullptr;
    platform::Object* timeButton = nullptr;
};

// Seconds left on the countdown at which a player with Extra time in hand presses it.
constexpr int kExtraTimeAt = 6;

// Extra time when the countdown is nearly out (the bar refuses it past three uses or none held).
void useExtraTime(platform::Engine& e, const Table& t, double now, double& lastTry) {
    const game::GameEvent* ge = game::GameEvent::instent;
    if (!(t.powers & kTimePower) || !ge || ge->time > kExtraTimeAt || now - lastTry < 1.0) return;
    lastTry = now;
    tap(e, t.timeButton);
}

std::vector<int> calledWindow() {
    const auto* c = game::BingoBallsManager::instant;
    if (!c) return {};
    return {c->b1, c->b2, c->b3, c->b4, c->b5, c->b6, c->b7};
}

bool inWindow(int n, const std::vector<int>& w) { return n != 0 && std::find(w.begin(), w.end(), n) != w.end(); }

bool hasUnclaimedPattern(const game::NewGametest& card) {
    for (const game::Pattern& p : game::kPatterns)
        if (!card.reported(p.id) && game::patternComplete(p, card.myButtonTaken)) return true;
    return false;
}

platform::Object* cellObject(const game::NewGametest& card, int c, int r) {
    platform::Button* b = card.myButtonTwoD[static_cast<size_t>(c)][static_cast<size_t>(r)];
    return b ? &b->object() : nullptr;
}

void tap(platform::Engine& e, const platform::Object* o) {
    if (!o) return;
    const platform::Vec3 p = o->worldPosition();
    e.tap({p.x, p.y});
}

// A player looks at the table after every frame and may tap; its taps land in the next frame.
class Player {
public:
    virtual ~Player() = default;
    virtual const char* name() const = 0;
    virtual void begin(uint64_t seed) = 0;
    virtual void look(platform::Engine& e, const Table& t, double now) = 0;
};

class PerfectPlayer final : public Player {
public:
    const char* name() const override { return "perfect"; }
    void begin(uint64_t) override {
        lastCall_ = 0;
        claimLooks_ = 0;
        lastTimeTry_ = -10;
    }
    void look(platform::Engine& e, const Table& t, double now) override {
        useExtraTime(e, t, now, lastTimeTry_);
        const std::vector<int> window = calledWindow();
        // The table changes only with a call and with the player's own taps: every number in the
        // window is daubed as a ball comes (one a panel covered is tried again at the next ball),
        // and the claims are looked at in the frames the daubs land in.
        if (!window.empty() && window[0] != lastCall_) {
            lastCall_ = window[0];
            claimLooks_ = 3;
            for (const game::NewGametest* card : t.cards)
                for (int c = 0; c < 5; ++c)
                    for (int r = 0; r < 5; ++r)
                        if (!card->myButtonTaken[static_cast<size_t>(c)][static_cast<size_t>(r)] &&
                            inWindow(card->mybuttonInt[static_cast<size_t>(c)][static_cast<size_t>(r)], window))
                            tap(e, cellObject(*card, c, r));
            return;
        }
        if (claimLooks_ == 0) return;
        --claimLooks_;
        for (size_t i = 0; i < t.cards.size(); ++i)
            if (hasUnclaimedPattern(*t.cards[i])) tap(e, t.claims[i]);
    }

private:
    int lastCall_ = 0;
    int claimLooks_ = 0;
    double lastTimeTry_ = -10;
};

// A person: sees each call, misses one in ten on each card, daubs one number at a time with a
// reaction of 0.8 to 1.5 s, claims within a second of a finished line, and now and then taps a
// number that was not called.
class ModelledPerson final : public Player {
public:
    const char* name() const override { return "person"; }
    void begin(uint64_t seed) override {
        random_.seed(seed);
        lastCall_ = 0;
        busyUntil_ = 0;
        checkUntil_ = 0;
        daubs_.clear();
        claimAt_.clear();
        lastTimeTry_ = lastDaubTry_ = -10;
    }
    void look(platform::Engine& e, const Table& t, double now) override {
        claimAt_.resize(t.cards.size(), -1);
        useExtraTime(e, t, now, lastTimeTry_);
        useInstantDaub(e, t, now);
        const std::vector<int> window = calledWindow();
        if (!window.empty() && window[0] != 0 && window[0] != lastCall_) {
            lastCall_ = window[0];
            for (size_t i = 0; i < t.cards.size(); ++i)
                for (int c = 0; c < 5; ++c)
                    for (int r = 0; r < 5; ++r)
                        if (t.cards[i]->mybuttonInt[static_cast<size_t>(c)][static_cast<size_t>(r)] == lastCall_ &&
                            uniform(0, 1) >= kMissed)
                            daubs_.push_back({i, c, r, lastCall_});
        }
        // One hand: the next daub comes a reaction time after the last action or the call.
        if (!daubs_.empty() && busyUntil_ <= 0) busyUntil_ = now + uniform(kReactionMin, kReactionMax);
        bool tapped = false;
        if (!daubs_.empty() && now >= busyUntil_) {
            tapped = true;
            const Daub d = daubs_.front();
            daubs_.erase(daubs_.begin());
            const game::NewGametest& card = *t.cards[d.card];
            if (uniform(0, 1) < kWrongTap) {
                tapWrongNumber(e, card, window);
                daubs_.insert(daubs_.begin(), d);  // the slip costs a reaction; the daub comes next
            } else if (inWindow(d.number, window)) {
                tap(e, cellObject(card, d.col, d.row));
            }
            busyUntil_ = daubs_.empty() ? 0 : now + uniform(kReactionMin, kReactionMax);
        }
        if (tapped) checkUntil_ = now + 0.2;
        for (size_t i = 0; i < t.cards.size(); ++i) {
            if (claimAt_[i] < 0 && now < checkUntil_ && hasUnclaimedPattern(*t.cards[i]))
                claimAt_[i] = now + uniform(0.2, kClaimWithin);
            if (claimAt_[i] >= 0 && now >= claimAt_[i]) {
                tap(e, t.claims[i]);
                claimAt_[i] = -1;
            }
        }
    }

private:
    static constexpr double kMissed = 0.1;
    static constexpr double kReactionMin = 0.8;
    static constexpr double kReactionMax = 1.5;
    static constexpr double kClaimWithin = 1.0;
    static constexpr double kWrongTap = 0.03;
    static constexpr double kDaubRetry = 4.0;

    struct Daub {
        size_t card;
        int col, row, number;
    };

    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }

    // A person sees a card one cell short of a pattern the game still needs and, with nothing of
    // their own left to daub, tries an Instant daub: it daubs a called number they missed if there
    // is one, and costs nothing when there is none. The person tries again a few seconds later.
    void useInstantDaub(platform::Engine& e, const Table& t, double now) {
        if (!(t.powers & kDaubPower) || !daubs_.empty() || now - lastDaubTry_ < kDaubRetry) return;
        const game::GameEvent* ge = game::GameEvent::instent;
        const game::PowerUps* bar = game::PowerUps::instance;
        if (!ge || !bar) return;
        // With Extra time in hand too, two of the game's uses are kept for it: time helps more.
        if ((t.powers & kTimePower) && bar->used >= bar->maxUses - 2) return;
        for (const game::NewGametest* card : t.cards)
            for (const game::Pattern& p : game::kPatterns) {
                if (card->reported(p.id) || !needed(*ge, p.id)) continue;
                int missing = 0;
                for (int i = 0; i < p.cellCount; ++i) {
                    const auto [c, r] = p.cells[static_cast<size_t>(i)];
                    if (!card->myButtonTaken[static_cast<size_t>(c)][static_cast<size_t>(r)]) ++missing;
                }
                if (missing == 1) {
                    lastDaubTry_ = now;
                    tap(e, t.daubButton);
                    return;
                }
            }
    }
    static bool needed(const game::GameEvent& ge, int id) {
        if (ge.gameFree == kFree) return true;
        const auto& won = ge.myChallengesWon;
        return std::find(ge.challenges.begin(), ge.challenges.end(), id) != ge.challenges.end() &&
               std::find(won.begin(), won.end(), id) == won.end();
    }

    void tapWrongNumber(platform::Engine& e, const game::NewGametest& card, const std::vector<int>& window) {
        std::vector<std::pair<int, int>> wrong;
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r)
                if (!card.myButtonTaken[static_cast<size_t>(c)][static_cast<size_t>(r)] &&
                    !inWindow(card.mybuttonInt[static_cast<size_t>(c)][static_cast<size_t>(r)], window))
                    wrong.emplace_back(c, r);
        if (wrong.empty()) return;
        const auto [c, r] = wrong[std::uniform_int_distribution<size_t>(0, wrong.size() - 1)(random_)];
        tap(e, cellObject(card, c, r));
    }

    std::mt19937_64 random_;
    int lastCall_ = 0;
    double busyUntil_ = 0;
    double checkUntil_ = 0;  // the person looks for a finished line for a moment after each daub
    std::vector<Daub> daubs_;
    std::vector<double> claimAt_;
    double lastTimeTry_ = -10;
    double lastDaubTry_ = -10;
};

// One headless game program: engine, virtual audio, in-memory store, the real scenes.
class Simulator {
public:
    Simulator(Intervals intervals, float dt) : intervals_(std::move(intervals)), dt_(dt) {
        platform::setPrefs(store_.get());
        engine_ = std::make_unique<platform::Engine>(resources_, audio_);
        scenes::registerAll(*engine_);
        // Adverts do not belong in a measurement of pace.
        platform::OfflineAdBehaviour& ads = platform::offlineAds().behaviour();
        ads.fillRate = 0;
        ads.pauseGame = false;
    }
    ~Simulator() {
        engine_.reset();
        platform::setPrefs(nullptr);
    }

    Outcome play(const Setup& s, Player& player, uint64_t seed, unsigned powers = kNoPowers) {
        platform::Random::seed(seed);
        player.begin(seed ^ 0x9e3779b97f4a7c15ULL);
        platform::Store& p = *store_;
        p.setInt(data::keys::level, 0);
        p.setInt(data::keys::time, 120);
        p.setInt(data::keys::coin, 300);
        p.setInt(data::keys::ticket, 100);
        p.setInt(data::keys::gamemode, s.mode);
        p.setInt(data::keys::ticketnumebr, s.cards);
        p.setInt(data::keys::bg, s.mode == kFree ? 1 : s.mode == kChallenge ? 2 : 3);
        if (s.mode == kChallenge) p.setString(data::keys::data, challengeRecord());
        if (s.mode == kIsland) p.setString(data::keys::data, levelRecord(s.level));
        p.setInt(data::keys::powerdaub, powers & kDaubPower ? 3 : 0);
        p.setInt(data::keys::powertime, powers & kTimePower ? 3 : 0);
        p.setInt(data::keys::powercoins, 0);

        engine_->loadSceneNow(2);
        auto it = intervals_.find({s.mode, s.cards});
        if (it == intervals_.end()) it = intervals_.find({s.mode, 0});
        if (it != intervals_.end() && game::BingoBallsManager::instant)
            game::BingoBallsManager::instant->spawnRate = it->second;
        const double t0 = engine_->time();
        Table table;
        table.powers = powers;
        table.daubButton = engine_->findPath("PowerBar/Power" + std::to_string(game::InstantDaubPower));
        table.timeButton = engine_->findPath("PowerBar/Power" + std::to_string(game::ExtraTimePower));
        bool seated = false;
        game::GameEvent* ge = game::GameEvent::instent;
        platform::Ref<game::GameEvent> watch(ge);
        const long maxFrames = static_cast<long>(kGiveUpAfter / dt_);
        for (long f = 0; ge && f < maxFrames; ++f) {
            engine_->step(dt_);
            // A tap that reached an end panel's button would load another scene: count it as lost.
            if (!watch.get()) {
                std::fprintf(stderr, "pace: the game scene was replaced during a game\n");
                ge = nullptr;
                break;
            }
            if (ge->StopPlaying) break;
            if (!seated) seated = seat(table, s.cards);
            if (seated) player.look(*engine_, table, engine_->time() - t0);
        }
        Outcome o;
        o.won = ge && ge->gameWon();
        o.seconds = engine_->time() - t0;
        return o;
    }

    float interval() const { return game::BingoBallsManager::instant ? game::BingoBallsManager::instant->spawnRate : 0; }

private:
    bool seat(Table& t, int cards) {
        t.cards.clear();
        t.claims.clear();
        for (int i = 0; i < cards; ++i) {
            platform::Object* o = engine_->findPath("Cards/Ticket" + std::to_string(i + 1) + "/Card" + std::to_string(i));
            platform::Object* claim =
                engine_->findPath("Cards/Ticket" + std::to_string(i + 1) + "/Card" + std::to_string(i) + "/Claim");
            auto* card = o ? o->get<game::NewGametest>() : nullptr;
            if (!card || !claim) return false;
            t.cards.push_back(card);
            t.claims.push_back(claim);
        }
        return true;
    }

    static std::string record(const std::vector<int32_t>& ids) {
        std::string s = "{\"chal\":[";
        for (size_t i = 0; i < ids.size(); ++i) {
            if (i) s += ',';
            s += std::to_string(ids[i]);
        }
        return s + "]}";
    }
    // A challenge as the challenge panel draws one: one to five pattern ids from 1 to 12.
    static std::string challengeRecord() {
        std::vector<int32_t> ids;
        const int n = platform::Random::range(1, 5);
        for (int i = 0; i < n; ++i) ids.push_back(platform::Random::range(1, 12));
        return record(ids);
    }
    static std::string levelRecord(int level) {
        static const data::GameREquirements table;
        return record(table.ThisList(level - 1));
    }

    Intervals intervals_;
    float dt_;
    std::unique_ptr<platform::Store> store_ = platform::makeMemoryStore();
    platform::Resources resources_{BINGO_ASSET_DIR};
    platform::VirtualAudioDevice audio_{[] { return platform::Engine::exists() ? platform::Engine::current().time() : 0.0; }};
    std::unique_ptr<platform::Engine> engine_;
};

struct Job {
    Setup setup;
    int games;
};

// Every kind of game the table lists, in the order it prints them.
std::vector<Job> jobs(int games, int islandGames, const std::string& only) {
    std::vector<Job> out;
    for (int mode : {kFree, kChallenge})
        if (only.empty() || only == modeName(mode))
            for (int cards = 1; cards <= 4; ++cards) out.push_back({{mode, cards, 0}, games});
    if (only.empty() || only == "island")
        for (int level = 1; level <= 30; ++level)
            for (int cards = 1; cards <= 4; ++cards) out.push_back({{kIsland, cards, level}, islandGames});
    return out;
}

// One column of the tables: a player and the power-ups it holds. The first two are the plain
// players; --powerups adds the rest.
struct Column {
    int player;  // 0 perfect, 1 person
    unsigned powers;
    const char* heading;
};
constexpr Column kColumns[] = {
    {0, kNoPowers, "perfect"},
    {1, kNoPowers, "person"},
    {0, kTimePower, "perfect + Extra time"},
    {1, kDaubPower, "person + Instant daub"},
    {1, kTimePower, "person + Extra time"},
    {1, kDaubPower | kTimePower, "person + both"},
};
constexpr size_t kPlainColumns = 2;
constexpr size_t kAllColumns = std::size(kColumns);

struct Tally {
    int games = 0;
    std::vector<double> wins;  // seconds to each win
};

double quantile(std::vector<double> v, double q) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
    return v[i];
}

std::string cell(const Tally& t) {
    char buf[96];
    if (t.wins.empty()) {
        std::snprintf(buf, sizeof buf, "%3.0f%% | - | -", 0.0);
    } else {
        std::snprintf(buf, sizeof buf, "%3.0f%% | %.0f | %.0f", 100.0 * static_cast<double>(t.wins.size()) / t.games,
                      quantile(t.wins, 0.5), quantile(t.wins, 0.9));
    }
    return buf;
}

// "free=2.4,challenge=1.7,island:1=1.72": a mode's interval, or one card count's.
Intervals parseIntervals(const std::string& list) {
    Intervals out;
    std::stringstream ss(list);
    std::string item;
    while (std::getline(ss, item, ',')) {
        const auto eq = item.find('=');
        if (eq == std::string::npos) continue;
        std::string mode = item.substr(0, eq);
        int cards = 0;
        if (const auto colon = mode.find(':'); colon != std::string::npos) {
            cards = std::atoi(mode.c_str() + colon + 1);
            mode.resize(colon);
            if (cards < 1 || cards > 4) continue;
        }
        const float v = std::strtof(item.c_str() + eq + 1, nullptr);
        if (!(v > 0)) continue;
        for (int m : {kFree, kChallenge, kIsland})
            if (mode == modeName(m)) out[{m, cards}] = v;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int games = 150, islandGames = 15;
    int jobsWanted = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    uint64_t seed = 20261224;
    float dt = 1.0f / 60.0f;
    std::string only, intervals;
    bool powerups = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--games") games = std::max(1, std::atoi(next().c_str()));
        else if (a == "--island-games") islandGames = std::max(1, std::atoi(next().c_str()));
        else if (a == "--full") games = islandGames = 1000;
        else if (a == "--jobs") jobsWanted = std::max(1, std::atoi(next().c_str()));
        else if (a == "--seed") seed = std::strtoull(next().c_str(), nullptr, 10);
        else if (a == "--only") only = next();
        else if (a == "--interval") intervals = next();
        else if (a == "--dt") dt = std::strtof(next().c_str(), nullptr);
        else if (a == "--powerups") powerups = true;
        else {
            std::fprintf(stderr, "usage: pace [--games N] [--island-games N] [--full] [--jobs J] [--seed S] "
                                 "[--only free|challenge|island] [--interval MODE[:CARDS]=SECONDS,...] [--dt SECONDS] [--powerups]\n");
            return 2;
        }
    }
    if (!(dt > 0 && dt <= 0.1f)) dt = 1.0f / 60.0f;
    platform::setLogEcho(false);

    const std::vector<Job> all = jobs(games, islandGames, only);
    const Intervals chosen = parseIntervals(intervals);
    const size_t columns = powerups ? kAllColumns : kPlainColumns;

    // Workers each take every J-th kind of game and report one line per game through a pipe; every
    // game has its own seed, so the table does not depend on the number of workers.
    std::vector<int> pipes;
    std::vector<pid_t> children;
    for (int w = 0; w < jobsWanted; ++w) {
        int fd[2];
        if (pipe(fd) != 0) return 1;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fd[0]);
            FILE* out = fdopen(fd[1], "w");
            Simulator sim(chosen, dt);
            PerfectPlayer perfect;
            ModelledPerson person;
            Player* players[2] = {&perfect, &person};
            for (size_t j = static_cast<size_t>(w); j < all.size(); j += static_cast<size_t>(jobsWanted)) {
                for (size_t col = 0; col < columns; ++col) {
                    const int pl = kColumns[col].player;
                    // A column with power-ups plays the same games (the same seeds) as its player's
                    // plain column, so the difference is the power-ups alone.
                    for (int g = 0; g < all[j].games; ++g) {
                        const uint64_t s = seed + 1000003ULL * j + 7919ULL * static_cast<uint64_t>(g) + 104729ULL * pl;
                        const Outcome o = sim.play(all[j].setup, *players[pl], s, kColumns[col].powers);
                        std::fprintf(out, "%zu %zu %d %.3f\n", j, col, o.won ? 1 : 0, o.seconds);
                    }
                }
                std::fprintf(out, "interval %d %d %.3f\n", all[j].setup.mode, all[j].setup.cards, sim.interval());
            }
            std::fclose(out);
            _exit(0);
        }
        close(fd[1]);
        pipes.push_back(fd[0]);
        children.push_back(pid);
    }

    // Read every worker as it writes: a worker that filled its pipe would otherwise wait for the
    // ones before it to finish.
    std::vector<std::array<Tally, kAllColumns>> tallies(all.size());
    Intervals used;
    std::vector<std::string> partial(pipes.size());
    size_t open = pipes.size();
    while (open > 0) {
        std::vector<pollfd> fds;
        for (int fd : pipes) fds.push_back({fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) break;
        for (size_t k = 0; k < fds.size(); ++k) {
            if (pipes[k] < 0 || !(fds[k].revents & (POLLIN | POLLHUP))) continue;
            char buf[65536];
            const ssize_t n = read(pipes[k], buf, sizeof buf);
            if (n <= 0) {
                close(pipes[k]);
                pipes[k] = -1;
                --open;
                continue;
            }
            partial[k].append(buf, static_cast<size_t>(n));
            size_t start = 0, nl;
            while ((nl = partial[k].find('\n', start)) != std::string::npos) {
                const std::string line = partial[k].substr(start, nl - start);
                start = nl + 1;
                int mode = 0, cards = 0;
                float v = 0;
                if (std::sscanf(line.c_str(), "interval %d %d %f", &mode, &cards, &v) == 3) {
                    used[{mode, cards}] = v;
                    continue;
                }
                size_t j = 0, col = 0;
                int won = 0;
                double secs = 0;
                if (std::sscanf(line.c_str(), "%zu %zu %d %lf", &j, &col, &won, &secs) != 4 || j >= all.size() ||
                    col >= columns)
                    continue;
                Tally& t = tallies[j][col];
                ++t.games;
                if (won) t.wins.push_back(secs);
            }
            partial[k].erase(0, start);
        }
    }
    int failed = 0;
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }

    // "Call interval: free 2.20 s; challenge 1.72/1.76/1.80/1.80 s (1 to 4 cards); ..."
    std::printf("Call interval:");
    for (int mode : {kFree, kChallenge, kIsland}) {
        std::string list;
        for (int cards = 1; cards <= 4; ++cards)
            if (auto it = used.find({mode, cards}); it != used.end()) {
                char v[16];
                std::snprintf(v, sizeof v, "%.2f", static_cast<double>(it->second));
                list += (list.empty() ? "" : "/") + std::string(v);
            }
        if (!list.empty()) std::printf(" %s %s s;", modeName(mode).c_str(), list.c_str());
    }
    std::printf(" 1 to 4 cards; %d games of each kind (%d of each island level), frames of %.4f s\n\n", games,
                islandGames, static_cast<double>(dt));
    std::printf("| game | cards | perfect: won | median s | 90%% s | person: won | median s | 90%% s |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (size_t j = 0; j < all.size(); ++j) {
        const Setup& s = all[j].setup;
        std::string game = modeName(s.mode);
        if (s.mode == kIsland) game += " level " + std::to_string(s.level);
        std::printf("| %s | %d | %s | %s |\n", game.c_str(), s.cards, cell(tallies[j][0]).c_str(),
                    cell(tallies[j][1]).c_str());
    }

    // The island levels at a glance: the hardest and the easiest level for each card count.
    std::map<int, std::array<std::pair<double, double>, kAllColumns>> span;  // cards -> column -> lowest, highest
    for (size_t j = 0; j < all.size(); ++j) {
        if (all[j].setup.mode != kIsland) continue;
        auto [it, fresh] = span.try_emplace(all[j].setup.cards);
        for (size_t pl = 0; pl < columns; ++pl) {
            const Tally& t = tallies[j][pl];
            const double won = t.games ? 100.0 * static_cast<double>(t.wins.size()) / t.games : 0;
            auto& [lo, hi] = it->second[pl];
            if (fresh) lo = hi = won;
            lo = std::min(lo, won);
            hi = std::max(hi, won);
        }
    }
    if (!span.empty()) {
        std::printf("\n| island levels 1-30 | cards | perfect: won, lowest level | highest | person: won, lowest | "
                    "highest |\n|---|---|---|---|---|---|\n");
        for (const auto& [cards, players] : span)
            std::printf("| all 30 | %d | %.0f%% | %.0f%% | %.0f%% | %.0f%% |\n", cards, players[0].first,
                        players[0].second, players[1].first, players[1].second);
    }
    if (powerups) {
        // Win rates with power-ups in hand beside the same games without them.
        std::printf("\nWith power-ups (three of each kind held, at most three uses a game): games won\n\n| game | cards |");
        for (size_t col = 0; col < columns; ++col) std::printf(" %s |", kColumns[col].heading);
        std::printf("\n|---|---|");
        for (size_t col = 0; col < columns; ++col) std::printf("---|");
        std::printf("\n");
        for (size_t j = 0; j < all.size(); ++j) {
            const Setup& s = all[j].setup;
            std::string game = modeName(s.mode);
            if (s.mode == kIsland) game += " level " + std::to_string(s.level);
            std::printf("| %s | %d |", game.c_str(), s.cards);
            for (size_t col = 0; col < columns; ++col) {
                const Tally& t = tallies[j][col];
                std::printf(" %3.0f%% |", t.games ? 100.0 * static_cast<double>(t.wins.size()) / t.games : 0.0);
            }
            std::printf("\n");
        }
        // The island levels at a glance, every column.
        for (const auto& [cards, cols] : span) {
            std::printf("| island, all 30 levels (lowest - highest) | %d |", cards);
            for (size_t col = 0; col < columns; ++col) std::printf(" %.0f%% - %.0f%% |", cols[col].first, cols[col].second);
            std::printf("\n");
        }
    }
    return failed == 0 ? 0 : 1;
}
