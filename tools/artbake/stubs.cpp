#include "tools/artbake/pictures.hpp"
namespace art {
void add_menu(Pictures&) {}
void add_ads(Pictures&) {}
void add_world(Pictures&) {}
}
