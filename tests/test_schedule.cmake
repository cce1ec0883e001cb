# When each test may run and for how long. ctest reads this once the test programs have listed their tests, so a row
# names tests by a regular expression over their names (PROGRAM.Suite.Test). Expects `test_programs`, whose tests are
# listed in PROGRAM_TESTS.
#
# Each test has two minutes unless a row gives it a limit. Tests that use something which every process on the display
# or in the Wine prefix shares take turns with it through ctest, so that no test's time runs while it waits for
# another. Each also holds a lock of its own while it uses the thing (support/sandbox.h, support/test_printer.h),
# which keeps apart test programs that are run by other means, and fails when ctest gave it no turn: a test that
# takes a lock needs a row here.
#
#   limit  TESTS SECONDS    takes long by design: a limit in proportion to its cost
#   alone  TESTS -          runs with no other test beside it
#   share  TESTS RESOURCE   uses the resource briefly, beside others that share it, and waits for them on its lock
#   hold   TESTS RESOURCE   holds the resource throughout: runs with no other test that shares or holds it
#
# The resources, each with the slots that machine_resources.json gives it:
#   clipboard      one for the display; a seed of the random person replays only where nobody else copies meanwhile.
#   printer        the spooler numbers the jobs of each process from 1 and keeps their files in one folder of the
#                  prefix: two processes printing at once take each other's spool file.
#   user_settings  the user's own registry keys, which a program that a test starts writes and the test puts back.
#   classes        the machine's classes of the prefix, where COM finds the document class: a test that enters the library
#                  there makes every container of the class load the library, where the others rely on the editor or
#                  on OLE's own handler.
cmake_policy(VERSION 3.25)

set(test_schedule
    limit [=[^platform_graphics\.Specimens\.AThousandSheetsLeakNoGdiObject$]=] 600
    # Every cut of the three largest older files is read, some thousands of opens each.
    limit [=[^filters_older\.Versions/CutShort\.AtAnyByteTheBodyFailsOrIsRead/[345]$]=] 300
    # Each seed makes 300 edits and compares the whole chart after each of them and after each undo and redo: 5 to 25 s
    # alone, and five times that on a loaded machine.
    limit [=[^core_model\.Seeds/RandomUndo\.]=] 300
    # Two runs of the editor under the random person, one after the other.
    limit [=[^ui_randomuse\.RandomUseReplay\.]=] 300
    # The person's whole process map, each of its steps waited for: 35 s alone, three times that on a loaded machine.
    limit [=[^ui_endtoend\.PersonsTask\.]=] 300

    # The tests that drive the system's own pointer.
    alone [=[^ui_endtoend\.]=] -
    alone [=[^automation_end_to_end\.]=] -
    # The replay compares two runs of one seed action by action, and whether Paste is offered depends on the
    # clipboard, which every test process that shows the editor's commands opens: a test that copied or held the
    # clipboard open during one run and not the other made the two runs part.
    alone [=[^ui_randomuse\.RandomUseReplay\.]=] -
    # A whole session's documents opened and closed, with the process's GDI objects counted before and after: beside
    # other test programs on a loaded machine it has ended with three objects more, made late and not yet named; alone
    # it has always ended with none more.
    alone [=[^ui_shell\.EditorOnTheSample\.OpeningAndClosingDocumentsAllSessionLong]=] -

    share [=[^core_model\.Seeds/RandomUndo\.]=] clipboard
    share [=[^core_editing\.Components\.ChartsCrossTheClipboard]=] clipboard
    share [=[^core_editing\.Embedding\.(AnotherProgramEmbedsTheCopy|ACopyFromAFileLinks)]=] clipboard
    share [=[^core_editing\.Paste\.(ConnectedShapesCrossTheClipboard|AnotherProgramTakesTheCopy|ASingleOleObject)]=]
        clipboard
    share [=[^core_text\.TextClipboard\.]=] clipboard
    share [=[^platform_base\.ClipboardData\.]=] clipboard
    share [=[^automation_objectmodel\.DiagramClipboard\.]=] clipboard
    share [=[^automation_objectmodel\.OleClipboard\.]=] clipboard
    share [=[^automation_objectmodel\.SelectionClipboard\.]=] clipboard
    share [=[^automation_objectmodel\.TextClipboard\.]=] clipboard
    share [=[^ui_documents\.Components\.CopiedPagesPaste]=] clipboard
    share [=[^ui_text\.TextCommands\.CutCopyAndPaste]=] clipboard
    share [=[^ui_randomuse\.EmptyTextEdit\.]=] clipboard
    share [=[^ui_view\.InsertObject\.(CancellingTheDialogsChangesNothing|PasteSpecialNamesTheEditorsOwnCopy)]=] clipboard
    share [=[^ui_view\.NoteViewer\.TheFocusedNoteIsWhatTheFormatAndEditCommandsActOn$]=] clipboard
    hold [=[^ui_randomuse\.(Samples/RandomUse|RandomUseReplay)\.]=] clipboard

    hold [=[^filters_print\.Printing]=] printer
    hold [=[^automation_random_calls\.RandomCalls\.MembersThatQuitSavePrint]=] printer
    hold [=[^automation_objectmodel\.DiagramPrinting\.]=] printer
    hold [=[^automation_random_calls\.RandomCalls\.MembersThatQuitSavePrint]=] clipboard
    hold [=[^ui_view\.(PrintDialog|DocumentPrint)\.]=] printer
    hold [=[^ui_view\.NoteViewer\.PrintNote]=] printer
    hold [=[^ui_server\.Server\.AsAnActiveDocumentTheDiagramFillsTheContainersViewPrints]=] printer
    hold [=[^ui_endtoend\.PersonsTask\.]=] printer

    hold [=[^library\.DocumentServer\.]=] classes
    # One test enters an image editor's class among the machine's classes, which another expects to find missing.
    hold [=[^ui_view\.ProgramInserts\.TheImageEditor]=] classes
    share [=[^ui_view\.ProgramInserts\.WithoutTheirPrograms]=] classes
    share [=[^ui_server\.LocalServer\.]=] classes
    share [=[^core_editing\.Embedding\.]=] classes
    # The editor's own program enters the application object and the documents among the machine's classes.
    hold [=[^automation_outside\.]=] classes
    hold [=[^automation_end_to_end\.]=] classes

    hold [=[^library\.(Viewer|EditorProgram)\.]=] user_settings
    hold [=[^platform_base\.Sandbox\.WhatAStartedProgramWritesToTheUsersSettings]=] user_settings
    hold [=[^ui_server\.LocalServer\.]=] user_settings
    hold [=[^automation_outside\.]=] user_settings
    hold [=[^ui_endtoend\.EditorProgram\.]=] user_settings
    hold [=[^automation_end_to_end\.]=] user_settings
    hold [=[^automation_drawing\.Engines/OrderLane\.]=] user_settings)

# A random-call run asked for with more calls than the 3,000 of the ordinary run takes long by design: about 10 ms a
# call alone once the calls have grown the charts, and up to four times that on a loaded machine.
set(random_calls "$ENV{LEDGROVE_RANDOM_CALLS}")
if(random_calls MATCHES "^[0-9]+$" AND random_calls GREATER 3000)
    math(EXPR random_calls_limit "${random_calls} * 40 / 1000")
    list(APPEND test_schedule limit [=[^automation_random_calls\.]=] ${random_calls_limit})
endif()

# As many as may ever share a resource at once: machine_resources.json gives each resource these slots, and a test that
# holds one takes them all.
set(resource_slots 64)

foreach(program IN LISTS test_programs)
    foreach(test IN LISTS ${program}_TESTS)
        set(limit)
        set(alone)
        set(groups)
        set(rows ${test_schedule})
        while(rows)
            list(POP_FRONT rows kind pattern value)
            if(NOT test MATCHES "${pattern}")
                continue()
            elseif(kind STREQUAL "limit")
                set(limit ${value})
            elseif(kind STREQUAL "alone")
                set(alone TRUE)
            elseif(kind STREQUAL "share")
                list(APPEND groups "${value}:1")
            elseif(kind STREQUAL "hold")
                list(APPEND groups "${value}:${resource_slots}")
            else()
                message(FATAL_ERROR "test_schedule.cmake: no such kind of row: ${kind}")
            endif()
        endwhile()
        if(limit)
            set_tests_properties("${test}" PROPERTIES TIMEOUT ${limit})
        endif()
        if(alone)
            set_tests_properties("${test}" PROPERTIES RUN_SERIAL TRUE)
        endif()
        if(groups)
            # One group, which takes its slots of each resource.
            string(REPLACE ";" "," groups "${groups}")
            set_tests_properties("${test}" PROPERTIES RESOURCE_GROUPS "${groups}")
        endif()
    endforeach()
endforeach()
