# Installs the built library into a scratch prefix, then configures and builds
# a small C consumer against it twice: with find_package(Tarvik) and with
# pkg-config, and runs both.
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed")
endif()

set(extra_flags "")
if(SANITIZE)
  set(extra_flags "-fsanitize=address,undefined")
endif()

set(consumer "${SOURCE_DIR}/tests/install/consumer")
execute_process(COMMAND ${CMAKE_COMMAND} -S "${consumer}" -B "${WORK_DIR}/cmake-build"
  -G "${GENERATOR}" -DCMAKE_C_COMPILER=${C_COMPILER}
  "-DCMAKE_PREFIX_PATH=${prefix}" "-DCMAKE_C_FLAGS=${extra_flags}"
  "-DCMAKE_EXE_LINKER_FLAGS=${extra_flags}"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring the find_package consumer failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK_DIR}/cmake-build" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the find_package consumer failed")
endif()
execute_process(COMMAND "${WORK_DIR}/cmake-build/consumer" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the find_package consumer failed")
endif()

# pkg-config: compile and link by hand with the flags it reports.
file(GLOB pcdir "${prefix}/lib*/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "${pcdir}")
execute_process(COMMAND pkg-config --cflags --libs tarvik OUTPUT_VARIABLE pcflags
  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pkg-config does not know tarvik")
endif()
separate_arguments(pcflags UNIX_COMMAND "${pcflags}")
separate_arguments(xflags UNIX_COMMAND "${extra_flags}")
file(GLOB libdir "${prefix}/lib*")
execute_process(COMMAND ${C_COMPILER} ${xflags} "${consumer}/consumer.c" -o "${WORK_DIR}/pc-consumer"
  ${pcflags} "-Wl,-rpath,${libdir}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the pkg-config consumer failed")
endif()
execute_process(COMMAND "${WORK_DIR}/pc-consumer" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the pkg-config consumer failed")
endif()
