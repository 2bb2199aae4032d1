// The host: loads gauge modules by name, hands them the panel services, feeds them simulator
// values, runs their frames and dispatches the mouse. One Host drives modules at a time, since
// the panel services carry no context of their own.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "data_source.h"
#include "event_bus.h"
#include "gauge.h"
#include "tokens.h"

namespace host {

struct HostError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a mouse action hit, for cursors and tooltips.
struct MouseHit {
    const MouseArea* area = nullptr;  // the child that takes the action, or null
    int32_t cursor = CURSOR_NONE;
    uint32_t help_id = 0;             // of the innermost parent holding the point
};

class Host {
public:
    explicit Host(std::filesystem::path modules_dir);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    TokenStore& tokens() { return tokens_; }
    const TokenStore& tokens() const { return tokens_; }
    // Failure keys the simulator reports failed; elements bound to them react at the next update.
    void set_failure(uint32_t key, bool failed);
    const std::set<uint32_t>& failures() const { return failed_keys_; }
    EventBus& events() { return events_; }

    // The data source the frames advance and the events reach (none: the tokens stay as set).
    // The host does not own it; detach (attach nullptr) before it goes. Attaching hands the source
    // every held token, then lets it write the rest at once.
    void attach(DataSource* source);
    DataSource* source() const { return source_; }
    // An event on its way to the simulation: the bus's listeners first, then the source.
    void send(const SimEvent& event);
    // Holds a token at a value (the source may take it as an input), or lets the source have it back.
    std::optional<std::string> hold(uint32_t token, double value);
    void release(uint32_t token);

    // Observers, each optional.
    std::function<void(const Gauge&, uint32_t window)> on_window;
    std::function<void(const Gauge&, const MouseArea&, bool result)> on_mouse;
    std::function<void(const std::string& message)> on_problem;  // problems found while serving a module

    // Lifecycle; each throws HostError with a message naming what is wrong.
    Gauge& load(const std::string& gauge_name);
    void install(Gauge& g);
    void kill(Gauge& g);
    void unload(Gauge& g);
    // Unloads every gauge, the last loaded first. Gauges send events and report problems as they
    // end, so an owner whose listeners go before the host calls this while they still listen.
    void unload_all();

    // One frame: the source advances by frame_seconds and writes its tokens, then every installed
    // gauge, in load order: update, generate (phase 0), draw. A frame lasts frame_seconds of
    // simulated time (what a recorded sound advances by).
    void frame();
    static constexpr double frame_seconds = 1.0 / 18.0;

    MouseHit hit(const Gauge& g, int x, int y) const;
    // Mouse actions at gauge pixels; each returns whether an area took the action.
    bool click(Gauge& g, int x, int y);
    bool hold(Gauge& g, int x, int y, int times);
    bool drag(Gauge& g, int x0, int y0, int x1, int y1);

    Gauge* find(const std::string& gauge_name);
    const std::vector<std::unique_ptr<Gauge>>& gauges() const { return gauges_; }
    const std::filesystem::path& modules_dir() const { return modules_dir_; }

    // Panel-service entry points; public for the services table, not for callers.
    struct Services;

private:
    friend struct Services;
    void call_mouse_function(Gauge& g, const MouseArea& area, int x, int y, uint32_t flags);
    void problem(const std::string& message);
    Gauge* gauge_of_root(ELEMENT_HEADER* root);

    std::filesystem::path modules_dir_;
    TokenStore tokens_;
    std::set<uint32_t> failed_keys_;
    EventBus events_;
    DataSource* source_ = nullptr;
    std::vector<std::unique_ptr<Gauge>> gauges_;
    Gauge* current_ = nullptr;  // the gauge whose code is running
};

// Shared-object file name of a gauge; throws when the name could reach outside the folder.
std::filesystem::path module_path(const std::filesystem::path& dir, const std::string& gauge_name);

}  // namespace host
