/*
 * Defines add_ads with an empty body, so it registers no pictures.
 */
#include "tools/artbake/pictures.hpp"
namespace art {
void add_ads(Pictures&) {}
}
