# The resources of each Windows program: a version (the name, a description,
# the project's version, the copyright line), the icon and a manifest (the
# systems it is made for, long paths, no elevation). What Explorer shows in a
# program's properties comes from here. On other systems nothing is done.
#
#   add_windows_resources(<target> NAME <name> DESCRIPTION <text>)
#
# With BUILD_TESTING each program's resources are checked as the system reads
# them (the test windows_resources.<name>).
set(WINDOWS_RESOURCES_DIR ${CMAKE_CURRENT_LIST_DIR}/../packaging/windows)
cmake_path(NORMAL_PATH WINDOWS_RESOURCES_DIR)
set(WINDOWS_COPYRIGHT "© 2026 The site calculators developers")

if(WIN32)
  enable_language(RC)
  if(BUILD_TESTING)
    add_executable(resources_check ${PROJECT_SOURCE_DIR}/tests/windows/resources_check.cc)
    target_link_libraries(resources_check PRIVATE version)
  endif()
endif()

function(add_windows_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "NAME;DESCRIPTION" "")
  if(NOT WIN32)
    return()
  endif()
  if(NOT arg_NAME OR NOT arg_DESCRIPTION)
    message(FATAL_ERROR "add_windows_resources(${target}) needs NAME and DESCRIPTION")
  endif()

  # A resource string doubles its quotes.
  set(RESOURCE_NAME ${arg_NAME})
  string(REPLACE "\"" "\"\"" RESOURCE_DESCRIPTION "${arg_DESCRIPTION}")
  string(REPLACE "\"" "\"\"" RESOURCE_COPYRIGHT "${WINDOWS_COPYRIGHT}")
  set(RESOURCE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
  set(RESOURCE_VERSION_DOTS ${RESOURCE_VERSION}.0)
  set(RESOURCE_VERSION_COMMAS
      "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  set(RESOURCE_ICON ${WINDOWS_RESOURCES_DIR}/calculators.ico)
  set(RESOURCE_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${WINDOWS_RESOURCES_DIR}/program.manifest.in ${RESOURCE_MANIFEST} @ONLY)
  configure_file(${WINDOWS_RESOURCES_DIR}/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${RESOURCE_ICON} ${RESOURCE_MANIFEST})

  if(BUILD_TESTING)
    set(expected ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.txt)
    file(WRITE ${expected}
         "ProductName=${arg_NAME}\n"
         "InternalName=${arg_NAME}\n"
         "OriginalFilename=${arg_NAME}.exe\n"
         "FileDescription=${arg_DESCRIPTION}\n"
         "FileVersion=${RESOURCE_VERSION}\n"
         "ProductVersion=${RESOURCE_VERSION}\n"
         "LegalCopyright=${WINDOWS_COPYRIGHT}\n")
    # Under the emulator the program is named relative to its folder.
    add_test(NAME windows_resources.${arg_NAME}
             COMMAND resources_check $<TARGET_FILE_NAME:${target}> ${expected}
             WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>)
  endif()
endfunction()
