# X's room against the toolkit's stand-in and a stand-in X server, and the
# whole suite with the real program on X servers, under window managers and
# compositors, and the Windows program under Wine.
add_unit_tests(x11_unit_tests PREFIX "X11."
  SOURCES
    stand_in/toolkit_stand_in.cpp
    stand_in/xlib_stand_in.cpp
    x11/crossings_test.cpp
    x11/startup_test.cpp
  LIBRARIES quillmere_handlers quillmere_platform)

# The README, the manual page, NEWS and the package changelog read against
# each other.
add_executable(documents_tests documents/documents_test.cpp)
target_compile_definitions(documents_tests PRIVATE QUILLMERE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  QUILLMERE_VERSION="${PROJECT_VERSION}")
target_link_libraries(documents_tests PRIVATE quillmere_flags GTest::gtest_main)
gtest_discover_tests(documents_tests PROPERTIES LABELS unit TIMEOUT ${unit_timeout})

# Starting programs on private X servers and using them as a person would;
# the benchmarks use it too.
add_library(xserver_harness STATIC
  harness/patience.cpp
  harness/virtual_screen.cpp
  harness/running_program.cpp
  harness/screen_user.cpp
  harness/window_manager.cpp
  harness/process_group.cpp
  harness/compositor.cpp
  harness/second_pointer.cpp
  harness/other_grab.cpp
  harness/table_file.cpp
  harness/painting_check.cpp
  harness/wine.cpp
)
target_include_directories(xserver_harness PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(xserver_harness PRIVATE QUILLMERE_BINARY="$<TARGET_FILE:quillmere>"
  QUILLMERE_COMPOSITORS="${CMAKE_CURRENT_SOURCE_DIR}/harness/compositors.txt"
  QUILLMERE_WINDOW_MANAGERS="${CMAKE_CURRENT_SOURCE_DIR}/harness/window_managers.txt"
  QUILLMERE_WINE_TEMPLATE="${CMAKE_BINARY_DIR}/wine/template")
target_link_libraries(xserver_harness PUBLIC X11::X11 X11::Xtst X11::Xi util)
target_link_libraries(xserver_harness PRIVATE quillmere_flags)
add_dependencies(xserver_harness quillmere)

# The program on the suite's own X server, started afresh for each test and
# read through barriers; compiled once for the four executables below that
# drive it.
add_library(on_screen OBJECT harness/on_screen.cpp harness/suite_server.cpp)
target_link_libraries(on_screen PUBLIC xserver_harness GTest::gtest GTest::gmock)
target_link_libraries(on_screen PRIVATE quillmere_flags)

# The real program on the suite's own X server, driven as a user would.
add_executable(xserver_tests
  xserver/startup_test.cpp
  xserver/keys_test.cpp
  xserver/pointer_test.cpp
  xserver/resize_test.cpp
  xserver/crossing_test.cpp
  xserver/two_pointers_test.cpp
  xserver/exit_test.cpp
  xserver/faults_test.cpp
  xserver/floods_test.cpp
  xserver/bad_day_test.cpp
)
target_link_libraries(xserver_tests PRIVATE quillmere_flags on_screen GTest::gtest_main)
if(toolkit_release)
  target_compile_definitions(xserver_tests PRIVATE QUILLMERE_TOOLKIT_RELEASE="${toolkit_release}")
endif()
gtest_discover_tests(xserver_tests PROPERTIES LABELS xserver TIMEOUT ${xserver_timeout})

# The learner's walkthrough, recorded from the real program: fails where
# docs/walkthrough.md no longer shows what it prints.
add_library(walkthrough_document STATIC walkthrough/document.cpp walkthrough/notes.cpp)
target_include_directories(walkthrough_document PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(walkthrough_document PRIVATE
  WALKTHROUGH_DOCUMENT="${PROJECT_SOURCE_DIR}/docs/walkthrough.md")
target_link_libraries(walkthrough_document PUBLIC GTest::gtest PRIVATE quillmere_flags)
# The notes' words, read and written, apart from any desktop.
add_executable(notes_tests walkthrough/notes_test.cpp)
target_link_libraries(notes_tests PRIVATE quillmere_flags walkthrough_document GTest::gtest_main)
gtest_discover_tests(notes_tests PROPERTIES LABELS unit TIMEOUT ${unit_timeout})
add_executable(walkthrough_tests walkthrough/walkthrough_test.cpp)
target_link_libraries(walkthrough_tests PRIVATE quillmere_flags on_screen walkthrough_document
  GTest::gtest_main)
gtest_discover_tests(walkthrough_tests PROPERTIES LABELS xserver TIMEOUT ${xserver_timeout})
# Its sections under a window manager, and its notes on the other desktops.
add_executable(walkthrough_desktop_tests walkthrough/desktops_test.cpp)
target_link_libraries(walkthrough_desktop_tests PRIVATE quillmere_flags on_screen
  walkthrough_document GTest::gtest_main)
gtest_discover_tests(walkthrough_desktop_tests PROPERTIES LABELS desktop TIMEOUT ${desktop_timeout})

# The real program under real window managers, on two monitors and under
# Xwayland.
add_executable(desktop_tests
  desktop/on_desktop.cpp
  desktop/desktop_test.cpp
  desktop/monitors_test.cpp
  desktop/real_servers_test.cpp
  desktop/wayland_test.cpp
)
target_link_libraries(desktop_tests PRIVATE quillmere_flags on_screen GTest::gtest_main)
gtest_discover_tests(desktop_tests PROPERTIES LABELS desktop TIMEOUT ${desktop_timeout})

# The Windows program under Wine, where a Windows build is named: scripts/test
# makes one with scripts/windows and names it.
set(QUILLMERE_WINDOWS_EXE "" CACHE FILEPATH "The Windows build's quillmere.exe, run under Wine")
if(QUILLMERE_WINDOWS_EXE)
  add_executable(windows_tests windows/on_wine.cpp windows/wine_test.cpp
    windows/walkthrough_test.cpp)
  get_filename_component(windows_build ${QUILLMERE_WINDOWS_EXE} DIRECTORY)
  target_compile_definitions(windows_tests PRIVATE QUILLMERE_WINDOWS_EXE="${QUILLMERE_WINDOWS_EXE}"
    QUILLMERE_WINDOWS_ZIP="${windows_build}/quillmere-${PROJECT_VERSION}-windows-x86_64.zip")
  target_link_libraries(windows_tests PRIVATE quillmere_flags on_screen walkthrough_document
    GTest::gtest_main)
  # Named apart from the X cases of the same names.
  gtest_discover_tests(windows_tests TEST_PREFIX "OnWine." PROPERTIES LABELS windows
    TIMEOUT ${xserver_timeout})
else()
  # ctest -L windows runs no case and says why, as CTest's skip (its reason
  # under -V), rather than find nothing; the rest of a whole run passes all
  # the same. The configuration says why too.
  set(windows_left_out "The Windows tests are left out: configure with \
-DQUILLMERE_WINDOWS_EXE=PATH to a quillmere.exe that scripts/windows built")
  message(STATUS "${windows_left_out}")
  add_test(NAME windows_not_built COMMAND ${CMAKE_COMMAND} -E echo "${windows_left_out}")
  set_tests_properties(windows_not_built PROPERTIES SKIP_REGULAR_EXPRESSION "left out"
    LABELS windows TIMEOUT ${unit_timeout})
endif()

# Part of the same suite with the program under valgrind's memcheck; the
# floods are left out, being too slow there.
set(memcheck_parts
  "startup=StartUp*:Resize*:Paths/Crossing*:AppearingWindow*"
  "keys=EachWindow/Keys*:EachWindow/Escape*"
  "pointer=EachWindow/Pointer*:Closed*:Signals/*")
foreach(part IN LISTS memcheck_parts)
  string(REPLACE "=" ";" part "${part}")
  list(GET part 0 name)
  list(GET part 1 filter)
  add_test(NAME memcheck.${name}
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/memcheck/run $<TARGET_FILE:xserver_tests>
                   ${CMAKE_CURRENT_SOURCE_DIR}/memcheck/toolkit.supp "${filter}")
  # The longest runs by far: started first, as a fresh build has no timings
  # for CTest to order by, they no longer hold up the end of a run.
  set_tests_properties(memcheck.${name} PROPERTIES LABELS memcheck TIMEOUT ${memcheck_timeout}
                       COST 1000)
endforeach()

# Each toolkit release named, by its source, in a short form: the program
# built against it, and the cases that show what differs between releases.
set(QUILLMERE_FREEGLUT_RELEASES "" CACHE STRING
  "freeglut releases' sources, each checked in a short form")
# The oldest and the newest are built for Windows too, where the Windows
# program's cases are.
list(LENGTH QUILLMERE_FREEGLUT_RELEASES release_count)
math(EXPR last "${release_count} - 1")
foreach(source IN LISTS QUILLMERE_FREEGLUT_RELEASES)
  string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" release "${source}")
  add_test(NAME toolkit.${release}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/toolkits/check x11 ${source}
            ${CMAKE_BINARY_DIR}/toolkits/${release} $<TARGET_FILE:xserver_tests> ${release})
  set_tests_properties(toolkit.${release} PROPERTIES LABELS toolkits TIMEOUT ${install_timeout})
  list(FIND QUILLMERE_FREEGLUT_RELEASES ${source} position)
  # The newest built without XInput2 too, as each release can be.
  if(position EQUAL last)
    add_test(NAME toolkit.${release}.without-xinput
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/toolkits/check x11 ${source}
              ${CMAKE_BINARY_DIR}/toolkits/${release}-without-xinput $<TARGET_FILE:xserver_tests>
              ${release} without-xinput)
    set_tests_properties(toolkit.${release}.without-xinput PROPERTIES LABELS toolkits
      TIMEOUT ${install_timeout})
  endif()
  if(TARGET windows_tests AND (position EQUAL 0 OR position EQUAL last))
    add_test(NAME toolkit.windows.${release}
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/toolkits/check windows ${source}
              ${CMAKE_BINARY_DIR}/toolkits/windows-${release} $<TARGET_FILE:windows_tests> ${release})
    set_tests_properties(toolkit.windows.${release} PROPERTIES LABELS "toolkits;windows"
      TIMEOUT ${install_timeout})
  endif()
endforeach()

add_test(NAME install COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/check ${CMAKE_BINARY_DIR})
set_tests_properties(install PROPERTIES LABELS install TIMEOUT ${install_timeout})

# The package depends on Debian's toolkit, which a build against a release's
# source does not link.
if(QUILLMERE_FREEGLUT_SOURCE)
  set(package_left_out "The package test is left out: the Debian package is made against \
Debian's freeglut, and this build links freeglut ${toolkit_release} built from its source")
  add_test(NAME package_not_built COMMAND ${CMAKE_COMMAND} -E echo "${package_left_out}")
  set_tests_properties(package_not_built PROPERTIES SKIP_REGULAR_EXPRESSION "left out"
    LABELS package TIMEOUT ${unit_timeout})
else()
  add_test(NAME package COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/package/check ${CMAKE_BINARY_DIR}
    ${PROJECT_VERSION})
  set_tests_properties(package PROPERTIES LABELS package TIMEOUT ${install_timeout})
endif()

# The README's first command on a machine without what only the tests need.
add_test(NAME first_command COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/first_command/check ${CMAKE_SOURCE_DIR})
set_tests_properties(first_command PROPERTIES LABELS install SKIP_RETURN_CODE 77
  TIMEOUT ${install_timeout} RESOURCE_LOCK first_command)

# scripts/run's arguments, with DISPLAY unset.
add_test(NAME run_arguments
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/first_command/arguments ${CMAKE_SOURCE_DIR})
set_tests_properties(run_arguments PROPERTIES LABELS install TIMEOUT ${install_timeout})

# ctest -L windows where the Windows program was not configured.
add_test(NAME windows_label_unconfigured
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/first_command/windows_label ${CMAKE_SOURCE_DIR})
set_tests_properties(windows_label_unconfigured PROPERTIES LABELS install
  TIMEOUT ${install_timeout})

# The README's by-hand build and ctest after scripts/run, which must not run
# stale test executables.
add_test(NAME by_hand_after_run
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/first_command/after_run ${CMAKE_SOURCE_DIR})
set_tests_properties(by_hand_after_run PROPERTIES LABELS install TIMEOUT ${install_timeout}
  RESOURCE_LOCK first_command)
