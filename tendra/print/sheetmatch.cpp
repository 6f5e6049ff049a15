/*
 * Picks the style's sheets for a document node by turning the node number into a wildcard pattern
 * and testing each sheet's full-width name against it, with one function returning the list and
 * the other filling the caller's.
 */
#include "sheetmatch.h"

#include <sheets.h>
#include <sjis.h>

#include <QRegularExpression>

namespace print {

namespace {

struct NodePattern
{
    const char16_t *pattern;
    const char16_t *excluded;  // nullptr: none
};

// The patterns are full-width, as the names are compared after conversion.
const NodePattern *patternOf(qint32 node)
{
    // A name that also contains 変更届 is left out here; node 9 lists it.
    static const NodePattern kApplication{u"*一般競争*参加*", u"*変更届*"};
    static const NodePattern kBreakdown{u"*工事分割内訳表*", nullptr};
    static const NodePattern kSurvey{u"*業態調書*", nullptr};
    static const NodePattern kOffices{u"*営業所一覧表*", nullptr};
    static const NodePattern kJointVenture{u"*共同企業体*", nullptr};
    static const NodePattern kChange{u"*変更届*", nullptr};
    static const NodePattern kAnnex{u"*別表*", nullptr};
    static const NodePattern kTransitional{u"*経過措置*", nullptr};
    switch (node) {
    case 1: return &kApplication;
    case 2: return &kBreakdown;
    // These four nodes share one pattern, so each gives the same list.
    case 3: case 4: case 5: case 6: return &kSurvey;
    case 7: return &kOffices;
    case 8: return &kJointVenture;
    case 9: return &kChange;
    case 10: return &kAnnex;
    case 11: return &kTransitional;
    default: return nullptr;
    }
}

// The Like operator for patterns whose only wildcard is "*".
bool like(const QString &text, const char16_t *pattern)
{
    QStringList parts;
    // The split keeps the empty parts at the ends: "*別表*" gives "", "別表", "" and so ".*別表.*".
    // Without those the anchored match would accept only the bare word.
    for (const QString &part : QString::fromUtf16(pattern).split(u'*'))
        parts.append(QRegularExpression::escape(part));
    const QString expression = parts.join(QStringLiteral(".*"));
    const QRegularExpression anchored(QRegularExpression::anchoredPattern(expression),
                                      QRegularExpression::DotMatchesEverythingOption);
    return anchored.match(text).hasMatch();
}

} // namespace

QStringList matchSheetNames(qint32 node)
{
    const NodePattern *pattern = patternOf(node);
    QStringList names;
    if (!pattern)
        return names;
    for (const design::CDesignSheet &sheet : std::as_const(design::gobjDesignSheets())) {
        // The converted name serves the comparison only; the result keeps the name as the sheet
        // spells it.
        const QString wide = sjis::toWide(sheet.Name);
        if (like(wide, pattern->pattern) && !(pattern->excluded && like(wide, pattern->excluded)))
            names.append(sheet.Name);
    }
    return names;
}

qint32 GetMatchSheetNames(QStringList &names, qint32 node)
{
    // Tested first because the assignment below replaces the whole list: a known node that matches
    // no sheet empties `names`.
    if (!patternOf(node))
        return 0;
    names = matchSheetNames(node);
    return qint32(names.size());
}

} // namespace print
