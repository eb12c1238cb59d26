# Writes the installer's list of the library folder's files, for makensis:
#
#   cmake -DLIBRARY_DIR=DIR -DOUT=FILE.nsh -P library_files.cmake
#
# FILE.nsh defines two macros: InstallLibraryFiles puts every file and
# sub-folder of DIR under $INSTDIR, UninstallLibraryFiles removes exactly
# those (sub-folders only when empty, so nothing a user put there is lost).
# Fails when DIR holds no libcef.dll, or a name Windows or NSIS cannot take,
# or a name of the installer's own.

if(NOT IS_DIRECTORY "${LIBRARY_DIR}")
  message(FATAL_ERROR "The library folder ${LIBRARY_DIR} does not exist")
endif()
if(LIBRARY_DIR MATCHES "[$][{]")
  message(FATAL_ERROR "${LIBRARY_DIR}: makensis would read \"\${\" there")
endif()
if(NOT EXISTS "${LIBRARY_DIR}/libcef.dll")
  message(FATAL_ERROR "The library folder ${LIBRARY_DIR} holds no libcef.dll")
endif()

file(GLOB_RECURSE entries RELATIVE "${LIBRARY_DIR}" LIST_DIRECTORIES true
     "${LIBRARY_DIR}/*")
list(SORT entries)

# A quoted NSIS string of BASE followed by PATH (the part from the file
# system, whose $ NSIS would expand and which names no quote).
function(nsis_quoted out base path)
  string(REPLACE "$" "$$" path "${path}")
  set(${out} "\"${base}${path}\"" PARENT_SCOPE)
endfunction()

set(install "")
set(uninstall "")
set(folders "")
foreach(entry IN LISTS entries)
  if(entry MATCHES "[<>:\"\\\\|?*]")
    message(FATAL_ERROR "${LIBRARY_DIR}/${entry}: a name Windows cannot take")
  endif()
  if(entry MATCHES "[$][{]")
    message(FATAL_ERROR "${LIBRARY_DIR}/${entry}: makensis would read "
                        "\"\${\" there")
  endif()
  string(TOLOWER "${entry}" lower)
  if(lower STREQUAL "pellavine.exe" OR lower STREQUAL "uninstall.exe")
    message(FATAL_ERROR "${LIBRARY_DIR}/${entry}: the installer's own file "
                        "has that name")
  endif()
  string(REPLACE "/" "\\" windows "${entry}")
  nsis_quoted(target "$INSTDIR\\" "${windows}")
  if(IS_DIRECTORY "${LIBRARY_DIR}/${entry}")
    string(APPEND install "  CreateDirectory ${target}\n")
    list(APPEND folders "${entry}")
  else()
    get_filename_component(parent "${entry}" DIRECTORY)
    string(REPLACE "/" "\\" parent "${parent}")
    if(parent STREQUAL "")
      set(outdir "\"$INSTDIR\"")
    else()
      nsis_quoted(outdir "$INSTDIR\\" "${parent}")
    endif()
    # makensis reads a File's path as it is, but for its own ${defines}.
    set(source "\"${LIBRARY_DIR}/${entry}\"")
    string(APPEND install "  SetOutPath ${outdir}\n  File ${source}\n")
    string(APPEND uninstall "  Delete ${target}\n")
  endif()
endforeach()

# Sub-folders deepest first, each only once it is empty.
list(REVERSE folders)
foreach(folder IN LISTS folders)
  string(REPLACE "/" "\\" windows "${folder}")
  nsis_quoted(target "$INSTDIR\\" "${windows}")
  string(APPEND uninstall "  RMDir ${target}\n")
endforeach()

file(WRITE "${OUT}.new"
  "; Written by library_files.cmake from ${LIBRARY_DIR}\n"
  "!macro InstallLibraryFiles\n${install}  SetOutPath \"$INSTDIR\"\n!macroend\n"
  "!macro UninstallLibraryFiles\n${uninstall}!macroend\n")
file(RENAME "${OUT}.new" "${OUT}")
