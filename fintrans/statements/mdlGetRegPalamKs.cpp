/*
 * Fills the two program-wide option structures from the sister product's stored settings.
 * LoadReviewOptions hands each field by reference to read, which fetches the text and writes the
 * field only when toBoolean can make a Boolean of it. Both structures start with every switch off,
 * although most defaults here are True, so the load has to come before code that tests them.
 */
#include "mdlGetRegPalamKs.h"

#include <mdlRegControl.h>

#include <conversion.h>
#include <variant.h>

#include <optional>

namespace fintrans {

KsOptions gtKsOptions;
ZaimuOptions gtZaimuOptions;

namespace {

// "True"/"False" in any case, or a number (0 False); anything else is no Boolean.
std::optional<bool> toBoolean(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Reached by text that is neither word: "-1" and "1" both end as true, "0" as false. Text that
    // parseNumber refuses becomes nullopt and not false, so that read can tell it from a stored
    // off.
    const std::optional<double> number = vb::parseNumber(trimmed);
    if (!number)
        return std::nullopt;
    return *number != 0;
}

void read(const char *name, const char *defaultText, bool &field)
{
    const QString text = ReadRegString(QStringLiteral("Pellix"), QStringLiteral("Options"), QString::fromLatin1(name),
                                       QString::fromLatin1(defaultText));
    if (const std::optional<bool> value = toBoolean(text))
        field = *value;
}

} // namespace

void LoadReviewOptions()
{
    KsOptions &ks = gtKsOptions;
    read("SiChk", "True", ks.SiChk);
    read("RiChk", "True", ks.RiChk);
    read("MiChk", "True", ks.MiChk);
    read("GenChk", "True", ks.GenChk);
    read("KenChk", "True", ks.KenChk);
    read("KojidakaChk", "True", ks.KojidakaChk);
    read("JikoChk", "True", ks.JikoChk);
    read("HikiChk", "True", ks.HikiChk);
    read("KoteiChk", "True", ks.KoteiChk);
    read("FusaiChk", "True", ks.FusaiChk);
    read("ZaimuChk", "True", ks.ZaimuChk);
    read("BunsekiChk", "True", ks.BunsekiChk);
    read("ZaimuPrtTaxYet", "False", gtZaimuOptions.ZaimuPrtTaxYet);
    read("ZaimuKakko", "True", gtZaimuOptions.ZaimuKakko);
    read("ZaimuPrtOver100", "True", gtZaimuOptions.ZaimuPrtOver100);
}

} // namespace fintrans
