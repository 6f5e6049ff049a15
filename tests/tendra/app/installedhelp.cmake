# Installs the program into a fresh prefix, puts the app tests beside it and runs the help
# look-up there: an installed tree must find its help pages without any override.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "install failed")
endif()
file(COPY ${TESTS} DESTINATION ${PREFIX}/bin)
get_filename_component(name ${TESTS} NAME)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=TENDRA_RESOURCE_DIR QT_QPA_PLATFORM=offscreen
                        ${PREFIX}/bin/${name} --gtest_filter=Help.PagesFoundBesideTheProgram
                RESULT_VARIABLE passed)
if(NOT passed EQUAL 0)
    message(FATAL_ERROR "the installed program does not find its help pages")
endif()
