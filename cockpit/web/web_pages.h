// The pages the server sends, made into the program from pages/ at build time.
#pragma once

#include <string_view>

namespace cockpit::web::pages {

extern const std::string_view index_html, window_html, panel_js, panel_css;

}  // namespace cockpit::web::pages
