# The system-services seams: the process runner, network sources, computer name and shutdown.

kx_test(system_platform_posix_tests
  SOURCES process_runner_posix_test.cpp virtual_time_test.cpp
  DEPS kx_platform_posix kx_platform_virtual kx_net_test_support
  WHERE native)

# Under Wine, with the recorded console tools beside the program (in a directory of its own, so
# that no other test program finds them).
kx_test(system_platform_win_tests
  SOURCES
    runner_helpers_win.cpp
    system_platform_win_test.cpp
    win_test_main.cpp
  DEPS kx_system kx_platform_win32 kx_recorded_console
  WHERE windows
  NO_MAIN)
if(TARGET system_platform_win_tests)
  set_target_properties(system_platform_win_tests PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/with_recorded_tools)
  kx_place_recorded_tools(system_platform_win_tests)
endif()

# The system's own ping and socket service; loopback only, inside the sandbox.
kx_test(system_network_win_tests
  SOURCES system_network_win_test.cpp
  DEPS kx_system kx_platform_win32 kx_recorded_console
  WHERE windows
  LABELS network)
