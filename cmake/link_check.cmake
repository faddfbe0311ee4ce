# The link check: each layer resolves only against the layers it stands on.
#
# link_check(LAYER) links the static library LAYER whole, alone, into a shared library with
# --no-undefined against only what LAYER itself links (the layers below it and the system's
# libraries): a call to a layer above or beside it, even through a declaration written by hand,
# leaves a symbol undefined and fails the build. Its objects must be position-independent.
#
# weak_symbol_check(LAYERS...) closes what that link cannot see: a weak symbol. A weak
# reference links without a definition, and a weak definition gives way to a strong one linked
# beside it, so either would let a layer reach one above it once the program is linked whole.
# The build fails when a layer's weak definition or weak reference is defined strongly by one of
# LAYERS that the layer does not stand on. Libraries not listed (the tests' hooks, which take the
# place of the layers' weak defaults in the tests' programs only) are not held to it.

function(link_check layer)
  set(stub ${CMAKE_BINARY_DIR}/link-checks/${layer}.cpp)
  if(NOT EXISTS ${stub})
    file(WRITE ${stub} "// ${layer}, linked alone.\n")
  endif()
  add_library(${layer}_alone SHARED ${stub})
  target_link_libraries(${layer}_alone PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
  target_link_options(${layer}_alone PRIVATE -Wl,--no-undefined)
  set_target_properties(${layer}_alone PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/link-checks)
endfunction()

# The layers of LAYERS that `layer` stands on, through what it links, into `out`.
function(_layers_below layer layers out)
  set(below)
  set(pending ${layer})
  while(pending)
    list(POP_FRONT pending current)
    get_target_property(type ${current} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${current} LINK_LIBRARIES)
    endif()
    if(NOT links)
      continue()
    endif()
    foreach(link ${links})
      if(TARGET ${link} AND NOT link IN_LIST below)
        get_target_property(type ${link} TYPE)
        if(link IN_LIST layers OR type STREQUAL "INTERFACE_LIBRARY")
          list(APPEND pending ${link})
          if(link IN_LIST layers)
            list(APPEND below ${link})
          endif()
        endif()
      endif()
    endforeach()
  endwhile()
  set(${out} ${below} PARENT_SCOPE)
endfunction()

function(weak_symbol_check)
  set(layers ${ARGN})
  set(stamps)
  foreach(layer ${layers})
    _layers_below(${layer} "${layers}" below)
    set(others)
    foreach(other ${layers})
      if(NOT other STREQUAL layer AND NOT other IN_LIST below)
        list(APPEND others $<TARGET_FILE:${other}>)
      endif()
    endforeach()
    set(stamp ${CMAKE_BINARY_DIR}/link-checks/${layer}.weak-checked)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check_weak_symbols.sh ${CMAKE_NM} $<TARGET_FILE:${layer}> ${others}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${layers} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check_weak_symbols.sh
      COMMENT "Checking the weak symbols of ${layer}" VERBATIM)
    list(APPEND stamps ${stamp})
  endforeach()
  add_custom_target(weak_symbols_checked ALL DEPENDS ${stamps})
endfunction()
