# Builds the program alone, in build/. The tests stay configured (or are
# left out, with a message, where their packages are missing), so that the
# README's by-hand build and ctest after this build and run the current
# tests, never ones an earlier build left behind; only the program is built.
build_program() {
    cmake -S . -B build -DBUILD_TESTING=ON >/dev/null
    cmake --build build --parallel "$(nproc)" --target quillmere >/dev/null
}
