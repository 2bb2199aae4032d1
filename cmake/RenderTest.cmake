# add_render_test(NAME target SOURCES ... MODULES module_targets...)
#
# A GoogleTest program that loads gauge modules from GAUGE_MODULE_DIR and draws them with the real
# renderer. It sees the project root (for host/render/testing/pixel_probe.h and the gauges' art
# headers) and its own folder, and is built after the modules it loads.
function(add_render_test)
  cmake_parse_arguments(R "" "NAME" "SOURCES;MODULES" ${ARGN})
  add_executable(${R_NAME} ${R_SOURCES})
  target_link_libraries(${R_NAME} PRIVATE gaugerender GTest::gtest_main)
  target_include_directories(${R_NAME} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${R_NAME} PRIVATE GAUGE_MODULE_DIR="${GAUGE_MODULE_DIR}")
  add_dependencies(${R_NAME} ${R_MODULES})
  gtest_discover_tests(${R_NAME})
endfunction()
