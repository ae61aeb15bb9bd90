# Cross-built for Windows on a Unix machine, the build's own helpers (the
# translation check) and every test run under Wine, through
# tests/windows/wine-run.sh with Qt's DLL folder and a Wine prefix of this
# build's own (HMK_WINE_PREFIX chooses another). Configure and test:
#
#   QT=<Qt for Windows, from scripts/windows-qt.sh>
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=$PWD/cmake/mingw-w64-x86_64.cmake \
#         -DCMAKE_PREFIX_PATH=$QT -DQT_HOST_PATH=/usr \
#         -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
#         -DHMK_BUILD_BENCHMARKS=OFF -DHMK_WARNINGS_AS_ERRORS=ON -DCMAKE_BUILD_TYPE=Release
#   cmake --build build-win
#   (cd build-win && ctest -j2 --output-on-failure)
#
# -DCMAKE_CROSSCOMPILING_EMULATOR=<another program> replaces the wrapper;
# given as the wrapper alone, it gets its options from here.
if(NOT (CMAKE_CROSSCOMPILING AND WIN32 AND CMAKE_HOST_UNIX))
    return()
endif()

set(hmk_wine_run ${PROJECT_SOURCE_DIR}/tests/windows/wine-run.sh)
if(NOT CMAKE_CROSSCOMPILING_EMULATOR OR CMAKE_CROSSCOMPILING_EMULATOR STREQUAL hmk_wine_run)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${hmk_wine_run}
        --dlls ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} --prefix ${PROJECT_BINARY_DIR}/wine)
endif()

# Qt's plugins for the programs and tests of the build tree, from a qt.conf
# beside them rather than from variables Wine would not hand on: Qt's
# prefix as Wine sees it (drive Z: is the Unix root).
# qt_standard_project_setup() puts every other program (the tests, the
# translation check) in one folder on Windows.
# Qt's own translations (the Chinese of its dialogs' buttons) are the
# build machine's: this Qt was built without them.
foreach(dir ${PROJECT_BINARY_DIR}/bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    file(CONFIGURE OUTPUT ${dir}/qt.conf CONTENT
         "[Paths]\nPrefix=Z:${QT6_INSTALL_PREFIX}\nTranslations=Z:/usr/share/qt6/translations\n")
endforeach()
