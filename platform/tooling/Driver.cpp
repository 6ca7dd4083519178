/*
 * Lets another program play and inspect the running app by exchanging JSON over standard input and
 * output, one request and one reply to a line. runDriver loops over input lines, answerLine turns
 * down a line that is too long, blank, too deeply nested or not JSON, and handleDriverRequest
 * picks the operation by its "op" field and calls the app, engine or store directly. Replies carry
 * "ok", with "error" beside a false one. The quit flag is passed by reference down that path, set
 * by the "quit" operation and tested by the loop once the reply has been written.
 */
#include "platform/tooling/Driver.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <string>

#include "platform/app/App.hpp"
#include "platform/ui/Button.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/core/Log.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Text.hpp"

namespace platform {

namespace {
using nlohmann::json;

// Limits that keep one request from bringing the program down or holding it for hours.
constexpr size_t kMaxLineBytes = 1 << 20;
constexpr size_t kMaxNesting = 32;
constexpr double kMaxSeconds = 36000;
constexpr double kMinDt = 1e-4;
constexpr double kMaxDt = 1;
// Caps seconds divided by dt, since either field can be in range while the pair is not: 36000
// seconds at the default 1/60 would be 2160000 frames and is refused, while 16666 seconds is
// 999960 frames and runs.
constexpr double kMaxFrames = 1e6;

json fail(const std::string& why) { return {{"ok", false}, {"error", why}}; }

// How deep the brackets of a JSON text nest, outside its strings.
size_t nestingDepth(const std::string& text) {
    // Works on the raw text, so answerLine can refuse a deep request before the parser builds a
    // value from it. For example {"a":[1,{"b":"[["}]} gives 3, because the brackets inside the
    // string do not count. Whether brackets match in kind is left to the parser.
    size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped whatever it is, so an escaped quote does
            // not end the string and an escaped backslash does not escape the quote after it.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth > 0 test above keeps a stray closing bracket from wrapping the unsigned
            // count around to a huge value.
            --depth;
        }
    }
    return deepest;
}

// tooLong is kept apart from end so that one oversized line gets an error reply and the loop goes
// on to the next.
enum class LineRead { line, tooLong, end };

// Reads one line of input. A line longer than kMaxLineBytes is read to its end but not kept.
LineRead readLine(std::istream& in, std::string& line) {
    line.clear();
    bool tooLong = false, any = false;
    char chunk[1 << 16];
    for (;;) {
        in.getline(chunk, sizeof chunk);
        const auto got = static_cast<size_t>(in.gcount());
        any = any || got > 0;
        // getline sets the fail bit when it fills the buffer before meeting a newline, having
        // taken 65535 characters. That is only a long line in pieces, so the bit is cleared below
        // and reading goes on; a fail with any other count is a real end or error.
        const bool full = in.fail() && !in.eof() && got == sizeof chunk - 1;
        const bool ended = !full && !in.eof() && !in.fail();
        if (!tooLong) {
            // gcount includes the newline that getline took but did not store, hence one less when
            // the line ended with one. An empty line has a count of 1 and appends nothing.
            line.append(chunk, ended ? got - 1 : got);
            if (line.size() > kMaxLineBytes) {
                tooLong = true;
                // Swapping with an empty string releases the memory, which clear() need not do.
                // From here the pieces are read and thrown away, so line comes back empty together
                // with tooLong.
                std::string().swap(line);
            }
        }
        if (full) {
            in.clear();
            continue;
        }
        // End is reported only when nothing at all was read. A last line without a newline is
        // still returned as a line, and the call after it reports the end.
        if (!ended && !any) return LineRead::end;
        return tooLong ? LineRead::tooLong : LineRead::line;
    }
}

// An integer field from lo to hi; false when it is absent, not an integer or out of range.
bool readInt(const json& request, const char* key, long long lo, long long hi, long long& out) {
    if (!request.contains(key)) return false;
    const json& v = request[key];
    // The parser stores non-negative integers as unsigned, so they are compared as unsigned before
    // the cast; a value above the signed 64-bit range would otherwise turn negative. The cast of
    // hi requires hi to be zero or more, as it is for each caller here. A number written as 2.0 is
    // a float and is refused below.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(hi)) return false;
        out = static_cast<long long>(u);
        return out >= lo;
    }
    if (!v.is_number_integer()) return false;
    out = v.get<int64_t>();
    return out >= lo && out <= hi;
}

// Builds the JSON picture of one object: its place and size, the content of a Text, Image or
// Button if it has one, then what each live component reports through describe(). Component
// entries are keyed by type name, so a later component of the same type takes the place of an
// earlier one.
json describeObject(Object& o) {
    json j;
    j["path"] = o.path();
    j["name"] = o.name;
    j["tag"] = o.tag;
    j["shown"] = o.activeInHierarchy();
    j["active"] = o.activeSelf();
    const Vec3 p = o.worldPosition();
    j["position"] = {p.x, p.y, p.z};
    const Vec2 laid = o.worldSize();
    j["size"] = {std::fabs(laid.x), std::fabs(laid.y)};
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
        // Set after the component's own fields are copied, so "enabled", and likewise "routines"
        // and "methods", win over a described field of the same name.
        fields["enabled"] = c->enabled;
        const auto routines = o.engine().routineNames(c.get());
        if (!routines.empty()) fields["routines"] = routines;
        json methods = json::array();
        // These names are the ones the "call" operation accepts for this component, as it looks
        // them up in the same describe() result.
        for (const auto& m : d.methods()) methods.push_back(m.first);
        fields["methods"] = methods;
        comps[c->typeName()] = fields;
    }
    j["components"] = comps;
    return j;
}

bool readNumber(const json& v, double& out) {
    if (!v.is_number()) return false;
    out = v.get<double>();
    // NaN would slip through the callers' range tests, since every comparison with it is false, so
    // it is stopped here. out has already been overwritten when this returns false.
    return std::isfinite(out);
}
}  // namespace

// Gives a flat list in the order the engine visits the objects; parentage shows only in each
// entry's path.
json describeTree(App& app) {
    json list = json::array();
    app.engine().forEachObject([&](Object& o) { list.push_back(describeObject(o)); });
    return list;
}

json handleDriverRequest(App& app, const json& req, bool& quit) {
    // Checked first because the lookups below need an object. The request is const, and indexing a
    // const JSON object with an absent key is undefined, so each field is tested with contains()
    // before it is read.
    if (!req.is_object()) return fail("a request is a JSON object");
    if (!req.contains("op") || !req["op"].is_string()) return fail("missing \"op\"");
    const std::string op = req["op"].get<std::string>();
    Engine& engine = app.engine();

    if (op == "load") {
        long long scene = 0;
        if (!readInt(req, "scene", 0, 3, scene)) return fail("\"scene\" must be 0, 1, 2 or 3");
        engine.loadSceneNow(static_cast<int>(scene));
        return {{"ok", true}, {"scene", engine.activeScene()}};
    }
    if (op == "advance") {
        double secs = 0, dt = 1.0 / 60.0;
        if (!req.contains("seconds") || !readNumber(req["seconds"], secs) || secs < 0 || secs > kMaxSeconds)
            return fail("\"seconds\" must be a number from 0 to 36000");
        if (req.contains("dt") && (!readNumber(req["dt"], dt) || dt < kMinDt || dt > kMaxDt))
            return fail("\"dt\" must be a number from 0.0001 to 1");
        if (secs / dt > kMaxFrames) return fail("one request runs at most 1000000 frames");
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
        // The tap goes to a point on the screen, not to the object, so something else may lie
        // there. The lookup comes before the tap because handling the tap can change the scene;
        // "covered" is set when another object, or none, was found, and the reply is still ok.
        Object* hit = engine.hitTest({c.x, c.y});
        engine.tap({c.x, c.y});
        engine.handleInputNow();
        json r = {{"ok", true}, {"hit", hit ? hit->path() : ""}};
        if (hit != o) r["covered"] = true;
        return r;
    }
    if (op == "drag") {
        // A finger put down on the object, drawn sideways by dx in a few steps and lifted.
        if (!req.contains("path") || !req["path"].is_string()) return fail("\"path\" must be a string");
        double dx = 0;
        if (!req.contains("dx") || !readNumber(req["dx"], dx) || std::fabs(dx) > 2000)
            return fail("\"dx\" must be a number from -2000 to 2000");
        Object* o = engine.findPath(req["path"].get<std::string>());
        if (!o) return fail("no object at that path");
        if (!o->activeInHierarchy()) return fail("the object is hidden");
        const Vec3 c = o->worldPosition();
        Object* hit = engine.hitTest({c.x, c.y});
        engine.pointerDown({c.x, c.y});
        constexpr int kSteps = 8;
        // The last step already reaches the full distance, so the finger lifts where it last
        // moved: a dx of 80 moves to 10, 20 and so on up to 80, then lifts at 80.
        for (int i = 1; i <= kSteps; ++i)
            engine.pointerMove({c.x + static_cast<float>(dx) * static_cast<float>(i) / kSteps, c.y});
        engine.pointerUp({c.x + static_cast<float>(dx), c.y});
        engine.handleInputNow();
        return {{"ok", true}, {"hit", hit ? hit->path() : ""}};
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
        for (const auto& c : o->components()) {
            if (!c->alive() || comp != c->typeName()) continue;
            // The method table belongs to this Describer, so it has to live until the call below
            // has returned. The first live component of the given type decides the outcome; an
            // unknown method fails without trying a later one.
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
        // The typed getters read an absent key or another type as zero or empty, so "present" and
        // a field named after the stored type tell those cases apart.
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
        long long i = 0;
        double f = 0;
        // A value the disk refuses is not kept, so what the driver reads back is what is stored.
        StoreGroup group(s, Unsaved::drop);
        // The first field of a fitting type wins, in the order int, float, string. Each failing
        // return below leaves the scope with the group uncommitted, and its destructor rolls it
        // back.
        if (req.contains("int") && req["int"].is_number_integer()) {
            if (!readInt(req, "int", INT32_MIN, INT32_MAX, i)) return fail("\"int\" is out of 32-bit range");
            s.setInt(key, static_cast<int>(i));
        } else if (req.contains("float") && req["float"].is_number()) {
            // The limit is tested on the double, before narrowing: 1e39 is refused. A value in
            // range is rounded to 32 bits, so 0.1 reads back as 0.10000000149011612.
            if (!readNumber(req["float"], f) || std::fabs(f) > std::numeric_limits<float>::max())
                return fail("\"float\" must be a finite 32-bit float");
            s.setFloat(key, static_cast<float>(f));
        } else if (req.contains("string") && req["string"].is_string()) {
            s.setString(key, req["string"].get<std::string>());
        } else {
            return fail("give one of \"int\", \"float\" or \"string\"");
        }
        if (!group.commit()) return fail("the value could not be saved: " + s.lastFailure());
        return {{"ok", true}};
    }
    if (op == "store") {
        json values = json::object();
        // Visiting keeps the stored type visible in the reply: an int 2 is written as 2 and a
        // float 2 as 2.0.
        for (const auto& e : app.store().entries())
            std::visit([&](const auto& v) { values[e.key] = v; }, e.value);
        return {{"ok", true}, {"values", values}};
    }
    if (op == "events") return {{"ok", true}, {"events", Events::take()}};
    if (op == "key") {
        if (!req.contains("key") || !req["key"].is_string() || req["key"].get<std::string>() != "back")
            return fail("\"key\" must be \"back\"");
        // Runs before quitRequested() is read, so the reply reflects what the press led to. It
        // leaves the driver's own quit flag alone, so requests are still answered afterwards.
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
    if (op == "resize") {
        // The window takes a new shape (and, when given, new safe insets), as a phone turning or a
        // desktop window dragged: the scene is laid out again where it stands.
        long long w = 0, h = 0, top = 0, bottom = 0;
        if (!readInt(req, "width", 160, 8192, w) || !readInt(req, "height", 160, 8192, h))
            return fail("\"width\" and \"height\" must be whole numbers from 160 to 8192");
        // An inset left out is passed on as 0, not as its present value, so a caller who wants to
        // keep one must send it again.
        if (req.contains("safeTop") && !readInt(req, "safeTop", 0, 4096, top))
            return fail("\"safeTop\" must be a whole number from 0 to 4096");
        if (req.contains("safeBottom") && !readInt(req, "safeBottom", 0, 4096, bottom))
            return fail("\"safeBottom\" must be a whole number from 0 to 4096");
        if (!app.resize(static_cast<int>(w), static_cast<int>(h), static_cast<int>(top), static_cast<int>(bottom)))
            return fail("the screen could not be made at that size");
        const Vec2 c = engine.canvasSize();
        return {{"ok", true},
                {"canvas", {c.x, c.y}},
                {"safeTop", engine.safeTop()},
                {"safeBottom", engine.safeBottom()}};
    }
    if (op == "screenshot") {
        if (!req.contains("file") || !req["file"].is_string()) return fail("\"file\" must be a string");
        if (!app.screenshot(req["file"].get<std::string>())) return fail("the screenshot could not be written");
        return {{"ok", true}};
    }
    if (op == "quit") {
        quit = true;
        return {{"ok", true}};
    }
    return fail("unknown op \"" + op + "\"");
}

namespace {
std::string answerLine(App& app, const std::string& line, bool tooLong, bool& quit) {
    json answer;
    // Tested before the blank check because readLine hands over an empty string for an oversized
    // line. The size test serves answerDriverLine, whose text has not been through readLine.
    if (tooLong || line.size() > kMaxLineBytes) {
        answer = fail("the line is longer than 1 MiB");
    } else if (line.find_first_not_of(" \t\r") == std::string::npos) {
        answer = fail("the line is blank");
    } else if (nestingDepth(line) > kMaxNesting) {
        answer = fail("the request nests deeper than 32 levels");
    } else {
        // With exceptions turned off, bad JSON comes back as a discarded value and becomes an
        // ordinary error reply.
        const json req = json::parse(line, nullptr, false);
        answer = req.is_discarded() ? fail("the line is not valid JSON") : handleDriverRequest(app, req, quit);
    }
    // An indent of -1 keeps the reply on one line, as the exchange needs. Bytes that are not valid
    // UTF-8, say in an object's text, are replaced where dump would otherwise throw.
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}
}  // namespace

std::string answerDriverLine(App& app, const std::string& line, bool& quit) { return answerLine(app, line, false, quit); }

int runDriver(App& app) {
    Events::setRecording(true);
    setLogEcho(false);
    std::string line;
    bool quit = false;
    // quit is tested before the next read, so the program does not wait for another line after a
    // "quit" request. Each reply is flushed at once because the other side may be waiting for it
    // before sending more.
    for (LineRead read; !quit && (read = readLine(std::cin, line)) != LineRead::end;)
        std::cout << answerLine(app, line, read == LineRead::tooLong, quit) << '\n' << std::flush;
    return 0;
}

}  // namespace platform
