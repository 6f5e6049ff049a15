# Run by cmake --install: writes the desktop entry for the prefix the install goes to, at
# TENDRA_DESKTOP_ENTRY (its place under the prefix) and nowhere else.
# In: TENDRA_DESKTOP_TEMPLATE, TENDRA_DESKTOP_ENTRY, CMAKE_INSTALL_PREFIX.

# Escapes a desktop-entry string value: a backslash is written twice, a line break, tab or
# carriage return as \n, \t and \r.
function(tendra_desktop_string out text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    string(REPLACE "\t" "\\t" text "${text}")
    string(REPLACE "\r" "\\r" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(program "${CMAKE_INSTALL_PREFIX}/bin/Tendra")
# The command's program. A path that holds none of the characters the command line reserves
# (blank, tab, line break, " ' \ > < ~ | & ; $ * ? # ( ) `) stands as it is: xdg-open of
# xdg-utils 1.1.3 takes the command's first word as the program, quotes and all. Any other is
# quoted whole, and inside the quotes ", `, $ and \ take a backslash. A % is written twice in
# either, as the command line gives a single one a meaning of its own.
set(command "${program}")
set(quoted FALSE)
if(command MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
    set(quoted TRUE)
    string(REPLACE "\\" "\\\\" command "${command}")
    string(REPLACE "\"" "\\\"" command "${command}")
    string(REPLACE "`" "\\`" command "${command}")
    string(REPLACE "$" "\\$" command "${command}")
    set(command "\"${command}\"")
endif()
string(FIND "${command}" "%" percent)
string(REPLACE "%" "%%" command "${command}")
tendra_desktop_string(TENDRA_DESKTOP_EXEC "${command}")
tendra_desktop_string(TENDRA_DESKTOP_TRYEXEC "${program}")
# Filled in memory and written once: configure_file would put a file of its own beside the entry
# first.
file(READ "${TENDRA_DESKTOP_TEMPLATE}" template)
string(CONFIGURE "${template}" entry @ONLY)
file(WRITE "${TENDRA_DESKTOP_ENTRY}" "${entry}")
file(CHMOD "${TENDRA_DESKTOP_ENTRY}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# xdg-open of xdg-utils 1.1.3 and before, on a desktop it does not know, reads the command's
# words as they stand: it finds no program in a quoted path, nor in one with a doubled %.
if(quoted OR percent GREATER_EQUAL 0)
    message(NOTICE "The desktop entry starts ${program}: the file managers and gio of the desktops "
                   "can open a file with it; xdg-open of xdg-utils 1.1.3 and earlier cannot, as it takes "
                   "a path with a blank, a % or one of \" ' \\ > < ~ | & ; $ * ? # ( ) ` apart. "
                   "A prefix without them serves both.")
endif()
