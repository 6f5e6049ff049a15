# What `cmake --install` gives a host program of the converter libraries: the shared layers it
# links (object layer, database layer, message boxes) beside the program and the converter
# libraries in bin/, the value types' static library in lib/, the public headers in
# include/tendra and the CMake package "Tendra" in lib/cmake/Tendra, whose target Tendra::host
# is all a host links:
#
#     find_package(Tendra CONFIG REQUIRED)
#     target_link_libraries(myhost PRIVATE Tendra::host)

include(CMakePackageConfigHelpers)

# Everything a host links, as one target.
add_library(tendra_host INTERFACE)
target_link_libraries(tendra_host INTERFACE platform_com platform_database platform_msgbox)

set_target_properties(platform_com PROPERTIES EXPORT_NAME com)
set_target_properties(platform_database PROPERTIES EXPORT_NAME database)
set_target_properties(platform_msgbox PROPERTIES EXPORT_NAME msgbox)
set_target_properties(common_vb PROPERTIES EXPORT_NAME vb)
set_target_properties(common_result PROPERTIES EXPORT_NAME result)
set_target_properties(tendra_host PROPERTIES EXPORT_NAME host)

# The shared layers lie in one folder with the program and the converter libraries, which find
# each other there (RUNPATH $ORIGIN).
install(TARGETS platform_com platform_database platform_msgbox common_vb common_result tendra_host
        EXPORT TendraTargets
        LIBRARY DESTINATION bin
        ARCHIVE DESTINATION lib
        INCLUDES DESTINATION include/tendra)

# The host interface and every header it includes, flat in include/tendra as the targets'
# include folder has them. They include each other by quotes, so that a host includes them as
# <tendra/database.h> with the prefix's include folder on its path as well as <database.h> with
# include/tendra (Tendra::host's).
install(FILES
        ${PROJECT_SOURCE_DIR}/platform/com/comobject.h
        ${PROJECT_SOURCE_DIR}/platform/com/objectfactory.h
        ${PROJECT_SOURCE_DIR}/platform/com/fintransfilecontrol.h
        ${PROJECT_SOURCE_DIR}/platform/com/vermove4filecontrol.h
        ${PROJECT_SOURCE_DIR}/platform/database/database.h
        ${PROJECT_SOURCE_DIR}/platform/database/databaseobject.h
        ${PROJECT_SOURCE_DIR}/platform/database/jetdatabase.h
        ${PROJECT_SOURCE_DIR}/platform/msgbox/msgbox.h
        ${PROJECT_SOURCE_DIR}/common/util/readerlimits.h
        ${PROJECT_SOURCE_DIR}/common/result/result.h
        ${PROJECT_SOURCE_DIR}/common/vb/variant.h
        ${PROJECT_SOURCE_DIR}/common/vb/date.h
        ${PROJECT_SOURCE_DIR}/common/vb/decimal.h
        DESTINATION include/tendra)

install(EXPORT TendraTargets NAMESPACE Tendra:: DESTINATION lib/cmake/Tendra)
set(TENDRA_LIBRARY_DIR bin)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/TendraConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/package/TendraConfig.cmake
                              INSTALL_DESTINATION lib/cmake/Tendra
                              PATH_VARS TENDRA_LIBRARY_DIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/TendraConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/TendraConfig.cmake ${CMAKE_BINARY_DIR}/package/TendraConfigVersion.cmake
        DESTINATION lib/cmake/Tendra)
