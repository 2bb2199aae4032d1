/*
 * Carries a gauge's elements from the module's own structures to drawing state held by the host.
 * install_elements flattens the tree into g.elements and fills in the picture sizes, needle angles
 * and text buffers that later updates depend on, so it has to run first. update_elements then
 * turns tokens and callback results into positions and failure marks, and plot_elements records
 * which elements show. kill_elements breaks the links from module structures to host states before
 * freeing the states. build_mouse_areas is a separate walk over the mouse list, but takes the root
 * size that install works out.
 */
#include "element_list.h"

#include <set>

#include "drawing_math.h"
#include "host_resources.h"

namespace host {

namespace {

constexpr size_t max_elements = 4096;
constexpr size_t max_mouse_areas = 4096;
constexpr size_t max_failure_records = 64;  // a list without its end is read no further

// Depth first, with each state appended before its children's, so the list is in drawing order and
// a parent is updated before its children. An element met a second time is reported and gets no
// second state; its siblings are still visited.
void collect(ELEMENT_HEADER* e, ElementState* parent, Gauge& g, std::set<ELEMENT_HEADER*>& seen,
             const ProblemSink& problem) {
    if (!e) return;
    if (seen.count(e) || g.elements.size() >= max_elements) {
        problem("element tree loops or is too large; stopped at element " + std::to_string(g.elements.size()));
        return;
    }
    seen.insert(e);
    auto state = std::make_unique<ElementState>();
    state->element = e;
    state->index = int(g.elements.size());
    state->parent = parent;
    ElementState* self = state.get();
    // The vector may reallocate while children are added, but `self` stays valid because each
    // state is its own heap object.
    g.elements.push_back(std::move(state));
    if (e->next_element)
        for (ELEMENT_HEADER** child = e->next_element; *child; ++child) collect(*child, self, g, seen, problem);
}

// Picture numbers an element draws from: first picture, further icon pictures, window or mask.
std::vector<uint32_t> picture_numbers(const ELEMENT_HEADER* e) {
    uint32_t id = e->resource_id;
    switch (e->element_type) {
    case ELEMENT_TYPE_STRING: return {};
    case ELEMENT_TYPE_ICON: {
        std::vector<uint32_t> n;
        uint32_t count = reinterpret_cast<const ELEMENT_ICON*>(e)->picture_count;
        // Icon pictures are numbered three apart: 1500 with a count of 3 gives 1500, 1503 and
        // 1506. At most 64 are listed, whatever count the module states.
        for (uint32_t k = 0; k < count && k < 64; ++k) n.push_back(id + 3 * k);
        return n;
    }
    case ELEMENT_TYPE_MOVING_IMAGE:
    // The order matters: update_one takes a moving image's size from entry 0 and its window's from
    // entry 1.
    case ELEMENT_TYPE_SPRITE: return {id, id + 3};
    default: return {id};
    }
}

const char* kind_name(uint32_t type) {
    static const char* names[] = {"static", "needle", "string", "slider", "icon", "moving", "sprite"};
    return type < 7 ? names[type] : "unknown";
}

// A variable bound to a token takes the simulator's value; one without keeps what it holds.
void refresh(MODULE_VAR& var, const TokenStore& tokens) {
    if (var.id == 0) return;
    // After read_axis has stored a callback's result, var_old receives that result, not the
    // previous token value.
    var.var_old = var.var_value;
    var.var_value = tokens.get(var.id);
}

// Refreshes the variable, runs the callback and stores its result as the variable's value.
// Returns the reading.
double read_axis(MODULE_VAR& var, MODULE_VAR_CB cb, const TokenStore& tokens) {
    // The callback reads its own variable, so the token has to be fetched first. gear_lamp_cb, for
    // example, sees gear position 8000 and returns 2; the variable then holds 2 until the next
    // refresh restores the token.
    refresh(var, tokens);
    if (!cb) return var_number(var);
    double reading = cb(&var);
    set_var_number(var, reading);
    return reading;
}

// An axis of a slider, moving image or sprite: without a token and a callback it stays at 0.
double optional_axis(MODULE_VAR& var, MODULE_VAR_CB cb, const TokenStore& tokens) {
    return var.id != 0 || cb ? read_axis(var, cb, tokens) : 0.0;
}

// A missing picture counts as width 0, which leaves a moving image without travel and so at offset
// 0.
int32_t picture_width(const ElementState& s, size_t i) { return i < s.pictures.size() && s.pictures[i] ? s.pictures[i]->width : 0; }
int32_t picture_height(const ElementState& s, size_t i) { return i < s.pictures.size() && s.pictures[i] ? s.pictures[i]->height : 0; }

// The casts rely on element_type naming the real structure and on the header being its first
// member.
void update_one(ElementState& s, const TokenStore& tokens) {
    ELEMENT_HEADER* e = s.element;
    switch (e->element_type) {
    case ELEMENT_TYPE_NEEDLE: {
        auto* n = reinterpret_cast<ELEMENT_NEEDLE*>(e);
        s.reading = read_axis(n->source_var, n->update_cb, tokens);
        s.value = var_number(n->source_var);
        std::span<const NONLINEARITY> table;
        if (n->nonlinearity && n->nonlinearity_table_size) table = {n->nonlinearity, n->nonlinearity_table_size};
        s.target = needle_target(s.reading, table);
        if (table.empty()) {
            // The first update jumps to the reading; later ones are limited. Keeping the unreduced
            // angle preserves full turns: from 10 to 370 at 90 per tick the hand passes 100, 190
            // and 280, where the reduced angles would show no movement at all.
            s.wound = s.angle_set ? wind_towards(s.wound, s.reading, n->max_degrees_per_tick) : s.reading;
            s.angle = normalize_degrees(s.wound);
        } else {
            // With a table the angle stays reduced, so the needle takes the shorter way to its
            // target, even if the table itself runs the other way round.
            s.angle = s.angle_set ? limit_turn(s.angle, s.target, n->max_degrees_per_tick) : s.target;
        }
        s.angle_set = true;
        break;
    }
    case ELEMENT_TYPE_ICON: {
        auto* icon = reinterpret_cast<ELEMENT_ICON*>(e);
        s.reading = read_axis(icon->source_var, icon->update_cb, tokens);
        s.value = var_number(icon->source_var);
        s.picture = icon_picture(s.reading, icon->picture_count);
        // Only an exact -1 means a deliberate blank. NaN, or a reading of 3 on a strip of 3, is
        // counted.
        if (s.picture < 0 && s.reading != -1.0) ++s.readings_off_strip;
        break;
    }
    case ELEMENT_TYPE_SLIDER: {
        auto* sl = reinterpret_cast<ELEMENT_SLIDER*>(e);
        s.x_reading = optional_axis(sl->source_var_x, sl->update_x_cb, tokens);
        s.y_reading = optional_axis(sl->source_var_y, sl->update_y_cb, tokens);
        // Scaling comes first because the limit is in pixels, and so that a NaN produced by the
        // multiplication is caught too.
        s.dx = limit_offset(s.x_reading * sl->scale_x);
        s.dy = limit_offset(s.y_reading * sl->scale_y);
        break;
    }
    case ELEMENT_TYPE_MOVING_IMAGE: {
        auto* m = reinterpret_cast<ELEMENT_MOVING_IMAGE*>(e);
        s.x_reading = optional_axis(m->source_var_x, m->update_x_cb, tokens);
        s.y_reading = optional_axis(m->source_var_y, m->update_y_cb, tokens);
        s.dx = moving_offset(s.x_reading, m->min_x, m->max_x, picture_width(s, 0), picture_width(s, 1));
        s.dy = moving_offset(s.y_reading, m->min_y, m->max_y, picture_height(s, 0), picture_height(s, 1));
        break;
    }
    case ELEMENT_TYPE_SPRITE: {
        auto* sp = reinterpret_cast<ELEMENT_SPRITE*>(e);
        s.x_reading = optional_axis(sp->source_var_x, sp->update_x_cb, tokens);
        s.y_reading = optional_axis(sp->source_var_y, sp->update_y_cb, tokens);
        s.rot_reading = optional_axis(sp->source_var_0, sp->update_0_cb, tokens);
        s.dx = limit_offset(s.x_reading * sp->scale_x);
        s.dy = limit_offset(s.y_reading * sp->scale_y);
        s.turn = limit_sprite_turn(s.rot_reading * sp->scale_0);
        break;
    }
    case ELEMENT_TYPE_STRING: {
        auto* str = reinterpret_cast<ELEMENT_STRING*>(e);
        for (MODULE_VAR& v : str->source_var) refresh(v, tokens);
        // The callback receives only the first variable's number, so all of them must be fresh
        // before it runs.
        if (str->update_cb) str->update_cb(var_number(str->source_var[0]));
        if (!s.text.empty()) s.text.back() = '\0';  // whatever the callback wrote, the text ends here
        break;
    }
    default: break;
    }
}

}  // namespace

const char* element_kind_name(uint32_t type) { return kind_name(type); }

const std::vector<std::shared_ptr<const Picture>>& large_pictures_of(const ElementState& s) {
    if (!s.large_pictures_looked_up) {
        s.large_pictures_looked_up = true;
        // Nulls are kept, so that entry i here always belongs to entry i of `pictures`.
        for (const auto& picture : s.pictures) s.large_pictures.push_back(picture ? load_large_picture(s.module, *picture) : nullptr);
    }
    return s.large_pictures;
}

// Problems are reported and the remaining elements still installed. The states are new, so each
// needle's first update goes straight to its reading, without a turn limit.
void install_elements(Gauge& g, void* instance, const ProblemSink& problem) {
    g.elements.clear();
    std::set<ELEMENT_HEADER*> seen;
    collect(g.root(), nullptr, g, seen, problem);
    for (auto& s : g.elements) {
        ELEMENT_HEADER* e = s->element;
        if (e->element_type > ELEMENT_TYPE_SPRITE) {
            problem("element " + std::to_string(s->index) + " has unknown type " + std::to_string(e->element_type));
            // The state stays in the list and its children are installed as usual, but it gets no
            // pictures and no work data.
            continue;
        }
        for (uint32_t number : picture_numbers(e)) {
            std::string error;
            auto picture = load_picture(instance, number, error);
            if (!picture)
                problem("element " + std::to_string(s->index) + " (" + kind_name(e->element_type) + "): " + error);
            // A failed load is stored as null, so later pictures keep their index: an icon's
            // picture 2 stays at 2 when picture 1 is missing.
            s->pictures.push_back(std::move(picture));
        }
        s->module = instance;
        ELEMENT_WORK* work = element_work(e);
        work->image_size = PIXPOINT{picture_width(*s, 0), picture_height(*s, 0)};
        work->host = s.get();
        if (e->element_type == ELEMENT_TYPE_NEEDLE) {
            auto* n = reinterpret_cast<ELEMENT_NEEDLE*>(e);
            // The angles are written into the module's own table, with the element's position as
            // the pivot.
            if (n->nonlinearity && n->nonlinearity_table_size)
                compute_table_degrees(e->position, {n->nonlinearity, n->nonlinearity_table_size});
        }
        if (e->element_type == ELEMENT_TYPE_STRING) {
            auto* str = reinterpret_cast<ELEMENT_STRING*>(e);
            // A char_count of 10 gives 64 bytes, one of 100 gives 101 with its terminator. The
            // module keeps a raw pointer into this vector, so it must not be resized while
            // installed.
            s->text.assign(std::max<size_t>(string_buffer_size, size_t(str->char_count) + 1), '\0');
            str->string = s->text.data();
        }
    }
    g.root_size = g.elements.empty() ? PIXPOINT{0, 0} : element_work(g.root())->image_size;
    // Cleared only after loading: until here the old list keeps the previous install's pictures
    // alive for load_picture to share.
    g.kept_pictures.clear();
    for (const auto& s : g.elements)
        for (const auto& picture : s->pictures)
            if (picture) g.kept_pictures.push_back(picture);
    // Their headers read, the pictures' bytes are next read from the module file (pictures.h).
    platform_resources_idle(instance);
}

namespace {

constexpr uint32_t FAILURE_ACTION_NOT_DRAWN = 3;

// One matching record is enough. With {1, 3}, {0, 0} the element goes out while key 1 is failed; a
// record with another action has no effect. The list ends at key 0.
bool failed_out(const ELEMENT_HEADER& e, const std::set<uint32_t>& failed_keys) {
    if (failed_keys.empty() || !e.failure_systems) return false;
    for (size_t i = 0; i < max_failure_records && e.failure_systems[i].key != 0; ++i)
        if (e.failure_systems[i].action == FAILURE_ACTION_NOT_DRAWN && failed_keys.count(e.failure_systems[i].key))
            return true;
    return false;
}

}  // namespace

void update_elements(Gauge& g, const TokenStore& tokens, const std::set<uint32_t>& failed_keys) {
    // Failed and hidden elements are updated as well, so their needles keep moving and their
    // callbacks keep running. The failure mark is worked out afresh each time, so the element
    // returns on the update after its key clears.
    for (auto& s : g.elements) {
        update_one(*s, tokens);
        s->failed = failed_out(*s->element, failed_keys);
    }
}

void plot_elements(Gauge& g) {
    for (auto& s : g.elements) s->drawn = s->shown();
}

// The module's structures outlive the states, so their pointers into the states are nulled before
// the list is cleared.
void kill_elements(Gauge& g) {
    for (auto& s : g.elements) {
        ELEMENT_HEADER* e = s->element;
        if (e->element_type == ELEMENT_TYPE_STRING) reinterpret_cast<ELEMENT_STRING*>(e)->string = nullptr;
        if (ELEMENT_WORK* work = element_work(e)) work->host = nullptr;
    }
    g.elements.clear();
}

// On an error the areas built so far are returned and `error` is set; on success `error` is left
// untouched, so the caller should pass it in empty. A null list gives no areas and no error.
std::vector<MouseArea> build_mouse_areas(MOUSERECT* first, PIXPOINT root_size, std::string& error) {
    std::vector<MouseArea> areas;
    std::vector<int> parents;  // indices into `areas`
    if (!first) return areas;
    for (size_t i = 0;; ++i) {
        if (i >= max_mouse_areas) {
            error = "mouse-area list has no end within " + std::to_string(max_mouse_areas) + " entries";
            return areas;
        }
        MOUSERECT* r = first + i;
        if (r->rect_type == MOUSE_RECT_EOL) return areas;
        if (r->rect_type == MOUSE_RECT_END_PARENT) {
            if (parents.empty()) {
                error = "mouse area " + std::to_string(i) + " ends a parent that is not open";
                return areas;
            }
            parents.pop_back();
            continue;
        }
        if (r->rect_type != MOUSE_RECT_PARENT && r->rect_type != MOUSE_RECT_CHILD) {
            error = "mouse area " + std::to_string(i) + " has unknown kind " + std::to_string(r->rect_type);
            return areas;
        }
        MouseArea a;
        a.index = int(i);
        a.rect = r;
        a.parent = parents.empty() ? -1 : parents.back();
        // `parent` indexes `areas`, not the module's list, where end markers also take up
        // positions. The parent's box is already in gauge pixels, so adding one offset is enough
        // at any depth: a child at (30, 20) in a parent at (30, 20) lands at (60, 40).
        int ox = a.parent < 0 ? 0 : areas[size_t(a.parent)].x, oy = a.parent < 0 ? 0 : areas[size_t(a.parent)].y;
        a.x = ox + r->x;
        a.y = oy + r->y;
        a.width = r->width;
        a.height = r->height;
        // Both sides must be zero, and only a parent with no other open around it is widened; any
        // other zero box stays empty and contains no point.
        if (parents.empty() && r->rect_type == MOUSE_RECT_PARENT && r->width == 0 && r->height == 0) {
            a.width = root_size.x;
            a.height = root_size.y;
        }
        areas.push_back(a);
        if (r->rect_type == MOUSE_RECT_PARENT) parents.push_back(int(areas.size() - 1));
    }
}

}  // namespace host
