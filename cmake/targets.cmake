# Targets are made from folders, so that adding a file needs no edit here.

function(ledgrove_glob_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# The names of those of a folder's sub-folders that hold sources.
function(ledgrove_glob_folders result folder)
    file(GLOB_RECURSE entries CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*.cpp)
    list(FILTER entries INCLUDE REGEX "/")
    list(TRANSFORM entries REPLACE "/.*" "")
    list(REMOVE_DUPLICATES entries)
    set(${result} ${entries} PARENT_SCOPE)
endfunction()

# The sources of each folder as one translation unit, which compiles three times faster than its files one by one.
# CMake's own unity builds include by absolute path, and so could not share a cache between checkouts. A folder of
# more than LEDGROVE_UNIT_SOURCES sources is split into units of that many, in name order: one object of a hundred
# sources outgrows the string table that an object file can hold.
set(LEDGROVE_UNIT_SOURCES 60)
function(ledgrove_glob_units result root)
    ledgrove_glob_sources(sources ${root})
    if(NOT LEDGROVE_UNITY)
        set(${result} ${sources} PARENT_SCOPE)
        return()
    endif()
    list(SORT sources)
    set(units)
    foreach(source IN LISTS sources)
        cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
        cmake_path(GET source PARENT_PATH folder)
        string(MAKE_C_IDENTIFIER ${folder} unit)
        if(NOT DEFINED count_of_${unit})
            set(count_of_${unit} 0)
        endif()
        math(EXPR part "${count_of_${unit}} / ${LEDGROVE_UNIT_SOURCES}")
        math(EXPR count_of_${unit} "${count_of_${unit}} + 1")
        if(part GREATER 0)
            string(APPEND unit "_${part}")
        endif()
        string(APPEND text_of_${unit} "#include <${source}>\n")
        list(APPEND units ${unit})
    endforeach()
    list(REMOVE_DUPLICATES units)
    foreach(unit IN LISTS units)
        file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/units/${unit}.cpp CONTENT "${text_of_${unit}}")
    endforeach()
    list(TRANSFORM units REPLACE ".+" "${PROJECT_BINARY_DIR}/units/\\0.cpp")
    set(${result} ${units} PARENT_SCOPE)
endfunction()

# ledgrove_add_layer(NAME FOLDER [DEPENDENCY...]): a static library of every source below the folder.
function(ledgrove_add_layer name folder)
    ledgrove_glob_units(sources ${folder})
    add_library(${name} STATIC ${sources})
    # A type in an unnamed namespace of an included source is not the mistake that this warning takes it for.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_precompile_headers(${name} REUSE_FROM precompiled)
endfunction()

# ledgrove_add_program(NAME FOLDER [DEPENDENCY...]): a console program of every source below the folder.
function(ledgrove_add_program name folder)
    ledgrove_glob_sources(sources ${folder})
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_precompile_headers(${name} REUSE_FROM precompiled)
    add_dependencies(${name} resources)
endfunction()

# A target that only holds a precompiled header for others to reuse.
function(ledgrove_add_precompiled name)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
    target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()
