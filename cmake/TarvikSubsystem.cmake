# tarvik_subsystem(<name> [DEPS <lower subsystems>...])
#
# Declares the static library of one subsystem folder from the .cpp files in
# it and in its sub-folders (a sub-folder groups the topics of one task and
# belongs to the subsystem's target). A subsystem links only the lower
# subsystems it may call; a folder that has no sources yet becomes an
# interface target so the layering stays visible.
function(tarvik_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  set(target tarvik_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC tarvik_base ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE tarvik_base ${ARG_DEPS})
  endif()
endfunction()

# tarvik_test(<folder> <libraries>...)
#
# One GoogleTest executable per test source in <folder> (relative to tests/)
# and its sub-folders, so that a test file only needs the routines it
# exercises. The executable is named after the folder path and the file
# (tests/tin/construct/hull.cpp gives test_tin_construct_hull), so names stay
# unique across sub-folders. The shared helpers of tests/support come from
# tarvik_test_support, with the precompiled GoogleTest header and the test
# compile options (tests/CMakeLists.txt).
#
# Each file is one CTest entry, named after its path and listing the
# GoogleTest suites it holds ("tin.construct.hull(ConvexHullQ4,BoundaryFromCoords)";
# no spaces: CTest's file of timings splits names at them), so that `ctest -R`
# selects a folder, a file or a suite by name; GoogleTest prints every test's
# own name in the output, a failure's included. One process per file rather
# than per test: every sanitizer process pays a start-up and a leak scan of
# the writable data of what it loads (a tenth of a second, up to a second
# with the shared library's work arrays), and no listing of the tests runs at
# build time. The suites are read from the TEST lines of the source.
function(tarvik_test folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  foreach(src IN LISTS sources)
    file(RELATIVE_PATH rel "${CMAKE_CURRENT_SOURCE_DIR}" "${src}")
    get_filename_component(dir "${rel}" DIRECTORY)
    get_filename_component(stem "${rel}" NAME_WE)
    string(REPLACE "/" "_" prefix "${dir}")
    string(REPLACE "/" "." dotted "${dir}")
    set(exe test_${prefix}_${stem})
    add_executable(${exe} ${src})
    target_link_libraries(${exe} PRIVATE ${ARGN} tarvik_test_support GTest::gtest_main)
    target_include_directories(${exe} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
    target_compile_options(${exe} PRIVATE ${TARVIK_TEST_COMPILE_OPTIONS})
    target_precompile_headers(${exe} REUSE_FROM tarvik_test_support)
    set_target_properties(${exe} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    file(STRINGS "${src}" test_lines REGEX "^TEST(_F)?\\([ \t]*[A-Za-z0-9_]+")
    set(suites "")
    foreach(line IN LISTS test_lines)
      string(REGEX REPLACE "^TEST(_F)?\\([ \t]*([A-Za-z0-9_]+).*" "\\2" suite "${line}")
      list(APPEND suites "${suite}")
    endforeach()
    list(REMOVE_DUPLICATES suites)
    list(JOIN suites "," suite_text)
    set(name "${dotted}.${stem}")
    if(suite_text)
      string(APPEND name "(${suite_text})")
    endif()
    add_test(NAME "${name}" COMMAND ${exe})
    set_tests_properties("${name}" PROPERTIES WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    if(DEFINED TARVIK_TEST_COST_${exe})
      set_tests_properties("${name}" PROPERTIES COST "${TARVIK_TEST_COST_${exe}}")
    endif()
  endforeach()
endfunction()
