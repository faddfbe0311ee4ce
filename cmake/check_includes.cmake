# Fails when a file under ROOT includes a header by a path that climbs with "..", at its start
# ("../user/window.h") or inside it ("gdi/../user/window.h"): such a path reaches past the
# include tree that keeps each layer to the layers below it. Fails too when a file reaches
# printing other than through its service's header, gdi/printer/printing.h: outside gdi/printer
# itself and the tests' tools (robot/, test_hooks/), no file includes a header of CUPS or
# another header of gdi/printer. FOLDERS, when given, are the
# folders of ROOT to look in (the program's), apart by commas; otherwise all of ROOT (the platform).
# SEES, when given, are the program's layers, apart by commas, each "folder:seen+seen" with the
# folders a file of that folder may name a header of (its own among them): an include of another
# of the FOLDERS reaches past its layer (a wing into the shell or into the other wing, the model
# into either) and fails too.
#   cmake -DROOT=DIR [-DFOLDERS=a,b [-DSEES=a:a,b:b+a]] -P check_includes.cmake
cmake_minimum_required(VERSION 3.25)
if(FOLDERS)
  string(REPLACE "," ";" FOLDERS "${FOLDERS}")
  set(patterns)
  foreach(folder ${FOLDERS})
    list(APPEND patterns ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
  endforeach()
else()
  set(patterns ${ROOT}/*.cpp ${ROOT}/*.h)
endif()
string(REPLACE "," ";" SEES "${SEES}")
foreach(rule ${SEES})
  string(REGEX MATCH "^([^:]+):(.*)$" matched "${rule}")
  string(REPLACE "+" ";" seen_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

file(GLOB_RECURSE files ${patterns})
set(climbing)
set(reaching)
foreach(file ${files})
  file(RELATIVE_PATH name ${ROOT} ${file})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*/)?\\.\\./")
  foreach(line ${lines})
    list(APPEND climbing "  ${name}: ${line}")
  endforeach()
  if(NOT SEES)
    continue()
  endif()
  string(REGEX MATCH "^[^/]+" own "${name}")
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\"/>]+/")
  foreach(line ${lines})
    string(REGEX MATCH "[\"<]([^\"/>]+)/" matched "${line}")
    set(folder ${CMAKE_MATCH_1})
    if(folder IN_LIST FOLDERS AND NOT folder IN_LIST seen_${own})
      list(APPEND reaching "  ${name}: ${line}")
    endif()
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
if(climbing)
  list(JOIN climbing "\n" report)
  message(SEND_ERROR "An include climbs past its include tree with \"..\"; name the header from the root "
                     "(\"gdi/text.h\") or beside the file (\"text.h\"):\n${report}")
endif()
if(reaching)
  list(JOIN reaching "\n" report)
  message(SEND_ERROR "An include reaches past its layer: the model sees only itself, a wing the model, and "
                     "only the shell sees the wings and itself:\n${report}")
endif()
