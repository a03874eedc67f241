# Writes the Russian manual page INPUT as the help page OUTPUT with mandoc,
# styled by help.css, its references to other pages linked to NAME.html.
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
execute_process(COMMAND ${MANDOC} -K utf-8 -T html -O style=help.css,man=%N.html ${INPUT}
                OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "mandoc could not write ${OUTPUT} from ${INPUT}")
endif()
