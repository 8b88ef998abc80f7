# The coverage build (scripts/cobertura, in build-cobertura/): gcc's
# counters in every target, unoptimized so that each branch gcov reports
# stands where the source has it. Never the normal build: the counters slow
# every test and write .gcda files beside the objects.
if(TORVEX_COBERTURA)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "TORVEX_COBERTURA necesita gcc (gcov).")
  endif()
  # The report's reader of gcov's output, made before the flags below so it counts nothing itself.
  add_executable(informe_cobertura ${PROJECT_SOURCE_DIR}/tests/secuencia/cobertura/InformeCobertura.cpp)
  target_link_libraries(informe_cobertura PRIVATE Qt6::Core)
  torvex_warnings(informe_cobertura)
  add_compile_options(--coverage -Og)
  add_link_options(--coverage)
endif()
