# Writes the Debian package's machine-readable copyright file from LICENSE:
# cmake -DLICENSE=... -DOUTPUT=... -P copyright.cmake
file(READ "${LICENSE}" text)
string(REGEX REPLACE "\n+$" "" text "${text}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" holder "${text}")
set(holder "${CMAKE_MATCH_1}")
# Below the first line the licence text is indented by one space, with a
# lone dot for each empty line.
string(REGEX REPLACE "^MIT License\n\nCopyright[^\n]*\n\n" "" body "${text}")
string(REPLACE "\n\n" "\n.\n" body "${body}")
string(REPLACE "\n" "\n " body "${body}")
file(WRITE "${OUTPUT}"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: quillmere

Files: *
Copyright: ${holder}
License: Expat
 ${body}
")
