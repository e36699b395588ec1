# Builds the Windows program in build/windows, or the folder named, with
# mingw-w64: the toolkit first, from QUILLMERE_FREEGLUT_SOURCE (its release
# tarball or a folder) or, where that is unset, from its public repository
# at the release the program is tested with, as a static library; then
# quillmere.exe and the zip, and with QUILLMERE_WINDOWS_TESTS set the unit
# tests for Windows too, which CTest runs under Wine in build/windows/program.
# Needs windows_build_packages, and windows_test_packages for the tests.

freeglut_commit=63c0e78d84ecbfcf8accd8bac04404427899053b

build_windows() {
    local out source
    out=$(realpath -m "${1:-build/windows}")
    source=$out/freeglut-source
    local toolchain=cmake/mingw-w64-x86_64.cmake
    mkdir -p "$out"
    if [ ! -f "$out/freeglut/lib/libfreeglut_static.a" ]; then
        rm -rf "$source"
        if [ -z "${QUILLMERE_FREEGLUT_SOURCE:-}" ]; then
            git clone --quiet https://github.com/freeglut/freeglut "$source"
            git -C "$source" checkout --quiet "$freeglut_commit"
        elif [ -d "$QUILLMERE_FREEGLUT_SOURCE" ]; then
            cp -r "$QUILLMERE_FREEGLUT_SOURCE" "$source"
        else
            mkdir -p "$source"
            tar -xzf "$QUILLMERE_FREEGLUT_SOURCE" -C "$source" --strip-components=1
        fi
        cmake -S "$source" -B "$out/freeglut-build" -DCMAKE_TOOLCHAIN_FILE="$PWD/$toolchain" \
            -DCMAKE_BUILD_TYPE=Release -DFREEGLUT_BUILD_SHARED_LIBS=OFF \
            -DFREEGLUT_BUILD_STATIC_LIBS=ON -DFREEGLUT_BUILD_DEMOS=OFF \
            -DCMAKE_INSTALL_PREFIX="$out/freeglut" >"$out/freeglut.log" 2>&1 &&
            cmake --build "$out/freeglut-build" --parallel "$(nproc)" --target install \
                >>"$out/freeglut.log" 2>&1 ||
            { tail -n 20 "$out/freeglut.log" >&2; echo "the toolkit did not build; see $out/freeglut.log" >&2; return 1; }
    fi
    local tests=(-DBUILD_TESTING=OFF)
    if [ -n "${QUILLMERE_WINDOWS_TESTS:-}" ]; then
        # The Wine template is the one the X build's Wine cases use.
        tests=(-DBUILD_TESTING=ON -DQUILLMERE_REQUIRE_TESTS=ON
            -DQUILLMERE_GOOGLETEST_SOURCE=/usr/src/googletest
            -DQUILLMERE_WINE_TEMPLATE="$PWD/build/wine/template")
    fi
    cmake -S . -B "$out/program" -DCMAKE_TOOLCHAIN_FILE="$PWD/$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_ROOT_PATH="$out/freeglut" \
        -DQUILLMERE_TOOLKIT_LICENCE="$source/COPYING" ${QUILLMERE_WERROR:+-DQUILLMERE_WERROR=ON} \
        "${tests[@]}" >/dev/null
    cmake --build "$out/program" --parallel "$(nproc)" >/dev/null
    cp "$out/program/quillmere.exe" "$out/quillmere.exe"
    rm -f "$out/program/"quillmere-*-windows-x86_64.zip "$out/"quillmere-*-windows-x86_64.zip
    (cd "$out/program" && cpack -G ZIP >/dev/null)
    cp "$out/program/"quillmere-*-windows-x86_64.zip "$out/"
}

# clang-tidy over src/win32, for Windows as mingw-w64 compiles it: its C++
# library's and Windows' headers, and the toolkit's that build_windows
# installed; the compiler's own intrinsics headers are GCC's, for which
# clang's stand in.
tidy_windows() {
    local compiler=x86_64-w64-mingw32-g++-posix includes=() folder
    local own fixed
    own=$(realpath "$("$compiler" -print-file-name=include)")
    fixed=$(realpath "$("$compiler" -print-file-name=include-fixed)")
    while read -r folder; do
        folder=$(realpath "$folder")
        if [ "$folder" != "$own" ] && [ "$folder" != "$fixed" ]; then
            includes+=(-isystem "$folder")
        fi
    done < <("$compiler" -xc++ -E -v /dev/null 2>&1 |
        sed -n '/#include <...> search starts here:/,/End of search list./{s/^ //p}')
    printf '%s\0' src/win32/*.cpp | xargs -0 -P "$(nproc)" -I{} clang-tidy --quiet {} -- \
        --target=x86_64-w64-mingw32 -std=c++20 -Isrc -DFREEGLUT_STATIC \
        -isystem build/windows/freeglut/include "${includes[@]}"
}
