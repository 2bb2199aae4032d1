# cmake -DART=DIR -DOUT=FILE.rc -P resource_script.cmake
#
# Writes the resource script of a module from what the art generator drew into DIR: every
# bitmap_<n>.bmp as bitmap resource n, every wave_<n>.wav as resource n of type "WAVE".
file(GLOB bitmaps ${ART}/bitmap_*.bmp)
file(GLOB waves ${ART}/wave_*.wav)
list(SORT bitmaps)
list(SORT waves)
set(script "// Generated from ${ART}\n")
foreach(kind IN ITEMS bitmap wave)
  foreach(file IN LISTS ${kind}s)
    get_filename_component(stem ${file} NAME_WE)
    string(REGEX REPLACE "^[a-z]+_" "" number ${stem})
    if(NOT number MATCHES "^[0-9]+$" OR number GREATER 65535)
      message(FATAL_ERROR "${file}: the resource number must be a whole number up to 65535")
    endif()
    if(kind STREQUAL "bitmap")
      string(APPEND script "${number} BITMAP \"${file}\"\n")
    else()
      string(APPEND script "${number} WAVE \"${file}\"\n")
    endif()
  endforeach()
endforeach()
file(WRITE ${OUT} "${script}")
