# Installing the program and its manual on Linux, and the Debian package
# cpack makes.

include(GNUInstallDirs)
install(TARGETS quillmere RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)

# A build against a toolkit release's source takes the release's library
# along, found beside the program by its run path.
if(platform_toolkit_build)
  get_target_property(toolkit_library GLUT::GLUT IMPORTED_LOCATION)
  get_filename_component(toolkit_libraries ${toolkit_library} DIRECTORY)
  set(private_libraries ${CMAKE_INSTALL_LIBDIR}/quillmere)
  install(DIRECTORY ${toolkit_libraries}/ DESTINATION ${private_libraries} COMPONENT program
          FILES_MATCHING PATTERN "libglut.so.*" PATTERN "pkgconfig" EXCLUDE PATTERN "cmake" EXCLUDE)
  set_target_properties(quillmere PROPERTIES INSTALL_RPATH "$ORIGIN/../${private_libraries}")
endif()

# The manual page as installed: the project's version in its title line.
set(manual_page ${PROJECT_BINARY_DIR}/quillmere.1)
add_custom_command(
  OUTPUT ${manual_page}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/docs/quillmere.1 -DOUTPUT=${manual_page}
          -DVERSION=${PROJECT_VERSION} -P ${CMAKE_CURRENT_SOURCE_DIR}/manual.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/quillmere.1 manual.cmake
  VERBATIM)
install(FILES ${manual_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT manual)

# What a Debian package holds instead of the plain manual page: the page
# compressed, the copyright file written from LICENSE and the changelog.
set(package_files ${PROJECT_BINARY_DIR}/package)
add_custom_command(
  OUTPUT ${package_files}/quillmere.1.gz ${package_files}/changelog.gz ${package_files}/copyright
  COMMAND ${CMAKE_COMMAND} -E make_directory ${package_files}
  COMMAND gzip -9n -c ${manual_page} > ${package_files}/quillmere.1.gz
  COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/changelog > ${package_files}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE
          -DOUTPUT=${package_files}/copyright -P ${CMAKE_CURRENT_SOURCE_DIR}/copyright.cmake
  DEPENDS ${manual_page} changelog ${PROJECT_SOURCE_DIR}/LICENSE copyright.cmake
  VERBATIM)
add_custom_target(package_files ALL DEPENDS ${package_files}/quillmere.1.gz)
install(FILES ${package_files}/quillmere.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${package_files}/copyright ${package_files}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)

# cpack -G DEB: the package's dependencies are read off the binary.
set(CPACK_PACKAGE_NAME quillmere)
set(CPACK_PACKAGE_CONTACT "Quillmere developers <quillmere@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "window with two subwindows that reports every event it gets")
set(CPACK_PACKAGE_DESCRIPTION
    "Quillmere opens one main window holding two child subwindows, each with
its own complete set of drawing and input handlers, and writes every event
the GLUT toolkit delivers to them as a line on standard output: repaints,
resizes, mouse buttons, drags, keys, special keys and the pointer entering
or leaving the main window. It shows how one window holds independent
subwindows, and exactly what the toolkit delivers, in what order.")
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL program debian)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
include(CPack)
