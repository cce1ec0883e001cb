# Import libraries that load their DLL at the first call into it, not when the program starts. Under Wine, loading and
# starting the common controls, the shell, the printing system and the dialogs costs a page export as much as drawing
# the page, and a run that shows no window needs none of them.

# ledgrove_delay_import(VARIABLE NAME...): sets VARIABLE to an import library for each of the system's libraries, made
# from the toolchain's own import library, that loads its DLL on demand.
function(ledgrove_delay_import variable)
    set(folder ${PROJECT_BINARY_DIR}/delay-import)
    file(MAKE_DIRECTORY ${folder})
    set(libraries)
    foreach(name IN LISTS ARGN)
        set(library ${folder}/lib${name}.a)
        list(APPEND libraries ${library})
        if(EXISTS ${library})
            continue()
        endif()
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=lib${name}.a
                        OUTPUT_VARIABLE original OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        execute_process(COMMAND ${CMAKE_NM} ${original} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
        # A function has both its thunk (T) and its import address (I); a variable only the latter, and stays imported
        # at load time through the original library.
        string(REGEX MATCHALL "[IT] [^\n]+" symbols "${symbols}")
        set(functions)
        set(thunks)
        foreach(symbol IN LISTS symbols)
            if(symbol MATCHES "^I __imp_(.+)$")
                list(APPEND functions ${CMAKE_MATCH_1})
            elseif(symbol MATCHES "^T (.+)$")
                list(APPEND thunks ${CMAKE_MATCH_1})
            endif()
        endforeach()
        list(REMOVE_DUPLICATES functions)
        set(exports)
        foreach(function IN LISTS functions)
            if(function IN_LIST thunks)
                # 32-bit names carry a leading underscore, which the definition file leaves out.
                if(LEDGROVE_ARCH STREQUAL i686)
                    string(REGEX REPLACE "^_" "" function ${function})
                endif()
                string(APPEND exports "    ${function}\n")
            endif()
        endforeach()
        # The DLL's own name is in the original's import descriptor.
        execute_process(COMMAND ${CMAKE_DLLTOOL} --identify ${original} OUTPUT_VARIABLE dll
                        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        file(WRITE ${folder}/${name}.def "LIBRARY ${dll}\nEXPORTS\n${exports}")
        execute_process(COMMAND ${CMAKE_DLLTOOL} --kill-at --def ${folder}/${name}.def --output-delaylib ${library}
                        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    set(${variable} ${libraries} PARENT_SCOPE)
endfunction()
