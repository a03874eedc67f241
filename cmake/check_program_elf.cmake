cmake_minimum_required(VERSION 3.21)
# Checks a built program's ELF file: it carries no .comment section, and it
# asks for a program interpreter (the dynamic loader) exactly when it is
# linked dynamically (STATIC off).
execute_process(COMMAND ${READELF} --wide --section-headers --program-headers ${PROGRAM}
                RESULT_VARIABLE code OUTPUT_VARIABLE headers ERROR_VARIABLE headers)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${READELF} failed on ${PROGRAM}:\n${headers}")
endif()
if(headers MATCHES "[] ]\\.comment ")
  message(FATAL_ERROR "${PROGRAM} has a .comment section")
endif()
if(headers MATCHES "\n *INTERP ")
  set(dynamic TRUE)
else()
  set(dynamic FALSE)
endif()
if(STATIC AND dynamic)
  message(FATAL_ERROR "${PROGRAM} is linked dynamically; it should be static")
elseif(NOT STATIC AND NOT dynamic)
  message(FATAL_ERROR "${PROGRAM} is linked statically; it should be dynamic")
endif()
