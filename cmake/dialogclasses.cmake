# Script mode: cmake -DOUT=<header> -DLIST=<file holding the headers' list> -P dialogclasses.cmake
#
# Writes OUT with every dialog class the headers declare: a class whose base, or a base of its
# base, is QDialog. OUT includes their headers and lists each as DIALOG_CLASS(<qualified name>)
# in the macro DIALOG_CLASSES(DIALOG_CLASS), so that a test over every dialog finds a new one
# without a row added by hand. A class is found in a declaration of its own line,
# "class <name> [final] : public <base>", in the namespace whose "namespace <name> {" line
# opens before it.

file(READ "${LIST}" HEADERS)
set(all "")
foreach(file IN LISTS HEADERS)
    file(READ "${file}" content)
    # One list element per line: semicolons and brackets would split or join them.
    string(REPLACE ";" "," content "${content}")
    string(REPLACE "[" "(" content "${content}")
    string(REPLACE "]" ")" content "${content}")
    string(REPLACE "\n" ";" lines "${content}")
    set(namespaces "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^namespace +([A-Za-z_][A-Za-z0-9_:]*) *{ *$")
            list(APPEND namespaces "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^} *(// *namespace.*)?$")
            if(namespaces)
                list(POP_BACK namespaces)
            endif()
        elseif(line MATCHES "^class +([A-Za-z_][A-Za-z0-9_]*)( +final)? *: *public +([A-Za-z_][A-Za-z0-9_:]*)")
            set(name "${CMAKE_MATCH_1}")
            string(REGEX REPLACE "^.*::" "" base "${CMAKE_MATCH_3}")
            list(JOIN namespaces "::" scope)
            if(scope)
                set(qualified "${scope}::${name}")
            else()
                set(qualified "${name}")
            endif()
            set(base_of_${name} "${base}")
            set(qualified_${name} "${qualified}")
            get_filename_component(header_${name} "${file}" NAME)
            list(APPEND all "${name}")
        endif()
    endforeach()
endforeach()

set(includes "")
set(entries "")
list(SORT all)
foreach(name IN LISTS all)
    set(up "${name}")
    set(dialog FALSE)
    # A chain of the tree's own classes ends in a Qt class; a loop would be a fault of the scan.
    foreach(step RANGE 16)
        set(up "${base_of_${up}}")
        if(up STREQUAL "QDialog")
            set(dialog TRUE)
            break()
        endif()
        if(NOT DEFINED base_of_${up})
            break()
        endif()
    endforeach()
    if(dialog)
        string(APPEND includes "#include <${header_${name}}>\n")
        string(APPEND entries " \\\n    DIALOG_CLASS(${qualified_${name}})")
    endif()
endforeach()

file(WRITE "${OUT}" "// Made by the build (cmake/dialogclasses.cmake) from the headers of the tree.
#pragma once

${includes}
#define DIALOG_CLASSES(DIALOG_CLASS)${entries}
")
