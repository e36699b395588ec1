# The Windows build's zip, as cpack -G ZIP makes it: the program, the
# README, the licence and the toolkit's licence, in a folder named for the
# version.
set(QUILLMERE_TOOLKIT_LICENCE "" CACHE FILEPATH "The licence of the toolkit linked in")
if(NOT EXISTS "${QUILLMERE_TOOLKIT_LICENCE}")
  message(FATAL_ERROR "QUILLMERE_TOOLKIT_LICENCE must name the toolkit's licence file")
endif()
install(TARGETS quillmere RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
install(FILES ${QUILLMERE_TOOLKIT_LICENCE} DESTINATION . RENAME freeglut-COPYING.txt)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME quillmere)
set(CPACK_PACKAGE_FILE_NAME quillmere-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_STRIP_FILES ON)
include(CPack)
