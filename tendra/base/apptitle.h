#pragma once

#include <QString>

// The program title: every caption, message-box title and the program's registry key.
inline const QString gstrTitle = QStringLiteral("Tendra");
