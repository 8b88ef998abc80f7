# Shared helpers for the project's targets.

function(torvex_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# torvex_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# The folder holding the call is the include root of its users ("dao/Database.h" style
# includes resolve from the folder's parent).
function(torvex_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  torvex_warnings(${name})
endfunction()

# torvex_test(<name> SOURCES ... [DEPS ...])
# Each test case runs as its own ctest entry, in its own process, with its own
# temporary program folder and registry (see tests/support/TestMain.cpp).
function(torvex_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} torvex_testmain)
  torvex_warnings(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    TEST_PREFIX "${name}.")
endfunction()
