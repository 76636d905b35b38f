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
# exercises and each test process starts small. The executable is named after
# the folder path and the file (tests/tin/construct/hull.cpp gives
# test_tin_construct_hull, its tests the prefix tin.construct.), so names
# stay unique across sub-folders. The shared helpers of tests/support come
# from tarvik_test_support, with the precompiled GoogleTest header and the
# test compile options (tests/CMakeLists.txt).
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
    gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${dotted}.")
  endforeach()
endfunction()
