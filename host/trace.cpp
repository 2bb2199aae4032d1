/*
 * Turns simulator happenings and element states into JSON records, one per line on the stream.
 * Each method starts from a record holding only its type, adds keys in output order and writes the
 * line at once; the ordered JSON type keeps that order. Events, windows and mouse answers arrive
 * through the callbacks that follow() installs, while the other records are written when their
 * methods are called directly.
 */
#include "trace.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "element_list.h"
#include "host.h"
#include "tokens.h"

namespace host {

using json = nlohmann::ordered_json;

namespace {

json record(const char* type) {
    json j;
    j["t"] = type;
    return j;
}

std::string hex(uint32_t id) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", id);
    return buf;
}

// Readings print as numbers; a negative zero (0 times a negative scale) prints as 0.
double num(double x) { return x == 0.0 ? 0.0 : x; }

// A variable's value as the trace shows it: integer tokens as integers.
json var_json(const MODULE_VAR& var) {
    // Printed unsigned, so an integer token set to -1 shows as 4294967295.
    if (var.id != 0 && token_kind(var.id) == TokenKind::integer) return json(var.var_value.d);
    return json(num(var.var_value.n));
}

}  // namespace

void Trace::event(const SimEvent& e) {
    json j = record("event");
    j["gauge"] = e.gauge;
    j["id"] = hex(e.id);
    // Shown signed: a value of 0xFFFFFFFF prints as -1.
    j["value"] = int32_t(e.value);
    j["by"] = e.by == EventSource::module ? "module" : e.by == EventSource::area ? "area" : "script";
    out_ << j.dump() << '\n';
}

void Trace::sound(const std::string& gauge, uint32_t bytes, uint32_t rate, uint32_t channels, uint32_t bits,
                  int64_t number) {
    json j = record("sound");
    j["gauge"] = gauge;
    j["bytes"] = bytes;
    j["rate"] = rate;
    j["channels"] = channels;
    j["bits"] = bits;
    // A negative number means unknown, and the key is then left out; 0 is still written.
    if (number >= 0) j["number"] = number;
    out_ << j.dump() << '\n';
}

void Trace::window(const std::string& gauge, uint32_t window) {
    json j = record("window");
    j["gauge"] = gauge;
    j["window"] = window;
    out_ << j.dump() << '\n';
}

void Trace::help(const std::string& gauge, const std::string& file, uint32_t command) {
    json j = record("help");
    j["gauge"] = gauge;
    j["file"] = file;
    j["command"] = command;
    out_ << j.dump() << '\n';
}

void Trace::mouse(const std::string& gauge, int area, bool result) {
    json j = record("mouse");
    j["gauge"] = gauge;
    j["area"] = area;
    j["result"] = result;
    out_ << j.dump() << '\n';
}

void Trace::element(const Gauge& g, const ElementState& s) {
    const ELEMENT_HEADER* e = s.element;
    json j = record("element");
    j["gauge"] = g.name;
    j["i"] = s.index;
    j["kind"] = element_kind_name(e->element_type);
    // String elements show their resource id signed, so 0xFFFFFFFF prints as -1; for the other
    // kinds it prints as 4294967295. Both branches widen to int64_t because a common 32-bit type
    // would lose one of the two readings.
    j["res"] = e->element_type == ELEMENT_TYPE_STRING ? int64_t(int32_t(e->resource_id)) : int64_t(e->resource_id);
    j["x"] = e->position.x;
    j["y"] = e->position.y;
    j["flags"] = e->image_flags;
    j["hidden"] = s.hidden();
    j["failed"] = s.failed;
    // The element type decides which struct the header pointer may be cast to and which state
    // fields are written. A kind without a case keeps just the common keys above.
    switch (e->element_type) {
    case ELEMENT_TYPE_NEEDLE:
        // The variable's raw value, next to the reading, target and angle held in the element's
        // state.
        j["value"] = var_json(reinterpret_cast<const ELEMENT_NEEDLE*>(e)->source_var);
        j["reading"] = num(s.reading);
        j["target"] = num(s.target);
        j["angle"] = num(s.angle);
        break;
    case ELEMENT_TYPE_ICON:
        j["value"] = var_json(reinterpret_cast<const ELEMENT_ICON*>(e)->source_var);
        j["reading"] = num(s.reading);
        j["picture"] = s.picture;
        if (s.readings_off_strip) j["off_strip"] = s.readings_off_strip;  // readings that named no picture
        break;
    case ELEMENT_TYPE_SLIDER:
    case ELEMENT_TYPE_MOVING_IMAGE:
        j["x_reading"] = num(s.x_reading);
        j["y_reading"] = num(s.y_reading);
        j["dx"] = num(s.dx);
        j["dy"] = num(s.dy);
        break;
    case ELEMENT_TYPE_SPRITE:
        j["x_reading"] = num(s.x_reading);
        j["y_reading"] = num(s.y_reading);
        j["rot_reading"] = num(s.rot_reading);
        j["dx"] = num(s.dx);
        j["dy"] = num(s.dy);
        // A sprite's angle comes from turn, whereas a needle's comes from the angle field, though
        // both use the same key.
        j["angle"] = num(s.turn);
        break;
    case ELEMENT_TYPE_STRING:
        // An empty buffer may give a null data pointer, which std::string must not be built from.
        // Otherwise the text runs to the first NUL, so a filled buffer has to contain one.
        j["text"] = std::string(s.text.empty() ? "" : s.text.data());
        break;
    default: break;
    }
    // Invalid UTF-8 in the text would make a plain dump() throw; the replace handler writes U+FFFD
    // instead. The other arguments keep the defaults: compact, no ASCII escaping.
    out_ << j.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
}

void Trace::token(uint32_t id, const VAR_VALUE& value) {
    json j = record("token");
    j["id"] = hex(id);
    if (token_kind(id) == TokenKind::integer)
        j["value"] = value.d;
    else
        j["value"] = num(value.n);
    out_ << j.dump() << '\n';
}

void Trace::shared(const std::string& name, const std::vector<int32_t>& fields) {
    json j = record("shared");
    j["name"] = name;
    j["fields"] = fields;
    out_ << j.dump() << '\n';
}

void Trace::error(int line, const std::string& message) {
    json j = record("error");
    j["line"] = line;
    j["message"] = message;
    out_ << j.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
    // Flushed at once so that the error gets out of the stream's buffer even if the run stops soon
    // after.
    out_.flush();
}

void Trace::tooltip(int x, int y, const std::string& gauge, const std::string& text) {
    json j = record("tooltip");
    j["x"] = x;
    j["y"] = y;
    j["gauge"] = gauge;
    j["text"] = text;
    out_ << j.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
}

// The callbacks capture this trace by pointer, hence the lifetime rule. Events are subscribed to,
// but on_window and on_mouse are assigned, which replaces any handler set on the host before.
void Trace::follow(Host& h) {
    h.events().subscribe([this](const SimEvent& e) { event(e); });
    h.on_window = [this](const Gauge& g, uint32_t w) { window(g.name, w); };
    h.on_mouse = [this](const Gauge& g, const MouseArea& a, bool r) { mouse(g.name, a.index, r); };
}

}  // namespace host
