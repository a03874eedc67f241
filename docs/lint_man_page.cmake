# Lints one manual page: cmake -DPAGE=file -DGROFF=groff [-DMANDOC=mandoc] -P lint_man_page.cmake
# Fails on any message of either tool. The pages are UTF-8: groff reads them
# through its preprocessor for input encodings (-k) and formats for a UTF-8
# device, as man does on a UTF-8 terminal.
if(NOT GROFF)
  message("MAN LINT SKIPPED: groff is not installed (Debian package groff-base)")
  return()
endif()

execute_process(COMMAND ${GROFF} -ww -z -man -k -Tutf8 ${PAGE}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out STREQUAL "" OR NOT err STREQUAL "")
  message(FATAL_ERROR "groff -ww -z -man: ${PAGE} (status ${status})\n${out}${err}")
endif()

if(MANDOC)
  execute_process(COMMAND ${MANDOC} -T lint -W all -K utf-8 ${PAGE}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(messages "${out}${err}")
  if(PAGE MATCHES "/ru/")
    # mandoc measures a line after turning each Cyrillic letter into a
    # seven-byte escape, so its line-length advice is no measure for these pages.
    string(REGEX REPLACE "[^\n]*STYLE: input text line longer than 80 bytes[^\n]*\n?" ""
           messages "${messages}")
    if(messages STREQUAL "" AND status EQUAL 1)
      set(status 0)
    endif()
  endif()
  if(NOT status EQUAL 0 OR NOT messages STREQUAL "")
    message(FATAL_ERROR "mandoc -T lint: ${PAGE} (status ${status})\n${messages}")
  endif()
else()
  message("mandoc is not installed (Debian package mandoc): only groff checked ${PAGE}")
endif()
