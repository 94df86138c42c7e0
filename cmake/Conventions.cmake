# How every target of the project is compiled, and the functions that the folders' lists share.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${PROJECT_SOURCE_DIR}/cmake/cached_compile.sh ${CCACHE})
endif()

include_directories(${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include ${PROJECT_BINARY_DIR}/generated)
add_compile_definitions(KW47_VERSION="${PROJECT_VERSION}" QT_NO_KEYWORDS)
# A switch over an enum that has no default and lacks an enumerator is an error in every build, not only where warnings
# are (MERVALIND_WERROR, which CI sets): the switches over the colour slots and the spectrum's modes are how the build
# names the place that a new slot or mode needs (docs/extending.md).
add_compile_options(-fPIC -Wall -Wextra -Wno-missing-field-initializers -Werror=switch
    $<$<BOOL:${MERVALIND_WERROR}>:-Werror>)
if(CMAKE_CXX_COMPILER_ID STREQUAL Clang)
    # Exports have C names but C++ types, and clang finds fault with the inside of g++ 12's std::stable_sort.
    add_compile_options(-Wno-return-type-c-linkage -Wno-deprecated-declarations "SHELL:-Xclang -fno-pch-timestamp")
endif()
add_link_options(LINKER:--as-needed)

if(MERVALIND_SANITIZE)
    add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# For the libraries whose loops run over whole recordings, and for the yardsticks that those loops are measured
# against: loops on the vector units at -O2. Files are built for the baseline instructions of the processor (SSE2 on
# x86-64); a loop that needs more has a second build for AVX2, chosen at the loop's first call
# (platform/vector_units.h). Floating-point operations keep their order, so every result stays the same to the bit.
set(VECTOR_LOOP_OPTIONS -ftree-vectorize)

# What the compiler would let pass, checked before anything is compiled: that the count of each enum is its last
# enumerator (cmake/CountIsLast.cmake). It looks again whenever a source file changes, and every target of the project
# waits for it (`wait_for_conventions`), so that the build of any target names what to put right.
set(convention_folders app bench fuzz include libs platform tests tools)
list(TRANSFORM convention_folders APPEND /*.h OUTPUT_VARIABLE convention_patterns)
list(TRANSFORM convention_folders APPEND /*.cpp OUTPUT_VARIABLE cpp_patterns)
list(APPEND convention_patterns ${cpp_patterns})
list(TRANSFORM convention_patterns PREPEND ${PROJECT_SOURCE_DIR}/)
file(GLOB_RECURSE convention_sources CONFIGURE_DEPENDS ${convention_patterns})
list(JOIN convention_folders " " folders)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/count_is_last.stamp
    COMMAND ${CMAKE_COMMAND} -D ROOT=${PROJECT_SOURCE_DIR} -D "FOLDERS=${folders}"
        -D STAMP=${PROJECT_BINARY_DIR}/count_is_last.stamp -P ${PROJECT_SOURCE_DIR}/cmake/CountIsLast.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/cmake/CountIsLast.cmake ${convention_sources}
    COMMENT "Checking that each enum's count is its last enumerator" VERBATIM)
add_custom_target(conventions ALL DEPENDS ${PROJECT_BINARY_DIR}/count_is_last.stamp)

# Makes every target defined in `folder` and below it wait for the checks of the conventions.
function(wait_for_conventions folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        if(NOT target STREQUAL conventions)
            add_dependencies(${target} conventions)
        endif()
    endforeach()
    get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(below IN LISTS folders)
        wait_for_conventions(${below})
    endforeach()
endfunction()

# What most files include. All of QtWidgets would cost each file more than it saves.
set(COMMON_HEADERS <algorithm> <array> <chrono> <cmath> <filesystem> <functional> <map> <memory> <optional> <ranges>
    <span> <string> <vector> <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDateTime> <QDialog> <QGroupBox>
    <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QPushButton> <QRadioButton> <QTimer>)

# Sets `variable` to the source files in and below `folder`.
function(collect_sources variable folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# Places `target` in the program folder of `edition`, from where it finds its neighbours wherever the folder is copied.
function(place_in_program_folder target edition name)
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME ${name}
        PREFIX ""
        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${edition}
        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${edition}
        BUILD_WITH_INSTALL_RPATH ON
        INSTALL_RPATH $ORIGIN)
endfunction()
