# Options shared by every target of the project.

add_compile_definitions(UNICODE _UNICODE _WIN32_WINNT=0x0601 WINVER=0x0601)
add_compile_options(-Wall -Wextra -Wno-unused-parameter)
include_directories(${CMAKE_SOURCE_DIR})

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  # Keep i686 floating point identical to x86_64, and the stack aligned for
  # SSE code that Windows' 4-byte-aligned stacks would otherwise break.
  add_compile_options(-msse2 -mfpmath=sse -ffp-contract=off -mstackrealign)
endif()

# No MinGW run-time DLLs: the program imports only system DLLs.
add_link_options(-static -static-libgcc -static-libstdc++)

# Vector code: a source compiled for one instruction-set level.
#   zn_vector_sources(SSSE3 a.cpp b.cpp)
function(zn_vector_sources level)
  if(level STREQUAL "SSSE3")
    set(flags -mssse3)
  elseif(level STREQUAL "SSE41")
    set(flags -msse4.1)
  elseif(level STREQUAL "AVX2")
    # Win64 GCC does not realign the stack for 32-byte spills.
    set(flags -mavx2 -Wa,-muse-unaligned-vector-move)
  else()
    message(FATAL_ERROR "zn_vector_sources: unknown level ${level}")
  endif()
  # Source properties are seen by targets of the calling directory only.
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${flags}")
endfunction()
