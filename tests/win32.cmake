# The Windows room's own cases, on real windows under Wine, beside the rooms
# above, whose stand-in the toolkit's Windows header reaches differently.
set_source_files_properties(stand_in/toolkit_stand_in.cpp PROPERTIES
  COMPILE_DEFINITIONS GLUT_DISABLE_ATEXIT_HACK
  # It defines GL's functions, which Windows' header says come from a DLL.
  COMPILE_OPTIONS -Wno-attributes)
add_executable(win32_unit_tests
  win32/current_window.cpp
  win32/crossings_test.cpp
  win32/minimum_size_test.cpp
  win32/console_test.cpp
)
target_include_directories(win32_unit_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(win32_unit_tests PRIVATE quillmere_flags quillmere_platform GTest::gtest
  GTest::gtest_main gdi32 opengl32)
target_link_options(win32_unit_tests PRIVATE ${platform_program_link_options})
gtest_discover_tests(win32_unit_tests TEST_PREFIX "Win32." PROPERTIES LABELS windows
  TIMEOUT ${unit_timeout}
  DISCOVERY_TIMEOUT ${platform_discovery_timeout})
