#include "compass_card.h"

#include "lighting.h"

double compass_card_x_cb(MODULE_VAR* heading) {
    double t = 360.0 - heading->var_value.n;
    swap_twins({compass_day_card}, {compass_night_card});
    // Written so that a NaN heading also lands on 0.0 rather than reaching the host.
    if (!(t >= 0.0 && t <= 360.0)) return 0.0;
    return t;
}

double compass_card_y_cb(MODULE_VAR*) { return 1.0; }
