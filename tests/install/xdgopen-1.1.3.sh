#!/bin/sh
# Usage: sh xdgopen-1.1.3.sh ENTRY FILE
#
# Starts a desktop entry's command for FILE as xdg-open of xdg-utils 1.1.3 does on a desktop it
# does not know (plain X): the same steps in the same shell, so that a command it cannot start
# fails here as it fails there.
entry=$1
target=$2

# The value of a key of the [Desktop Entry] group. The lines are read without -r, so that a
# backslash takes the character after it, and echoed, which may read escapes once more.
value()
{
    IFS_="$IFS"
    IFS=""
    group=""
    while read line
    do
        case "$line" in
            "[Desktop Entry]") group=y ;;
            "["*) group="" ;;
            "$1="*) [ -n "$group" ] && echo "$line" | cut -d= -f 2- ;;
        esac
    done < "$entry"
    IFS="$IFS_"
}

# The first word and the rest, split at blanks by read (backslashes taken as above).
first_word()
{
    read first rest
    echo "$first"
}

last_word()
{
    read first rest
    echo "$rest"
}

# The program is the first word, looked up unquoted; the arguments are the other words as the
# shell splits them, a file field code replaced by the file.
command=$(value Exec | first_word)
command_exec=$(which $command 2>/dev/null)
set -- $(value Exec | last_word)
args=$#
replaced=0
while [ $args -gt 0 ]; do
    case $1 in
        %[fFuU])
            replaced=1
            arg="$target"
            ;;
        *)
            arg="$1"
            ;;
    esac
    shift
    set -- "$@" "$arg"
    args=$(( $args - 1 ))
done
[ $replaced -eq 1 ] || set -- "$@" "$target"
"$command_exec" "$@"
