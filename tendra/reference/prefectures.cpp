#include "prefectures.h"

#include <resstrings.h>

namespace prefectures {

const QStringList &names()
{
    // Texts 2201 to 2247 hold the prefectures in code order (2200 is the minister).
    static const QStringList list = [] {
        QStringList names;
        for (int code = 1; code <= 47; ++code)
            names.append(LoadResString(2200 + code));
        return names;
    }();
    return list;
}

QString nameOf(int code)
{
    return code >= 1 && code <= names().size() ? names().at(code - 1) : QString();
}

} // namespace prefectures
