# Options of the project's own targets, carried by the INTERFACE target
# zn_build_options: every project target links it (PRIVATE), so that third-party
# code built in the same tree (GoogleTest) keeps its own settings.

add_library(zn_build_options INTERFACE)

# The Windows version and the character set; platform/win32.h checks the same
# pins where it includes windows.h.
target_compile_definitions(zn_build_options INTERFACE
  UNICODE _UNICODE _WIN32_WINNT=0x0601 WINVER=0x0601)
target_compile_options(zn_build_options INTERFACE -Wall -Wextra -Wno-unused-parameter)

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  # Keep i686 floating point identical to x86_64, and the stack aligned for
  # SSE code that Windows' 4-byte-aligned stacks would otherwise break.
  target_compile_options(zn_build_options INTERFACE
    -msse2 -mfpmath=sse -ffp-contract=off -mstackrealign)
endif()

# No MinGW run-time DLLs: a program imports only system DLLs.
target_link_options(zn_build_options INTERFACE -static -static-libgcc -static-libstdc++)

# zn_library(<name> <STATIC|OBJECT|INTERFACE> <sources...>)
# A library of the project: its build options, and the repository root as the
# include root that its users share ("platform/xp.h").
function(zn_library name kind)
  add_library(${name} ${kind} ${ARGN})
  if(kind STREQUAL "INTERFACE")
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  else()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE zn_build_options)
  endif()
endfunction()

# zn_executable(<name> [WIN32] <sources...>): a program of the project.
function(zn_executable name)
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE zn_build_options)
endfunction()

# Vector code: a source compiled for one instruction-set level says the level
# in its name, and its flags come from the name alone: *_ssse3.cpp, *_sse41.cpp
# and *_avx2.cpp are built for SSSE3, SSE4.1 and AVX2; every other source for
# the baseline (SSE2). zn_instruction_set_flags(<sources...>) sets the flags of
# the sources so named. Source properties are seen by targets of the calling
# directory only.
function(zn_instruction_set_flags)
  foreach(source IN LISTS ARGN)
    if(source MATCHES "_ssse3\\.cpp$")
      set(flags -mssse3)
    elseif(source MATCHES "_sse41\\.cpp$")
      set(flags -msse4.1)
    elseif(source MATCHES "_avx2\\.cpp$")
      # Win64 GCC does not realign the stack for 32-byte spills.
      set(flags -mavx2 -Wa,-muse-unaligned-vector-move)
    else()
      continue()
    endif()
    set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS "${flags}")
  endforeach()
endfunction()
