/*
 * Forwards rounding, logarithm and folder creation to the shared utilities. The rounding functions
 * catch the library's error, report it and return a neutral value, so a calculation carries on;
 * the logarithm and folder calls pass straight through.
 */
#include "mdlfunc.h"

#include <MdlErrTrap.h>
#include <pathutil.h>
#include <rounding.h>
#include <vberror.h>

namespace mdlfunc {

namespace {

template<typename Round>
vb::Variant reported(Round round)
{
    // The rounding must run inside this block, which is why callers hand over a lambda and not a
    // finished value.
    try {
        return round();
    } catch (const vb::Error &error) {
        ReportError(error);
        return vb::Variant();
    }
}

} // namespace

vb::Variant RoundDown(const vb::Variant &value, int p)
{
    return reported([&] { return util::RoundDown(value, p); });
}

vb::Variant RoundUp(const vb::Variant &value, int p)
{
    return reported([&] { return util::RoundUp(value, p); });
}

vb::Variant RoundHalfUp(const vb::Variant &value, int p)
{
    return reported([&] { return util::RoundHalfUp(value, p); });
}

double TruncateAt(double value, int p)
{
    try {
        return util::TruncateAt(value, p);
    } catch (const vb::Error &error) {
        ReportError(error);
        return 0;
    }
}

double Log10(double value)
{
    return util::Log10(value);
}

bool MakeFolderPath(const QString &path)
{
    return util::CreateFolderPath(path);
}

} // namespace mdlfunc
