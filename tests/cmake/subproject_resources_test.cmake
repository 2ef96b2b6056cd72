# Configures a small project that builds Tovira with add_subdirectory() and checks that the resources
# folder compiled into the resources lookup is Tovira's own, not the outer project's.
#   cmake -DREPO=<Tovira source> -DWORK=<scratch folder> -DGENERATOR=<generator> -P subproject_resources_test.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/outer")
file(WRITE "${WORK}/outer/CMakeLists.txt" "
cmake_minimum_required(VERSION 3.25)
project(Outer LANGUAGES C CXX)
set(TOVIRA_BUILD_TESTS OFF CACHE BOOL \"\" FORCE)
set(TOVIRA_BUILD_BENCH OFF CACHE BOOL \"\" FORCE)
add_subdirectory(\"${REPO}\" tovira)
")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${WORK}/outer" -B "${WORK}/build" -G "${GENERATOR}"
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the outer project did not configure:\n${output}")
endif()

file(READ "${WORK}/build/compile_commands.json" commands)
string(REGEX MATCH "TOVIRA_RESOURCES_DIR=[\\\\\"]*([^\\\\\"]*)" found "${commands}")
if(NOT found)
  message(FATAL_ERROR "no resources folder is compiled in")
endif()
set(compiled "${CMAKE_MATCH_1}")
if(NOT compiled STREQUAL "${REPO}/resources")
  message(FATAL_ERROR "the resources folder compiled in is ${compiled}, not ${REPO}/resources")
endif()
if(NOT EXISTS "${compiled}/Fonts")
  message(FATAL_ERROR "${compiled} holds no fonts")
endif()
if(NOT EXISTS "${WORK}/build/tovira/build.ninja" AND NOT EXISTS "${WORK}/build/build.ninja")
  message(FATAL_ERROR "no build files were generated")
endif()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "resources folder: ${compiled}")
