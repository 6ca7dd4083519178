#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.hpp"

namespace platform {

class Object;
class Component;

// Arguments of a component operation called from the driver: ints and bools by position.
class MethodArgs {
public:
    explicit MethodArgs(const nlohmann::json& args) : args_(args) {}
    // Argument i as an int (0 when missing or not a number).
    int i(size_t index) const;
    // Argument i as a bool (false when missing; numbers count as true when nonzero).
    bool b(size_t index) const;
    // Argument i as a string ("" when missing).
    std::string s(size_t index) const;

private:
    const nlohmann::json& args_;
};

// Collects a component's fields under the game's names, and its callable operations, for the
// inspector and the automation driver.
class Describer {
public:
    using Method = std::function<void(const MethodArgs&)>;

    void field(const char* name, int v) { fields_[name] = v; }
    void field(const char* name, float v) { fields_[name] = v; }
    void field(const char* name, double v) { fields_[name] = v; }
    void field(const char* name, bool v) { fields_[name] = v; }
    void field(const char* name, const std::string& v) { fields_[name] = v; }
    void field(const char* name, const char* v) { fields_[name] = v; }
    void field(const char* name, const Vec3& v) { fields_[name] = {v.x, v.y, v.z}; }
    void field(const char* name, const Color& c) { fields_[name] = {c.r, c.g, c.b, c.a}; }
    void field(const char* name, const std::vector<int>& v) { fields_[name] = v; }
    void field(const char* name, const std::vector<bool>& v) {
        auto a = nlohmann::json::array();
        for (bool x : v) a.push_back(static_cast<bool>(x));
        fields_[name] = a;
    }
    template <size_t N>
    void field(const char* name, const std::array<bool, N>& v) {
        auto a = nlohmann::json::array();
        for (bool x : v) a.push_back(x);
        fields_[name] = a;
    }
    template <size_t N>
    void field(const char* name, const std::array<int, N>& v) {
        fields_[name] = v;
    }
    // A 5x5 grid indexed [first][second] is listed as five inner lists.
    template <class T, size_t N, size_t M>
    void field(const char* name, const std::array<std::array<T, M>, N>& grid) {
        auto outer = nlohmann::json::array();
        for (const auto& col : grid) {
            auto inner = nlohmann::json::array();
            for (const auto& x : col) inner.push_back(x);
            outer.push_back(inner);
        }
        fields_[name] = outer;
    }
    // A reference to an object is listed as its path ("" when empty).
    void field(const char* name, const Object* o);
    void field(const char* name, const Component* c);
    void field(const char* name, const std::vector<Object*>& objects);
    // Any value already shaped as JSON.
    void json(const char* name, nlohmann::json v) { fields_[name] = std::move(v); }

    // Registers an operation the driver may call by name.
    void method(const char* name, Method m) { methods_[name] = std::move(m); }

    const nlohmann::json& fields() const { return fields_; }
    std::map<std::string, Method>& methods() { return methods_; }

private:
    nlohmann::json fields_ = nlohmann::json::object();
    std::map<std::string, Method> methods_;
};

}  // namespace platform
