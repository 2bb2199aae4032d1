/*
 * Ties one host to the platform layer for a run. Constructing the link enters the session and
 * registers two callbacks, which turn what the platform reports into trace records named after the
 * gauge whose module was behind it. Destroying it takes the callbacks back and closes the audio.
 * The scenario lines reach shared regions and platform calls by name, and throw HostError on a
 * name or value they cannot use.
 */
#include "platform_link.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "platform.h"

namespace host {

namespace {

// The first gauge with this module handle gives the name, so several gauges of one module report
// under the first one's. A module with no gauge in the host gives an empty name.
std::string gauge_name_of(Host& h, void* module) {
    for (const auto& g : h.gauges())
        if (g->instance == module) return g->name;
    return "";
}

std::vector<uint8_t> read_region(const std::string& name) {
    // With a null buffer this only asks for the size, negative when no such region exists; the
    // second call fills the bytes.
    int32_t size = platform_shared_read(name.c_str(), nullptr, 0);
    if (size < 0) throw HostError("no shared region '" + name + "' in this run");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    platform_shared_read(name.c_str(), bytes.data(), uint32_t(bytes.size()));
    return bytes;
}

}  // namespace

PlatformLink::PlatformLink(Host& h, Trace& trace) : host_(h), trace_(trace) {
    platform_session();  // joins the run a parent began, or begins one
    // The observers are plain function pointers that can capture nothing, so `this` travels as the
    // context. The link must therefore stay at one address while they are registered.
    platform_set_sound_observer(
        [](void* context, const platform_sound_started* s) {
            auto* self = static_cast<PlatformLink*>(context);
            // A sound without a number is traced as -1.
            self->trace_.sound(gauge_name_of(self->host_, s->module), s->bytes, s->rate, s->channels, s->bits,
                               s->has_number ? int64_t(s->number) : -1);
        },
        this);
    platform_set_help_observer(
        [](void* context, void* module, const char* file, uint32_t command) {
            auto* self = static_cast<PlatformLink*>(context);
            self->trace_.help(gauge_name_of(self->host_, module), file ? file : "", command);
        },
        this);
}

PlatformLink::~PlatformLink() {
    // The observers hold a raw pointer to this link, so they go first: nothing reported while the
    // audio closes can reach it.
    platform_set_sound_observer(nullptr, nullptr);
    platform_set_help_observer(nullptr, nullptr);
    platform_audio_close();
}

std::string PlatformLink::set_audio(const std::string& choice) {
    int32_t result;
    // A bare "wav=" has no file name and falls through to the error; "wav=a.wav" passes on
    // "a.wav".
    if (choice == "record")
        result = platform_set_audio_backend(PLATFORM_AUDIO_RECORD, nullptr);
    else if (choice == "device")
        result = platform_set_audio_backend(PLATFORM_AUDIO_DEVICE, nullptr);
    else if (choice.rfind("wav=", 0) == 0 && choice.size() > 4)
        result = platform_set_audio_backend(PLATFORM_AUDIO_WAV_FILE, choice.c_str() + 4);
    else
        throw HostError("audio '" + choice + "': choose record, device or wav=FILE");
    // A nonzero result throws. An error text beside a zero result is only handed back as a note,
    // and the run goes on.
    if (result != 0) {
        const char* why = platform_audio_error();
        throw HostError("audio '" + choice + "': " + (why ? why : "cannot start"));
    }
    const char* note = platform_audio_error();  // a device that is not there: sounds are off
    return note ? note : "";
}

namespace {

// A whole number written for a 32-bit field, signed or not: its 32 bits.
uint32_t bits32(const std::string& text) {
    double value = Scenario::number(text);
    // A double holds every 32-bit integer exactly, so the range is checked before anything is
    // narrowed. NaN fails the first test and infinities fail the range.
    if (value != std::floor(value) || value < -2147483648.0 || value > 4294967295.0)
        throw HostError("'" + text + "' is no 32-bit value");
    // A negative double has no defined conversion to unsigned, hence the step through int32_t:
    // "-1" gives 0xFFFFFFFF, the same bits as "4294967295".
    return value < 0 ? uint32_t(int32_t(value)) : uint32_t(value);
}

}  // namespace

void PlatformLink::add_commands(Scenario& scenario) {
    scenario.add_command("shared", 1, 1, "shared NAME", [this](const Scenario::Args& a) {
        std::vector<uint8_t> bytes = read_region(a[0]);
        // Bytes past the last whole field are left out: a region of 10 bytes shows 2 fields.
        std::vector<int32_t> fields(bytes.size() / 4);
        std::memcpy(fields.data(), bytes.data(), fields.size() * 4);
        trace_.shared(a[0], fields);
    });
    scenario.add_command("poke", 3, 3, "poke NAME FIELD VALUE", [](const Scenario::Args& a) {
        // Reading first makes an unknown name an error before platform_shared_create is reached,
        // and gives the size to open it with.
        size_t size = read_region(a[0]).size();
        int field = Scenario::integer(a[1]);
        if (field < 0 || size_t(field) >= size / 4)
            throw HostError("shared region '" + a[0] + "' has no field " + a[1]);
        uint32_t bits = bits32(a[2]);
        PLATFORM_SHARED_REGION region = platform_shared_create(a[0].c_str(), uint32_t(size));
        auto* view = region ? static_cast<uint8_t*>(platform_shared_map(region, 0)) : nullptr;
        if (!view) throw HostError("shared region '" + a[0] + "' cannot be opened");
        std::memcpy(view + 4 * field, &bits, 4);
        platform_shared_unmap(view);
    });
    scenario.add_command("fail", 2, 4, "fail CALL CODE [COUNT [SKIP]]", [](const Scenario::Args& a) {
        int32_t call = platform_call_by_name(a[0].c_str());
        if (call < 0) throw HostError("no platform call named '" + a[0] + "'");
        int32_t code = int32_t(bits32(a[1]));
        int count = a.size() > 2 ? Scenario::integer(a[2]) : 1;
        int skip = a.size() > 3 ? Scenario::integer(a[3]) : 0;
        // Checked before the casts below, where -1 would become 4294967295 calls.
        if (count < 0 || skip < 0) throw HostError("COUNT and SKIP are never negative");
        platform_fail_call(uint32_t(call), code, uint32_t(skip), uint32_t(count));
    });
}

}  // namespace host
