# Adds every listed sub-folder that has a CMakeLists.txt, so that a subsystem joins the build
# by creating its folder and nothing else needs to be edited.
function(tendra_add_subdirectories)
    foreach(dir IN LISTS ARGN)
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
            add_subdirectory(${dir})
        endif()
    endforeach()
endfunction()

# A test's time limit unless it gives its own.
set(TENDRA_TEST_TIMEOUT 1200)

# Builds the time limit of a test program's tests into it (tests/support/testtime.h): what it
# waits for, it waits for as long as that allows.
function(tendra_test_time_limit target seconds)
    target_compile_definitions(${target} PRIVATE TENDRA_TEST_TIMEOUT_SECONDS=${seconds})
endfunction()

# tendra_add_test(<name> SOURCES ... LIBS ... [TIMEOUT <seconds>])
# One test executable per folder; it runs offscreen with HOME and the XDG folders pointed at
# a temporary folder by the shared test main. A test judges what happened, never how fast: its
# time limit (TIMEOUT, TENDRA_TEST_TIMEOUT unless given) only ends a test that hangs, and is far
# past what the slowest test takes on a loaded machine under the sanitizers.
function(tendra_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT ${TENDRA_TEST_TIMEOUT})
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE testsupport ${ARG_LIBS} GTest::gtest)
    tendra_test_time_limit(${name} ${ARG_TIMEOUT})
    # The readers of files from outside run in the reader program beside the libraries.
    if(TARGET tendrareader)
        add_dependencies(${name} tendrareader)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 300
        # The discovery hands a test only one environment value; the test main sets the
        # resource folder itself.
        PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# tendra_dialog_classes(<target> <folder>...)
# Gives <target> the header dialogclasses.h, made at build time from the headers under the
# folders of the tree (cmake/dialogclasses.cmake): every dialog class they declare, so that a
# test over every dialog finds a new one by itself.
function(tendra_dialog_classes target)
    set(headers "")
    foreach(folder IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
        list(APPEND headers ${found})
    endforeach()
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_dialogs)
    file(MAKE_DIRECTORY ${dir})
    # The list goes by a file: a list on the command line would be split at its semicolons.
    file(CONFIGURE OUTPUT ${dir}/headers.txt CONTENT "${headers}")
    add_custom_command(OUTPUT ${dir}/dialogclasses.h
        COMMAND ${CMAKE_COMMAND} -DOUT=${dir}/dialogclasses.h -DLIST=${dir}/headers.txt
                -P ${PROJECT_SOURCE_DIR}/cmake/dialogclasses.cmake
        DEPENDS ${headers} ${dir}/headers.txt ${PROJECT_SOURCE_DIR}/cmake/dialogclasses.cmake
        COMMENT "Listing the dialog classes for ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE ${dir}/dialogclasses.h)
    target_include_directories(${target} PRIVATE ${dir})
endfunction()
