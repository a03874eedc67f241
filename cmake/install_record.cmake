# The record of what `cmake --install` of this tree put in place, and the
# `uninstall` target that removes exactly that. Include this file before any
# install rule: its first step must run before the first file is installed,
# and its last step is added at the end of the directory that includes it.
# CPack's staging install, and the install_manifest.txt that CPack rewrites,
# play no part.
set(INSTALL_RECORD_FILE "${CMAKE_BINARY_DIR}/install_record.txt")
set(install_record_steps "${CMAKE_CURRENT_LIST_DIR}/install_record_steps.cmake")

install(CODE "include(\"${install_record_steps}\")
install_record_begin(\"${CMAKE_BINARY_DIR}/cmake_install.cmake\")" ALL_COMPONENTS)

function(install_record_add_last_step)
  install(CODE "install_record_end(\"${INSTALL_RECORD_FILE}\")" ALL_COMPONENTS)
endfunction()
cmake_language(DEFER CALL install_record_add_last_step)

# `cmake --build build --target uninstall`
add_custom_target(uninstall
                  COMMAND ${CMAKE_COMMAND} -DRECORD=${INSTALL_RECORD_FILE}
                          -P ${CMAKE_CURRENT_LIST_DIR}/uninstall.cmake)

if(BUILD_TESTING)
  # An install into a fresh prefix, a package made after it, and the
  # uninstall: the prefix ends empty; files changed or added after the
  # install, and a folder that was there before it, stay.
  add_test(NAME uninstall_after_package
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                   -DWORK_DIR=${CMAKE_BINARY_DIR}/uninstall_after_package
                   -DUNINSTALL=${CMAKE_CURRENT_LIST_DIR}/uninstall.cmake
                   -P ${CMAKE_CURRENT_LIST_DIR}/uninstall_test.cmake)
  set_tests_properties(uninstall_after_package PROPERTIES TIMEOUT 120)
endif()
