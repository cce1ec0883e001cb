# What every target is compiled and linked with.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_CXX_USE_RESPONSE_FILE_FOR_INCLUDES OFF)

add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN _USE_MATH_DEFINES _WIN32_WINNT=0x0601)
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-Wall;-Wextra;-Werror;-Wno-missing-field-initializers;-Wa,-mbig-obj>")
add_link_options(-static)

if(LEDGROVE_CHECKED)
    # Line tables are enough for a backtrace, and cost far less to compile and link than full debug information.
    set(LEDGROVE_DEBUG_INFO -g1 CACHE STRING "-g for a debugger's view of variables")
    set(checks -fsanitize=undefined -fsanitize-undefined-trap-on-error -fstack-protector-strong)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-gdwarf-4;${LEDGROVE_DEBUG_INFO};${checks}>")
    add_link_options(-fstack-protector-strong)
    # GNU ld needs half a minute for a test program, and lld half a second.
    add_link_options(-B${CMAKE_CURRENT_LIST_DIR}/lld/ -fno-use-linker-plugin)
elseif(CMAKE_BUILD_TYPE STREQUAL Release)
    # These three guess at what inlined library code might do, and guess wrong in GCC 12.
    add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wno-maybe-uninitialized;-Wno-restrict;-Wno-stringop-overflow>")
endif()

# Thin archives only list their objects, which saves copying a hundred megabytes after every change.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcTS <TARGET> <LINK_FLAGS> <OBJECTS>")

find_program(CCACHE ccache)
if(CCACHE)
    # Paths relative to the checkout let all checkouts share one cache. The cache keeps its check of the headers'
    # times: a header that changes while a file that includes it compiles (a checkout rebased under a build) would
    # otherwise file the object made from the old header under the new one, for every checkout to take.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

# Only Boost's folder may be seen: the rest of the host's include folder is not for Windows.
set(LEDGROVE_BOOST /usr/include/boost CACHE PATH "Boost's header folder")
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/external)
file(CREATE_LINK ${LEDGROVE_BOOST} ${PROJECT_BINARY_DIR}/external/boost SYMBOLIC)

include_directories(${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR})
include_directories(SYSTEM ${PROJECT_BINARY_DIR}/external)

set(LEDGROVE_PRECOMPILED_HEADERS
    <algorithm> <array> <chrono> <cmath> <cstring> <deque> <functional> <list> <map> <memory> <numeric> <optional>
    <ranges> <set> <span> <stdexcept> <string> <string_view> <typeindex> <unordered_map> <unordered_set> <utility>
    <variant> <vector> <platform/base/system/win32.h>)

# Those that drawing a page does not need are loaded on demand (delay_load.cmake), where GNU ld links: lld takes such
# import libraries' tables for load-time ones.
set(LEDGROVE_ON_DEMAND bcrypt comctl32 comdlg32 crypt32 oleaut32 oledlg shell32 shlwapi windowscodecs winspool)
if(NOT LEDGROVE_CHECKED)
    include(${CMAKE_CURRENT_LIST_DIR}/delay_load.cmake)
    ledgrove_delay_import(LEDGROVE_ON_DEMAND ${LEDGROVE_ON_DEMAND})
endif()
set(LEDGROVE_SYSTEM_LIBRARIES ${LEDGROVE_ON_DEMAND} gdi32 imm32 msimg32 ole32 psapi uuid)
