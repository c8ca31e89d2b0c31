# The build of the deeper checks (scripts/deep-checks): clang, every target
# under AddressSanitizer and UndefinedBehaviorSanitizer, stopping at the
# first report, plus the loader fuzz targets of fuzz/.
option(BRAKVANE_DEEP_CHECKS "Build with ASan + UBSan and the loader fuzz targets (clang)" OFF)

if(BRAKVANE_DEEP_CHECKS)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "BRAKVANE_DEEP_CHECKS needs clang for libFuzzer: "
      "configure with -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # The game's code at -O1: quick to build, quick enough to run.
  add_compile_options(-O1 -gline-tables-only -fno-omit-frame-pointer
    -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)

  # Once every target exists: the test code itself, heavy with gtest
  # macros and light to run, at -O0, which halves its build; and a list of
  # the test programs for scripts/deep-checks to run.
  function(deep_checks_finish)
    foreach(t test_core test_ui)
      target_compile_options(${t} PRIVATE -O0)
      list(APPEND programs "$<TARGET_FILE:${t}>")
    endforeach()
    list(JOIN programs "\n" lines)
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/deep_checks_tests.txt CONTENT "${lines}\n")
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL deep_checks_finish)
endif()
