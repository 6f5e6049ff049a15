# cmake -DSOURCE=<cache> -DDESTINATION=<bin/data> -P copylookupdata.cmake
foreach(name ZipCode.dat Citycode.dat)
    if(EXISTS "${SOURCE}/${name}")
        file(MAKE_DIRECTORY "${DESTINATION}")
        file(COPY_FILE "${SOURCE}/${name}" "${DESTINATION}/${name}" ONLY_IF_DIFFERENT)
    elseif(NOT EXISTS "${DESTINATION}/${name}")
        message(STATUS "${name} is not built yet (run scripts/setup); the look-ups will report it missing")
    endif()
endforeach()
