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
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

include_directories(${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include ${PROJECT_BINARY_DIR}/generated)
add_compile_definitions(KW47_VERSION="${PROJECT_VERSION}" QT_NO_KEYWORDS)
add_compile_options(-fPIC -Wall -Wextra -Wno-missing-field-initializers $<$<BOOL:${MERVALIND_WERROR}>:-Werror>)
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
