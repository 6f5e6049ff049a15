# cmake -DBUILD_DIR=... -DWORK=... -DHOST_SOURCE=... -DFIXTURE=... -DGENERATOR=... -DCXX=...
#       [-DHOST_FLAGS=...] -P installcheck.cmake
#
# Installs the build into WORK/prefix (and at the same time into two more prefixes, which must
# leave the build folder as it was), checks that the installed tree holds what a host and the
# desktop need, builds the host project against the prefix alone and runs it on a Clicks
# database. HOME and the XDG folders point into WORK, so nothing touches the real home folder.

cmake_policy(SET CMP0007 NEW)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        string(JOIN " " command ${ARGN})
        message(FATAL_ERROR "${command}\nexit: ${result}\n${out}\n${err}")
    endif()
    set(run_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
# A blank in the prefix, as in a user's folder of that name.
set(prefix "${WORK}/pre fix")
set(home ${WORK}/home)
file(MAKE_DIRECTORY ${home}/.config ${home}/.local/share ${home}/.cache ${WORK}/run)
file(MAKE_DIRECTORY ${home}/runtime)
file(CHMOD ${home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{HOME} ${home})
set(ENV{XDG_CONFIG_HOME} ${home}/.config)
set(ENV{XDG_DATA_HOME} ${home}/.local/share)
set(ENV{XDG_CACHE_HOME} ${home}/.cache)
set(ENV{XDG_RUNTIME_DIR} ${home}/runtime)
# Nothing of the build reaches the host by the environment.
unset(ENV{LD_LIBRARY_PATH})
unset(ENV{CMAKE_PREFIX_PATH})

# What the build folder holds, every file and folder with its kind, size and time. Left out: the
# folders the tests keep their work in (this check's own, under tests/), ctest's records, and the
# list of installed files CMake itself writes there at the end of every install.
function(build_folder_state out)
    execute_process(COMMAND find ${BUILD_DIR} -mindepth 1
                            ( -path ${BUILD_DIR}/Testing -o -path ${BUILD_DIR}/tests
                              -o -path ${BUILD_DIR}/install_manifest.txt ) -prune
                            -o -printf "%P|%y|%s|%T@\n"
                    RESULT_VARIABLE result OUTPUT_VARIABLE listing ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cannot list the build folder: ${err}")
    endif()
    string(REPLACE "\n" ";" entries "${listing}")
    list(SORT entries)
    set(${out} "${entries}" PARENT_SCOPE)
endfunction()

# An install only copies what the build made: three installs from the build at once, into prefixes
# of their own, all succeed and change nothing in the build folder.
set(prefixes "${prefix}" "${prefix} 2" "${prefix} 3")
build_folder_state(before)
execute_process(COMMAND sh -c [[
    cmake=$1; build=$2; shift 2
    pids=
    for prefix; do
        "$cmake" --install "$build" --prefix "$prefix" > "$prefix.log" 2>&1 &
        pids="$pids $!"
    done
    status=0
    for pid in $pids; do
        wait "$pid" || status=1
    done
    exit $status
]] sh ${CMAKE_COMMAND} ${BUILD_DIR} ${prefixes} RESULT_VARIABLE installed)
if(NOT installed EQUAL 0)
    set(logs "")
    foreach(each ${prefixes})
        file(READ "${each}.log" log)
        string(APPEND logs "\n${each}:\n${log}")
    endforeach()
    message(FATAL_ERROR "installs from one build at once failed:${logs}")
endif()
build_folder_state(after)
set(added ${after})
set(gone ${before})
if(before)
    list(REMOVE_ITEM added ${before})
endif()
if(after)
    list(REMOVE_ITEM gone ${after})
endif()
if(added OR gone)
    string(REPLACE ";" "\n  " added "${added}")
    string(REPLACE ";" "\n  " gone "${gone}")
    message(FATAL_ERROR "the install changed the build folder (path|kind|size|time):\nnow:\n  ${added}\nbefore:\n  ${gone}")
endif()

# What lies together in bin/: the program, the converter libraries, the shared layers and the
# reader program they start.
set(together bin/Tendra bin/libfintrans.so bin/libvermove4.so bin/libtendracom.so bin/libtendradatabase.so
             bin/libtendramsgbox.so bin/tendrareader)
foreach(file ${together} lib/cmake/Tendra/TendraConfig.cmake share/applications/tendra.desktop
             share/mime/packages/tendra.xml)
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
# Each finds the others in its own folder, wherever the prefix lies.
find_program(readelf readelf)
if(readelf)
    foreach(file ${together})
        run(${readelf} -d "${prefix}/${file}")
        if(NOT run_output MATCHES "\\(RUNPATH\\)[^\n]*\\[\\$ORIGIN\\]")
            message(FATAL_ERROR "${file} does not look for its companions in its own folder (RUNPATH $ORIGIN):\n${run_output}")
        endif()
    endforeach()
endif()

# The desktop entry names the installed program and passes it the file.
function(check_entry file program exec)
    file(READ "${file}" entry)
    string(FIND "${entry}" "\nExec=${exec} %f\n" at)
    if(at LESS 0)
        message(FATAL_ERROR "the desktop entry does not start ${program} with the file:\n${entry}")
    endif()
    find_program(validate desktop-file-validate)
    if(validate)
        run(${validate} "${file}")
    endif()
endfunction()
foreach(each ${prefixes})
    check_entry("${each}/share/applications/tendra.desktop" "${each}/bin/Tendra" "\"${each}/bin/Tendra\"")
endforeach()
list(REMOVE_AT prefixes 0)
file(REMOVE_RECURSE ${prefixes})
# Characters the command line gives a meaning keep theirs in the program's path: inside the
# quotes ", ` and $ take a backslash, and the entry's text doubles every backslash.
set(odd_prefix "/opt/a\"b`c$d")
execute_process(COMMAND ${CMAKE_COMMAND} "-DCMAKE_INSTALL_PREFIX=${odd_prefix}"
                        "-DTENDRA_DESKTOP_TEMPLATE=${CMAKE_CURRENT_LIST_DIR}/../../resources/desktop/tendra.desktop.in"
                        "-DTENDRA_DESKTOP_ENTRY=${WORK}/odd.desktop"
                        -P ${CMAKE_CURRENT_LIST_DIR}/../../cmake/desktopentry.cmake
                RESULT_VARIABLE odd_result)
if(NOT odd_result EQUAL 0)
    message(FATAL_ERROR "no desktop entry for ${odd_prefix}")
endif()
check_entry("${WORK}/odd.desktop" "${odd_prefix}/bin/Tendra" "\"/opt/a\\\\\"b\\\\`c\\\\$d/bin/Tendra\"")
# The MIME database built from the package knows the data files by name.
if(EXISTS ${prefix}/share/mime/mime.cache)
    file(READ "${prefix}/share/mime/globs2" globs)
    foreach(glob "application/x-tendra-data:\\*\\.tns" "application/x-tendra-style:\\*\\.stn"
                 "application/x-pellix-data:\\*\\.tdt")
        if(NOT globs MATCHES "${glob}")
            message(FATAL_ERROR "the MIME database lacks ${glob}")
        endif()
    endforeach()
endif()

# The host project, configured against the prefix alone.
set(host_build ${WORK}/hostbuild)
set(configure ${CMAKE_COMMAND} -S ${HOST_SOURCE} -B ${host_build} -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if(HOST_FLAGS)
    list(APPEND configure "-DCMAKE_CXX_FLAGS=${HOST_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${HOST_FLAGS}")
endif()
run(${configure})
run(${CMAKE_COMMAND} --build ${host_build})

run(${FIXTURE} ${WORK}/run/clicks.mdb)
# The host opens the Jet database through the installed reader program, which lies beside the
# installed database layer, not beside the host.
if(EXISTS ${host_build}/tendrareader)
    message(FATAL_ERROR "a reader program beside the host")
endif()
run(${host_build}/tendrahost ${WORK}/run/clicks.mdb ${WORK}/run)
message(STATUS "${run_output}")
if(NOT EXISTS ${WORK}/run/review.tdt)
    message(FATAL_ERROR "the host wrote no review file")
endif()

# Programs in the installed reader's place that write a reply no reader of this library writes:
# a whole reply whose tables count 2^62 rows of a table without columns, and a result that goes
# on without end past the length it gave. The host's open of the database fails with the program
# named, under a cap on the host's address space far below what either would make it keep or
# build (not where the sanitizers' shadow memory takes the address space).
if(NOT HOST_FLAGS)
    file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../../common/util/readerprotocol.h" version_line
         REGEX "constexpr quint32 kProtocolVersion = [0-9]+;")
    string(REGEX MATCH "kProtocolVersion = ([0-9]+)" version_match "${version_line}")
    set(version "${CMAKE_MATCH_1}")
    # The version as the four octal escapes of its little-endian bytes, for printf.
    set(version_bytes "")
    foreach(shift 0 8 16 24)
        math(EXPR byte "(${version} >> ${shift}) & 255")
        math(EXPR octal "(${byte} / 64) * 100 + ((${byte} / 8) % 8) * 10 + ${byte} % 8")
        string(LENGTH "${octal}" digits)
        if(digits EQUAL 1)
            set(octal "00${octal}")
        elseif(digits EQUAL 2)
            set(octal "0${octal}")
        endif()
        string(APPEND version_bytes "\\${octal}")
    endforeach()
    set(header "TNDRREAD${version_bytes}")
    set(zeros7 "\\000\\000\\000\\000\\000\\000\\000")
    set(reader "${prefix}/bin/tendrareader")
    file(RENAME "${reader}" "${reader}.installed")
    set(named "読み取りプログラム（${reader}）は、このライブラリのものではありません（")
    set(cases
        "no columns and 2^62 rows|${header}\\025${zeros7}\\001\\000\\000\\000\\001\\377\\377\\377\\377\\000\\000\\000\\000\\100${zeros7}|exit 0|結果の形式が違います"
        "a result past its length|${header}\\004${zeros7}|exec cat /dev/zero >&3|結果が、示した長さ4バイトを超えて続いています")
    foreach(case IN LISTS cases)
        string(REPLACE "|" ";" parts "${case}")
        list(GET parts 0 what)
        list(GET parts 1 reply)
        list(GET parts 2 then)
        list(GET parts 3 detail)
        file(WRITE "${reader}" "#!/bin/sh\nprintf '${reply}' >&3\n${then}\n")
        file(CHMOD "${reader}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
        execute_process(COMMAND sh -c "ulimit -v 4194304 && exec \"$0\" \"$@\"" ${host_build}/tendrahost
                                ${WORK}/run/clicks.mdb ${WORK}/run
                        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
        string(FIND "${err}" "${named}${detail}）" at)
        if(NOT result EQUAL 1 OR at LESS 0)
            message(FATAL_ERROR "${what}: the host did not refuse the reply naming the program\nexit: ${result}\n${out}\n${err}")
        endif()
    endforeach()
    file(REMOVE "${reader}")
    file(RENAME "${reader}.installed" "${reader}")
endif()
