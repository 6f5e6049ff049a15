# Adds every listed sub-folder that has a CMakeLists.txt, so that a subsystem joins the build
# by creating its folder and nothing else needs to be edited.
function(tendra_add_subdirectories)
    foreach(dir IN LISTS ARGN)
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
            add_subdirectory(${dir})
        endif()
    endforeach()
endfunction()

# tendra_add_test(<name> SOURCES ... LIBS ...)
# One test executable per folder; it runs offscreen with HOME and the XDG folders pointed at
# a temporary folder by the shared test main.
function(tendra_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE testsupport ${ARG_LIBS} GTest::gtest)
    # The readers of files from outside run in the reader program beside the libraries.
    if(TARGET tendrareader)
        add_dependencies(${name} tendrareader)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        # The discovery hands a test only one environment value; the test main sets the
        # resource folder itself.
        PROPERTIES TIMEOUT 300 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
