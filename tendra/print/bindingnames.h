#pragma once

// The names of the data references as the designer lists them, from the program's string
// table. An unknown group or number gives the empty text.

#include <QString>

// Highest data number of data group shNo (0-23); -1 for group 23, which names cells, and for
// an unknown group.
int LastDataNumber(int shNo);
// Highest check number of check group shNo (0-16); -1 for an unknown group.
int LastCheckNumber(int shNo);

QString DataGroupName(int shNo);
QString DataNumberName(int shNo, int DtNo);
QString CheckGroupName(int shNo);
QString CheckNumberName(int shNo, int DtNo);
// The name of a sheet's MainShNo, the list that gives a one-page sheet its page count.
QString MainShNoName(int mainShNo);
