// The rules the breakdown steps share: amount texts, sums over codes with absent codes skipped,
// and the name rules.

#include "mirelbreakdown.h"
#include "mirelstatements.h"

#include <conversion.h>

namespace fintrans::mirelbreakdown {

namespace {

// Reads the general-account rows in gcolIpZaihyo, a different collection from the one behind the
// old-layout balance sheet. Null means the code is absent.
const MirelZaihyo *source(qint32 code)
{
    return mirelStatements().gcolIpZaihyo.rows.ofCode(code);
}

const QString kDot = QStringLiteral("・");

// Strips the ASCII space and nothing else; QString::trimmed() would also take tabs and full-width
// spaces. A text of blanks alone comes out empty, as `last` stops at `first`.
QString trimBlanks(QString text)
{
    qsizetype first = 0;
    while (first < text.size() && text[first] == u' ')
        ++first;
    qsizetype last = text.size();
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

QString amountText(double value)
{
    const QString text = vb::CStr(value);
    const qsizetype e = text.indexOf(u'E');
    if (e < 0)
        return text;
    // Written out from the rounded digits of the exponent form, "-1.5E+15" -> "-1500000000000000".
    QString mantissa = text.left(e);
    const int exponent = text.mid(e + 1).toInt();
    // The sign is taken off first so that the position of the point counts digits alone; it is put
    // back on return.
    const bool negative = mantissa.startsWith(u'-');
    if (negative)
        mantissa.remove(0, 1);
    const qsizetype point = mantissa.indexOf(u'.');
    QString digits = mantissa;
    digits.remove(u'.');
    // Counts the digits before the point once the exponent is applied. "1.5E-05" gives 1 - 5 = -4,
    // so four zeros follow "0." and the result is "0.000015".
    qsizetype intDigits = (point < 0 ? mantissa.size() : point) + exponent;
    QString out;
    if (intDigits <= 0)
        out = QStringLiteral("0.") + QString(-intDigits, u'0') + digits;
    else if (intDigits >= digits.size())
        out = digits + QString(intDigits - digits.size(), u'0');
    else
        out = digits.left(intDigits) + u'.' + digits.mid(intDigits);
    return negative ? u'-' + out : out;
}

// `sum` is written on success alone, so one absent code leaves the caller's value as it was. An
// empty list succeeds with 0.
bool sumOf(const std::vector<Term> &terms, double &sum)
{
    double total = 0;
    for (const Term &term : terms) {
        const MirelZaihyo *row = source(term.code);
        if (!row)
            return false;
        total += term.sign * row->Value;
    }
    sum = total;
    return true;
}

bool cellAmount(const Cell &cell, const QString &current, QString &amount)
{
    bool written = false;
    QString text = current;
    double sum = 0;
    // The test for an empty list matters: sumOf would return true with 0 and overwrite the text of
    // a cell that has just a name.
    if (!cell.amount.empty() && sumOf(cell.amount, sum)) {
        text = amountText(sum);
        written = true;
    }
    for (qint32 code : cell.then) {
        if (const MirelZaihyo *row = source(code)) {
            // Each addition reads the text back, so it builds on the first sum or, if that was
            // skipped, on the current text: "500" plus 200 gives "700". Grouped text would break
            // this, since Val stops at a comma.
            text = amountText(vb::Val(text) + row->Value);
            written = true;
        }
    }
    if (written)
        amount = text;
    return written;
}

// N, NIfSet, A and C read codes.at(0), which throws on an empty list, so their cells must name at
// least one code.
QString applyNameRule(const Cell &cell, const QString &current)
{
    const std::vector<qint32> &codes = cell.names;
    // A test on an absent code lets what it guards go ahead; each guarded read of the absent
    // code is then skipped on its own.
    auto setOrAbsent = [](qint32 code) {
        const MirelZaihyo *row = source(code);
        return !row || !row->Name.isEmpty();
    };
    QString name = current;
    switch (cell.rule) {
    case NameRule::None:
        break;
    case NameRule::Literal:
        name = QString::fromUtf8(cell.literal);
        break;
    case NameRule::N:
        if (const MirelZaihyo *row = source(codes.at(0)))
            name = row->Name;
        break;
    case NameRule::NIfSet:
        if (const MirelZaihyo *row = source(codes.at(0)); row && !row->Name.isEmpty())
            name = row->Name;
        break;
    case NameRule::J:
    case NameRule::Jt: {
        QStringList parts;
        for (size_t i = 0; i < codes.size(); ++i) {
            const MirelZaihyo *row = source(codes[i]);
            // One absent code drops the whole join. Empty names of present rows do take part, so
            // "A" and "" give "A・".
            if (!row)
                return current;
            parts << (cell.rule == NameRule::Jt && i > 0 ? trimBlanks(row->Name) : row->Name);
        }
        name = parts.join(kDot);
        break;
    }
    case NameRule::A:
    case NameRule::C: {
        const MirelZaihyo *first = source(codes.at(0));
        if (cell.rule == NameRule::C && !setOrAbsent(codes.at(0))) {
            // The first name is empty: the second alone, when it has one.
            if (const MirelZaihyo *row = source(codes.at(1)); row && !row->Name.isEmpty())
                name = row->Name;
            break;
        }
        // When the first code is absent, `name` still holds the current text, and the later names
        // are appended to that.
        if (first)
            name = first->Name;
        for (size_t i = 1; i < codes.size(); ++i) {
            if (const MirelZaihyo *row = source(codes[i]); row && !row->Name.isEmpty())
                name += kDot + row->Name;
        }
        break;
    }
    case NameRule::S:
    case NameRule::SFirst: {
        QString scratch;
        for (size_t i = 0; i < codes.size(); ++i) {
            const MirelZaihyo *row = source(codes[i]);
            if (!row)
                continue;
            // `scratch` is still empty at the first code, so SFirst ends with the same text as S:
            // an empty first name adds no separator.
            if (i == 0 && cell.rule == NameRule::SFirst)
                scratch = row->Name;
            else if (!row->Name.isEmpty())
                scratch = scratch.isEmpty() ? row->Name : scratch + kDot + row->Name;
        }
        if (!scratch.isEmpty())
            name = scratch;
        break;
    }
    }
    return name;
}

} // namespace fintrans::mirelbreakdown
