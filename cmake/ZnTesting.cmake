# Tests: GoogleTest built with the cross compiler, run under wine64 for the
# x86_64 build. The i686 build compiles and links the tests but registers none:
# 32-bit programs cannot run on these machines.

set(ZN_WINE64 /usr/lib/wine/wine64 CACHE FILEPATH "wine64 loader used to run the tests")
set(ZN_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "Wine prefix of the tests")

if(CMAKE_SIZEOF_VOID_P EQUAL 8 AND EXISTS ${ZN_WINE64})
  configure_file(${CMAKE_SOURCE_DIR}/cmake/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh
                 @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                 GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
  set(ZN_RUN_TESTS ON)
else()
  set(ZN_RUN_TESTS OFF)
endif()

if(ZN_BUILD_TESTS)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  include(GoogleTest)
endif()

# zn_add_gtest(<name> SOURCES <files...> [LIBRARIES <libs...>] [PROPERTIES <ctest props...>])
# One test program; every TEST in it becomes a CTest test. The program's
# main (tests/support/test_main.cpp) also runs the child scenarios that tests
# start as separate processes.
function(zn_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;PROPERTIES" ${ARGN})
  zn_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zn_test_support gtest gmock ${ARG_LIBRARIES})
  if(ZN_RUN_TESTS)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 120
      PROPERTIES TIMEOUT 300 ${ARG_PROPERTIES})
  endif()
endfunction()
