/*
 * Stores the start phase, from which the first sample is computed.
 */
#include "tools/soundbake/saw.hpp"

namespace soundbake {

Saw::Saw(double phase) : t_(phase) {}

}  // namespace soundbake
