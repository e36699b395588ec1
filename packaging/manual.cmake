# Writes the manual page with the project's version in its title line, the
# one place the version is written being the project's.
# Usage: cmake -DINPUT=PAGE -DOUTPUT=FILE -DVERSION=V -P manual.cmake
file(READ ${INPUT} page)
string(REPLACE "\"Quillmere\" \"User Commands\"" "\"Quillmere ${VERSION}\" \"User Commands\"" page
       "${page}")
file(WRITE ${OUTPUT} "${page}")
