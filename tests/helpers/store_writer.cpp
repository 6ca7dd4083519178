// Writes numbered groups into the SQLite store in the given folder until it is killed.
// Group n sets "g", "a", "b" and "c" to n together, then "solo" = n on its own, and only then
// prints n, so every number printed is a promise that both writes are on disk.

#include <cstdio>
#include <string>

#include "platform/store/Store.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_writer <folder>\n");
        return 2;
    }
    std::string notice;
    const auto store = platform::openSqliteStore(argv[1], &notice);
    if (!notice.empty()) {
        std::fprintf(stderr, "store_writer: %s\n", notice.c_str());
        return 3;
    }
    // A writer killed between a group and its solo write left "solo" one behind "g"; a new one
    // finishes that round first, so "solo" never falls two behind when two kills land there.
    const int last = store->getInt("g");
    if (store->getInt("solo") < last) store->setInt("solo", last);
    const int first = last + 1;
    for (int n = first; n < first + 1000000; ++n) {
        {
            platform::StoreGroup group(*store);
            store->setInt("g", n);
            store->setInt("a", n);
            store->setFloat("b", static_cast<float>(n));
            store->setString("c", std::to_string(n));
            group.commit();
        }
        store->setInt("solo", n);
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
    return 0;
}
