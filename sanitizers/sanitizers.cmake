# Sanitized builds, each in a build folder of its own:
# - QZ_SANITIZE (scripts/sanitize): AddressSanitizer and UndefinedBehaviorSanitizer on every
#   target; any finding stops the program with a non-zero status, so a test fails on it.
# - QZ_FUZZ (scripts/fuzz, clang): the same, and the libraries instrumented for libFuzzer; the
#   fuzz targets of fuzz/ are built.
# Every program of such a build carries its sanitizer options (default_options.cpp): the
# executable started by the tests then behaves alike without any environment.
option(QZ_SANITIZE "AddressSanitizer and UndefinedBehaviorSanitizer on every target" OFF)
option(QZ_FUZZ "libFuzzer targets of fuzz/ (clang), sanitized" OFF)

if(QZ_SANITIZE OR QZ_FUZZ)
  # vptr is left out: the desktop's classes have their type information in the module that the
  # executable loads at run time, so the executable could not be linked with the check.
  set(_qz_san -fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer)
  if(QZ_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      message(FATAL_ERROR "QZ_FUZZ needs clang (CXX=clang++)")
    endif()
    list(APPEND _qz_san -fsanitize=fuzzer-no-link)
  endif()
  add_compile_options(${_qz_san})
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(QZ_SANITIZERS_DIR="${CMAKE_SOURCE_DIR}/sanitizers")
  add_library(qz_sanitizer_options OBJECT ${CMAKE_SOURCE_DIR}/sanitizers/default_options.cpp)
  # Every executable and module made after this point carries the options.
  link_libraries(qz_sanitizer_options)
endif()
