#pragma once

// The 47 prefectures in the order of their codes 01 to 47 (JIS X 0401).

#include <QString>
#include <QStringList>

namespace prefectures {

// 北海道, 青森県, ... 沖縄県; index 0 is code 01.
const QStringList &names();

// The name of code 1 to 47; the empty text for any other number.
QString nameOf(int code);

} // namespace prefectures
