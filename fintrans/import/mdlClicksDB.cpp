#include "mdlClicksDB.h"

namespace fintrans {

void SplitName(const QString &fullName, QString &familyName, QString &givenName)
{
    qsizetype blank = -1;
    for (qsizetype i = 0; i < fullName.size() && blank < 0; ++i) {
        if (fullName.at(i) == u' ' || fullName.at(i) == QChar(0x3000))
            blank = i;
    }
    if (blank < 0) {
        familyName = fullName;
        givenName.clear();
        return;
    }
    familyName = fullName.left(blank);
    givenName = fullName.mid(blank + 1);
}

} // namespace fintrans
