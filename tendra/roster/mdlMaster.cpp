/*
 * Holds the program's single list of position titles and converts it to and from its CP932 file.
 * Loading chooses a path, parses the whole content and only then assigns the list, so a refused
 * file leaves the old titles in place. Saving turns the current list into bytes and writes them to
 * the per-user path, even when the titles were read from the shipped copy. The dialog and the
 * drop-down text use the same list through positionTitles().
 */
#include "mdlMaster.h"

#include <MdlErrTrap.h>
#include <resstrings.h>
#include <sjis.h>
#include <stylefile.h>
#include <safesave.h>
#include <systemerror.h>
#include <vberror.h>

#include <userdata.h>

#include <QDir>
#include <QFileInfo>

#include <cmath>

// The list is created on the first call and returned by reference, so a change made by one caller
// is seen by all others.
PositionTitles &positionTitles()
{
    static PositionTitles titles;
    return titles;
}

namespace mdlMaster {

namespace {

const QString kFileName = QStringLiteral("syoku.mst");
const QString kSource = QStringLiteral("mdlMaster");

// The count line holds the count the way a printed number looks: a blank in the sign
// position, the digits and one trailing blank. Only the leading numeric part counts on
// reading ("3abc" is 3), rounded to a whole number; anything without a number is 0.
double leadingNumber(const QString &line)
{
    // Collects the usable characters first and converts them at the end. Blanks between digits are
    // skipped, so "1 5" reads as 15, while a second point or another character ends the number:
    // "1.5.2" is 1.5.
    QString number;
    int i = 0;
    const QString text = line.trimmed();
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        number += text[i++];
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
            digits = true;
        } else if (c == u'.' && !point) {
            number += c;
            point = true;
        } else if (c == u' ' || c == u'\t') {
            continue;
        } else {
            break;
        }
    }
    // A sign or a point alone is not a number.
    if (!digits)
        return 0;
    return number.toDouble();
}

} // namespace

QStringList defaultTitles()
{
    QStringList titles;
    for (int id = 150; id <= 164; ++id)
        titles << LoadResString(id);
    return titles;
}

QStringList resetTitles()
{
    return {QStringLiteral("代表取締役"), QStringLiteral("事業主"),     QStringLiteral("専務取締役"),
            QStringLiteral("常務取締役"), QStringLiteral("取締役"),     QStringLiteral("支配人"),
            QStringLiteral("現場監督"),   QStringLiteral("現場責任者"), QStringLiteral("工事部長"),
            QStringLiteral("工事課長"),   QStringLiteral("工事主任"),   QStringLiteral("現場主任"),
            QStringLiteral("現場施工技術者"), QStringLiteral("代表者"), QStringLiteral("元役員"),
            QStringLiteral("本人")};
}

QByteArray syokuMasterBytes(const QStringList &titles)
{
    // Two titles give the first line " 2 ". The count includes empty titles, and each of them
    // still gets its own CR LF, so count and lines stay in step.
    QByteArray bytes = " " + QByteArray::number(titles.size()) + " \r\n";
    for (const QString &title : titles)
        bytes += sjis::toCp932(title) + "\r\n";
    return bytes;
}

Result<QStringList> parseSyokuMaster(const QByteArray &bytes)
{
    // Lines end with CR LF; a lone LF is accepted as well, since users edit the file by hand.
    // An empty file has not even its count line.
    if (bytes.isEmpty())
        return fail(vb::errorDescription(62));
    QList<QByteArray> lines = bytes.split('\n');
    // The split leaves an empty piece after the final LF. " 1 ", a title and their line ends give
    // three pieces, and the third must not count as a title line.
    if (!bytes.isEmpty() && bytes.endsWith('\n'))
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    if (lines.isEmpty())
        return fail(vb::errorDescription(62));
    const double value = std::nearbyint(leadingNumber(sjis::fromCp932(lines.first())));
    // Compared while still a double, so a huge number is refused before the conversion to an
    // integer could overflow.
    if (value > kMaxFileTitles)
        return fail(vb::errorDescription(6));
    QStringList titles;
    const qint64 count = value > 0 ? qint64(value) : 0;
    // The count line itself is not a title, hence the minus 1. Lines beyond the count are ignored,
    // but missing ones refuse the file.
    if (count > lines.size() - 1)
        return fail(vb::errorDescription(62));
    for (qint64 i = 1; i <= count; ++i)
        titles << sjis::fromCp932(lines.at(i));
    return titles;
}

QString syokuMasterWritePath()
{
    return util::UserDataFolder() + QLatin1Char('/') + kFileName;
}

QString syokuMasterReadPath()
{
    const QString own = syokuMasterWritePath();
    if (QFileInfo(own).isFile())
        return own;
    const QString shipped = QDir::cleanPath(design::shippedResourceFolder() + QLatin1Char('/') + kFileName);
    if (QFileInfo(shipped).isFile())
        return shipped;
    return QString();
}

bool LoadSyokuMaster()
{
    const QString path = syokuMasterReadPath();
    // Having no file at all is a normal case and is not reported, unlike a file that cannot be
    // opened or parsed.
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ReportError(75, file.errorString(), kSource);
        return false;
    }
    const Result<QStringList> titles = parseSyokuMaster(file.readAll());
    if (!titles) {
        ReportError(62, titles.error(), kSource);
        return false;
    }
    // Reached only with a fully parsed list, so a failure above never leaves half of the titles
    // behind.
    positionTitles().gstrPositionTitles = *titles;
    return true;
}

void SetDefaultSyokuMaster()
{
    positionTitles().gstrPositionTitles = defaultTitles();
}

bool SaveSyokuMaster()
{
    const QString path = syokuMasterWritePath();
    // The user's folder may not exist before the first save, and the file cannot be created
    // without it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray bytes = syokuMasterBytes(positionTitles().gstrPositionTitles);
    // The previous file stays on every failure; the message names the file and the reason.
    if (const Result<void> saved = util::saveVerified(path, bytes); !saved) {
        ReportError(75, util::FileNotSavedMessage(path, saved.error()), kSource);
        return false;
    }
    return true;
}

QString GetSyokuMasterList()
{
    QStringList present;
    // as_const keeps the loop from detaching, and so copying, the shared string list.
    for (const QString &title : std::as_const(positionTitles().gstrPositionTitles)) {
        // An empty title would put two TABs next to each other and show as a blank entry; "A", ""
        // and "B" become A, TAB, B.
        if (!title.isEmpty())
            present << title;
    }
    return present.join(QLatin1Char('\t'));
}

} // namespace mdlMaster
