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
# The tests of <folder> (relative to tests/) and its sub-folders: one GoogleTest
# executable named after the folder's path (tests/alignment/kernel gives
# test_alignment_kernel, with the tests of alignment/kernel/queries), linked
# with <libraries>, the shared helpers of tests/support (tarvik_test_support,
# with the precompiled GoogleTest header) and built with the test compile
# options of tests/CMakeLists.txt.
#
# The files compile together, a few at a time, as one translation unit (a
# unity build, TARVIK_TEST_UNITY): each unit pays some seconds for the
# headers' inline templates however small its files are, and each executable
# one link. Consecutive files (in path order) go into one unit until it holds
# about TARVIK_TEST_UNIT_BYTES of source, so that no unit takes much longer
# than another on many cores. For this every test file keeps its body, after
# its #include lines, in a namespace of its own, tarvik::test_<path>
# (tarvik::test_tin_construct_hull), and #undef's the macros it defines;
# tools/test_namespaces.py wraps a new file, and configuring fails for a file
# without it.
#
# Each file is one CTest entry, named after its path and listing the
# GoogleTest suites it holds ("tin.construct.hull(ConvexHullQ4,BoundaryFromCoords)";
# no spaces: CTest's file of timings splits names at them), so that `ctest -R`
# selects a folder, a file or a suite by name. The entry runs the executable
# with a --gtest_filter of the file's suites (of its own tests, Suite.Name,
# where another file of the executable uses a suite name too), so that each
# test runs once, in its file's entry. The suites and names are read from the
# TEST lines of the source, written `TEST(Suite, Name)` on one line at the
# start of the line; a change to a test file configures the build again, so
# that a test added to it is in the filter. GoogleTest prints every test's
# own name in the output, a failure's included. One process per file rather
# than per test: every sanitizer process pays a start-up and a leak scan of
# the writable data of what it loads (a tenth of a second, up to a second
# with the shared library's work arrays), and no listing of the tests runs at
# build time.
function(tarvik_test folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  list(SORT sources)
  string(REPLACE "/" "_" exe_id "${folder}")
  set(exe test_${exe_id})
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE ${ARGN} tarvik_test_support GTest::gtest_main)
  target_include_directories(${exe} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  target_compile_options(${exe} PRIVATE ${TARVIK_TEST_COMPILE_OPTIONS})
  target_precompile_headers(${exe} REUSE_FROM tarvik_test_support)
  set_target_properties(${exe} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  if(TARVIK_TEST_UNITY)
    set_target_properties(${exe} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  endif()

  # Read each file's suites and tests, check its namespace, and cut the
  # files, in path order, into units.
  set(unit 1)
  set(unit_bytes 0)
  foreach(src IN LISTS sources)
    file(RELATIVE_PATH rel "${CMAKE_CURRENT_SOURCE_DIR}" "${src}")
    string(REGEX REPLACE "\\.cpp$" "" id "${rel}")
    string(REPLACE "/" "_" id "${id}")
    # A TEST added to a file changes its entry's filter: configure again.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${src}")
    file(STRINGS "${src}" wrapper REGEX "^(namespace tarvik::test_${id} {|}  // namespace tarvik::test_${id})$")
    list(LENGTH wrapper n_wrapper)
    if(NOT n_wrapper EQUAL 2)
      file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${src}")
      message(FATAL_ERROR "${rel}: its body (after the #include lines) must be in "
        "`namespace tarvik::test_${id} {` ... `}  // namespace tarvik::test_${id}`, "
        "so that it compiles together with the folder's other test files: "
        "run tools/test_namespaces.py ${rel}")
    endif()
    file(STRINGS "${src}" any_test REGEX "(^|[^A-Za-z0-9_])(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)[ \t]*\\(")
    file(STRINGS "${src}" test_lines REGEX "^TEST\\([ \t]*[A-Za-z0-9_]+[ \t]*,[ \t]*[A-Za-z0-9_]+[ \t]*\\)")
    list(LENGTH any_test n_any)
    list(LENGTH test_lines n_tests)
    if(n_tests EQUAL 0 OR NOT n_any EQUAL n_tests)
      file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${src}")
      message(FATAL_ERROR "${rel}: write every test as `TEST(Suite, Name)` on one line, "
        "at the start of the line: its CTest entry selects the file's tests by these lines")
    endif()
    set(suites_${id} "")
    set(tests_${id} "")
    foreach(line IN LISTS test_lines)
      string(REGEX REPLACE "^TEST\\([ \t]*([A-Za-z0-9_]+)[ \t]*,[ \t]*([A-Za-z0-9_]+).*" "\\1;\\2" st "${line}")
      list(GET st 0 suite)
      list(GET st 1 test)
      list(APPEND suites_${id} "${suite}")
      list(APPEND tests_${id} "${suite}.${test}")
    endforeach()
    list(REMOVE_DUPLICATES suites_${id})
    foreach(suite IN LISTS suites_${id})
      list(APPEND files_of_${suite} ${id})
    endforeach()

    file(SIZE "${src}" bytes)
    if(unit_bytes GREATER 0 AND unit_bytes GREATER_EQUAL TARVIK_TEST_UNIT_BYTES)
      math(EXPR unit "${unit} + 1")
      set(unit_bytes 0)
    endif()
    math(EXPR unit_bytes "${unit_bytes} + ${bytes}")
    set_source_files_properties("${src}" PROPERTIES UNITY_GROUP "${exe_id}_${unit}")
  endforeach()

  foreach(src IN LISTS sources)
    file(RELATIVE_PATH rel "${CMAKE_CURRENT_SOURCE_DIR}" "${src}")
    string(REGEX REPLACE "\\.cpp$" "" dotted "${rel}")
    string(REPLACE "/" "_" id "${dotted}")
    string(REPLACE "/" "." dotted "${dotted}")
    set(filter "")
    foreach(suite IN LISTS suites_${id})
      list(LENGTH files_of_${suite} n_files)
      if(n_files EQUAL 1)
        list(APPEND filter "${suite}.*")
      else()
        foreach(test IN LISTS tests_${id})
          if(test MATCHES "^${suite}\\.")
            list(APPEND filter "${test}")
          endif()
        endforeach()
      endif()
    endforeach()
    list(JOIN suites_${id} "," suite_text)
    list(JOIN filter ":" filter)
    set(name "${dotted}(${suite_text})")
    add_test(NAME "${name}" COMMAND ${exe} "--gtest_filter=${filter}")
    set_tests_properties("${name}" PROPERTIES WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    if(DEFINED TARVIK_TEST_COST_test_${id})
      set_tests_properties("${name}" PROPERTIES COST "${TARVIK_TEST_COST_test_${id}}")
    endif()
  endforeach()
endfunction()
