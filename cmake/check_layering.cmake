# cmake -DSRC=<source tree>/src -P check_layering.cmake
#
# The layering rule of ARCHITECTURE.md, checked on the sources: a file of a
# subsystem folder includes headers of its own subsystem and of the lower
# subsystems it may call, and nothing else. The linking of the subsystem
# targets already keeps calls downwards; this catches an include of a higher
# subsystem's header, which compiles and links as long as only inline code or
# declarations are used. Fails with the list of offending includes.

cmake_minimum_required(VERSION 3.25)

if(NOT SRC)
  message(FATAL_ERROR "check_layering: pass -DSRC=<path to src>")
endif()

# What each subsystem may include, itself first (ARCHITECTURE.md, "Layers").
set(lower1 base planar)
set(lower3 base planar overlay tin)
set(may_base base)
set(may_planar ${lower1})
set(may_overlay ${lower1} overlay)
set(may_tin ${lower3})
set(may_surface ${lower3} surface)
set(may_compare ${lower3} compare)
set(may_alignment_kernel ${lower3} alignment/kernel)
set(may_alignment_transitions ${lower1} alignment/kernel alignment/transitions)
set(may_alignment_vertex ${lower1} alignment/kernel alignment/transitions alignment/vertex)
set(may_alignment_tangent ${lower1} alignment/kernel alignment/transitions alignment/vertex
    alignment/tangent)
set(may_route ${lower3} alignment/kernel route)
set(may_slopes ${lower3} alignment/kernel slopes)
set(may_sections ${lower3} sections)
set(may_api base planar overlay tin surface compare alignment/kernel alignment/transitions
    alignment/vertex alignment/tangent route slopes sections api)

# The subsystem a path below src/ belongs to: its first folder, or the first
# two under alignment/. Empty for a path without a folder (tarvik.h, a
# header of the same folder).
function(subsystem_of path out)
  string(REGEX MATCH "^alignment/[^/]+/" two "${path}")
  if(two)
    string(REGEX REPLACE "/$" "" two "${two}")
    set(${out} "${two}" PARENT_SCOPE)
    return()
  endif()
  string(REGEX MATCH "^[^/]+/" one "${path}")
  string(REGEX REPLACE "/$" "" one "${one}")
  set(${out} "${one}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.cpp" "${SRC}/*.hpp" "${SRC}/*.h")
set(faults "")
set(checked 0)
foreach(f IN LISTS files)
  subsystem_of("${f}" own)
  if(own STREQUAL "")
    continue()
  endif()
  string(REPLACE "/" "_" key "${own}")
  if(NOT DEFINED may_${key})
    list(APPEND faults "${f}: folder ${own} is not in the layering table")
    continue()
  endif()
  file(STRINGS "${SRC}/${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" inc "${line}")
    math(EXPR checked "${checked} + 1")
    subsystem_of("${inc}" theirs)
    if(theirs STREQUAL "")
      if(inc STREQUAL "tarvik.h" AND NOT own STREQUAL "api")
        list(APPEND faults "${f}: includes ${inc}, the public header")
      endif()
      continue()
    endif()
    if(NOT theirs IN_LIST may_${key})
      list(APPEND faults "${f}: includes ${inc} (${theirs}), which ${own} may not call")
    endif()
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults nfaults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "layering: ${nfaults} include(s) against the rule:\n  ${text}")
endif()
message(STATUS "layering: ${checked} includes checked, none against the rule")
