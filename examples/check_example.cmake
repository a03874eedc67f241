# Runs one example: cmake -DPROGRAM=... -DANSWERS=... [-DTASK=SOLE1.DAN] -DLISTING=name
#   -DEXPECTED=file -DWORK_DIR=dir -P check_example.cmake
# The program runs in a fresh WORK_DIR with ANSWERS on standard input and a
# UTF-8 locale; it must end with status 0 and no error output, and LISTING must
# hold exactly the bytes of EXPECTED.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
if(TASK)
  file(COPY "${TASK}" DESTINATION "${WORK_DIR}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${EMULATOR} ${PROGRAM}
                INPUT_FILE "${ANSWERS}"
                WORKING_DIRECTORY "${WORK_DIR}"
                RESULT_VARIABLE status OUTPUT_FILE "${WORK_DIR}/screen.txt"
                ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} < ${ANSWERS}: status ${status}\n${err}")
endif()
if(NOT EXISTS "${WORK_DIR}/${LISTING}")
  message(FATAL_ERROR "${PROGRAM} wrote no ${LISTING} in ${WORK_DIR}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK_DIR}/${LISTING}" "${EXPECTED}"
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${WORK_DIR}/${LISTING} differs from ${EXPECTED}\n"
                      "(compare: iconv -f CP866 -t UTF-8 on both, then diff)")
endif()
