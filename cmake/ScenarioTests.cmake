# add_scenario_tests(DIR): one test per DIR/*.scn, run by gaugehost and checked against the
# expectations written in the scenario (see tests/scenario_check.cpp).
function(add_scenario_tests dir)
  file(GLOB scenarios CONFIGURE_DEPENDS ${dir}/*.scn)
  foreach(scn ${scenarios})
    get_filename_component(name ${scn} NAME_WE)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
    add_test(NAME scenario/${rel}/${name}
             COMMAND scenario_check $<TARGET_FILE:gaugehost> ${GAUGE_MODULE_DIR} ${scn}
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  endforeach()
endfunction()
