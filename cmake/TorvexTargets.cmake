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
# FIXTURE names a ctest fixture every test of the binary sets up: a test
# that reads what they leave runs after them all.
function(torvex_test name)
  cmake_parse_arguments(A "" "FIXTURE" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} torvex_testmain)
  torvex_warnings(${name})
  set(propiedades ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(A_FIXTURE)
    list(APPEND propiedades FIXTURES_SETUP ${A_FIXTURE})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ${propiedades}
    TEST_PREFIX "${name}.")
endfunction()

# torvex_program(<Name> SOURCES ... DEPS ...)
# One program of the suite: its windows and start function in a library
# (torvex_programa_<name>, what its tests link) and a thin main.cpp beside
# them. Every program's executable lands in one folder, build/bin, where the
# launcher finds its siblings.
set(TORVEX_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
# Installed (cmake --install, the Debian package), they again share one
# folder, lib/torvex, which keeps their plain names (Zunt, KOVEL) out of
# bin/; what they ship goes to share/torvex (packaging/).
include(GNUInstallDirs)
set(TORVEX_INSTALL_PROGRAMAS lib/torvex)
set(TORVEX_INSTALL_COMPARTIDA ${CMAKE_INSTALL_DATADIR}/torvex)
function(torvex_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${TORVEX_INSTALL_PROGRAMAS})
endfunction()
# Every program and nothing else (no test, no benchmark): what scripts/run builds.
add_custom_target(torvex_programas)
function(torvex_program name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  string(TOLOWER ${name} lower)
  torvex_library(torvex_programa_${lower} SOURCES ${A_SOURCES} DEPS ${A_DEPS})
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE torvex_programa_${lower})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TORVEX_BIN_DIR})
  torvex_warnings(${name})
  torvex_install_program(${name})
  add_dependencies(torvex_programas ${name})
endfunction()

# Every subfolder of the calling folder that has its own CMakeLists.txt, in
# name order: an area, program or component is built by being there.
function(torvex_subfolders)
  file(GLOB areas LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT areas)
  foreach(area ${areas})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/CMakeLists.txt)
      add_subdirectory(${area})
    endif()
  endforeach()
endfunction()
