# Every case of the Windows build is the windows label's too, the rooms
# above on the stand-ins as well as the Windows room's own cases.
set_property(DIRECTORY APPEND PROPERTY LABELS windows)

# The Windows room's own cases, on real windows under Wine, beside the rooms
# above, whose stand-in the toolkit's Windows header reaches differently.
set_source_files_properties(stand_in/toolkit_stand_in.cpp PROPERTIES
  COMPILE_DEFINITIONS GLUT_DISABLE_ATEXIT_HACK
  # It defines GL's functions, which Windows' header says come from a DLL.
  COMPILE_OPTIONS -Wno-attributes)
add_unit_tests(win32_unit_tests PREFIX "Win32."
  SOURCES
    win32/current_window.cpp
    win32/crossings_test.cpp
    win32/minimum_size_test.cpp
    win32/console_test.cpp
  LIBRARIES quillmere_platform gdi32 opengl32)
