#include "mdlcnvCode.h"

#include <resstrings.h>

#include <array>

namespace mdlcnvCode {

namespace {

// Positions 1 to 118. The codes keep the review's text form: two digits for the technical
// supervisors (20-32), leading zeros where the review writes them ("001", "061"); position 46
// is no qualification. 築炉 (72, 73) follow the rule of every other craft pair, first grade 1xx
// and second grade 2xx, as the review's published code list has them. The names are the
// program's texts 2300 + position.
constexpr std::array<const char *, kSikakuCount> kSikakuCodes = {{
    "111", "212", "113", "214", "215", "216", "120", "221", "222", "223", "127", "228",
    "129", "230", "133", "234", "137", "238", "239", "42", "41", "43", "44", "46",
    "45", "48", "47", "50", "51", "53", "54", "52", "142", "141", "143", "144",
    "146", "145", "148", "147", "150", "151", "153", "154", "152", "", "001", "002",
    "003", "004", "155", "256", "258", "168", "169", "171", "271", "172", "272", "173",
    "273", "166", "266", "174", "274", "175", "275", "176", "276", "177", "277", "178",
    "278", "179", "279", "180", "280", "181", "281", "182", "282", "183", "283", "184",
    "284", "185", "285", "186", "286", "187", "287", "188", "288", "189", "289", "190",
    "290", "191", "291", "167", "192", "292", "193", "293", "194", "294", "195", "295",
    "196", "296", "197", "297", "198", "298", "061", "062", "063", "099",
}};

bool isPosition(int position)
{
    return position >= 1 && position <= kSikakuCount;
}

} // namespace

QString GetSikakuCode(int position)
{
    return isPosition(position) ? QString::fromUtf8(kSikakuCodes[std::size_t(position - 1)]) : QString();
}

QString GetSikakuName(int position)
{
    // The table has no text 2346 (position 46); outside 1 to 118 the ids belong to other lists.
    return isPosition(position) ? LoadResString(2300 + position) : QString();
}

int GetGyoshuIndex(int code)
{
    if (code >= 20 && code <= 280 && code % 10 == 0)
        return code / 10 - 1;
    switch (code) {
    case 11:
        return 28;
    case 51:
        return 29;
    case 111:
        return 30;
    default:
        return 0;
    }
}

} // namespace mdlcnvCode
