# Compiles through ccache when it is installed, so a rebuild after a small
# change, or a build of another checkout of the same sources, takes seconds.
# Paths are taken relative to the source folder and the build folder is left
# out of the hash, so checkouts in different folders share the cache.
option(VARNELO_CCACHE "Compile through ccache when it is installed" ON)
if(VARNELO_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(VARNELO_CCACHE_PROGRAM ccache)
  if(VARNELO_CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
        CCACHE_NOHASHDIR=1
        ${VARNELO_CCACHE_PROGRAM})
  endif()
endif()
