# Instrumentation for every target defined after this file is included.
#   TOVIRA_SANITIZE: AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer, for the whole
#   suite (scripts/test --sanitize). Undefined behaviour stops the process, so a test cannot pass over it.
#   TOVIRA_BUILD_FUZZ: the same plus libFuzzer's coverage hooks; clang only.
if(TOVIRA_SANITIZE OR TOVIRA_BUILD_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TOVIRA_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz drivers need clang (configure with CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
