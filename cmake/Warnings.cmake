# Every target of the project is built with these warnings; the tree builds
# without any, with gcc and with clang. VARNELO_WERROR (on in scripts/test.sh,
# so CI fails on a warning) makes them errors; a user's build leaves it off so
# that a newer compiler's new warning does not stop it.
option(VARNELO_WERROR "Treat compiler warnings as errors" OFF)

set(VARNELO_WARNING_FLAGS
  -Wall -Wextra
  -Wshadow                 # a name that hides another one
  -Wmissing-declarations   # a function with external linkage but no declaration: a helper without internal linkage
  -Wsuggest-override       # an override not marked override
  -Wnon-virtual-dtor       # a class with virtual functions deleted through its base
  -Woverloaded-virtual     # a function that hides a virtual one of its base
  -Wimplicit-fallthrough   # a case that runs into the next without [[fallthrough]]
  -Wformat=2               # printf-style calls with a format not checked at compile time
  -Wundef                  # #if on a macro nobody defined
  -Wcast-qual              # a cast that drops const
  -Wextra-semi             # a stray ; after a function body or in a class
)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND VARNELO_WARNING_FLAGS
    -Wduplicated-cond        # the same condition twice in an if-else chain
    -Wduplicated-branches    # an if and its else that do the same
    -Wlogical-op             # && or || of two equal operands
  )
endif()
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # clang's name for gcc's -Wmissing-declarations (its own one means something else).
  list(APPEND VARNELO_WARNING_FLAGS -Wmissing-prototypes)
endif()
if(VARNELO_WERROR)
  list(APPEND VARNELO_WARNING_FLAGS -Werror)
endif()

function(varnelo_warnings target)
  target_compile_options(${target} PRIVATE ${VARNELO_WARNING_FLAGS})
endfunction()
