# The program on Windows, cross-built on Debian with mingw-w64: the toolkit
# as the static library scripts/windows builds from source, src/win32 for the
# window system's part, and no tests here: the suite runs the program under
# Wine.
find_package(FreeGLUT CONFIG REQUIRED)
find_package(OpenGL REQUIRED)
set(platform_sources
  src/win32/console.cpp
  src/win32/connection.cpp
  src/win32/monitors.cpp
  src/win32/minimum_size.cpp
  src/win32/crossings.cpp
  src/win32/failures.cpp
  src/win32/main_window.cpp
)
set(platform_include_directories)
set(platform_handler_libraries FreeGLUT::freeglut_static OpenGL::GL)
set(platform_program_libraries)
# A console program, linked whole: it needs no DLL beyond Windows' own.
set(platform_program_link_options -static)
set(platform_tested_here OFF)
set(platform_packaging windows.cmake)
