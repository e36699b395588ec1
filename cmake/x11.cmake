# The program on Linux and X: the toolkit and X's libraries as Debian
# installs them, src/x11 for the window system's part, and the whole suite.
#
# The toolkit is the installed one, or with QUILLMERE_FREEGLUT_SOURCE (a
# release's tarball or folder) that release, built as a shared library into
# the build tree first; QUILLMERE_FREEGLUT_OPTIONS are its own CMake options.
set(QUILLMERE_FREEGLUT_SOURCE "" CACHE PATH
  "A freeglut release's source to build the program against, in place of the installed toolkit")
set(QUILLMERE_FREEGLUT_OPTIONS "" CACHE STRING "The toolkit release's own CMake options")
if(QUILLMERE_FREEGLUT_SOURCE)
  include(ExternalProject)
  if(POLICY CMP0135)
    cmake_policy(SET CMP0135 NEW)
  endif()
  set(toolkit ${CMAKE_BINARY_DIR}/freeglut)
  if(IS_DIRECTORY ${QUILLMERE_FREEGLUT_SOURCE})
    set(toolkit_source SOURCE_DIR ${QUILLMERE_FREEGLUT_SOURCE})
  else()
    set(toolkit_source URL ${QUILLMERE_FREEGLUT_SOURCE})
  endif()
  ExternalProject_Add(freeglut_release ${toolkit_source}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=${toolkit}
      -DCMAKE_INSTALL_LIBDIR=lib -DFREEGLUT_BUILD_STATIC_LIBS=OFF -DFREEGLUT_BUILD_DEMOS=OFF
      ${QUILLMERE_FREEGLUT_OPTIONS}
    BUILD_BYPRODUCTS ${toolkit}/lib/libglut.so)
  file(MAKE_DIRECTORY ${toolkit}/include)
  add_library(GLUT::GLUT SHARED IMPORTED)
  set_target_properties(GLUT::GLUT PROPERTIES IMPORTED_LOCATION ${toolkit}/lib/libglut.so
    INTERFACE_INCLUDE_DIRECTORIES ${toolkit}/include)
  add_dependencies(GLUT::GLUT freeglut_release)
  set(GLUT_INCLUDE_DIR ${toolkit}/include)
  set(platform_toolkit_build freeglut_release)
  # The release the X server cases expect, from its source's name.
  string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" toolkit_release "${QUILLMERE_FREEGLUT_SOURCE}")
else()
  find_package(GLUT REQUIRED)
  set(platform_toolkit_build)
  set(toolkit_release)
endif()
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
  src/x11/event_reading.cpp
  src/x11/xinput2_handover.cpp
  src/x11/main_window.cpp
  src/x11/current_window.cpp
  src/x11/pointer_position.cpp
  src/x11/window_manager_check.cpp
)
set(platform_include_directories ${GLUT_INCLUDE_DIR} ${OPENGL_INCLUDE_DIR} ${X11_INCLUDE_DIR})
set(platform_compile_definitions)
set(platform_program_libraries GLUT::GLUT OpenGL::GL OpenGL::GLX X11::X11 X11::Xrandr
  X11::Xi X11::Xinerama)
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
