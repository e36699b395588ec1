# Builds the program alone, in build/: nothing that only the tests or the
# benchmark use is looked for, so this works before scripts/test has
# installed their packages. The test command turns them back on.
build_program() {
    cmake -S . -B build -DBUILD_TESTING=OFF >/dev/null
    cmake --build build --parallel "$(nproc)" --target quillmere >/dev/null
}
