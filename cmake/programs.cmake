# The programs of programs.list and the one function that makes a program
# from its folder.

# PROGRAMS: the names in the list's order; PROGRAM_FOLDER_<name> and
# PROGRAM_SUMMARY_<name> for each.
file(STRINGS ${PROJECT_SOURCE_DIR}/programs.list program_lines REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/programs.list)
set(PROGRAMS "")
foreach(line IN LISTS program_lines)
  if(line MATCHES "^([A-Za-z0-9_-]+)[ \t]+([A-Za-z0-9_/-]+)[ \t]+(.+)$")
    list(APPEND PROGRAMS ${CMAKE_MATCH_1})
    set(PROGRAM_FOLDER_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
    set(PROGRAM_SUMMARY_${CMAKE_MATCH_1} "${CMAKE_MATCH_3}")
  endif()
endforeach()

# A WebAssembly program (cmake/emscripten.cmake) runs in a page's worker and
# under node. NAME.js defines one name, the function Module(settings) that
# makes and runs the program; node running NAME.js calls it itself. The
# program has no file system of emscripten's: its platform makes its own file
# calls. Its memory grows as the run needs, and the end of main ends the run,
# telling its host the exit code.
set(WEB_PROGRAM_START ${PROJECT_SOURCE_DIR}/textio/platform/platform_web_start.js)
set(WEB_PROGRAM_LINK_OPTIONS
    -sENVIRONMENT=web,worker,node -sMODULARIZE=1 "SHELL:--extern-post-js ${WEB_PROGRAM_START}"
    -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0 -sEXIT_RUNTIME=1)

# add_calculator(NAME DESCRIPTION <text> LIBRARY <sources>...
#                [LINK <libraries>...]
#                [WINDOWS_TESTS <gtest filter>] [TEST_DEFINITIONS <definitions>...])
#
# In a program's folder: the library <name lower-case>_lib of the sources,
# which the program's main.cc and its tests link; the program itself, linked
# statically unless STATIC_PROGRAMS is off, and installed; and, with the
# tests, one test binary of every *_test.cc of the folder. The tests that run
# the built program need the POSIX runner and are left out on Windows: by
# their names, *_e2e_test.cc (redirected input), *_pty_test.cc (a
# pseudo-terminal) and *_vs_program_test.cc (in-process against the
# program). DESCRIPTION is what Windows shows as the program file's
# description (cmake/windows_resources.cmake). LINK names further libraries
# the library builds on (another program's library whose files it reads).
# WINDOWS_TESTS names the suites of end-to-end tests on redirected input
# that run again against another build's programs, the Windows ones and the
# arm64 ones (see discover_emulated_tests).
function(add_calculator name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION;WINDOWS_TESTS" "LIBRARY;LINK;TEST_DEFINITIONS")
  string(TOLOWER ${name} lower)
  set(library ${lower}_lib)
  add_library(${library} STATIC ${arg_LIBRARY})
  target_include_directories(${library} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${library} PUBLIC textio ${arg_LINK})

  add_executable(${name} main.cc)
  target_link_libraries(${name} PRIVATE ${library})
  add_windows_resources(${name} NAME ${name} DESCRIPTION "${arg_DESCRIPTION}")
  set(static OFF)
  if(EMSCRIPTEN)
    target_link_options(${name} PRIVATE ${WEB_PROGRAM_LINK_OPTIONS})
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${WEB_PROGRAM_START})
  elseif(STATIC_PROGRAMS AND NOT SANITIZE AND NOT FUZZ)
    set(static ON)
    target_link_options(${name} PRIVATE -static)
  endif()
  # The ELF file keeps no .comment section (the compilers' names and versions).
  if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF" AND CMAKE_OBJCOPY)
    add_custom_command(TARGET ${name} POST_BUILD
                       COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:${name}>)
    if(BUILD_TESTING AND CMAKE_READELF)
      add_test(NAME elf_${name}
               COMMAND ${CMAKE_COMMAND} -DREADELF=${CMAKE_READELF} -DPROGRAM=$<TARGET_FILE:${name}>
                       -DSTATIC=${static} -P ${PROJECT_SOURCE_DIR}/cmake/check_program_elf.cmake)
    endif()
  endif()
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  if(NOT BUILD_TESTING)
    return()
  endif()
  file(GLOB tests CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cc)
  set(program_tests ${tests})
  list(FILTER tests EXCLUDE REGEX "_(e2e|pty|vs_program)_test\\.cc$")
  list(FILTER program_tests INCLUDE REGEX "_(e2e|pty|vs_program)_test\\.cc$")
  add_executable(${lower}_test ${tests})
  target_link_libraries(${lower}_test PRIVATE ${library} textio_fake GTest::gtest_main)
  if(arg_TEST_DEFINITIONS)
    target_compile_definitions(${lower}_test PRIVATE ${arg_TEST_DEFINITIONS})
  endif()
  if(NOT WIN32 AND program_tests)
    target_sources(${lower}_test PRIVATE ${program_tests})
    target_link_libraries(${lower}_test PRIVATE program_runner)
    target_compile_definitions(${lower}_test PRIVATE PROGRAM_PATH="$<TARGET_FILE:${name}>")
    add_dependencies(${lower}_test ${name})
  endif()
  discover_tests(${lower}_test)
  if(arg_WINDOWS_TESTS)
    discover_emulated_tests(${lower}_test "${arg_WINDOWS_TESTS}")
  endif()
endfunction()

# add_example(program name answers listing expected [task]): in the program's
# folder, a test that runs the program in a fresh folder with the answer file
# of examples/ on standard input (and the task file of examples/ copied in);
# the listing it writes must equal the expected bytes of examples/expected/.
#
# Every example is also a line of examples.txt in the build folder: program,
# answers, listing, expected listing and task file (or "-"), relative to
# examples/, for CI to run the packaged programs on.
function(add_example program name answers listing expected)
  set(examples ${PROJECT_SOURCE_DIR}/examples)
  set(task "")
  set(task_field "-")
  if(ARGN)
    set(task ${examples}/${ARGN})
    set(task_field ${ARGN})
  endif()
  set_property(GLOBAL APPEND_STRING PROPERTY CALCULATOR_EXAMPLES
               "${program} ${answers} ${listing} ${expected} ${task_field}\n")
  if(NOT BUILD_TESTING)
    return()
  endif()
  add_test(NAME example_${name}
           COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}>
                   "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                   -DANSWERS=${examples}/${answers}
                   -DTASK=${task} -DLISTING=${listing}
                   -DEXPECTED=${examples}/expected/${expected}
                   -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/example_${name}
                   -P ${examples}/check_example.cmake)
  set_tests_properties(example_${name} PROPERTIES TIMEOUT 60)
endfunction()

# Writes examples.txt; called once, after every program's folder.
function(write_example_list)
  get_property(lines GLOBAL PROPERTY CALCULATOR_EXAMPLES)
  file(WRITE ${CMAKE_BINARY_DIR}/examples.txt "${lines}")
endfunction()
