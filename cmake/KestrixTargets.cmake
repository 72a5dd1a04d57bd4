# Compiler settings shared by every target, and kx_library() for the per-folder libraries.

add_library(kx_options INTERFACE)
target_compile_options(kx_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers)
target_include_directories(kx_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
if(WIN32)
  # Windows 2000 is the oldest system whose API the program calls by name; A-functions throughout.
  target_compile_definitions(kx_options INTERFACE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601
                                                  WINVER=0x0601 _WIN32_IE=0x0600)
  target_link_options(kx_options INTERFACE -static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)
  # Every function and datum in a section of its own, so that the linker drops what nothing calls.
  target_compile_options(kx_options INTERFACE -ffunction-sections -fdata-sections)
  target_link_options(kx_options INTERFACE -Wl,--gc-sections)
endif()
if(KX_SANITIZE)
  # Without -fno-sanitize-recover a UBSan finding is printed and the test still passes.
  target_compile_options(kx_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
                                              -fno-omit-frame-pointer)
  target_link_options(kx_options INTERFACE -fsanitize=address,undefined)
endif()

# kx_library(name SOURCES a.cpp ... [DEPS other ...] [WIN32_SOURCES ...] [POSIX_SOURCES ...])
# Platform-suffixed siblings (_win.cpp, _posix.cpp) go into the matching list.
function(kx_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;WIN32_SOURCES;POSIX_SOURCES;WIN32_LIBS" ${ARGN})
  set(sources ${ARG_SOURCES})
  if(WIN32)
    list(APPEND sources ${ARG_WIN32_SOURCES})
  else()
    list(APPEND sources ${ARG_POSIX_SOURCES})
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC kx_options ${ARG_DEPS})
  if(WIN32 AND ARG_WIN32_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_WIN32_LIBS})
  endif()
endfunction()
