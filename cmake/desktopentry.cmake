# Run by cmake --install: writes the desktop entry for the prefix the install goes to.
# In: TENDRA_DESKTOP_TEMPLATE, TENDRA_DESKTOP_ENTRY, CMAKE_INSTALL_PREFIX.

# Escapes a desktop-entry string value: a backslash is written twice.
function(tendra_desktop_string out text)
    string(REPLACE "\\" "\\\\" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(program "${CMAKE_INSTALL_PREFIX}/bin/Tendra")
# The command's program, quoted: inside the quotes ", `, $ and \ take a backslash.
set(quoted "${program}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "\"" "\\\"" quoted "${quoted}")
string(REPLACE "`" "\\`" quoted "${quoted}")
string(REPLACE "$" "\\$" quoted "${quoted}")
tendra_desktop_string(TENDRA_DESKTOP_EXEC "\"${quoted}\"")
tendra_desktop_string(TENDRA_DESKTOP_TRYEXEC "${program}")
configure_file("${TENDRA_DESKTOP_TEMPLATE}" "${TENDRA_DESKTOP_ENTRY}" @ONLY)
