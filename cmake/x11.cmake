# The program on Linux and X: the toolkit and X's libraries as Debian
# installs them, src/x11 for the window system's part, and the whole suite.
find_package(GLUT REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL GLX)
find_package(X11 REQUIRED COMPONENTS Xrandr Xi Xinerama)
set(platform_sources
  src/x11/console.cpp
  src/x11/connection.cpp
  src/x11/monitors.cpp
  src/x11/minimum_size.cpp
  src/x11/crossings.cpp
  src/x11/failures.cpp
  src/x11/drawing_size.cpp
  src/x11/wire_events.cpp
  src/x11/main_window.cpp
  src/x11/pointer_position.cpp
  src/x11/window_manager_check.cpp
)
set(platform_include_directories ${GLUT_INCLUDE_DIR} ${OPENGL_INCLUDE_DIR} ${X11_INCLUDE_DIR})
set(platform_compile_definitions)
set(platform_program_libraries GLUT::GLUT OpenGL::GL OpenGL::GLX X11::X11 X11::Xrandr
  X11::Xinerama)
set(platform_program_link_options)
# Listing a test program's cases is quick.
set(platform_discovery_timeout 5)

# The tests need GoogleTest and XTest.
macro(find_test_packages)
  if(QUILLMERE_REQUIRE_TESTS)
    find_package(GTest REQUIRED)
    find_package(X11 REQUIRED COMPONENTS Xtst)
  else()
    find_package(GTest QUIET)
    find_package(X11 QUIET COMPONENTS Xtst)
  endif()
  if(NOT GTest_FOUND OR NOT X11_Xtst_FOUND)
    string(CONCAT tests_left_out "The tests are left out: they need GoogleTest and XTest "
      "(Debian: libgtest-dev libgmock-dev libxtst-dev; scripts/test installs them)")
  endif()
endmacro()
set(platform_packaging debian.cmake)
