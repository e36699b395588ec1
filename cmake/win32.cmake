# The program on Windows, cross-built on Debian with mingw-w64: the toolkit
# as the static library scripts/windows builds from source, src/win32 for the
# window system's part, and the unit tests, run under Wine; the suite runs
# the program itself under Wine from the X build.
find_package(FreeGLUT CONFIG REQUIRED)
find_package(OpenGL REQUIRED)
set(platform_sources
  src/win32/console.cpp
  src/win32/connection.cpp
  src/win32/monitors.cpp
  src/win32/minimum_size.cpp
  src/win32/crossings.cpp
  src/win32/failures.cpp
  src/win32/drawing_size.cpp
  src/win32/main_window.cpp
  src/win32/window_procedure.cpp
)
# The toolkit's headers and their definitions for every room, the library
# for the program alone: the unit tests link a stand-in in its place.
get_target_property(platform_include_directories FreeGLUT::freeglut_static
  INTERFACE_INCLUDE_DIRECTORIES)
get_target_property(platform_compile_definitions FreeGLUT::freeglut_static
  INTERFACE_COMPILE_DEFINITIONS)
set(platform_program_libraries FreeGLUT::freeglut_static OpenGL::GL)
# scripts/windows builds the toolkit before the program.
set(platform_toolkit_build)
# A console program, linked whole: it needs no DLL beyond Windows' own.
set(platform_program_link_options -static)
# Listing a test program's cases starts Wine, the first time making its
# template prefix.
set(platform_discovery_timeout 180)

# CTest runs each test program under Wine, in a prefix and on an Xvfb of its
# own; the prefix is copied from a template made once, which scripts/test
# shares with the X build's Wine cases.
set(QUILLMERE_WINE_TEMPLATE ${PROJECT_BINARY_DIR}/wine/template CACHE PATH
  "The Wine prefix the test programs' prefixes are copied from")
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/win32/under_wine
  ${QUILLMERE_WINE_TEMPLATE})

# GoogleTest built from its source for Windows (Debian's googletest package
# installs it in /usr/src/googletest), and none of it installed into the zip.
set(QUILLMERE_GOOGLETEST_SOURCE "" CACHE PATH "GoogleTest's source, for the unit tests")
macro(find_test_packages)
  if(EXISTS "${QUILLMERE_GOOGLETEST_SOURCE}/CMakeLists.txt")
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${QUILLMERE_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest
      EXCLUDE_FROM_ALL)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gmock ALIAS gmock)
    add_library(GTest::gtest_main ALIAS gtest_main)
  elseif(QUILLMERE_REQUIRE_TESTS)
    message(FATAL_ERROR "QUILLMERE_GOOGLETEST_SOURCE must name GoogleTest's source")
  else()
    set(tests_left_out "The tests are left out: they need GoogleTest's source, \
named by QUILLMERE_GOOGLETEST_SOURCE (Debian: googletest, in /usr/src/googletest)")
  endif()
endmacro()
set(platform_packaging windows.cmake)
