/*
 * Keeps the two dialog values in function-local statics, both starting at 0.
 */
#include "startdialogstate.h"

qint32 &gintStartDialogChoice()
{
    static qint32 choice = 0;
    return choice;
}

qint32 &gintStartDialogKind()
{
    static qint32 kind = 0;
    return kind;
}
