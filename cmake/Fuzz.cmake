# LV_FUZZ=ON builds the libFuzzer harnesses of fuzz/ (clang only). Every library is built with
# coverage for the fuzzer and with the address and undefined-behaviour sanitizers, which stop at
# the first fault, so that a fault anywhere under a harness is a finding.
option(LV_FUZZ "Build the fuzz harnesses of fuzz/ (needs clang)" OFF)
if(LV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "LV_FUZZ needs clang (-fsanitize=fuzzer); configure with CMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
