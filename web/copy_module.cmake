# Copies INPUT (or the files of INPUTS, separated by commas, one after another) to OUTPUT without
# the source-map comment of its last line.
# cmake -DINPUT=file | -DINPUTS=file,file -DOUTPUT=file -P copy_module.cmake
if(INPUT)
  set(INPUTS ${INPUT})
endif()
string(REPLACE "," ";" INPUTS "${INPUTS}")
set(text "")
foreach(input IN LISTS INPUTS)
  file(READ ${input} part)
  string(REGEX REPLACE "\n//# sourceMappingURL=[^\n]*\n?$" "\n" part "${part}")
  string(APPEND text "${part}")
endforeach()
file(WRITE ${OUTPUT} "${text}")
