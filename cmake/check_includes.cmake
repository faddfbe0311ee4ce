# Fails when a file under ROOT includes a header by a path that climbs with "..", at its start
# ("../user/window.h") or inside it ("gdi/../user/window.h"): such a path reaches past the
# include tree that keeps each layer to the layers below it. Fails too when a file reaches
# printing other than through its service's header, gdi/printer/printing.h: outside gdi/printer
# itself and the tests' tools (robot/, test_hooks/), no file includes a header of CUPS or
# another header of gdi/printer. FOLDERS, when given, are the
# folders of ROOT to look in (the program's), apart by commas; otherwise all of ROOT (the platform).
#   cmake -DROOT=DIR [-DFOLDERS=a,b] -P check_includes.cmake
if(FOLDERS)
  string(REPLACE "," ";" FOLDERS "${FOLDERS}")
  set(patterns)
  foreach(folder ${FOLDERS})
    list(APPEND patterns ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
  endforeach()
else()
  set(patterns ${ROOT}/*.cpp ${ROOT}/*.h)
endif()
file(GLOB_RECURSE files ${patterns})
set(found)
foreach(file ${files})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*/)?\\.\\./")
  foreach(line ${lines})
    file(RELATIVE_PATH name ${ROOT} ${file})
    list(APPEND found "  ${name}: ${line}")
  endforeach()
endforeach()
# The print dialog and CreateDC ask the printing service; what CUPS is and how a sheet is found
# stay behind it.
set(bypassing)
foreach(file ${files})
  file(RELATIVE_PATH name ${ROOT} ${file})
  if(name MATCHES "^(gdi/printer|robot|test_hooks)/")
    continue()
  endif()
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](cups/|gdi/printer/)")
  foreach(line ${lines})
    if(NOT line MATCHES "[\"<]gdi/printer/printing\\.h[\">]")
      list(APPEND bypassing "  ${name}: ${line}")
    endif()
  endforeach()
endforeach()
if(bypassing)
  list(JOIN bypassing "\n" report)
  message(SEND_ERROR "An include reaches printing past its service; include \"gdi/printer/printing.h\" "
                     "alone:\n${report}")
endif()
if(found)
  list(JOIN found "\n" report)
  message(FATAL_ERROR "An include climbs past its include tree with \"..\"; name the header from the root "
                      "(\"gdi/text.h\") or beside the file (\"text.h\"):\n${report}")
endif()
