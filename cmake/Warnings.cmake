# Every target of the project is built with these warnings; the tree builds without any.
function(varnelo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
