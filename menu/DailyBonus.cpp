#include "menu/DailyBonus.hpp"

#include <algorithm>
#include <limits>

#include "data/Keys.hpp"
#include "data/Wallet.hpp"
#include "menu/MenuManager.hpp"
#include "platform/core/Clock.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace menu {

int64_t DailyBonus::offeredDay_ = std::numeric_limits<int64_t>::min();

namespace {

void show(platform::Object* o, bool on) {
    if (o) o->setActive(on);
}

void add(std::string& s, int n, const char* one, const char* many) {
    if (n <= 0) return;
    if (!s.empty()) s += " + ";
    s += std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string DailyReward::words() const {
    std::string s;
    add(s, coins, "coin", "coins");
    add(s, tickets, "ticket", "tickets");
    add(s, instantDaub, "Instant daub", "Instant daubs");
    add(s, extraTime, "Extra time", "Extra times");
    add(s, doubleCoins, "Double coins", "Double coins");
    return s;
}

DailyBonus::State DailyBonus::state() {
    const platform::Store& p = platform::prefs();
    State s;
    s.today = platform::calendarDay(platform::wallClock());
    if (!p.hasKey(data::keys::dailydate)) return s;
    const int64_t last = p.getInt(data::keys::dailydate);
    const int day = std::clamp(p.getInt(data::keys::dailyday), 1, kDays);
    if (s.today <= last) {
        // Claimed today, or the clock stands before the last claim: nothing is due.
        s.next = 0;
        s.ticked = day;
    } else if (s.today == last + 1) {
        s.next = day % kDays + 1;
        s.ticked = s.next - 1;
    }
    return s;
}

bool DailyBonus::offer() {
    const State s = state();
    if (s.next == 0 || offeredDay_ >= s.today) return false;
    offeredDay_ = s.today;
    return true;
}

void DailyBonus::setOfferedThrough(int64_t day) {
    offeredDay_ = day;
}

void DailyBonus::awake() {
    checkWiring("menu", {{"claimButton", claimButton}, {"caption", caption}});
}

void DailyBonus::onEnable() {
    Refresh();
}

void DailyBonus::Refresh() {
    shown_ = state();
    const int today = shown_.next != 0 ? shown_.next : shown_.ticked;
    for (int d = 1; d <= kDays; ++d) {
        const Tile& t = tiles[static_cast<size_t>(d - 1)];
        show(t.tick, d <= shown_.ticked);
        show(t.shade, d <= shown_.ticked);
        show(t.glow, d == today);
    }
    const bool due = shown_.next != 0;
    show(dueMark, due);
    if (claimButton) {
        claimButton->interactable = due;
        if (auto* img = claimButton->object().get<platform::Image>())
            img->color = due ? platform::Color{1, 1, 1, 1} : platform::Color{0.7f, 0.7f, 0.7f, 1};
    }
    if (claimCaption) claimCaption->setText(due ? "CLAIM" : "CLAIMED");
    if (caption) {
        const int next = due ? shown_.next : shown_.ticked % kDays + 1;
        const std::string words = rewards[static_cast<size_t>(next - 1)].words();
        caption->setText(due ? "Day " + std::to_string(next) + ": " + words
                             : "Tomorrow, day " + std::to_string(next) + ": " + words);
    }
}

void DailyBonus::Claim() {
    const State s = state();
    if (s.next == 0) {
        Refresh();
        return;
    }
    const DailyReward& r = rewards[static_cast<size_t>(s.next - 1)];
    platform::Store& p = platform::prefs();
    {
        // The reward and the day it pays land together; a claim the disk refuses stays due.
        platform::StoreGroup group(p, platform::Unsaved::drop);
        data::wallet::receive(p, r.coins);
        auto raise = [&p](const char* key, int n) {
            if (n > 0) p.setInt(key, platform::addClamped(p.getCount(key), n));
        };
        raise(data::keys::ticket, r.tickets);
        raise(data::keys::powerdaub, r.instantDaub);
        raise(data::keys::powertime, r.extraTime);
        raise(data::keys::powercoins, r.doubleCoins);
        p.setInt(data::keys::dailyday, s.next);
        p.setInt(data::keys::dailydate, static_cast<int>(s.today));
        if (!group.commit()) {
            platform::warn("menu", "daily bonus: the claim could not be stored; it stays due");
            Refresh();
            return;
        }
    }
    platform::info("menu", "daily bonus: day " + std::to_string(s.next) + " paid");
    Refresh();
    if (auto* m = MenuManager::menuManager) {
        m->UpdateValues();
        m->ShowPrize(r.picture, "Day " + std::to_string(s.next) + " bonus!");
    }
}

void DailyBonus::describe(platform::Describer& d) {
    const State s = state();
    d.field("today", static_cast<double>(s.today));
    d.field("next", s.next);
    d.field("ticked", s.ticked);
    auto days = nlohmann::json::array();
    for (const DailyReward& r : rewards)
        days.push_back({{"coins", r.coins},
                        {"tickets", r.tickets},
                        {"instantDaub", r.instantDaub},
                        {"extraTime", r.extraTime},
                        {"doubleCoins", r.doubleCoins}});
    d.json("rewards", days);
    d.field("claimButton", claimButton);
    d.field("caption", caption ? caption->text() : std::string());
    d.method("Refresh", [this](const platform::MethodArgs&) { Refresh(); });
    d.method("Claim", [this](const platform::MethodArgs&) { Claim(); });
}

}  // namespace menu
