/*
 * Lets another program play the game through text: JSON requests come in line by line on standard
 * input, and JSON answers go out on standard output. runDriver() reads and parses,
 * handleDriverRequest() picks the operation by "op", and fail() shapes the refusals. The loop does
 * not step the engine between requests, so a caller lets game time pass with "advance". What a
 * component lists in describe() is both what "tree" shows of it and what "call" can reach.
 */
#include "platform/Driver.hpp"

#include <iostream>
#include <string>

#include "platform/App.hpp"
#include "platform/Button.hpp"
#include "platform/Engine.hpp"
#include "platform/Image.hpp"
#include "platform/Log.hpp"
#include "platform/Store.hpp"
#include "platform/Text.hpp"

namespace platform {

namespace {
using nlohmann::json;

json fail(const std::string& why) { return {{"ok", false}, {"error", why}}; }

// The text, sprite and pressable keys appear just for objects with such a component, so a missing
// key means something other than an empty value.
json describeObject(Object& o) {
    json j;
    j["path"] = o.path();
    j["name"] = o.name;
    j["tag"] = o.tag;
    j["shown"] = o.activeInHierarchy();
    j["active"] = o.activeSelf();
    const Vec3 p = o.worldPosition();
    j["position"] = {p.x, p.y, p.z};
    const Vec3 s = o.localScale;
    j["scale"] = {s.x, s.y, s.z};
    j["rotation"] = {o.localEuler.x, o.localEuler.y, o.localEuler.z};
    if (auto* t = o.get<Text>()) j["text"] = t->text();
    if (auto* i = o.get<Image>()) j["sprite"] = i->sprite ? i->sprite->path : "";
    if (auto* b = o.get<Button>()) j["pressable"] = b->interactable;
    json comps = json::object();
    for (const auto& c : o.components()) {
        if (!c->alive()) continue;
        Describer d;
        c->describe(d);
        json fields = d.fields();
        // Set after the component's own fields, so the name is taken: a described field called
        // "enabled" would be overwritten.
        fields["enabled"] = c->enabled;
        const auto routines = o.engine().routineNames(c.get());
        if (!routines.empty()) fields["routines"] = routines;
        comps[c->typeName()] = fields;
    }
    j["components"] = comps;
    return j;
}

// Leaves out untouched on failure; whole numbers count as numbers too.
bool readNumber(const json& v, double& out) {
    if (!v.is_number()) return false;
    out = v.get<double>();
    return true;
}
}  // namespace

json describeTree(App& app) {
    json list = json::array();
    app.engine().forEachObject([&](Object& o) { list.push_back(describeObject(o)); });
    return list;
}

// Fields are checked with contains() and a type test before they are read, because reading a
// missing key of a const json is undefined and get() throws on a wrong type.
json handleDriverRequest(App& app, const json& req, bool& quit) {
    if (!req.is_object()) return fail("a request is a JSON object");
    if (!req.contains("op") || !req["op"].is_string()) return fail("missing \"op\"");
    const std::string op = req["op"].get<std::string>();
    Engine& engine = app.engine();

    if (op == "load") {
        if (!req.contains("scene") || !req["scene"].is_number_integer()) return fail("\"scene\" must be an integer");
        const int scene = req["scene"].get<int>();
        if (scene < 0 || scene > 3) return fail("no scene " + std::to_string(scene));
        engine.loadSceneNow(scene);
        return {{"ok", true}, {"scene", engine.activeScene()}};
    }
    if (op == "advance") {
        double secs = 0, dt = 1.0 / 60.0;
        if (!req.contains("seconds") || !readNumber(req["seconds"], secs) || secs < 0 || secs > 36000)
            return fail("\"seconds\" must be a number from 0 to 36000");
        if (req.contains("dt") && (!readNumber(req["dt"], dt) || dt <= 0 || dt > 10))
            return fail("\"dt\" must be a number above 0 and at most 10");
        // advance() rounds to whole frames and runs at least one: 1 second at dt 0.25 is 4 steps,
        // and 0 seconds still steps once.
        app.advance(secs, static_cast<float>(dt));
        return {{"ok", true}, {"time", engine.time()}, {"scene", engine.activeScene()}};
    }
    if (op == "tree") return {{"ok", true}, {"objects", describeTree(app)}};
    if (op == "press") {
        if (!req.contains("path") || !req["path"].is_string()) return fail("\"path\" must be a string");
        Object* o = engine.findPath(req["path"].get<std::string>());
        if (!o) return fail("no object at that path");
        if (!o->activeInHierarchy()) return fail("the object is hidden");
        const Vec3 c = o->worldPosition();
        // Asked before the tap, since the handlers it sets off may change what lies there. The tap
        // goes to a point, not to the object, so something in front may take it; the answer is
        // then still ok, with "covered" set.
        Object* hit = engine.hitTest({c.x, c.y});
        engine.tap({c.x, c.y});
        // Handles the tap before the answer goes out, so the caller's next request sees its
        // effects.
        engine.handleInputNow();
        json r = {{"ok", true}, {"hit", hit ? hit->path() : ""}};
        if (hit != o) r["covered"] = true;
        return r;
    }
    if (op == "call") {
        for (const char* k : {"path", "component", "method"})
            if (!req.contains(k) || !req[k].is_string()) return fail(std::string("\"") + k + "\" must be a string");
        Object* o = engine.findPath(req["path"].get<std::string>());
        if (!o) return fail("no object at that path");
        const std::string comp = req["component"].get<std::string>();
        const std::string method = req["method"].get<std::string>();
        const json args = req.contains("args") ? req["args"] : json::array();
        if (!args.is_array()) return fail("\"args\" must be a list");
        // The first living component of that type decides, and its methods are gathered anew by
        // describe() for this one call. With args [30], TicketBuy gets 30 as a.i(0).
        for (const auto& c : o->components()) {
            if (!c->alive() || comp != c->typeName()) continue;
            Describer d;
            c->describe(d);
            auto it = d.methods().find(method);
            if (it == d.methods().end()) return fail(comp + " has no operation " + method);
            MethodArgs a(args);
            it->second(a);
            return {{"ok", true}};
        }
        return fail("no component " + comp + " on that object");
    }
    if (op == "get") {
        if (!req.contains("key") || !req["key"].is_string()) return fail("\"key\" must be a string");
        const std::string key = req["key"].get<std::string>();
        Store& s = app.store();
        // An absent key is no error: the answer then has "present" false and no value. Otherwise
        // the name of the value's field tells its stored type.
        json r = {{"ok", true}, {"key", key}, {"present", s.hasKey(key)}};
        for (const auto& e : s.entries()) {
            if (e.key != key) continue;
            if (std::holds_alternative<int>(e.value)) r["int"] = std::get<int>(e.value);
            if (std::holds_alternative<float>(e.value)) r["float"] = std::get<float>(e.value);
            if (std::holds_alternative<std::string>(e.value)) r["string"] = std::get<std::string>(e.value);
        }
        return r;
    }
    if (op == "set") {
        if (!req.contains("key") || !req["key"].is_string()) return fail("\"key\" must be a string");
        const std::string key = req["key"].get<std::string>();
        Store& s = app.store();
        // The first field with a fitting type wins: "int" 2.5 together with "float" 1 stores the
        // float 1.
        if (req.contains("int") && req["int"].is_number_integer()) {
            // Read as 64 bits so that 2147483648 is refused rather than wrapped into a negative
            // int.
            const auto v = req["int"].get<int64_t>();
            if (v < INT32_MIN || v > INT32_MAX) return fail("\"int\" is out of 32-bit range");
            s.setInt(key, static_cast<int>(v));
        } else if (req.contains("float") && req["float"].is_number()) {
            s.setFloat(key, req["float"].get<float>());
        } else if (req.contains("string") && req["string"].is_string()) {
            s.setString(key, req["string"].get<std::string>());
        } else {
            return fail("give one of \"int\", \"float\" or \"string\"");
        }
        return {{"ok", true}};
    }
    if (op == "store") {
        json values = json::object();
        for (const auto& e : app.store().entries())
            std::visit([&](const auto& v) { values[e.key] = v; }, e.value);
        return {{"ok", true}, {"values", values}};
    }
    if (op == "events") return {{"ok", true}, {"events", Events::take()}};
    if (op == "key") {
        if (!req.contains("key") || !req["key"].is_string() || req["key"].get<std::string>() != "back")
            return fail("\"key\" must be \"back\"");
        // The answer reports whether the engine wants to quit, but the driver itself goes on until
        // "quit" or the end of input.
        const bool taken = app.back();
        return {{"ok", true}, {"taken", taken}, {"quit", engine.quitRequested()}};
    }
    if (op == "app") {
        const std::string state = req.contains("state") && req["state"].is_string() ? req["state"].get<std::string>() : "";
        if (state == "background")
            app.applicationPause(true, true);
        else if (state == "unfocused")
            app.applicationPause(true, false);
        else if (state == "foreground")
            app.applicationPause(false, false);
        else
            return fail("\"state\" must be \"background\", \"unfocused\" or \"foreground\"");
        return {{"ok", true}};
    }
    if (op == "screenshot") {
        if (!req.contains("file") || !req["file"].is_string()) return fail("\"file\" must be a string");
        if (!app.screenshot(req["file"].get<std::string>())) return fail("the screenshot could not be written");
        return {{"ok", true}};
    }
    if (op == "quit") {
        // The loop tests this after writing the answer, so the caller still gets one.
        quit = true;
        return {{"ok", true}};
    }
    return fail("unknown op \"" + op + "\"");
}

int runDriver(App& app) {
    Events::setRecording(true);
    setLogEcho(false);
    std::string line;
    bool quit = false;
    while (!quit && std::getline(std::cin, line)) {
        // A blank line gets no answer, so a caller must not wait for one.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        json answer;
        // With exceptions off, bad input comes back as a discarded value and the driver carries
        // on.
        json req = json::parse(line, nullptr, false);
        if (req.is_discarded()) {
            answer = fail("the line is not valid JSON");
        } else {
            answer = handleDriverRequest(app, req, quit);
        }
        // Compact output keeps an answer on one line, invalid UTF-8 is replaced instead of
        // throwing, and the flush lets a caller that waits for the answer go on.
        std::cout << answer.dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
    }
    return 0;
}

}  // namespace platform
