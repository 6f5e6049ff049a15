/*
 * Turns the tab-separated texts of the score tables into one ScoreTables value, or into the
 * message of the first table that fails. Each text is cut into records once, and a parser then
 * serves fields by record and field index. Every table function checks the shape of its table
 * before it reads a field, because the field readers index without checks of their own. The first
 * failure inside a table ends the reading of that table and leaves its message in the parser.
 */
#include "scoretabletext.h"

#include <QList>

#include <limits>

namespace scores {

namespace {

using Fields = QStringList;

// The two lists run in parallel: entry i of lineNumbers is the place in the text of record i.
struct TableText final
{
    QList<Fields> lines;
    QList<int> lineNumbers;
};

TableText recordLines(const QString &text)
{
    TableText table;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The text after a final line break is an empty line and is dropped here too. A "#" counts
        // only in the first column, so an indented one starts a record.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Empty fields are kept, so a stray tab at the end of a line raises its field count and
        // expectRecords refuses the record.
        table.lines << line.split(QLatin1Char('\t'));
        table.lineNumbers << i + 1;
    }
    return table;
}

class Parser final
{
public:
    Parser(const QString &text, const QString &name) : m_table(recordLines(text)), m_name(name) {}

    // Must succeed before any field is read; it makes every index below count and fields valid.
    bool expectRecords(int count, int fields)
    {
        if (m_table.lines.size() != count)
            return failAt(-1, QStringLiteral("%1 records instead of %2").arg(m_table.lines.size()).arg(count));
        for (int i = 0; i < count; ++i)
            if (m_table.lines.at(i).size() != fields)
                return failAt(i, QStringLiteral("%1 fields instead of %2").arg(m_table.lines.at(i).size()).arg(fields));
        return true;
    }

    template<typename T>
    bool integer(int line, int field, T &value)
    {
        bool ok = false;
        const qlonglong number = m_table.lines.at(line).at(field).trimmed().toLongLong(&ok);
        // The range test comes before the cast, which would otherwise change the number silently:
        // 40000 is refused for a qint16 Score.
        if (!ok || number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
            return failAt(line, QStringLiteral("field %1 is no whole number of its width").arg(field + 1));
        value = T(number);
        return true;
    }

    bool single(int line, int field, float &value)
    {
        bool ok = false;
        value = m_table.lines.at(line).at(field).trimmed().toFloat(&ok);
        return ok || failAt(line, QStringLiteral("field %1 is no number").arg(field + 1));
    }

    QString text(int line, int field) const { return m_table.lines.at(line).at(field); }

    const QString &error() const { return m_error; }

private:
    // Takes a record index, or -1 for a fault of the whole table, which is then reported without a
    // line. Always returns false so that callers can return it directly.
    bool failAt(int line, const QString &what)
    {
        const int number = line >= 0 && line < m_table.lineNumbers.size() ? m_table.lineNumbers.at(line) : 0;
        m_error = number > 0 ? QStringLiteral("%1, line %2: %3").arg(m_name).arg(number).arg(what)
                             : QStringLiteral("%1: %2").arg(m_name, what);
        return false;
    }

    TableText m_table;
    QString m_name;
    QString m_error;
};

// count may be smaller than N but never larger. With 101 records for the 104 W rows, the last
// three keep their zeros.
template<std::size_t N>
bool parseScoreBands(Parser &p, std::array<ScoreBand, N> &rows, int count)
{
    if (!p.expectRecords(count, 2))
        return false;
    for (int i = 0; i < count; ++i)
        if (!p.integer(i, 0, rows[std::size_t(i)].Key) || !p.integer(i, 1, rows[std::size_t(i)].Score))
            return false;
    return true;
}

bool parseX1Bands(Parser &p, std::array<X1Band, 45> &rows)
{
    if (!p.expectRecords(int(rows.size()), 5))
        return false;
    for (int i = 0; i < int(rows.size()); ++i) {
        X1Band &r = rows[std::size_t(i)];
        if (!p.integer(i, 0, r.LowerBound) || !p.integer(i, 1, r.FixedScore) || !p.integer(i, 2, r.Multiplier)
            || !p.integer(i, 3, r.Divisor) || !p.integer(i, 4, r.Addend))
            return false;
    }
    return true;
}

// The field count follows from the row type: seven columns make 8 fields for a safety row, six
// make 7 for an accountant row.
template<typename Row, std::size_t N>
bool parseBoundRows(Parser &p, std::array<Row, N> &rows)
{
    constexpr int columns = int(std::tuple_size_v<decltype(Row::Column)>);
    if (!p.expectRecords(int(N), 1 + columns))
        return false;
    for (int i = 0; i < int(N); ++i) {
        Row &r = rows[std::size_t(i)];
        if (!p.integer(i, 0, r.LowerBound))
            return false;
        for (int c = 0; c < columns; ++c)
            if (!p.single(i, 1 + c, r.Column[std::size_t(c)]))
                return false;
    }
    return true;
}

bool parseWelfare(Parser &p, std::array<float, 24> &values)
{
    if (!p.expectRecords(3, 8))
        return false;
    for (int group = 0; group < 3; ++group)
        for (int item = 0; item < 8; ++item)
            if (!p.single(group, item, values[std::size_t(group * 8 + item)]))
                return false;
    return true;
}

// Code and Name are taken exactly as written, surrounding blanks included, while number fields are
// trimmed.
bool parseQualifications(Parser &p, std::array<QualificationRow, 107> &rows, int count)
{
    if (!p.expectRecords(count, 2 + 28))
        return false;
    for (int i = 0; i < count; ++i) {
        QualificationRow &r = rows[std::size_t(i)];
        r.Code = p.text(i, 0);
        r.Name = p.text(i, 1);
        for (int t = 0; t < 28; ++t)
            if (!p.single(i, 2 + t, r.TradeClass[std::size_t(t)]))
                return false;
    }
    return true;
}

} // namespace

Result<ScoreTables> scoreTablesFromTexts(const QStringList &texts, const QStringList &names, ScoreMethod method)
{
    if (texts.size() != 11 || names.size() != 11)
        return fail(QStringLiteral("the score tables need eleven files, %1 given").arg(texts.size()));
    ScoreTables t;
    // Gives each table its own parser; an empty string means success, since a failure message is
    // never empty.
    const auto parse = [&](int i, auto &&parser) -> QString {
        Parser p(texts.at(i), names.at(i));
        return parser(p) ? QString() : p.error();
    };
    // The position in this list is the index into texts and names, so the order must stay. All
    // eleven tables are parsed even after a failure, and the loop below reports the earliest one.
    const QList<QString> errors{
        parse(0, [&](Parser &p) { return parseX1Bands(p, t.gtX1Bands); }),
        parse(1, [&](Parser &p) { return parseScoreBands(p, t.gtX2Table, 91); }),
        parse(2, [&](Parser &p) { return parseScoreBands(p, t.gtEquityBands, 61); }),
        parse(3, [&](Parser &p) { return parseScoreBands(p, t.gtStaffBands, 31); }),
        parse(4, [&](Parser &p) { return parseScoreBands(p, t.gtWTable, wTableRows(method)); }),
        parse(5, [&](Parser &p) { return parseScoreBands(p, t.gtYearsBands, 31); }),
        parse(6, [&](Parser &p) { return parseBoundRows(p, t.gtSafetyTable); }),
        parse(7, [&](Parser &p) { return parseBoundRows(p, t.gtAccountantTable); }),
        parse(8, [&](Parser &p) { return parseWelfare(p, t.gsngWelfareTable); }),
        parse(9, [&](Parser &p) { return parseScoreBands(p, t.gtZBands, 30); }),
        parse(10, [&](Parser &p) { return parseQualifications(p, t.gtQualificationClasses, qualificationRows(method)); }),
    };
    for (const QString &error : errors)
        if (!error.isEmpty())
            return fail(error);
    return t;
}

} // namespace scores
