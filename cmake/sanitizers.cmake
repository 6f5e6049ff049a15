# Checked builds. TENDRA_SANITIZE builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, stopping at the first fault of either. TENDRA_FUZZ (clang only)
# adds libFuzzer's coverage to every object and builds the fuzz targets in tests/fuzz.
option(TENDRA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TENDRA_FUZZ "Build the libFuzzer targets of the file readers (clang; implies TENDRA_SANITIZE)" OFF)

if(TENDRA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "TENDRA_FUZZ needs clang (configure with CC=clang CXX=clang++)")
    endif()
    set(TENDRA_SANITIZE ON)
    # Coverage for the fuzzer in every object; only the fuzz targets link libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(TENDRA_SANITIZE)
    # -fno-sanitize-recover: undefined behaviour ends the run like a memory fault does, so a
    # test cannot pass over it.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
