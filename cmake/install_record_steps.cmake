# The two steps of an install that keep the record the uninstall works from;
# cmake/install_record.cmake runs the first before any file is installed and
# the second after the last. The record (install_record.txt in the build tree,
# or the file named by -DINSTALL_RECORD=... when the install script is run by
# hand) holds one line an entry:
#   file <SHA-256 of the contents> <path>
#   link <SHA-256 of the link's target> <path>
#   folder - <path>
# A folder is listed when this install created it. The record gathers every
# install of the tree into any prefix until the uninstall has removed them.
# CPack's staging install is left out: what it installs goes into a package,
# not onto this system.

# The install scripts set no policies: these functions keep the ones they
# are written for.
cmake_policy(VERSION 3.21)

# Whether the install under way is CPack's staging install: CPack always
# stages below a folder of this name.
function(install_record_is_staging out)
  set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  if(root MATCHES "/_CPack_Packages/")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The folder and its ancestors, up to the root, appended to the list `out`.
function(install_record_append_ancestors out folder)
  set(list ${${out}})
  while(NOT folder STREQUAL "")
    list(APPEND list "${folder}")
    get_filename_component(parent "${folder}" DIRECTORY)
    if(parent STREQUAL folder)
      break()
    endif()
    set(folder "${parent}")
  endwhile()
  set(${out} ${list} PARENT_SCOPE)
endfunction()

# Before any file: notes which of the folders this install will write into
# (and their ancestors) exist already. The folders are read from the install
# scripts of the build tree, starting at its top one.
function(install_record_begin top_script)
  install_record_is_staging(staging)
  if(staging)
    return()
  endif()
  set(scripts "${top_script}")
  set(folders "")
  while(scripts)
    list(POP_FRONT scripts script)
    file(READ "${script}" text)
    string(REGEX MATCHALL "include\\(\"[^\"]*cmake_install\\.cmake\"\\)" includes "${text}")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^include\\(\"(.*)\"\\)$" "\\1" included "${include}")
      list(APPEND scripts "${included}")
    endforeach()
    string(REGEX MATCHALL "file\\(INSTALL DESTINATION \"[^\"]*\"" destinations "${text}")
    foreach(destination IN LISTS destinations)
      string(REGEX REPLACE "^file\\(INSTALL DESTINATION \"(.*)\"$" "\\1" folder "${destination}")
      string(CONFIGURE "${folder}" folder)
      get_filename_component(folder "$ENV{DESTDIR}${folder}" ABSOLUTE)
      install_record_append_ancestors(folders "${folder}")
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES folders)
  set(existing "")
  foreach(folder IN LISTS folders)
    if(EXISTS "${folder}")
      list(APPEND existing "${folder}")
    endif()
  endforeach()
  set(INSTALL_RECORD_KNOWN_FOLDERS "${folders}" PARENT_SCOPE)
  set(INSTALL_RECORD_EXISTING_FOLDERS "${existing}" PARENT_SCOPE)
  set(INSTALL_RECORD_BEGUN TRUE PARENT_SCOPE)
endfunction()

# After the last file: adds the files this install put in place, and the
# folders it created, to the record.
function(install_record_end default_record)
  install_record_is_staging(staging)
  if(staging OR NOT INSTALL_RECORD_BEGUN)
    return()
  endif()
  if(DEFINED INSTALL_RECORD)
    set(record "${INSTALL_RECORD}")
  else()
    set(record "${default_record}")
  endif()

  set(entries "")
  set(paths "")
  set(created "")
  foreach(installed IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    # The manifest leaves DESTDIR out.
    get_filename_component(path "$ENV{DESTDIR}${installed}" ABSOLUTE)
    if(path IN_LIST paths)
      continue()
    endif()
    if(IS_SYMLINK "${path}")
      file(READ_SYMLINK "${path}" target)
      string(SHA256 digest "${target}")
      list(APPEND entries "link ${digest} ${path}")
    elseif(EXISTS "${path}" AND NOT IS_DIRECTORY "${path}")
      file(SHA256 "${path}" digest)
      list(APPEND entries "file ${digest} ${path}")
    else()
      continue()
    endif()
    list(APPEND paths "${path}")

    # The folders from the file's own up to the first one the install
    # scripts name: created by this install if that one did not exist
    # before it. Above it every folder is a named one.
    get_filename_component(folder "${path}" DIRECTORY)
    set(below "")
    while(NOT folder IN_LIST INSTALL_RECORD_KNOWN_FOLDERS)
      list(APPEND below "${folder}")
      get_filename_component(parent "${folder}" DIRECTORY)
      if(parent STREQUAL folder OR parent STREQUAL "")
        set(below "")  # not below any named folder: nothing is known of it
        break()
      endif()
      set(folder "${parent}")
    endwhile()
    if(folder IN_LIST INSTALL_RECORD_KNOWN_FOLDERS AND NOT folder IN_LIST INSTALL_RECORD_EXISTING_FOLDERS)
      list(APPEND created ${below})
      set(ancestors "")
      install_record_append_ancestors(ancestors "${folder}")
      foreach(ancestor IN LISTS ancestors)
        if(NOT ancestor IN_LIST INSTALL_RECORD_EXISTING_FOLDERS)
          list(APPEND created "${ancestor}")
        endif()
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES created)
  foreach(folder IN LISTS created)
    list(APPEND entries "folder - ${folder}")
    list(APPEND paths "${folder}")
  endforeach()

  # The entries of earlier installs stay unless this one installed the same
  # path again. A folder created earlier stays listed: this install found it.
  if(EXISTS "${record}")
    file(STRINGS "${record}" earlier ENCODING UTF-8)
    foreach(entry IN LISTS earlier)
      if(entry MATCHES "^(file|link|folder) [^ ]+ (.+)$")
        set(path "${CMAKE_MATCH_2}")
        if(NOT path IN_LIST paths)
          list(APPEND entries "${entry}")
          list(APPEND paths "${path}")
        endif()
      endif()
    endforeach()
  endif()
  list(JOIN entries "\n" text)
  file(WRITE "${record}" "${text}\n")
endfunction()
