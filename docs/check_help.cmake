# Runs PROGRAM --help and --version in an empty folder: both exit 0, the help
# names the manual page (man NAME), the version is "NAME VERSION", and the
# folder stays empty. An unknown argument is ignored: the program runs as
# usual (here on empty input). EMULATOR, when set, runs the program.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(ENV{LC_ALL} C.UTF-8)
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" --help WORKING_DIRECTORY "${WORK_DIR}"
                RESULT_VARIABLE status OUTPUT_VARIABLE help INPUT_FILE /dev/null)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "--help ended with ${status}")
endif()
string(FIND "${help}" "man ${NAME}\n" at)
if(at LESS 0)
  message(FATAL_ERROR "--help does not name the manual page:\n${help}")
endif()
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" --version WORKING_DIRECTORY "${WORK_DIR}"
                RESULT_VARIABLE status OUTPUT_VARIABLE version INPUT_FILE /dev/null)
if(NOT status EQUAL 0 OR NOT version STREQUAL "${NAME} ${VERSION}\n")
  message(FATAL_ERROR "--version ended with ${status} and printed '${version}'")
endif()
file(GLOB left "${WORK_DIR}/*")
if(left)
  message(FATAL_ERROR "--help or --version left files: ${left}")
endif()
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" --unknown WORKING_DIRECTORY "${WORK_DIR}"
                OUTPUT_VARIABLE screen ERROR_VARIABLE errors INPUT_FILE /dev/null)
string(FIND "${screen}" "man ${NAME}" at)
if(NOT at LESS 0)
  message(FATAL_ERROR "an unknown argument gave the help")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
