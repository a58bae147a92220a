# lv_set_warnings(target): the project's warning set, as errors when LV_WERROR is on.
function(lv_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion -Wnon-virtual-dtor)
  if(LV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# lv_add_library(name SOURCES...): one static library of a layer, with src/ as include root.
function(lv_add_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  lv_set_warnings(${name})
endfunction()

# lv_add_test(name SOURCES... LIBS libs... [TIMEOUT seconds]): one GoogleTest executable
# registered with CTest; each of its tests may take TIMEOUT seconds (120 by default).
function(lv_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE LV_ASSETS_DIR="${LV_ASSETS_DIR}"
                                             LV_TESTS_DIR="${LV_TESTS_DIR}")
  lv_set_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()
