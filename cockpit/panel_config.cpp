/*
 * Reads a panel file into the list of windows to draw, collecting mistakes rather than stopping at
 * the first. inih drives the work: it asks Parser::read_line for each line and hands each key to
 * Parser::on_entry, which sorts it by section into titles or a window. Both callbacks share one
 * Parser, whose line counter read_line advances before the key of that line arrives, so that
 * errors carry the right line. Only when the whole file is read does read_panel_config judge each
 * window, attach its title, and either throw the earliest error or give the caller the full list.
 */
#include "panel_config.h"

#include <ini.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>

namespace cockpit {

namespace {

// inih reads lines of at most this many characters; longer ones are refused rather than split.
constexpr int MAX_LINE = 200;

// The largest place or size panel.cfg gives, in pixels.
constexpr int max_pixels = 32767;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// Splits off at most max_parts - 1 pieces and leaves the rest whole: with 3, "10,20,FLAPS, GEAR"
// gives "10", "20" and "FLAPS, GEAR", so a label may hold commas. Callers that want no surplus ask
// for one part more than they accept and check the count.
std::vector<std::string> split_commas(const std::string& value, size_t max_parts) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (parts.size() + 1 < max_parts) {
        size_t comma = value.find(',', start);
        if (comma == std::string::npos) break;
        parts.push_back(trim(value.substr(start, comma - start)));
        start = comma + 1;
    }
    parts.push_back(trim(value.substr(start)));
    return parts;
}

// "Window07" -> 7, "gauge12" -> 12 for the prefix given (lower case); -1 when it is not one.
int numbered(const std::string& key, const std::string& prefix) {
    // Demands one to three characters after the prefix, so atoi below gets no more than 999.
    // Callers use only the sign of the result: sections and titles are matched by their text, so
    // Window7 and Window07 are two windows.
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0 || key.size() > prefix.size() + 3) return -1;
    for (size_t i = prefix.size(); i < key.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(key[i]))) return -1;
    return std::atoi(key.c_str() + prefix.size());
}

struct Parser {
    std::filesystem::path file;
    std::FILE* stream = nullptr;
    int line = 0;
    bool at_line_start = true;
    std::vector<std::pair<int, std::string>> errors;  // line, message naming file, line and key
    std::set<std::string> unknown_sections;     // reported once each
    std::map<std::string, int> section_lines;   // lower-case name -> header line
    std::map<std::string, std::string> titles;  // lower-case section -> title
    std::vector<PanelWindow> windows;
    std::set<std::string> seen_keys;            // "section/key", for repeats

    void fail(const std::string& key, const std::string& why) { fail_line(key + ": " + why); }
    void fail_line(const std::string& what) { fail_at(line, what); }
    void fail_at(int at, const std::string& what) { errors.emplace_back(at, file.string() + ":" + std::to_string(at) + ": " + what); }

    bool number(const std::string& key, const std::string& text, double& out) {
        const char* begin = text.c_str();
        char* end = nullptr;
        errno = 0;
        out = std::strtod(begin, &end);
        // Each test catches a different case: end == begin text without a number, *end something
        // left over as in "12px", errno a value out of a double's range, isfinite the words "inf"
        // and "nan", which strtod accepts.
        if (text.empty() || end == begin || *end || errno || !std::isfinite(out)) {
            fail(key, "'" + text + "' is not a number");
            return false;
        }
        return true;
    }

    bool whole(const std::string& key, const std::string& text, double lowest, double highest, int64_t& out) {
        double v;
        if (!number(key, text, v)) return false;
        // Judges the value, not the spelling, so "640.0" passes. The limits are checked before the
        // cast below, which is undefined for a double too large for int64_t.
        if (v != std::floor(v) || v < lowest || v > highest) {
            fail(key, "'" + text + "' is not a whole number from " + std::to_string(int64_t(lowest)) + " to " +
                          std::to_string(int64_t(highest)));
            return false;
        }
        out = int64_t(v);
        return true;
    }

    // Places and sizes on a window are screen pixels: a place may lie off the window's top or left,
    // a gauge is at least a pixel and at most a window wide.
    bool coordinate(const std::string& key, const std::string& text, double& out) {
        if (!number(key, text, out)) return false;
        if (std::fabs(out) <= max_pixels) return true;
        fail(key, "'" + text + "' lies outside -" + std::to_string(max_pixels) + " .. " + std::to_string(max_pixels));
        return false;
    }

    bool extent(const std::string& key, const char* what, const std::string& text, double& out) {
        if (!number(key, text, out)) return false;
        if (out >= 1 && out <= max_pixels) return true;
        fail(key, std::string(what) + " '" + text + "' is not from 1 to " + std::to_string(max_pixels));
        return false;
    }

    bool pair(const std::string& key, const std::string& value, double lowest, int& a, int& b) {
        auto parts = split_commas(value, 3);
        if (parts.size() != 2) {
            fail(key, "'" + value + "' is not two numbers X,Y");
            return false;
        }
        int64_t x, y;
        if (!whole(key, parts[0], lowest, max_pixels, x) || !whole(key, parts[1], lowest, max_pixels, y)) return false;
        // Reached only when both numbers are good, so a size is either wholly set or left alone.
        // That is why read_panel_config need test only the width for a missing size_mm=.
        a = int(x), b = int(y);
        return true;
    }

    // Finds the window whatever the case of its name, or adds it at its first key; a header with
    // no keys makes no window. The reference points into a vector, so it must not be kept past the
    // next call, which may move the elements.
    PanelWindow& window(const std::string& section) {
        for (auto& w : windows)
            if (lower(w.section) == lower(section)) return w;
        PanelWindow& w = windows.emplace_back();
        w.section = section;
        w.line = section_lines[lower(section)];
        return w;
    }

    void title(const std::string& key, const std::string& value) {
        if (numbered(key, "window") < 0) return fail(key, "unknown key in [Window Titles] (titles are WindowNN=TEXT)");
        titles[key] = value;
    }

    void gauge(PanelWindow& w, const std::string& key, const std::string& value) {
        // Six is one part more than a gauge takes, so a surplus value shows in the count. The
        // placement is built aside and added last; a bad number thus leaves out the whole gauge.
        auto parts = split_commas(value, 6);
        if (parts.size() < 4 || parts.size() > 5 || parts[0].empty())
            return fail(key, "'" + value + "' is not GAUGE,X,Y,WIDTH[,HEIGHT]");
        GaugePlacement g;
        g.name = parts[0];
        g.line = line;
        if (!coordinate(key, parts[1], g.x) || !coordinate(key, parts[2], g.y) || !extent(key, "width", parts[3], g.width))
            return;
        if (parts.size() == 5) {
            double h;
            if (!extent(key, "height", parts[4], h)) return;
            g.height = h;
        }
        w.gauges.push_back(std::move(g));
    }

    void label(PanelWindow& w, const std::string& key, const std::string& value) {
        auto parts = split_commas(value, 3);
        PanelLabel l;
        if (parts.size() != 3 || parts[2].empty()) return fail(key, "'" + value + "' is not X,Y,TEXT");
        if (!coordinate(key, parts[0], l.x) || !coordinate(key, parts[1], l.y)) return;
        l.text = parts[2];
        w.labels.push_back(std::move(l));
    }

    void button(PanelWindow& w, const std::string& key, const std::string& value) {
        auto parts = split_commas(value, 6);
        PanelButton b;
        int64_t ident;
        if (parts.size() != 6 || parts[5].empty()) return fail(key, "'" + value + "' is not X,Y,WIDTH,HEIGHT,IDENT,LEGEND");
        if (!coordinate(key, parts[0], b.x) || !coordinate(key, parts[1], b.y) || !extent(key, "width", parts[2], b.width) ||
            !extent(key, "height", parts[3], b.height) || !whole(key, parts[4], 1, 0xFFFFFFFF, ident))
            return;
        b.ident = uint32_t(ident);
        b.legend = parts[5];
        w.buttons.push_back(std::move(b));
    }

    void window_key(PanelWindow& w, const std::string& key, const std::string& value) {
        int64_t n;
        if (key == "file") {
            // Both kinds of slash and a leading dot are refused, so that neither a path nor ".."
            // is joined to the panel folder later.
            if (value.empty() || value.find('/') != std::string::npos || value.find('\\') != std::string::npos || value[0] == '.')
                return fail(key, "'" + value + "' is not a file name in the panel folder");
            w.picture = value;
            w.picture_line = line;
        } else if (key == "size_mm") {
            pair(key, value, 1, w.width, w.height);
        } else if (key == "window_pos") {
            pair(key, value, 0, w.x, w.y);
        } else if (key == "visible") {
            if (whole(key, value, 0, 1, n)) w.visible = n == 1;
        } else if (key == "ident") {
            if (whole(key, value, 1, 0xFFFFFFFF, n)) w.ident = uint32_t(n);
        } else if (numbered(key, "gauge") >= 0) {
            gauge(w, key, value);
        } else if (numbered(key, "label") >= 0) {
            label(w, key, value);
        } else if (numbered(key, "button") >= 0) {
            button(w, key, value);
        } else {
            fail(key, "unknown key (a window takes file, size_mm, window_pos, visible, ident, gaugeNN, labelNN, buttonNN)");
        }
    }

    void entry(const std::string& section_name, const std::string& raw_key, const std::string& value) {
        std::string section = lower(section_name), key = lower(raw_key);
        // Comes before the repeat check: broken sections share this one name, and equal keys under
        // two of them would otherwise be reported as repeats.
        if (section == SKIPPED) return;
        // Blocks with the same header count as one section, whatever their case. The first key
        // holds its place even when its value was faulty, so a corrected repeat further down is
        // still refused.
        if (!seen_keys.insert(section + "/" + key).second) return fail(raw_key, "given twice in [" + section_name + "]");
        if (section == "window titles") return title(key, value);
        if (numbered(section, "window") >= 0) return window_key(window(section_name), key, value);
        if (section.empty()) return fail(raw_key, "comes before any [Section]");
        if (unknown_sections.insert(section).second)
            fail(raw_key, "in unknown section [" + section_name + "] (sections are [Window Titles] and [WindowNN]); the section is left out");
    }

    static int on_entry(void* user, const char* section, const char* name, const char* value) {
        static_cast<Parser*>(user)->entry(section, name, value);
        return 1;  // a line in error is reported and left out; the rest of the file still counts
    }

    // The section a broken section header opens: its keys are left out unreported.
    static constexpr const char* SKIPPED = "\x01skipped";

    // inih's line source: counts lines, notes where each section starts, and reports and leaves
    // out what inih would misread: long lines, headers without ']', and lines that are neither a
    // header, a key=value, a comment nor blank.
    static char* read_line(char* str, int num, void* user) {
        auto* p = static_cast<Parser*>(user);
        if (!std::fgets(str, num, p->stream)) return nullptr;
        if (p->at_line_start) ++p->line;
        size_t n = std::strlen(str);
        p->at_line_start = n > 0 && str[n - 1] == '\n';
        // No newline and no end of file means the line did not fit. The rest is read away so that
        // the next call starts on a new line, and a blank line is handed over instead, which keeps
        // inih's own line count equal to this one.
        if (!p->at_line_start && !std::feof(p->stream)) {
            p->fail_line("line longer than " + std::to_string(MAX_LINE - 2) + " characters; left out");
            for (int c = 0; c != '\n' && c != EOF;) c = std::fgetc(p->stream);
            p->at_line_start = true;
            return std::strcpy(str, "\n");
        }
        std::string text = trim(str);
        if (text.empty() || text[0] == ';' || text[0] == '#') return str;
        if (text[0] == '[') {
            size_t close = text.find(']');
            if (close == std::string::npos) {
                p->fail_line("'" + text + "' has no closing ']'; the section is left out");
                // Hands inih a header in place of the broken one; without it the keys that follow
                // would be added to the section before.
                return std::strcpy(str, (std::string("[") + SKIPPED + "]\n").c_str());
            }
            // emplace keeps the first header's line when a section is opened again. The name is
            // put in lower case because window() looks it up that way.
            p->section_lines.emplace(lower(text.substr(1, close - 1)), p->line);
            return str;
        }
        if (text.find_first_of("=:") == std::string::npos) {
            p->fail_line("'" + text + "' is neither [Section] nor key=value; left out");
            return std::strcpy(str, "\n");
        }
        return str;
    }
};

}  // namespace

std::string PanelConfig::idents() const {
    std::string list;
    for (const auto& w : windows) list += (list.empty() ? "" : ", ") + std::to_string(w.ident) + " " + w.title;
    return list;
}

// The pointer leads into windows and holds only while that list is unchanged. read_panel_config
// keeps idents unique, so the first match is the only one.
const PanelWindow* PanelConfig::window_with_ident(uint32_t ident) const {
    for (const auto& w : windows)
        if (w.ident == ident) return &w;
    return nullptr;
}

// Names are compared exactly, case included. A gauge placed more than once is found at its first
// place, and *placement is untouched when there is none.
const PanelWindow* PanelConfig::window_placing(const std::string& gauge, const GaugePlacement** placement) const {
    for (const auto& w : windows)
        for (const auto& g : w.gauges)
            if (g.name == gauge) {
                if (placement) *placement = &g;
                return &w;
            }
    return nullptr;
}

PanelConfig read_panel_config(const std::filesystem::path& file, bool check_pictures, std::vector<std::string>* problems) {
    Parser p;
    p.file = file;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file.c_str(), "r"), std::fclose);
    if (!stream) throw ConfigError(file.string() + ": cannot open: " + std::strerror(errno));
    p.stream = stream.get();
    // p is passed twice: as the stream for read_line and as the user data for on_entry. Since
    // on_entry never returns failure, a positive result is the first line inih itself rejected; a
    // negative one means the reading failed.
    int result = ini_parse_stream(Parser::read_line, &p, Parser::on_entry, &p);
    if (result < 0 || std::ferror(stream.get())) throw ConfigError(file.string() + ": cannot be read");
    if (result > 0) p.fail_at(result, "neither [Section] nor key=value");

    // A window that lacks what it needs to be drawn is left out, and so is one whose ident another
    // window took first.
    PanelConfig config;
    config.file = file;
    std::set<uint32_t> idents;
    const std::string left_out = "; the window is left out";
    for (PanelWindow& w : p.windows) {
        const std::string at = "[" + w.section + "]: ";
        // The order counts: a window gets one message, for the first thing amiss, and an ident of
        // 0 is told as missing before the set is asked.
        if (w.picture.empty()) {
            p.fail_at(w.line, at + "no file= picture" + left_out);
        } else if (w.width == 0) {
            p.fail_at(w.line, at + "no size_mm=" + left_out);
        } else if (w.ident == 0) {
            p.fail_at(w.line, at + "no ident=" + left_out);
        } else if (idents.count(w.ident)) {
            p.fail_at(w.line, at + "ident " + std::to_string(w.ident) + " is taken by another window" + left_out);
        } else if (check_pictures && !std::filesystem::is_regular_file(file.parent_path() / w.picture)) {
            p.fail_at(w.picture_line, "file: picture '" + w.picture + "' is not in " + file.parent_path().string() + left_out);
        } else {
            // Only a window that is kept claims its ident, so one left out does not block a later
            // window with the same ident.
            idents.insert(w.ident);
            auto title = p.titles.find(lower(w.section));
            w.title = title != p.titles.end() ? title->second : w.section;
            // The screen grows to the farthest right and bottom edges of the windows kept, hidden
            // ones too: 640x480 at 0,0 and 640x200 at 0,480 give 640x680.
            config.screen_width = std::max(config.screen_width, w.x + w.width);
            config.screen_height = std::max(config.screen_height, w.y + w.height);
            config.windows.push_back(std::move(w));
        }
    }
    // The window checks ran after the reading, so their errors stand last though they may name
    // earlier lines. Sorting brings the lowest line to the front, the one thrown below; errors on
    // the same line stay in the order found.
    std::stable_sort(p.errors.begin(), p.errors.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (!problems && !p.errors.empty()) throw ConfigError(p.errors.front().second);
    if (problems)
        for (const auto& e : p.errors) problems->push_back(e.second);
    // Thrown even when the caller collects problems; those are filled in first, so the reasons are
    // there to show.
    if (config.windows.empty()) throw ConfigError(file.string() + ": no window to show (a [WindowNN] section with file=, size_mm= and ident=)");
    return config;
}

}  // namespace cockpit
