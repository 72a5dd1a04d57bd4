# The system-services seams: the process runner, network sources, computer name and shutdown.

kx_test(system_platform_posix_tests
  SOURCES process_runner_posix_test.cpp
  DEPS kx_platform_posix
  WHERE native)
