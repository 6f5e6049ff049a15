# Copies the look-up databases from the cache that scripts/setup fills into the program's data
# folder (bin/data). Missing databases are no build error: the look-ups then say the data file
# is missing.
if(DEFINED ENV{TENDRA_LOOKUP_CACHE})
    set(TENDRA_LOOKUP_CACHE "$ENV{TENDRA_LOOKUP_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(TENDRA_LOOKUP_CACHE "$ENV{XDG_CACHE_HOME}/tendra/lookupdata")
else()
    set(TENDRA_LOOKUP_CACHE "$ENV{HOME}/.cache/tendra/lookupdata")
endif()

add_custom_target(lookup_data ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${TENDRA_LOOKUP_CACHE} -DDESTINATION=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/data
            -P ${CMAKE_CURRENT_LIST_DIR}/copylookupdata.cmake
    COMMENT "Look-up databases"
    VERBATIM)

# Installed, the program finds them in ../share/tendra/data from its folder. A build without
# them installs without them.
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/data/ZipCode.dat ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/data/Citycode.dat
        DESTINATION share/tendra/data OPTIONAL)
