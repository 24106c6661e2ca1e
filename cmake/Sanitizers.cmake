if(VARNELO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VARNELO_FUZZ)
  # Coverage feedback from the whole engine, not only the fuzz entry points.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
