// The VSI's kill runs the other way round from the standard one: elements killed first, then the
// mouse areas unregistered. Driven through Linkage with a services table that records each call.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel.h"

namespace {

// Kept at namespace scope because the recording lambdas capture nothing, which lets them convert
// to plain function pointers.
std::vector<std::string> calls;

PANEL_SERVICES recorder() {
    PANEL_SERVICES s{};
    s.element_list_query = [](ELEMENT_HEADER*) { calls.push_back("query"); };
    s.element_list_install = [](ELEMENT_HEADER*, HINSTANCE_) { calls.push_back("install"); };
    s.element_list_initialize = [](ELEMENT_HEADER*) { calls.push_back("initialize"); };
    s.element_list_update = [](ELEMENT_HEADER*) { calls.push_back("update"); };
    s.element_list_generate = [](ELEMENT_HEADER*, uint32_t) { calls.push_back("generate"); };
    s.element_list_plot = [](ELEMENT_HEADER*) { calls.push_back("plot"); };
    s.element_list_kill = [](ELEMENT_HEADER*) { calls.push_back("kill"); };
    s.mouse_list_install = [](MOUSERECT*, GAUGEHDR*, PIXPOINT*) { calls.push_back("mouse_install"); };
    s.mouse_list_register = [](MOUSERECT*, GAUGEHDR*) { calls.push_back("mouse_register"); };
    s.mouse_list_unregister = [](MOUSERECT*, GAUGEHDR*) { calls.push_back("mouse_unregister"); };
    // Does nothing and records nothing, so variable lookups never show up in the compared
    // sequence.
    s.lookup_var = [](MODULE_VAR*) {};
    return s;
}

TEST(VsiRoutines, KillRemovesTheElementsBeforeTheMouseAreas) {
    PANEL_SERVICES services = recorder();
    std::string path = std::string(GAUGE_MODULE_DIR) + "/Korvan-Tessal-VSI-Double-2k-v1sfo.so";
    // RTLD_NOW makes an unresolved symbol fail here instead of midway through the routines.
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto* linkage = static_cast<LINKAGE*>(dlsym(lib, "Linkage"));
    auto* imports = static_cast<IMPORT_TABLE*>(dlsym(lib, "ImportTable"));
    ASSERT_TRUE(linkage && imports);
    // Must be set before the first routine runs, since the module reaches the recorder through
    // this pointer.
    imports->panels.pointer = &services;
    GAUGEHDR* g = linkage->gauge_header_list[0];
    // The handle from dlopen is not the load address, so dladdr finds the module's base from an
    // object inside it, for install_routine.
    Dl_info info{};
    ASSERT_TRUE(dladdr(linkage, &info));

    g->query_routine();
    g->install_routine(info.dli_fbase);
    g->initialize_routine();
    g->update_routine();
    g->generate_routine(0);
    g->draw_routine();
    g->kill_routine();

    // Seven routine calls give ten entries; the last two come from vsi_kill alone, in the order
    // under test.
    const std::vector<std::string> expected = {"query",    "install", "mouse_install", "mouse_register",
                                               "initialize", "update", "generate",      "plot",
                                               "kill",     "mouse_unregister"};
    // Comparing whole vectors also catches an extra, missing or repeated call.
    EXPECT_EQ(calls, expected);
    // Comes last because linkage, imports and g point into the module.
    dlclose(lib);
}

}  // namespace
