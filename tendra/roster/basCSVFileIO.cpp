/*
 * Turns the staff roster into quoted comma-separated text. WriteRosterCsv saves what
 * rosterCsvBytes builds: the headerFields line, then memberFields for the persons isExported lets
 * through. Captions and values are matched by position alone, so a column added, moved or dropped
 * in one list must change in the other, in both layouts.
 */
#include "basCSVFileIO.h"

#include <MdlErrTrap.h>
#include <applicationstate.h>
#include <era.h>
#include <eradate.h>
#include <sjis.h>
#include <safesave.h>
#include <systemerror.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace basCSVFileIO {

namespace {

// The 58 captions both layouts share, in the order memberFields gives its values after the name
// columns.
const char *const kCommonHeader[] = {
    "生年月日", "採用年月日", "有資格区分コード（１）", "有資格区分コード（２）", "有資格区分コード（３）",
    "有資格区分コード（４）", "有資格区分コード（５）", "有資格区分コード（６）", "有資格区分コード（７）",
    "有資格区分コード（８）", "有資格区分コード（９）", "有資格区分コード（10）", "業種コード（１）",
    "業種コード（２）", "資格者証交付番号", "性別", "役職名", "最終学校名", "専攻学科", "法令による免許（１）",
    "取得年月日（１）", "法令による免許（２）", "取得年月日（２）", "法令による免許（３）", "取得年月日（３）",
    "法令による免許（４）", "取得年月日（４）", "法令による免許（５）", "取得年月日（５）", "経歴",
    "実務経験年数（自・年）", "実務経験年数（自・月）", "実務経験年数（至・年）", "実務経験年数（至・月）",
    "職種", "備考", "技術者", "専任", "役員", "経営", "事務", "株主", "分類１", "分類２", "分類３",
    "所属営業所", "常勤・非常勤", "住所", "経験年数", "その他１", "その他２", "その他３", "その他４",
    "その他５", "その他６", "その他７", "その他８", "その他９"};

// Every field is quoted. A quote inside a value is doubled, so that a spreadsheet reads the
// value back whole instead of ending the field there.
QString quoted(QString value)
{
    // Doubled before the outer quotes go on, which must stay single: a"b becomes "a""b".
    value.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + value + QLatin1Char('"');
}

// A stored date that is a date, as era letter, year, month and day without leading zeros
// ("S47/08/23" -> "S47/8/23"); anything else gives an empty field.
QString csvDate(const QString &stored)
{
    const std::optional<QDate> date = recogniseDate(stored);
    return date ? era::format(*date, u"ge/m/d") : QString();
}

// Pads with leading zeros: 7 with 3 digits gives "007". A longer number stays whole, and 0 or less
// gives an empty field.
QString code(qint32 value, int digits)
{
    return value < 1 ? QString() : QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}

bool isExported(const StaffMember &m)
{
    if (!QString(m.Names[0] + m.Names[1] + m.Names[2] + m.Names[3]).isEmpty())
        return true;
    for (const qint32 c : m.QualCodes) {
        if (c != 0)
            return true;
    }
    if (m.TradeCodes[0] != 0 || m.TradeCodes[1] != 0 || !m.CertNo.isEmpty())
        return true;
    // The fifth licence name alone does not make a line: the test has always covered 1-4.
    return !QString(m.Licences[0] + m.Licences[1] + m.Licences[2] + m.Licences[3]).isEmpty();
}

QStringList headerFields(bool joined)
{
    QStringList fields;
    if (joined)
        fields << QStringLiteral("No.") << QStringLiteral("氏名") << QStringLiteral("フリガナ");
    else
        fields << QStringLiteral("No") << QStringLiteral("氏名（姓）") << QStringLiteral("氏名（名）")
               << QStringLiteral("フリガナ（姓）") << QStringLiteral("フリガナ（名）");
    for (const char *caption : kCommonHeader)
        fields << QString::fromUtf8(caption);
    return fields;
}

QStringList memberFields(const StaffMember &m, bool joined)
{
    QStringList f;
    f << m.No;
    // Family and given name are parted by a full-width space, the two readings by a half-width
    // one. The space is written even when a part is empty.
    if (joined)
        f << m.Names[0] + QStringLiteral("　") + m.Names[1] << m.Names[2] + QLatin1Char(' ') + m.Names[3];
    else
        f << m.Names[0] << m.Names[1] << m.Names[2] << m.Names[3];
    f << csvDate(m.BirthDate) << csvDate(m.HireDate);
    for (const qint32 c : m.QualCodes)
        f << code(c, 3);
    f << code(m.TradeCodes[0], 2) << code(m.TradeCodes[1], 2);
    f << m.CertNo << m.Sex << m.Title << m.School << m.Subject;
    for (int k = 0; k < 5; ++k)
        f << m.Licences[k] << csvDate(m.LicenceDates[k]);
    f << m.Career << m.Experience[0] << m.Experience[1] << m.Experience[2] << m.Experience[3];
    f << m.JobType << m.Note;
    // Not in index order: marks 7 and 8 belong under 事務 and 株主, which the header puts before the
    // three 分類 columns (marks 4 to 6).
    for (const int mark : {0, 1, 2, 3, 7, 8, 4, 5, 6})
        f << m.Marks[mark];
    f << m.Office;
    f << (m.Employment == 1 ? QStringLiteral("常勤") : m.Employment == 2 ? QStringLiteral("非常勤") : QString());
    // OtherCols[9] stands apart from the other nine because its caption, 経験年数, comes before その他１.
    f << m.Address << m.OtherCols[9];
    for (int k = 0; k <= 8; ++k)
        f << m.OtherCols[k];
    return f;
}

QByteArray line(const QStringList &fields)
{
    QStringList quotedFields;
    for (const QString &field : fields)
        quotedFields << quoted(field);
    // The commas go in after quoting, so a comma inside a value does not split its field.
    return sjis::toCp932(quotedFields.join(QLatin1Char(','))) + "\r\n";
}

} // namespace

QByteArray rosterCsvBytes(const ApplicationState &state, bool joined)
{
    QByteArray bytes = line(headerFields(joined));
    for (const int index : state.gcolStaffOrder) {
        // An entry of the display order that points outside gtStaff is passed over, so at() below
        // is never called out of range.
        if (index < 0 || index >= state.gtStaff.size())
            continue;
        const StaffMember &member = state.gtStaff.at(index);
        if (isExported(member))
            bytes += line(memberFields(member, joined));
    }
    return bytes;
}

bool WriteRosterCsv(const QString &path, bool joined)
{
    const QString source = QStringLiteral("WriteRosterCsv");
    // All bytes are ready before saveVerified is called with the path.
    const QByteArray bytes = rosterCsvBytes(appState(), joined);
    // The previous file stays on every failure; the message names the file and the reason.
    if (const Result<void> saved = util::saveVerified(path, bytes); !saved) {
        ReportError(75, util::FileNotSavedMessage(path, saved.error()), source);
        return false;
    }
    return true;
}

} // namespace basCSVFileIO
