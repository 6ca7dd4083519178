/*
 * Converts the JSON arguments of a driver call to C++ values, and object references to path
 * strings. A position that is missing, or arguments that are not an array, give 0, false or an
 * empty string. MethodArgs keeps a reference to the JSON, which must outlive it.
 */
#include "platform/core/Describe.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"

namespace platform {

int MethodArgs::i(size_t index) const {
    if (!args_.is_array() || index >= args_.size()) return 0;
    const auto& v = args_[index];
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    // Tested before is_number_integer, which also accepts unsigned values: 2^64 - 1 read as
    // int64_t would become -1 instead of INT32_MAX.
    if (v.is_number_unsigned()) return static_cast<int>(std::min<uint64_t>(v.get<uint64_t>(), INT32_MAX));
    if (v.is_number_integer()) return static_cast<int>(std::clamp<int64_t>(v.get<int64_t>(), INT32_MIN, INT32_MAX));
    if (v.is_number()) {
        // Converting a double outside the int range is undefined, so it is clamped first.
        const double x = v.get<double>();
        if (std::isnan(x)) return 0;
        return static_cast<int>(std::clamp(x, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
    }
    return 0;
}

bool MethodArgs::b(size_t index) const {
    if (!args_.is_array() || index >= args_.size()) return false;
    const auto& v = args_[index];
    if (v.is_boolean()) return v.get<bool>();
    // Compared as a double, so 0.5 is true here although i() cuts it to 0.
    if (v.is_number()) return v.get<double>() != 0.0;
    return false;
}

std::string MethodArgs::s(size_t index) const {
    if (!args_.is_array() || index >= args_.size()) return "";
    const auto& v = args_[index];
    // Other types come back as their JSON text, so 5 gives "5" and null gives "null".
    return v.is_string() ? v.get<std::string>() : v.dump();
}

void Describer::field(const char* name, const Object* o) { fields_[name] = (o && o->alive()) ? o->path() : ""; }

void Describer::field(const char* name, const Component* c) {
    fields_[name] = (c && c->alive()) ? c->object().path() : "";
}

void Describer::field(const char* name, const std::vector<Object*>& objects) {
    auto a = nlohmann::json::array();
    // A null or removed object still takes an entry, so positions match the vector's.
    for (const Object* o : objects) a.push_back((o && o->alive()) ? o->path() : "");
    fields_[name] = a;
}

}  // namespace platform
