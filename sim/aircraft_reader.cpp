// Reads an aircraft description in JSBSim's format with rapidxml (header-only, so the Windows
// build of the scenario runner reads the same files the same way): the elements this project's
// aircraft uses, every number converted from the unit it names. Anything the reader needs and
// does not find, or cannot read, is an error naming the file and line.
#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "aircraft.h"
#include "units.h"

namespace sim {

// Turns an aircraft's XML files into one Aircraft, and evaluates the functions and tables it
// holds. load_aircraft caches by folder and calls read_aircraft, which parses through Document,
// walks the tree with Element, and hands its parts to the read_ functions for components,
// contacts, engines and propellers. Property names become indices in the aircraft's Properties as
// they are met, so functions and components refer to slots rather than names. The standard names
// must be added first, because their positions have to match StandardProperty. Elements point into
// their Document and must not outlive it.
int Properties::index(std::string_view name) {
    int found = find(name);
    if (found >= 0) return found;
    names_.emplace_back(name);
    return int(names_.size()) - 1;
}

int Properties::find(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return int(i);
    return -1;
}

namespace {

// Where a lookup falls between two breakpoints: the lower one's index and the fraction beyond it.
void bracket(const std::vector<double>& keys, double x, size_t& i, double& f) {
    // A single key, or an x at or below the first, gives the first value. The negated comparison
    // sends a NaN here too, instead of on to the search.
    if (keys.size() < 2 || !(x > keys.front())) {
        i = 0, f = 0;
        return;
    }
    // At or past the last key, the lower index is the last but one with a fraction of 1, so i + 1
    // stays in range for the caller.
    if (x >= keys.back()) {
        i = keys.size() - 2, f = 1;
        return;
    }
    // upper_bound finds the first key above x, and the one before it is the lower breakpoint. With
    // keys 0, 10, 20 and x = 15 it finds 20 at index 2, so i = 1 and f = (15 - 10) / 10 = 0.5.
    i = size_t(std::upper_bound(keys.begin(), keys.end(), x) - keys.begin()) - 1;
    f = (x - keys[i]) / (keys[i + 1] - keys[i]);
}

}  // namespace

// Interpolates across the columns in the two rows around the target, then between those two
// results. With rows 0 and 10, columns 0 and 1, and data 1 3 5 7, lookup(5, 0.5) gets low = 2 and
// high = 6, and returns 4.
double LookupTable::lookup(double row, double column) const {
    size_t r, c;
    double fr, fc;
    bracket(rows, row, r, fr);
    if (columns.empty()) return rows.size() < 2 ? data[0] : data[r] + fr * (data[r + 1] - data[r]);
    bracket(columns, column, c, fc);
    const size_t n = columns.size();
    auto at = [&](size_t i, size_t j) { return data[i * n + j]; };
    // With a single row or column the upper neighbour is the lower one itself, so the index does
    // not run past the data and the fraction has no effect.
    size_t r1 = rows.size() < 2 ? r : r + 1, c1 = n < 2 ? c : c + 1;
    double low = at(r, c) + fc * (at(r, c1) - at(r, c));
    double high = at(r1, c) + fc * (at(r1, c1) - at(r1, c));
    return low + fr * (high - low);
}

// Walks the tree in its flat order, parent first. For 2 * (3 + 4) the nodes are product, 2, sum,
// 3, 4 with sizes 5, 1, 3, 1, 1: the product's children stand at 1 and 2, the sum's at 3 and 4,
// and the result is 14.
double Function::eval(int node, const double* p) const {
    const Node& n = nodes[node];
    switch (n.op) {
    case Op::value: return n.value;
    case Op::property: return p[n.index];
    case Op::table: {
        const LookupTable& t = tables[n.index];
        // The row index is used unchecked because read_table refuses a table without a row
        // variable; a column index of -1 marks a one-variable table.
        return t.lookup(p[t.row_property], t.column_property >= 0 ? p[t.column_property] : 0.0);
    }
    default: break;
    }
    double result = 0;
    int child = node + 1;
    for (int k = 0; k < n.children; ++k) {
        double v = eval(child, p);
        // The first operand seeds the result, so a product does not start from 0, and a difference
        // is the first less all the rest, as in 10 - 3 - 2 = 5.
        if (k == 0) {
            result = v;
        } else {
            switch (n.op) {
            case Op::product: result *= v; break;
            case Op::sum: result += v; break;
            case Op::difference: result -= v; break;
            // Division by zero yields 0 rather than an infinity that would spread through the
            // enclosing operations.
            case Op::quotient: result = v != 0 ? result / v : 0.0; break;
            default: break;
            }
        }
        // A child's size covers its whole subtree, so this step lands on the next sibling and not
        // on a grandchild.
        child += nodes[child].size;
    }
    return result;
}

// Scales by a plain factor, so 100 IN becomes 2.54 m. Names must match exactly, upper case
// included, and an empty unit leaves the value as it is. LBS gives a mass in kilograms, but the
// pound in LBS/FT and LBS/FT/SEC is a force, giving newtons per metre and newton-seconds per
// metre.
double to_si(double value, std::string_view unit) {
    struct Unit {
        const char* name;
        double factor;
    };
    static constexpr Unit kUnits[] = {
        {"", 1},
        {"FT", kFeet},
        {"IN", 0.0254},
        {"M", 1},
        {"FT2", kFeet * kFeet},
        {"M2", 1},
        {"IN3", 0.0254 * 0.0254 * 0.0254},
        {"CC", 1e-6},
        {"LBS", kPound},
        {"KG", 1},
        {"SLUG*FT2", 14.5939029 * kFeet * kFeet},
        {"KG*M2", 1},
        {"LBS/FT", 4.4482216152605 / kFeet},
        {"N/M", 1},
        {"LBS/FT/SEC", 4.4482216152605 / kFeet},
        {"N/M/SEC", 1},
        {"DEG", kDeg},
        {"RAD", 1},
        {"INHG", kInHg},
        {"PA", 1},
        {"PSI", 6894.757},
        {"HP", kHorsepower},
        {"WATTS", 1},
    };
    for (const Unit& u : kUnits)
        if (unit == u.name) return value * u.factor;
    throw std::invalid_argument("unknown unit \"" + std::string(unit) + "\"");
}

namespace {

using XmlNode = rapidxml::xml_node<char>;

// One parsed file, kept while its elements are read. The parser works in the file's own text and
// leaves names where they stood, so a name's place in the text gives its line.
struct Document {
    std::string path;
    std::vector<char> text;
    std::vector<size_t> line_starts{0};
    rapidxml::xml_document<char> doc;

    explicit Document(std::string p) : path(std::move(p)) {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error(path + ": cannot open the aircraft file");
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Line starts are recorded before parsing, because the parser changes the text in place.
        // The zero byte added after them is what tells rapidxml where to stop, as it takes no
        // length.
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') line_starts.push_back(i + 1);
        text.push_back('\0');
        // No document type is read: the description is data, never instructions.
        try {
            doc.parse<rapidxml::parse_validate_closing_tags>(text.data());
        } catch (const rapidxml::parse_error& e) {
            throw std::runtime_error(path + ":" + std::to_string(line_at(e.where<char>())) +
                                     ": cannot read the aircraft file: " + e.what());
        }
    }
    long line_at(const char* where) const {
        if (!where || where < text.data() || where > text.data() + text.size()) return 0;
        size_t offset = static_cast<size_t>(where - text.data());
        return static_cast<long>(std::upper_bound(line_starts.begin(), line_starts.end(), offset) - line_starts.begin());
    }
    XmlNode* root() const {
        XmlNode* r = doc.first_node();
        if (!r) throw std::runtime_error(path + ":1: cannot read the aircraft file: no root element");
        return r;
    }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
};

// A pair of borrowed pointers, cheap to copy: the node to read, and the document that supplies the
// path and line for an error.
class Element {
public:
    Element(const Document& d, XmlNode* n) : doc_(&d), node_(n) {}

    std::string name() const { return std::string(node_->name(), node_->name_size()); }
    long line() const { return doc_->line_at(node_->name()); }
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(doc_->path + ":" + std::to_string(line()) + ": <" + name() + ">: " + what);
    }

    std::vector<Element> children(const char* tag = nullptr) const {
        std::vector<Element> out;
        for (XmlNode* c = node_->first_node(tag); c; c = c->next_sibling(tag))
            if (c->type() == rapidxml::node_element) out.emplace_back(*doc_, c);
        return out;
    }
    std::optional<Element> child(const char* tag) const {
        if (XmlNode* c = node_->first_node(tag)) return Element(*doc_, c);
        return std::nullopt;
    }
    Element need(const char* tag) const {
        auto c = child(tag);
        if (!c) fail(std::string("needs <") + tag + ">");
        return *c;
    }
    // A missing attribute and an empty one look the same to the caller. number relies on this, as
    // to_si takes an empty unit to mean no conversion.
    std::string attribute(const char* key) const {
        auto* a = node_->first_attribute(key);
        return a ? std::string(a->value(), a->value_size()) : std::string();
    }
    // Gathers text from the whole subtree, since a comment in the middle of a table's data splits
    // it into several data nodes. The ends are trimmed, so read_table finds the column breakpoints
    // on the first line even when the data starts below its tag.
    std::string text() const {
        std::string s;
        append_text(node_, s);
        size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
        return b == std::string::npos ? "" : s.substr(b, e - b + 1);
    }
    // The element's number in the unit it names, converted to SI.
    double number() const {
        std::string t = text();
        char* end = nullptr;
        double v = std::strtod(t.c_str(), &end);
        // strtod stops at the first character it cannot use, so "12 ft" leaves end on the space
        // and fails. Empty text needs its own test, because there end already stands on the
        // closing zero; isfinite turns away "inf" and "nan".
        if (t.empty() || *end != '\0' || !std::isfinite(v)) fail("\"" + t + "\" is not a number");
        try {
            return to_si(v, attribute("unit"));
        } catch (const std::invalid_argument& e) {
            fail(e.what());
        }
    }
    double number(const char* tag) const { return need(tag).number(); }
    // A power or torque: in the unit it names, or else in horsepower (pound-feet).
    double number_or(const char* tag, double fallback, double plain_factor) const {
        // The fallback is returned unscaled and so must already be in SI. A plain 160 in <maxhp>
        // becomes 160 * kHorsepower here, while 160 with unit HP was scaled by to_si and must not
        // be scaled twice.
        auto c = child(tag);
        if (!c) return fallback;
        return c->attribute("unit").empty() ? c->number() * plain_factor : c->number();
    }
    double number(const char* tag, double fallback) const {
        auto c = child(tag);
        return c ? c->number() : fallback;
    }
    // All the numbers of a block of text (a table's data), in order.
    std::vector<double> numbers() const {
        std::vector<double> out;
        std::istringstream in(text());
        std::string word;
        while (in >> word) {
            char* end = nullptr;
            double v = std::strtod(word.c_str(), &end);
            if (*end != '\0' || !std::isfinite(v)) fail("\"" + word + "\" is not a number");
            out.push_back(v);
        }
        return out;
    }
    Vec3 location() const { return {number("x"), number("y"), number("z")}; }
    // A <location unit=...> block: the unit stands on the block, not on its x, y and z.
    Vec3 location_block() const {
        std::string unit = attribute("unit");
        // A bad number is reported at the coordinate's line, a bad unit at the block's, where the
        // unit is written. A unit on x, y or z itself is not read.
        auto coordinate = [&](const char* tag) {
            Element e = need(tag);
            std::string t = e.text();
            char* end = nullptr;
            double v = std::strtod(t.c_str(), &end);
            if (t.empty() || *end != '\0' || !std::isfinite(v)) e.fail("\"" + t + "\" is not a number");
            try {
                return to_si(v, unit);
            } catch (const std::invalid_argument& x) {
                fail(x.what());
            }
        };
        return {coordinate("x"), coordinate("y"), coordinate("z")};
    }

private:
    // The text of a node and of all the nodes inside it, in order.
    static void append_text(const XmlNode* n, std::string& out) {
        for (const XmlNode* c = n->first_node(); c; c = c->next_sibling()) {
            if (c->type() == rapidxml::node_data || c->type() == rapidxml::node_cdata)
                out.append(c->value(), c->value_size());
            else if (c->type() == rapidxml::node_element)
                append_text(c, out);
        }
    }

    const Document* doc_;
    XmlNode* node_;
};

// A table element: one or two independent variables and its data, checked for shape and order.
LookupTable read_table(const Element& e, Properties& props, const char* row_default = nullptr,
                       const char* column_default = nullptr) {
    // The defaults serve tables whose file names no variable, as an engine's or propeller's may.
    // Those callers pass a throwaway Properties, so the indices mean nothing to the aircraft and
    // only mark whether the table has one variable or two; the values must be handed to lookup
    // directly.
    LookupTable t;
    for (const Element& v : e.children("independentVar")) {
        std::string lookup = v.attribute("lookup");
        (lookup == "column" ? t.column_property : t.row_property) = props.index(v.text());
    }
    if (t.row_property < 0 && row_default) t.row_property = props.index(row_default);
    Element data = e.need("tableData");
    std::vector<double> n = data.numbers();
    // The column default applies only when the table names no variable at all, so a table that
    // names just its row variable stays one-variable.
    bool two = t.column_property >= 0 || (column_default && !e.child("independentVar"));
    if (two && t.column_property < 0) t.column_property = props.index(column_default);
    if (t.row_property < 0) e.fail("needs an <independentVar>");
    if (two) {
        // The first line holds the column breakpoints; count them from the text's first line.
        std::string text = data.text();
        std::istringstream first(text.substr(0, text.find('\n')));
        size_t columns = 0;
        for (std::string w; first >> w;) ++columns;
        // Lines of "0 10", "1 5 6" and "2 7 8" hold 8 numbers with 2 columns, and (8 - 2) % 3 is
        // 0. The columns become 0 10, the rows 1 2, and the data 5 6 7 8.
        if (columns == 0 || n.size() < columns || (n.size() - columns) % (columns + 1) != 0)
            data.fail("a two-variable table's rows need one value for each of its " + std::to_string(columns) + " columns");
        t.columns.assign(n.begin(), n.begin() + columns);
        for (size_t i = columns; i < n.size(); i += columns + 1) {
            t.rows.push_back(n[i]);
            t.data.insert(t.data.end(), n.begin() + i + 1, n.begin() + i + 1 + columns);
        }
    } else {
        if (n.empty() || n.size() % 2 != 0) data.fail("a one-variable table needs pairs of numbers");
        for (size_t i = 0; i < n.size(); i += 2) t.rows.push_back(n[i]), t.data.push_back(n[i + 1]);
    }
    // bracket searches the keys in sorted order and divides by the gap between neighbours, so
    // equal breakpoints are refused as well as falling ones.
    for (const auto* keys : {&t.rows, &t.columns})
        for (size_t i = 1; i < keys->size(); ++i)
            if (!((*keys)[i] > (*keys)[i - 1])) data.fail("breakpoints must rise: " + std::to_string((*keys)[i]));
    return t;
}

void read_operation(const Element& e, Function& f, Properties& props) {
    static const std::map<std::string, Function::Op> kOps = {
        {"value", Function::Op::value},         {"property", Function::Op::property},
        {"product", Function::Op::product},     {"sum", Function::Op::sum},
        {"difference", Function::Op::difference}, {"quotient", Function::Op::quotient},
        {"table", Function::Op::table}};
    auto op = kOps.find(e.name());
    if (op == kOps.end()) e.fail("is not an operation this reader knows");
    // The node is kept by index and not by reference, because the recursive calls push to the same
    // vector and can move its storage.
    int at = int(f.nodes.size());
    f.nodes.push_back({op->second});
    switch (op->second) {
    case Function::Op::value: f.nodes[at].value = e.number(); break;
    case Function::Op::property: f.nodes[at].index = props.index(e.text()); break;
    case Function::Op::table:
        f.nodes[at].index = int(f.tables.size());
        f.tables.push_back(read_table(e, props));
        break;
    default: {
        auto args = e.children();
        if (args.empty() || (op->second == Function::Op::quotient && args.size() != 2))
            e.fail("needs " + std::string(op->second == Function::Op::quotient ? "two arguments" : "arguments"));
        for (const Element& a : args) {
            // A description is no operand: it gets no node and is left out of the count that eval
            // loops over.
            if (a.name() == "description") continue;
            read_operation(a, f, props);
            ++f.nodes[at].children;
        }
    }
    }
    // Set last, once every descendant is in the vector: the nodes from this one to the end are
    // then exactly its subtree.
    f.nodes[at].size = int(f.nodes.size()) - at;
}

Function read_function(const Element& e, Properties& props) {
    Function f;
    f.name = e.attribute("name");
    if (!f.name.empty()) f.output = props.index(f.name);
    std::vector<Element> body;
    for (const Element& c : e.children())
        if (c.name() != "description") body.push_back(c);
    // Evaluation starts at node 0, so there has to be a single root; several terms must be wrapped
    // in one operation in the file.
    if (body.size() != 1) e.fail("needs exactly one operation");
    read_operation(body[0], f, props);
    return f;
}

Component read_component(const Element& e, Properties& props) {
    static const std::map<std::string, Component::Kind> kKinds = {
        {"summer", Component::Kind::summer},
        {"pure_gain", Component::Kind::pure_gain},
        {"aerosurface_scale", Component::Kind::aerosurface_scale},
        {"actuator", Component::Kind::actuator},
        {"kinematic", Component::Kind::kinematic}};
    auto kind = kKinds.find(e.name());
    if (kind == kKinds.end()) e.fail("is not a flight-control component this reader knows");
    Component c{kind->second};
    std::string name = e.attribute("name");
    if (name.empty()) e.fail("needs a name");
    // A name without a slash goes under fcs/, so "pitch-sum" becomes "fcs/pitch-sum", while one
    // with a slash is used as written.
    c.name = props.index(name.find('/') == std::string::npos ? "fcs/" + name : name);
    for (const Element& in : e.children("input")) {
        std::string t = in.text();
        double sign = 1;
        // A leading minus flips the input's sign and is taken off before the lookup, so that both
        // forms share one slot.
        if (!t.empty() && t[0] == '-') sign = -1, t.erase(0, 1);
        c.inputs.push_back({props.index(t), sign});
    }
    if (c.inputs.empty()) e.fail("needs an <input>");
    if (auto out = e.child("output")) c.output = props.index(out->text());
    if (auto clip = e.child("clipto")) c.clip = true, c.clip_min = clip->number("min"), c.clip_max = clip->number("max");
    if (auto range = e.child("range")) c.range_min = range->number("min"), c.range_max = range->number("max");
    c.rate_limit = e.number("rate_limit", 0);
    if (c.kind == Component::Kind::pure_gain) c.gain = e.number("gain");
    if (c.kind == Component::Kind::kinematic) {
        for (const Element& s : e.need("traverse").children("setting"))
            c.positions.push_back(s.number("position")), c.times.push_back(s.number("time"));
        if (c.positions.size() < 2) e.fail("needs two settings or more");
    }
    return c;
}

Contact read_contact(const Element& e) {
    Contact c;
    c.name = e.attribute("name");
    std::string type = e.attribute("type");
    if (type != "BOGEY" && type != "STRUCTURE") e.fail("type \"" + type + "\" is neither BOGEY nor STRUCTURE");
    c.wheel = type == "BOGEY";
    c.structural = e.need("location").location_block();
    c.spring = e.number("spring_coeff");
    c.damping = e.number("damping_coeff");
    c.static_friction = e.number("static_friction", 0.8);
    c.dynamic_friction = e.number("dynamic_friction", 0.5);
    c.rolling_friction = e.number("rolling_friction", 0.02);
    // With unit DEG a full 360 becomes about 6.283 rad, past the 6.28 from which castering()
    // holds.
    c.max_steer_rad = e.number("max_steer", 0);
    c.retractable = e.number("retractable", 0) != 0;
    // No brake_group leaves the contact without a brake, just as NONE does. A misspelt group is an
    // error, so it cannot pass for an unbraked wheel.
    if (auto b = e.child("brake_group")) {
        std::string g = b->text();
        if (g == "LEFT") c.brake = Contact::Brake::left;
        else if (g == "RIGHT") c.brake = Contact::Brake::right;
        else if (g != "NONE") b->fail("brake group \"" + g + "\" is not LEFT, RIGHT or NONE");
    }
    if (!(c.spring > 0) || c.damping < 0) e.fail("needs a positive spring and a damping not below zero");
    return c;
}

// What is kept is copied into the PistonEngine, since the Document and its text are gone once this
// returns.
std::shared_ptr<const PistonEngine> read_engine(const std::string& path) {
    Document d(path);
    Element e(d, d.root());
    if (e.name() != "piston_engine") e.fail("is not a piston engine");
    auto p = std::make_shared<PistonEngine>();
    p->name = e.attribute("name");
    p->min_map_pa = e.number("minmp");
    p->max_map_pa = e.number("maxmp");
    p->displacement_m3 = e.number("displacement");
    p->max_power_w = e.number_or("maxhp", 0, kHorsepower);
    p->cycles = e.number("cycles", 4);
    p->idle_rpm = e.number("idlerpm");
    p->max_rpm = e.number("maxrpm");
    p->spark_fail_drop = e.number("sparkfaildrop", 0);
    p->volumetric_efficiency = e.number("volumetric-efficiency", 0.85);
    p->map_lag_s = e.number("man-press-lag", 1.0);
    p->static_friction_w = e.number_or("static-friction", 1.5 * kHorsepower, kHorsepower);
    p->starter_torque_nm = e.number_or("starter-torque", 0, 4.4482216152605 * kFeet);
    p->starter_rpm = e.number("starter-rpm", 0);
    p->cooling_factor = e.number("cooling-factor", 0.5);
    p->cylinder_head_mass_kg = e.number("cylinder-head-mass", 8);
    p->bore_m = e.number("bore");
    p->stroke_m = e.number("stroke");
    p->cylinders = int(e.number("cylinders"));
    p->compression_ratio = e.number("compression-ratio", 7);
    p->oil_relief_psi = e.number("oil-press-relief-valve-psi", 60);
    // The fallbacks here and for the rated speed and power come from values read above, so maxrpm
    // and maxhp must be read first. A maxrpm of 2700 gives 2025 here.
    p->oil_rpm_max = e.number("oil-press-rpm-max", 0.75 * p->max_rpm);
    p->design_oil_temperature_k = e.number("design-oil-temp-degK", 358);
    p->oil_viscosity_index = e.number("oil-viscosity-index", 0.25);
    p->rated_boost_pa = e.number("ratedboost1", 0);
    p->rated_rpm = e.number("ratedrpm1", p->max_rpm);
    p->rated_power_w = e.number_or("ratedpower1", p->max_power_w, kHorsepower);
    p->rated_altitude_m = e.number("ratedaltitude1", 0);
    p->takeoff_boost_pa = e.number("takeoffboost", 0);
    if (auto bsfc = e.child("bsfc")) {
        // In pounds per horsepower-hour, the only unit the format gives it.
        if (!bsfc->attribute("unit").empty() && bsfc->attribute("unit") != "LBS/HP*HR") bsfc->fail("needs LBS/HP*HR");
        // Parsed by hand because to_si has no such unit, so number would fail on it. Without the
        // element the field stays 0.
        std::string t = bsfc->text();
        char* end = nullptr;
        p->bsfc_lb_per_hp_h = std::strtod(t.c_str(), &end);
        if (t.empty() || *end != '\0' || !(p->bsfc_lb_per_hp_h > 0)) bsfc->fail("\"" + t + "\" is not a positive number");
    }
    bool mixture = false;
    for (const Element& t : e.children("table"))
        if (t.attribute("name") == "MIXTURE") {
            Properties none;
            p->mixture_efficiency = read_table(t, none, "fuel-air-ratio");
            mixture = true;
        }
    if (!mixture) e.fail("needs a MIXTURE table");
    if (!(p->displacement_m3 > 0 && p->max_rpm > p->idle_rpm && p->idle_rpm > 0 && p->max_power_w > 0 && p->stroke_m > 0))
        e.fail("needs a displacement, a power, a stroke and an idle speed below its maximum");
    return p;
}

std::shared_ptr<const Propeller> read_propeller(const std::string& path) {
    Document d(path);
    Element e(d, d.root());
    if (e.name() != "propeller") e.fail("is not a propeller");
    auto p = std::make_shared<Propeller>();
    p->name = e.attribute("name");
    p->ixx = to_si(e.number("ixx"), "SLUG*FT2");
    p->diameter_m = e.number("diameter");
    p->blades = int(e.number("numblades"));
    p->gear_ratio = e.number("gearratio", 1);
    p->min_pitch_deg = e.number("minpitch");
    p->max_pitch_deg = e.number("maxpitch");
    p->min_rpm = e.number("minrpm");
    p->max_rpm = e.number("maxrpm");
    p->p_factor = e.number("p_factor", 0);
    // Reduced to its sign; 0 counts as positive.
    p->sense = e.number("sense", 1) >= 0 ? 1 : -1;
    bool thrust = false, power = false;
    Properties none;
    for (const Element& t : e.children("table")) {
        std::string name = t.attribute("name");
        if (name == "C_THRUST") p->thrust = read_table(t, none, "advance-ratio", "blade-angle"), thrust = true;
        if (name == "C_POWER") p->power = read_table(t, none, "advance-ratio", "blade-angle"), power = true;
    }
    if (!thrust || !power) e.fail("needs C_THRUST and C_POWER tables");
    if (!(p->diameter_m > 0 && p->ixx > 0 && p->gear_ratio > 0 && p->max_rpm > p->min_rpm && p->max_pitch_deg > p->min_pitch_deg))
        e.fail("needs a diameter, an inertia, a gear ratio and rising pitch and speed ranges");
    return p;
}

std::shared_ptr<const Aircraft> read_aircraft(const std::string& folder) {
    // For "aircraft/x1/" base becomes "aircraft/x1" and leaf "x1", giving aircraft/x1/x1.xml;
    // untrimmed, leaf would be empty. A folder with no slash works too, as npos + 1 is 0.
    std::string base = folder;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    std::string leaf = base.substr(base.find_last_of('/') + 1);
    Document d(base + "/" + leaf + ".xml");
    Element root(d, d.root());
    if (root.name() != "fdm_config") root.fail("is not an aircraft description (fdm_config)");

    auto a = std::make_shared<Aircraft>();
    a->name = root.attribute("name");
    a->folder = base;
    Properties& props = a->properties;
    // Must come before any function or component is read: index then hands out 0, 1, 2 and so on,
    // equal to the StandardProperty values, and later mentions of these names find the same slots.
    for (const char* name : kStandardPropertyNames) props.index(name);

    Element metrics = root.need("metrics");
    a->wing_area = metrics.number("wingarea");
    a->span = metrics.number("wingspan");
    a->chord = metrics.number("chord");
    bool reference = false;
    for (const Element& l : metrics.children("location"))
        if (l.attribute("name") == "AERORP") a->aero_reference = l.location_block(), reference = true;
    if (!reference) metrics.fail("needs the AERORP location");
    if (!(a->wing_area > 0 && a->span > 0 && a->chord > 0)) metrics.fail("needs a wing area, span and chord");

    Element mass = root.need("mass_balance");
    a->inertia[0] = mass.number("ixx");
    a->inertia[1] = mass.number("iyy");
    a->inertia[2] = mass.number("izz");
    a->ixz = mass.number("ixz", 0);
    a->empty_mass = mass.number("emptywt");
    a->empty_cg = mass.need("location").location_block();
    for (const Element& pm : mass.children("pointmass"))
        a->point_masses.push_back({pm.attribute("name"), pm.number("weight"), pm.need("location").location_block()});
    if (!(a->empty_mass > 0 && a->inertia[0] > 0 && a->inertia[1] > 0 && a->inertia[2] > 0))
        mass.fail("needs a positive empty weight and moments of inertia");

    for (const Element& c : root.need("ground_reactions").children("contact")) a->contacts.push_back(read_contact(c));

    Element propulsion = root.need("propulsion");
    // Tanks are read before engines, because each feed is checked against the number of tanks.
    for (const Element& t : propulsion.children("tank")) {
        FuelTank tank;
        tank.structural = t.need("location").location_block();
        tank.capacity_kg = t.number("capacity");
        tank.contents_kg = std::clamp(t.number("contents", 0), 0.0, tank.capacity_kg);
        if (!(tank.capacity_kg > 0)) t.fail("needs a capacity");
        a->tanks.push_back(tank);
    }
    // Keyed by file name, so mounts that name the same file share one object and the file is
    // parsed once.
    std::map<std::string, std::shared_ptr<const PistonEngine>> engines;
    std::map<std::string, std::shared_ptr<const Propeller>> propellers;
    for (const Element& e : propulsion.children("engine")) {
        EngineMount m;
        std::string file = e.attribute("file");
        if (file.empty() || file.find('/') != std::string::npos || file[0] == '.') e.fail("needs the engine's file name");
        if (!engines.count(file)) engines[file] = read_engine(base + "/Engines/" + file + ".xml");
        m.engine = engines[file];
        m.structural = e.need("location").location_block();
        for (const Element& f : e.children("feed")) {
            int tank = int(f.number());
            if (tank < 0 || tank >= int(a->tanks.size())) f.fail("feeds from a tank the description does not have");
            m.feeds.push_back(tank);
        }
        Element thruster = e.need("thruster");
        std::string prop = thruster.attribute("file");
        if (prop.empty() || prop.find('/') != std::string::npos || prop[0] == '.') thruster.fail("needs the propeller's file name");
        if (!propellers.count(prop)) propellers[prop] = read_propeller(base + "/Engines/" + prop + ".xml");
        m.propeller = propellers[prop];
        m.thruster_structural = thruster.need("location").location_block();
        a->engines.push_back(m);
    }

    // An aircraft without this section simply has no components. The channels are flattened into
    // one list in file order, and their grouping is not kept.
    if (auto fcs = root.child("flight_control"))
        for (const Element& channel : fcs->children("channel"))
            for (const Element& c : channel.children())
                if (c.name() != "description") a->components.push_back(read_component(c, props));

    Element aero = root.need("aerodynamics");
    static const char* kAxes[6] = {"DRAG", "SIDE", "LIFT", "ROLL", "PITCH", "YAW"};
    for (const Element& f : aero.children("function")) a->functions.push_back(read_function(f, props));
    for (const Element& axis : aero.children("axis")) {
        std::string name = axis.attribute("name");
        // name is a std::string, so the comparison is by text and not by pointer. kAxes follows
        // the order of Aircraft::Axis, which makes i agree with that enum; a name not found gives
        // 6.
        int i = int(std::find(std::begin(kAxes), std::end(kAxes), name) - std::begin(kAxes));
        if (i == 6) axis.fail("axis \"" + name + "\" is not one of DRAG, SIDE, LIFT, ROLL, PITCH, YAW");
        for (const Element& f : axis.children("function")) a->axes[i].push_back(read_function(f, props));
    }
    return a;
}

}  // namespace

std::shared_ptr<const Aircraft> load_aircraft(const std::string& folder) {
    static std::mutex guard;
    static std::map<std::string, std::shared_ptr<const Aircraft>> loaded;
    // The lock is held through the read, so a second caller waits and then gets the same object;
    // loads of other folders wait too.
    std::lock_guard<std::mutex> lock(guard);
    auto& slot = loaded[folder];
    // If the read throws, the slot stays null and the next call tries again.
    if (!slot) slot = read_aircraft(folder);
    return slot;
}

}  // namespace sim
