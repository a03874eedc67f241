# The packages: on Linux the Debian package (cpack -G DEB) with the
# programs, their manual pages in English and Russian, the README and the
# examples; on Windows a zip (cpack -G ZIP) with the programs, a
# read-me for Notepad (UTF-8 with a byte-order mark, lines ended by CR LF)
# and the licence (LICENSE.txt, lines ended by CR LF). The Debian package
# carries the licence in its copyright file.
set(CPACK_PACKAGE_NAME "site-calculators")
set(CPACK_PACKAGE_VENDOR "The site calculators developers")
set(CPACK_PACKAGE_CONTACT "Site calculators maintainers <maintainers@users.noreply.c-seed-88fd20fe.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculators for a civil-engineering diploma project")
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# One line a program of programs.list.
set(program_lines "")
foreach(program IN LISTS PROGRAMS)
  string(APPEND program_lines "\n ${program} - ${PROGRAM_SUMMARY_${program}};")
endforeach()
string(REGEX REPLACE ";$" "." program_lines "${program_lines}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Console calculators for the foundation and labour-safety sections of a
civil-engineering diploma project. Each leads a Russian dialogue and writes a
results listing in code page 866 into the current folder; site-report turns a
listing into a Word document and a drawing for the explanatory note:${program_lines}
.
Консольные расчёты для разделов «Основания и фундаменты» и «Охрана
труда» дипломного проекта: подошва фундамента по расчётному сопротивлению
грунта, освещение площадки прожекторами с трёх мачт, огнестойкость
железобетонной плиты, давление на грунт под гусеницей крана; листинг
любого расчёта переводится в документ Word и чертёж для записки.")

if(WIN32)
  # The programs are linked without symbols: a strip would only stamp the
  # time into them, and the package would not carry them as built.
  set(CPACK_STRIP_FILES OFF)
  set(readme_source ${PROJECT_SOURCE_DIR}/docs/windows-readme.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme_source})
  file(READ ${readme_source} readme_text)
  string(REPLACE "\n" "\r\n" readme_text "${readme_text}")
  string(ASCII 239 187 191 byte_order_mark)
  file(WRITE ${CMAKE_BINARY_DIR}/README.txt "${byte_order_mark}${readme_text}")
  install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CPACK_RESOURCE_FILE_LICENSE})
  file(READ ${CPACK_RESOURCE_FILE_LICENSE} license_text)
  string(REPLACE "\n" "\r\n" license_text "${license_text}")
  file(WRITE ${CMAKE_BINARY_DIR}/LICENSE.txt "${license_text}")
  install(FILES ${CMAKE_BINARY_DIR}/LICENSE.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME site-calculators-windows)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()

# The files of a Debian package that an install tree has no use for.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  find_program(GZIP_EXECUTABLE gzip)
  set(changelog "${CMAKE_BINARY_DIR}/packaging/changelog")
  file(WRITE "${changelog}"
       "site-calculators (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
       "  * The four calculators with manual pages, examples and --help.\n\n"
       " -- ${CPACK_PACKAGE_CONTACT}  Thu, 24 Dec 2026 00:00:00 +0000\n")
  add_custom_command(OUTPUT "${changelog}.gz"
                     COMMAND ${GZIP_EXECUTABLE} -9nf -k "${changelog}"
                     DEPENDS "${changelog}")
  add_custom_target(package_changelog ALL DEPENDS "${changelog}.gz")
  install(FILES "${changelog}.gz" DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT deb)
  install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT deb)
  if(STATIC_PROGRAMS)
    # The reason from packaging/lintian-overrides, then one line a program.
    file(READ ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides overrides)
    foreach(program IN LISTS PROGRAMS)
      string(APPEND overrides
             "site-calculators: statically-linked-binary [usr/bin/${program}]\n")
    endforeach()
    file(WRITE ${CMAKE_BINARY_DIR}/lintian-overrides "${overrides}")
    install(FILES ${CMAKE_BINARY_DIR}/lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME site-calculators
            COMPONENT deb)
  endif()
endif()

include(CPack)
