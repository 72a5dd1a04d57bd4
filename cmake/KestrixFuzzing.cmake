# Fuzz targets: every parser of outside input has a step (tests/support/fuzzing.h) that the tests
# run briefly over a fixed number of seeded inputs. With KX_FUZZ=ON (the fuzz preset: clang,
# ASan + UBSan) each step is also a libFuzzer program, <name>_fuzzer, listed with its corpus and
# dictionary in <build>/fuzz_targets.txt, which tools/fuzz/run.sh reads.

option(KX_FUZZ "Build the libFuzzer programs (clang only)" OFF)
if(KX_FUZZ)
  if(WIN32 OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KX_FUZZ needs clang on Linux: use the fuzz preset")
  endif()
  # Coverage feedback from all of the code under test, not only from the entry points.
  target_compile_options(kx_options INTERFACE -fsanitize=fuzzer-no-link)
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz_targets.txt "")
endif()

# kx_fuzz_target(name STEP function DEPS library... CORPUS folder [DICT file])
# STEP names a function of namespace kx::test: std::string (std::string_view bytes).
function(kx_fuzz_target name)
  cmake_parse_arguments(ARG "" "STEP;CORPUS;DICT" "DEPS" ${ARGN})
  if(NOT KX_FUZZ)
    return()
  endif()
  add_executable(${name}_fuzzer ${PROJECT_SOURCE_DIR}/tests/support/libfuzzer_entry.cpp)
  target_compile_definitions(${name}_fuzzer PRIVATE KX_FUZZ_STEP=${ARG_STEP})
  target_compile_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
  target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name}_fuzzer PRIVATE ${ARG_DEPS} kx_options)
  file(APPEND ${CMAKE_BINARY_DIR}/fuzz_targets.txt
       "${name}\t${CMAKE_CURRENT_BINARY_DIR}/${name}_fuzzer\t${ARG_CORPUS}\t${ARG_DICT}\n")
endfunction()
