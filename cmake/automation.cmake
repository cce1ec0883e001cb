# The object models are described in IDL: widl makes each a type library and a header of its interfaces, and the
# generator writes the code that would otherwise repeat for every class. Everything lands in the build folder.

find_program(LEDGROVE_WIDL ${LEDGROVE_ARCH}-w64-mingw32-widl REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# The system's IDL files, and the standard type library that every library imports.
find_path(LEDGROVE_SYSTEM_IDL oaidl.idl PATHS /usr/include/wine/wine/windows /usr/include/wine/windows REQUIRED)
find_path(LEDGROVE_STANDARD_TYPE_LIBRARY stdole2.tlb
    PATHS /usr/lib/x86_64-linux-gnu/wine/x86_64-windows /usr/lib/i386-linux-gnu/wine/i386-windows
          /usr/lib/wine/x86_64-windows /usr/lib/wine/i386-windows REQUIRED)

set(LEDGROVE_GENERATED ${PROJECT_BINARY_DIR}/generated)
set(LEDGROVE_GENERATOR ${PROJECT_SOURCE_DIR}/tools/automation/generate.py)
file(GLOB LEDGROVE_GENERATOR_MODULES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/automation/*.py)
if(LEDGROVE_ARCH STREQUAL i686)
    set(widl_width -m32)
else()
    set(widl_width -m64)
endif()

# ledgrove_add_type_library(NAME IDL NUMBER [TEST] [OUTPUT FOLDER]): a target NAME that compiles IDL and the area files
# of its folder's idl/ into NAME.tlb and NAME_idl.h, and runs the generator over them. NUMBER is the library's resource
# number in the module that embeds it. The header and the generated code are included by their path from the generated
# folder, which is the IDL's path from src/ (or FOLDER). A TEST library is embedded only where it is asked for.
function(ledgrove_add_type_library name idl number)
    cmake_parse_arguments(PARSE_ARGV 3 arg "TEST" "OUTPUT" "")
    cmake_path(ABSOLUTE_PATH idl NORMALIZE)
    cmake_path(GET idl PARENT_PATH source_folder)
    if(arg_OUTPUT)
        set(folder ${arg_OUTPUT})
    else()
        cmake_path(RELATIVE_PATH source_folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR}/src OUTPUT_VARIABLE folder)
    endif()
    set(out ${LEDGROVE_GENERATED}/${folder})
    file(GLOB areas CONFIGURE_DEPENDS ${source_folder}/idl/*.idl)
    set(library ${out}/${name}.tlb)
    set(header ${out}/${name}_idl.h)
    add_custom_command(OUTPUT ${library} ${header}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
        COMMAND ${LEDGROVE_WIDL} ${widl_width} -I${source_folder} -I${LEDGROVE_SYSTEM_IDL}
            -L${LEDGROVE_STANDARD_TYPE_LIBRARY} -t -T ${library} -h -H ${header} ${idl}
        DEPENDS ${idl} ${areas}
        COMMENT "Compiling the type library ${name}"
        VERBATIM)
    set(generated ${out}/${name}_dual.h ${out}/${name}_events.h ${out}/${name}_members.md ${out}/${name}_dispatch.h)
    add_custom_command(OUTPUT ${generated}
        COMMAND ${Python3_EXECUTABLE} ${LEDGROVE_GENERATOR} --name ${name} --number ${number} --include ${folder}
            --output ${out} ${idl}
        DEPENDS ${idl} ${areas} ${LEDGROVE_GENERATOR_MODULES}
        COMMENT "Generating the automation code of ${name}"
        VERBATIM)
    add_custom_target(${name} DEPENDS ${library} ${header} ${generated})
    set_property(GLOBAL PROPERTY ledgrove_type_library_${name} ${number} ${library})
    if(NOT arg_TEST)
        set_property(GLOBAL APPEND PROPERTY ledgrove_product_type_libraries ${name})
    endif()
endfunction()

# ledgrove_embed_type_libraries(TARGET [LIBRARY...]): TARGET embeds the product's type libraries and the named ones,
# each under its number, and sees their headers and generated code.
function(ledgrove_embed_type_libraries target)
    get_property(libraries GLOBAL PROPERTY ledgrove_product_type_libraries)
    set(lines)
    set(files)
    foreach(library IN LISTS libraries ARGN)
        get_property(entry GLOBAL PROPERTY ledgrove_type_library_${library})
        list(GET entry 0 number)
        list(GET entry 1 file)
        string(APPEND lines "${number} TYPELIB \"${file}\"\n")
        list(APPEND files ${file})
        add_dependencies(${target} ${library})
    endforeach()
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_type_libraries.rc)
    file(CONFIGURE OUTPUT ${script} CONTENT "${lines}")
    set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${files}")
    target_sources(${target} PRIVATE ${script})
    target_include_directories(${target} PRIVATE ${LEDGROVE_GENERATED})
endfunction()
