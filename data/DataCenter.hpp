#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace data {

// The record handed from game entry to the game scene, kept as JSON text under "data".
class DataCenter {
public:
    // The patterns the next challenge or island game requires, in the order they were chosen;
    // empty while the list has never been set.
    std::optional<std::vector<int32_t>> chal;

    // Reads the stored record; with none stored (or one that cannot be read) the game requires
    // patterns 1, 2 and 3. Never writes to the store.
    static DataCenter LoadData();
    // Writes the record to "data" and saves the store, so game entry's choice survives a restart.
    static void saveData(const DataCenter& data);
};

}  // namespace data
