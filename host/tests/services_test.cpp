// Panel services as a loaded module calls them, through the table the host put in its
// ImportTable.
#include <gtest/gtest.h>

#include "host.h"

namespace {

// A module keeps its last-seen value in the previous-value field of a variable it looks up
// itself, to notice a change; looking the variable up refreshes the value and leaves that
// field to the module.
TEST(LookupVar, RefreshesTheValueAndKeepsTheModulesPreviousValue) {
    host::Host host(GAUGE_MODULE_DIR);
    host::Gauge& g = host.load("Test-Gauge");
    auto* services = static_cast<PANEL_SERVICES*>(g.imports->panels.pointer);
    ASSERT_NE(services, nullptr);
    host.tokens().set(0x0a, 0.5);

    MODULE_VAR lights{0x0a, nullptr, 0, {0.0}, {0.0}};
    lights.var_old.n = 2.0;
    services->lookup_var(&lights);
    services->lookup_var(&lights);
    EXPECT_EQ(lights.var_value.n, 0.5);
    EXPECT_EQ(lights.var_old.n, 2.0);

    host.tokens().set(0x0a, 1.0);
    services->initialize_var(&lights);
    EXPECT_EQ(lights.var_value.n, 1.0);
    EXPECT_EQ(lights.var_old.n, 2.0);
}

}  // namespace
