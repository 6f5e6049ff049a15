#pragma once

// The program's pictures: its own icon on every window, and the toolbar pictures from the
// icon theme bundled with the program ("tendra": Breeze icons and our own), so that it looks
// the same on every desktop whatever theme the desktop uses.

#include <QIcon>
#include <QString>

// Makes the bundled theme the one QIcon::fromTheme reads and the program's icon the icon of
// every window; once per application.
void installAppIcons();

// The toolbar picture of a command id; a null icon for commands without one.
QIcon commandIcon(const QString &id);
// The theme name behind commandIcon (empty for commands without one).
QString commandIconName(const QString &id);
