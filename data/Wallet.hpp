#pragma once

#include <functional>

namespace platform {
class Store;
}

// The player's purse: every coin purchase and every coin received passes through here, so the
// coins earned and spent that the statistics show are counted at one place, in the same store
// group as the coins themselves.
namespace data::wallet {

// What became of a coin purchase.
enum class Paid {
    // Charged, counted as spent and given, all on disk.
    done,
    // The player holds fewer coins than the price: nothing was charged or given.
    tooFew,
    // The disk refused the purchase: nothing was charged or given, and the player is told.
    refused,
};

// A coin purchase of price coins: in one store group that a refusal of the disk drops whole, takes
// the coins, counts them as spent and runs give, which writes what is bought.
Paid spend(int price, const std::function<void(platform::Store&)>& give);

// Coins received (a bingo's coins, a bonus, a reward): raises "coin" by n and the coins earned with
// it, in the caller's store group when one is open.
void receive(platform::Store& store, int n);

// Sets "coin" to coins, the game's coin counter, counting a rise over the stored coins as earned.
void receiveUpTo(platform::Store& store, int coins);

}  // namespace data::wallet
