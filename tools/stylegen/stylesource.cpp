/*
 * Turns a folder of plain-text sheet descriptions into design sheets, one sheet for each *.sheet
 * file. A file is cut into numbered lines, which one builder runs from top to bottom. On each line
 * the {expressions} are replaced by their values first, and only then is the command read and
 * carried out. Variables, lists and default options are shared by the whole run, loops and
 * included files too, so the order of the lines matters. Positions are given in millimetres and
 * stored in twips. The first error ends everything, and errors found on a line name its file and
 * number.
 */
#include "stylesource.h"

#include <papersize.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <cmath>
#include <optional>

namespace stylegen {

namespace {

// Twips per millimetre as the designer converts them.
constexpr double kTwipsPerMillimetre = 56.7;
// The designer stores angles as degrees x 3.14 / 180; a full circle is therefore 6.28, which
// the renderer draws, where an end angle of exactly 2 pi would draw nothing.
constexpr double kDesignerPi = 3.14;
// Nested includes deeper than this are taken as an include cycle.
constexpr int kMaxIncludeDepth = 8;

// A line keeps the file it came from, so that an error inside an included file points there and
// not at the including line.
struct SourceLine final
{
    QString text;
    QString file;
    // Counted from 1, as editors show it.
    int number = 0;
};

// A text ending in a line break gives one more, empty line at the end, and an empty text gives a
// single empty line; run() passes over both.
QList<SourceLine> splitLines(const QString &text, const QString &file)
{
    QList<SourceLine> lines;
    const QStringList raw = text.split(QLatin1Char('\n'));
    for (int i = 0; i < raw.size(); ++i) {
        // Files with CR LF line ends are split at the LF, so the CR still hangs on the line and
        // would become part of its last token.
        QString line = raw[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        lines.append({line, file, i + 1});
    }
    return lines;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');  // never the ideographic space
}

// Blank-separated tokens; a token in double quotes keeps its blanks.
Result<QStringList> tokenize(const QString &line)
{
    // Quotes may open in the middle of a token: else="not done" gives the one token else=not done,
    // and "" gives an empty token. There is no way to write a quote character itself inside
    // quotes.
    QStringList tokens;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (i >= line.size())
            break;
        QString token;
        // A quoted part does not end the token; the loop goes on behind the closing quote until a
        // blank follows, so quoted and bare parts written together join.
        while (i < line.size() && !isBlank(line[i])) {
            if (line[i] == QLatin1Char('"')) {
                const qsizetype close = line.indexOf(QLatin1Char('"'), i + 1);
                if (close < 0)
                    return fail(QStringLiteral("closing quote missing"));
                token += line.mid(i + 1, close - i - 1);
                i = close + 1;
            } else {
                token += line[i++];
            }
        }
        tokens.append(token);
    }
    return tokens;
}

// The text form of a result. It goes back into the line, where toInt() may read it again, so a
// whole number must come without decimals: 3 gives "3", while 2.5 gives "2.5000".
QString numberText(double value)
{
    // The limit keeps the value well inside the range of qint64, where the cast below is exact.
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'f', 4);
}

// The {expression} language: numbers, names, + - * / \ %, parentheses, name[index] for texts.
class Expression final
{
public:
    Expression(const QString &text, const QHash<QString, double> &numbers, const QHash<QString, QStringList> &names)
        : m_text(text), m_numbers(numbers), m_names(names)
    {
    }

    // Two kinds of result: a list entry standing alone gives its text as it is, everything else is
    // calculated and gives a number's text. Calculation goes down from sum() through product() to
    // factor(), which is what gives * and / precedence over + and -.
    Result<QString> evaluate()
    {
        skipBlanks();
        // A list entry stands alone: {TRADES[i]}.
        static const QRegularExpression kEntry(QStringLiteral("^\\s*(\\w+)\\s*\\[(.*)\\]\\s*$"));
        const QRegularExpressionMatch entry = kEntry.match(m_text);
        // The pattern is greedy, so A[0] + B[1] also matches, with "0] + B[1" as its index. The
        // second bracket gives that away, and such a text is calculated as a sum instead. So is a
        // nested A[B[0]], whose entries must then be numbers.
        if (entry.hasMatch() && !entry.captured(2).contains(QLatin1Char('['))) {
            const QString name = entry.captured(1);
            if (!m_names.contains(name))
                return fail(QStringLiteral("unknown list ") + name);
            // The index is an expression of its own, such as i - 1. It holds no bracket, so this
            // goes no deeper than one level.
            Expression index(entry.captured(2), m_numbers, m_names);
            const Result<QString> value = index.evaluate();
            if (!value)
                return value;
            bool ok = false;
            // A fractional index arrives as a text like "1.5000", which toInt() refuses, so it
            // ends in the same error as one out of range.
            const int n = value->toInt(&ok);
            const QStringList &list = m_names[name];
            if (!ok || n < 0 || n >= list.size())
                return fail(QStringLiteral("index %1 outside list %2").arg(*value, name));
            return list[n];
        }
        // A failure with a known cause, such as an unknown name, has left its reason in m_error; a
        // plain syntax error has not and gets the general message.
        const std::optional<double> value = sum();
        if (!value || !m_error.isEmpty())
            return fail(m_error.isEmpty() ? QStringLiteral("bad expression ") + m_text : m_error);
        skipBlanks();
        // The whole text must be used up: in "1 2" the sum ends after the 1, and the rest is an
        // error rather than silently dropped.
        if (m_pos != m_text.size())
            return fail(QStringLiteral("bad expression ") + m_text);
        return numberText(*value);
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
            ++m_pos;
    }
    // Moves past the character only when it is there, so that callers can try one operator after
    // another at the same place.
    bool take(QChar c)
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    // Works from left to right, so 10 - 3 - 2 is 5. An empty result means failure here and in
    // product() and factor(), and is handed up at once.
    std::optional<double> sum()
    {
        std::optional<double> left = product();
        while (left) {
            if (take(QLatin1Char('+'))) {
                const std::optional<double> right = product();
                if (!right)
                    return std::nullopt;
                *left += *right;
            } else if (take(QLatin1Char('-'))) {
                const std::optional<double> right = product();
                if (!right)
                    return std::nullopt;
                *left -= *right;
            } else {
                break;
            }
        }
        return left;
    }
    std::optional<double> product()
    {
        std::optional<double> left = factor();
        while (left) {
            QChar op;
            for (QChar c : {QLatin1Char('*'), QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char('%')}) {
                if (take(c)) {
                    op = c;
                    break;
                }
            }
            // No operator of this level follows; the character is left unread for sum() or for the
            // closing bracket.
            if (op.isNull())
                break;
            const std::optional<double> right = factor();
            if (!right)
                return std::nullopt;
            if (op == QLatin1Char('*')) {
                *left *= *right;
                continue;
            }
            // Multiplication has already gone its way above, so this test stands before the
            // dividing operators only.
            if (*right == 0) {
                m_error = QStringLiteral("division by zero in ") + m_text;
                return std::nullopt;
            }
            if (op == QLatin1Char('/'))
                *left /= *right;
            else if (op == QLatin1Char('\\'))
                *left = std::floor(*left / *right);
            else
                *left = double(qint64(*left) % qint64(*right));
        }
        return left;
    }
    std::optional<double> factor()
    {
        skipBlanks();
        // The minus belongs to the next factor alone and may be repeated: -2 * 3 is (-2) * 3, and
        // --2 is 2.
        if (take(QLatin1Char('-'))) {
            const std::optional<double> value = factor();
            return value ? std::optional<double>(-*value) : std::nullopt;
        }
        if (take(QLatin1Char('('))) {
            const std::optional<double> value = sum();
            if (!value || !take(QLatin1Char(')')))
                return std::nullopt;
            return value;
        }
        const qsizetype start = m_pos;
        // Digits and points are collected first and judged together, so 1.2.3 is an error and not
        // 1.2 with a rest. Numbers are tried before names, hence a name cannot begin with a digit.
        if (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == QLatin1Char('.'))) {
            while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == QLatin1Char('.')))
                ++m_pos;
            bool ok = false;
            const double value = m_text.mid(start, m_pos - start).toDouble(&ok);
            return ok ? std::optional<double>(value) : std::nullopt;
        }
        while (m_pos < m_text.size() && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == QLatin1Char('_')))
            ++m_pos;
        const QString name = m_text.mid(start, m_pos - start);
        if (name.isEmpty())
            return std::nullopt;
        if (take(QLatin1Char('['))) {
            // A list entry inside a sum must be a number: {x + WIDTHS[k]}.
            const std::optional<double> index = sum();
            if (!index || !take(QLatin1Char(']')))
                return std::nullopt;
            // An unknown list counts as an empty one here, so every index into it ends in the "is
            // no number" error.
            const QStringList list = m_names.value(name);
            bool ok = false;
            // The range is tested on the double before it is cast. An index inside a sum is cut to
            // a whole number, so 1.5 reads entry 1. Out of range, ok stays false and the case
            // shares the error of a text that is no number.
            const double value = *index >= 0 && *index < list.size() ? list[qsizetype(*index)].toDouble(&ok) : 0;
            if (!ok) {
                m_error = QStringLiteral("%1[%2] is no number").arg(name, numberText(*index));
                return std::nullopt;
            }
            return value;
        }
        if (!m_numbers.contains(name)) {
            m_error = QStringLiteral("unknown name ") + name;
            return std::nullopt;
        }
        return m_numbers[name];
    }

    QString m_text;
    // The two tables are held by reference: they must outlive the expression, and they show the
    // values as they stand when it is evaluated.
    const QHash<QString, double> &m_numbers;
    const QHash<QString, QStringList> &m_names;
    // The next unread character; it only moves forward, since no rule ever goes back.
    qsizetype m_pos = 0;
    // Set together with an empty result, when there is more to say than "bad expression".
    QString m_error;
};

// Several commands can share a kind: line, hline and vline are all Line, rect and ellipse are both
// Rect. The kind decides which options fit; figure() tells the commands apart again by their
// names.
enum class Kind { Label, Data, Digits, Check, Line, Rect, Circle };

// The options each kind accepts.
const QSet<QString> &optionsOf(Kind kind)
{
    // The sets are built once, at the first call, and live on, which is what allows returning a
    // reference to them. Larger sets are put together from smaller ones, so an option added to
    // `text` reaches labels, data, digits and checks at once.
    static const QSet<QString> text{QStringLiteral("size"), QStringLiteral("font"), QStringLiteral("bold"),
                                    QStringLiteral("color"), QStringLiteral("prt")};
    static const QSet<QString> label = text + QSet<QString>{QStringLiteral("align"), QStringLiteral("equal"),
                                                            QStringLiteral("wrap"), QStringLiteral("vertical"),
                                                            QStringLiteral("border"), QStringLiteral("reduce")};
    static const QSet<QString> reference{QStringLiteral("row"), QStringLiteral("rows"), QStringLiteral("zero"),
                                         QStringLiteral("cell")};
    static const QSet<QString> data = label + reference;
    static const QSet<QString> digits = text + reference + QSet<QString>{QStringLiteral("box"), QStringLiteral("right"),
                                                                         QStringLiteral("noframe")};
    static const QSet<QString> check = text + QSet<QString>{QStringLiteral("align"), QStringLiteral("equal"),
                                                            QStringLiteral("row"), QStringLiteral("rows"),
                                                            QStringLiteral("else")};
    static const QSet<QString> figure{QStringLiteral("width"), QStringLiteral("style"), QStringLiteral("color"),
                                      QStringLiteral("prt")};
    static const QSet<QString> rect = figure + QSet<QString>{QStringLiteral("fill")};
    static const QSet<QString> circle = figure + QSet<QString>{QStringLiteral("from"), QStringLiteral("to")};
    switch (kind) {
    case Kind::Label: return label;
    case Kind::Data: return data;
    case Kind::Digits: return digits;
    case Kind::Check: return check;
    case Kind::Line: return figure;
    case Kind::Rect: return rect;
    case Kind::Circle: return circle;
    }
    // Reached only by a value outside the enum.
    return label;
}

// The options that may stand without a value. Their presence alone counts, as the item methods ask
// only whether the key is there; so a flag given by a default line holds for each later item that
// knows it, and an item cannot turn it off.
const QSet<QString> &flagOptions()
{
    static const QSet<QString> flags{QStringLiteral("bold"),  QStringLiteral("equal"), QStringLiteral("wrap"),
                                     QStringLiteral("vertical"), QStringLiteral("zero"), QStringLiteral("right"),
                                     QStringLiteral("noframe")};
    return flags;
}

using Options = QHash<QString, QString>;

// Runs the lines of one sheet and collects the result. run() must have succeeded before finish()
// is called, and a builder serves a single sheet, because its variables, lists and defaults are
// never reset.
class SheetBuilder final
{
public:
    SheetBuilder(const QString &fileName, const IncludeReader &readInclude)
        : m_file(fileName), m_readInclude(readInclude)
    {
        // Pages are counted from none, so that finish() compares the declared number with just
        // those the description adds.
        m_sheet.DPages.Clear();
    }

    // Carries out the lines from `from` up to but not including `to`. repeat() calls it again for
    // a loop's body and include() for another file's lines, so loops and includes may nest in each
    // other.
    Result<> run(const QList<SourceLine> &lines, qsizetype from, qsizetype to, int depth)
    {
        for (qsizetype i = from; i < to; ++i) {
            const SourceLine &line = lines[i];
            const QString trimmed = line.text.trimmed();
            // Tested on the raw line, so braces in a comment are never evaluated.
            if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
                continue;
            // Evaluated at the moment the line runs, so it sees the variables as the lines before
            // have left them, and a loop's body gets new values on every pass.
            const Result<QString> expanded = substitute(line.text);
            if (!expanded)
                return where(line, expanded.error());
            const QString command = expanded->trimmed().section(QLatin1Char(' '), 0, 0);
            if (command == QLatin1String("repeat")) {
                const qsizetype end = matchingEnd(lines, i, to);
                if (end < 0)
                    return where(line, QStringLiteral("repeat without end"));
                // repeat() and include() report errors with their place already in them, so these
                // are passed on as they are; only errors from execute() still need one.
                const Result<> done = repeat(lines, i, end, depth);
                if (!done)
                    return done;
                // The body has been run by repeat(); the loop's ++i then steps past the end line
                // itself.
                i = end;
                continue;
            }
            // The end of a loop is jumped over above, so one met here has no repeat before it in
            // this range.
            if (command == QLatin1String("end"))
                return where(line, QStringLiteral("end without repeat"));
            if (command == QLatin1String("include")) {
                // The eight characters dropped are the word and the blank after it. The rest is
                // the name as a whole, blanks included.
                const Result<> done = include(line, expanded->trimmed().mid(8).trimmed(), depth);
                if (!done)
                    return done;
                continue;
            }
            const Result<> done = execute(*expanded);
            if (!done)
                return where(line, done.error());
        }
        return {};
    }

    // Checks that hold only for the complete sheet, hence after the last line, and without a line
    // number in their messages.
    Result<design::CDesignSheet> finish()
    {
        if (m_sheet.Name.isEmpty())
            return fail(m_file + QStringLiteral(": the sheet has no name"));
        if (m_sheet.DPages.Count() == 0)
            return fail(m_file + QStringLiteral(": the sheet has no page"));
        // With "pages 2" and three page lines the error reads "2 pages declared, 3 described".
        if (m_sheet.ShType == 1 && m_sheet.DPages.Count() != m_sheet.MaxPage)
            return fail(m_file + QStringLiteral(": %1 pages declared, %2 described")
                                     .arg(m_sheet.MaxPage)
                                     .arg(m_sheet.DPages.Count()));
        if (m_sheet.ShType == 0 && m_sheet.DPages.Count() != 1)
            return fail(m_file + QStringLiteral(": a list sheet has one design page"));
        for (design::CDesignPage &page : m_sheet.DPages) {
            // The designer counts what it adds; a style made here says the same.
            page.lblNum = page.Labels.Count();
            page.DtNum = page.Datas.Count();
            page.LinNum = page.Lines.Count();
            page.SquNum = page.Squares.Count();
            page.WakuNum = page.Wakus.Count();
            page.ChkNum = page.Checks.Count();
        }
        return m_sheet;
    }

private:
    // Gives errors the form file:line: message, for example a.sheet:12: unknown command foo. A
    // message that already opens with the same file and a colon keeps its own place.
    Failure where(const SourceLine &line, const QString &message) const
    {
        if (message.startsWith(line.file + QLatin1Char(':')))
            return fail(message);
        return fail(QStringLiteral("%1:%2: %3").arg(line.file).arg(line.number).arg(message));
    }

    // Replaces every {expression} by its value: with x = 20, "label {x + 5} 10" becomes "label 25
    // 10". Braces do not nest, as the first closing one ends the expression.
    Result<QString> substitute(const QString &text) const
    {
        QString out;
        qsizetype i = 0;
        while (i < text.size()) {
            const qsizetype open = text.indexOf(QLatin1Char('{'), i);
            if (open < 0) {
                out += text.mid(i);
                break;
            }
            const qsizetype close = text.indexOf(QLatin1Char('}'), open);
            if (close < 0)
                return fail(QStringLiteral("closing brace missing"));
            out += text.mid(i, open - i);
            Expression expression(text.mid(open + 1, close - open - 1), m_numbers, m_names);
            const Result<QString> value = expression.evaluate();
            if (!value)
                return value;
            // A text with blanks stays one token, and so does the empty text: without its
            // quotes the next token of the line would take its place.
            const bool blanks = value->isEmpty() || value->contains(QLatin1Char(' ')) || value->contains(QLatin1Char('\t'));
            out += blanks ? QLatin1Char('"') + *value + QLatin1Char('"') : *value;
            i = close + 1;
        }
        return out;
    }

    // Finds the end that belongs to the repeat at `start`. Inner loops are counted, so for repeat,
    // repeat, end, end the count goes 1, 2, 1, 0 and the fourth line is returned; -1 means that
    // none was found before `to`. It reads the unexpanded lines, because the body can be evaluated
    // only once the loop's name has a value.
    static qsizetype matchingEnd(const QList<SourceLine> &lines, qsizetype start, qsizetype to)
    {
        int open = 0;
        for (qsizetype i = start; i < to; ++i) {
            const QString command = lines[i].text.trimmed().section(QLatin1Char(' '), 0, 0);
            if (command == QLatin1String("repeat"))
                ++open;
            else if (command == QLatin1String("end") && --open == 0)
                return i;
        }
        return -1;
    }

    // Runs the lines between header and end once for each number, both bounds included: "repeat i
    // 1 3" makes three passes, "repeat i 1 0" none. The header is evaluated once, so the body
    // cannot move the bounds.
    Result<> repeat(const QList<SourceLine> &lines, qsizetype header, qsizetype end, int depth)
    {
        const SourceLine &line = lines[header];
        const Result<QString> expanded = substitute(line.text);
        if (!expanded)
            return where(line, expanded.error());
        const Result<QStringList> tokens = tokenize(*expanded);
        if (!tokens || tokens->size() != 4)
            return where(line, QStringLiteral("repeat <name> <from> <to>"));
        bool fromOk = false;
        bool toOk = false;
        const int from = (*tokens)[2].toInt(&fromOk);
        const int last = (*tokens)[3].toInt(&toOk);
        if (!fromOk || !toOk)
            return where(line, QStringLiteral("repeat needs whole numbers"));
        const QString name = (*tokens)[1];
        // A variable of the same name from outside the loop is kept and put back afterwards. Other
        // variables set in the body keep their last value after the loop.
        const std::optional<double> outer = m_numbers.contains(name) ? std::optional<double>(m_numbers[name])
                                                                      : std::nullopt;
        for (int n = from; n <= last; ++n) {
            // Written anew on each pass from n, so a set line in the body that changes the name
            // does not change the number of passes.
            m_numbers[name] = n;
            const Result<> done = run(lines, header + 1, end, depth);
            if (!done)
                return done;
        }
        // Without an outer value the name goes away again, and using it after the loop is an error
        // rather than a stale number. A failed pass returns without coming here, which does no
        // harm as the whole sheet is given up.
        if (outer)
            m_numbers[name] = *outer;
        else
            m_numbers.remove(name);
        return {};
    }

    // Runs another file's lines in place, with the same variables, lists and defaults, so what the
    // file sets stays set for the lines that follow.
    Result<> include(const SourceLine &line, const QString &name, int depth)
    {
        // The sheet's own file has depth 0 and each include adds one, so eight levels are possible
        // and the ninth is refused. This ends a file that includes itself.
        if (depth >= kMaxIncludeDepth)
            return where(line, QStringLiteral("includes nested too deep: ") + name);
        // The reader is optional; without one, only a description that includes something fails.
        if (!m_readInclude)
            return where(line, QStringLiteral("nothing to include from"));
        const Result<QString> text = m_readInclude(name);
        if (!text)
            return where(line, text.error());
        const QList<SourceLine> lines = splitLines(*text, name);
        // The range covers this file alone, so a repeat and its end must stand in the same file.
        return run(lines, 0, lines.size(), depth + 1);
    }

    // Carries out one expanded line that is neither a loop nor an include. Its errors carry no
    // place; run() adds it.
    Result<> execute(const QString &line)
    {
        const QString trimmed = line.trimmed();
        const QString command = trimmed.section(QLatin1Char(' '), 0, 0);
        if (command == QLatin1String("sheet")) {
            // Taken from the line before it is cut into tokens, so a name with blanks needs no
            // quotes.
            m_sheet.Name = trimmed.mid(6).trimmed();
            return m_sheet.Name.isEmpty() ? Result<>(fail(QStringLiteral("sheet without a name"))) : Result<>();
        }
        Result<QStringList> tokens = tokenize(trimmed);
        if (!tokens)
            return fail(tokens.error());
        QStringList args = *tokens;
        // The command itself; a blank line never gets here, so there is at least this one token.
        args.removeFirst();
        if (command == QLatin1String("paper"))
            return paper(args);
        if (command == QLatin1String("pages") || command == QLatin1String("list"))
            return pageKind(command, args);
        if (command == QLatin1String("page")) {
            // The items that follow go to this page, since item() takes the last one.
            m_sheet.DPages.Add();
            return {};
        }
        if (command == QLatin1String("set")) {
            if (args.size() < 2)
                return fail(QStringLiteral("set <name> <value>"));
            // The tokens are joined again, so that "set x 3 + 4" needs no quotes.
            Expression expression(args.mid(1).join(QLatin1Char(' ')), m_numbers, m_names);
            const Result<QString> value = expression.evaluate();
            if (!value)
                return fail(value.error());
            // The value comes back through its text and so has at most four decimals: after "set w
            // 10 / 3", w is 3.3333.
            m_numbers[args[0]] = value->toDouble();
            return {};
        }
        if (command == QLatin1String("names")) {
            if (args.isEmpty())
                return fail(QStringLiteral("names <name> <text>..."));
            // Replaces a list of the same name. Entries count from 0: after names T a "b c", T[1]
            // is the text b c.
            m_names[args[0]] = args.mid(1);
            return {};
        }
        // No kind is given, so options of all kinds may be mixed here; optionsFor() picks out what
        // fits each item. A further default line adds to the earlier ones and replaces only the
        // keys it repeats.
        if (command == QLatin1String("default"))
            return readOptions(args, 0, m_defaults, std::nullopt);
        return item(command, args);
    }

    Result<> paper(const QStringList &args)
    {
        static const QHash<QString, int> kPapers{{QStringLiteral("A3"), 8}, {QStringLiteral("A4"), 9},
                                                 {QStringLiteral("B4"), 12}, {QStringLiteral("B5"), 13}};
        if (args.isEmpty() || !kPapers.contains(args[0]) || args.size() > 2
            || (args.size() == 2 && args[1] != QLatin1String("landscape")))
            return fail(QStringLiteral("paper A4|A3|B4|B5 [landscape]"));
        m_sheet.SizeNo = kPapers[args[0]];
        m_sheet.Orientation = args.size() == 2 ? 1 : 0;
        // Needs SizeNo and Orientation, so both are set before.
        print::GetPaperSize(m_sheet.SIZE, qint16(m_sheet.SizeNo), qint16(m_sheet.Orientation));
        return {};
    }

    // "pages 3" makes a sheet of three pages, which finish() then expects to be described; "list
    // 5" makes a list sheet, with 5 as its MainShNo and exactly one design page.
    Result<> pageKind(const QString &command, const QStringList &args)
    {
        bool ok = false;
        // With the wrong number of arguments ok stays false, so that case falls under the same
        // error as a text that is no number.
        const int value = args.size() == 1 ? args[0].toInt(&ok) : 0;
        if (!ok || value < 0)
            return fail(command + QStringLiteral(" needs one number"));
        if (command == QLatin1String("pages")) {
            m_sheet.ShType = 1;
            m_sheet.MaxPage = value;
        } else {
            m_sheet.ShType = 0;
            m_sheet.MainShNo = value;
            m_sheet.MaxPage = 1;
        }
        return {};
    }

    // Options from args[first] on into `into`; with a kind only the options it knows.
    static Result<> readOptions(const QStringList &args, qsizetype first, Options &into, std::optional<Kind> kind)
    {
        for (qsizetype i = first; i < args.size(); ++i) {
            const QString &token = args[i];
            // Only the first equals sign divides, so a value may hold more of them: else=a=b gives
            // the key else and the value a=b.
            const qsizetype equals = token.indexOf(QLatin1Char('='));
            const QString key = equals < 0 ? token : token.left(equals);
            const QString value = equals < 0 ? QStringLiteral("1") : token.mid(equals + 1);
            // A bare word must be a known flag; "size" without a value would otherwise be read as
            // size=1.
            if (equals < 0 && !flagOptions().contains(key))
                return fail(QStringLiteral("unknown flag ") + token);
            if (kind && !optionsOf(*kind).contains(key))
                return fail(QStringLiteral("option %1 does not fit this item").arg(key));
            into[key] = value;
        }
        return {};
    }

    // The whole text must be a number: 10mm is refused.
    static Result<double> number(const QString &text)
    {
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok)
            return fail(QStringLiteral("not a number: ") + text);
        return value;
    }

    // Reads the first `count` arguments and leaves the rest, such as a label's text, to the
    // caller.
    static Result<QList<double>> numbers(const QStringList &args, int count)
    {
        if (args.size() < count)
            return fail(QStringLiteral("%1 numbers expected").arg(count));
        QList<double> values;
        for (int i = 0; i < count; ++i) {
            const Result<double> value = number(args[i]);
            if (!value)
                return fail(value.error());
            values.append(*value);
        }
        return values;
    }

    // "3:12" gives group 3 and number 12. The limits are the largest values of a byte and of a
    // signed 16-bit number.
    static Result<std::pair<int, int>> reference(const QString &text)
    {
        const QStringList parts = text.split(QLatin1Char(':'));
        bool groupOk = false;
        bool numberOk = false;
        if (parts.size() != 2)
            return fail(QStringLiteral("<group>:<number> expected, not ") + text);
        const int group = parts[0].toInt(&groupOk);
        const int dataNumber = parts[1].toInt(&numberOk);
        if (!groupOk || !numberOk || group < 0 || group > 255 || dataNumber < 0 || dataNumber > 32767)
            return fail(QStringLiteral("<group>:<number> expected, not ") + text);
        return std::pair{group, dataNumber};
    }

    // The defaults that fit the kind, with the item's own options over them. After "default
    // width=2 align=4" a line takes only the width and a label only the alignment. Defaults that
    // do not fit are dropped silently, while on the item itself they are an error.
    Options optionsFor(Kind kind, const Options &own) const
    {
        Options merged;
        for (auto it = m_defaults.cbegin(); it != m_defaults.cend(); ++it)
            if (optionsOf(kind).contains(it.key()))
                merged[it.key()] = it.value();
        for (auto it = own.cbegin(); it != own.cend(); ++it)
            merged[it.key()] = it.value();
        return merged;
    }

    // Both limits are allowed values. The fallback is returned unchecked, so callers must pass one
    // that suits them.
    static Result<int> intOption(const Options &options, const QString &key, int fallback, int low, int high)
    {
        if (!options.contains(key))
            return fallback;
        bool ok = false;
        const int value = options[key].toInt(&ok);
        if (!ok || value < low || value > high)
            return fail(QStringLiteral("%1=%2 outside %3..%4").arg(key, options[key]).arg(low).arg(high));
        return value;
    }

    // The descriptions use short names for the faces; an item without options gets 明朝 in size 10,
    // not bold and black. The same colour option serves the text here and the lines in figure().
    static Result<design::CFont> font(const Options &options)
    {
        static const QHash<QString, QString> kFaces{{QStringLiteral("明朝"), QStringLiteral("ＭＳ 明朝")},
                                                    {QStringLiteral("ゴシック"), QStringLiteral("ＭＳ ゴシック")},
                                                    {QStringLiteral("Pゴシック"), QStringLiteral("ＭＳ Ｐゴシック")},
                                                    {QStringLiteral("P明朝"), QStringLiteral("ＭＳ Ｐ明朝")}};
        design::CFont result;
        const QString face = options.value(QStringLiteral("font"), QStringLiteral("明朝"));
        if (!kFaces.contains(face))
            return fail(QStringLiteral("unknown font ") + face);
        result.Name = kFaces[face];
        const Result<double> size = number(options.value(QStringLiteral("size"), QStringLiteral("10")));
        if (!size || *size <= 0)
            return fail(QStringLiteral("bad font size"));
        result.SIZE = float(*size);
        result.Bold = options.contains(QStringLiteral("bold"));
        const Result<qint32> colour = colourOf(options);
        if (!colour)
            return fail(colour.error());
        result.Color = *colour;
        return result;
    }

    // color=RRGGBB as written on screens, stored as the Windows value &HBBGGRR.
    static Result<qint32> colourOf(const Options &options)
    {
        if (!options.contains(QStringLiteral("color")))
            return 0;
        bool ok = false;
        const uint rgb = options[QStringLiteral("color")].toUInt(&ok, 16);
        if (!ok || rgb > 0xFFFFFF)
            return fail(QStringLiteral("color=RRGGBB expected"));
        // Swaps red and blue and leaves green where it is: FF8000 gives 0x0080FF.
        return qint32(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
    }

    // v holds left, top, width and height in millimetres; the box stores its edges.
    template<typename Box>
    static void place(Box &box, const QList<double> &v)
    {
        box.Left = twipsOf(v[0]);
        box.Top = twipsOf(v[1]);
        // Added before rounding, so that a box and its neighbour meet at the same twip. With left
        // and width both 0.1 the edge is 0.2 mm, 11.34 and so 11 twips; rounded one by one it
        // would be 6 + 6 = 12.
        box.Right = twipsOf(v[0] + v[2]);
        box.Bottom = twipsOf(v[1] + v[3]);
    }

    // Reads what all items have in common, the values in fixed order, the options, prt and the
    // colour, then hands over to the method for the kind, which adds the item to the page.
    Result<> item(const QString &command, const QStringList &args)
    {
        // Pages are numbered from 1, so the count is also the number of the last page. The result
        // is tested below, as there may be no page yet.
        design::CDesignPage *page = m_sheet.DPages.Item(m_sheet.DPages.Count());
        static const QHash<QString, Kind> kKinds{
            {QStringLiteral("label"), Kind::Label}, {QStringLiteral("data"), Kind::Data},
            {QStringLiteral("digits"), Kind::Digits}, {QStringLiteral("check"), Kind::Check},
            {QStringLiteral("line"), Kind::Line},   {QStringLiteral("hline"), Kind::Line},
            {QStringLiteral("vline"), Kind::Line},  {QStringLiteral("rect"), Kind::Rect},
            {QStringLiteral("ellipse"), Kind::Rect}, {QStringLiteral("circle"), Kind::Circle}};
        if (!kKinds.contains(command))
            return fail(QStringLiteral("unknown command ") + command);
        if (!page)
            return fail(QStringLiteral("an item before the first page"));
        const Kind kind = kKinds[command];
        // How many values stand before the options, texts and references included: a label has
        // four numbers and its text, digits four numbers, the reference and the box count.
        static const QHash<QString, int> kPositionals{
            {QStringLiteral("label"), 5}, {QStringLiteral("data"), 5},  {QStringLiteral("digits"), 6},
            {QStringLiteral("check"), 6}, {QStringLiteral("line"), 4},  {QStringLiteral("hline"), 3},
            {QStringLiteral("vline"), 3}, {QStringLiteral("rect"), 4},  {QStringLiteral("ellipse"), 4},
            {QStringLiteral("circle"), 3}};
        const int positionals = kPositionals[command];
        if (args.size() < positionals)
            return fail(QStringLiteral("%1 needs %2 values").arg(command).arg(positionals));
        Options own;
        // Starts behind the fixed values, so a label's text may look like an option, such as a=b,
        // without being taken for one.
        const Result<> read = readOptions(args, positionals, own, kind);
        if (!read)
            return read;
        const Options options = optionsFor(kind, own);
        // Of the fixed values only these first ones are numbers.
        const int numberCount = command == QLatin1String("circle") || command == QLatin1String("hline")
                                        || command == QLatin1String("vline")
                                    ? 3
                                    : 4;
        const Result<QList<double>> v = numbers(args, numberCount);
        if (!v)
            return fail(v.error());
        const Result<int> prt = intOption(options, QStringLiteral("prt"), -1, -1, 2);
        const Result<qint32> colour = colourOf(options);
        if (!prt || !colour)
            return fail(!prt ? prt.error() : colour.error());

        // args[4] and args[5] exist for the kinds that use them, because the count of values was
        // checked above.
        switch (kind) {
        case Kind::Label:
        case Kind::Data:
            return textBox(*page, kind, *v, args[4], options, *prt);
        case Kind::Digits:
            return digits(*page, *v, args[4], args[5], options, *prt);
        case Kind::Check:
            return check(*page, *v, args[4], args[5], options, *prt);
        case Kind::Line:
        case Kind::Rect:
        case Kind::Circle:
            return figure(*page, command, *v, options, *prt, *colour);
        }
        return {};
    }

    Result<> textBox(design::CDesignPage &page, Kind kind, const QList<double> &v, const QString &textOrReference,
                     const Options &options, int prt)
    {
        const Result<design::CFont> itemFont = font(options);
        const Result<int> align = intOption(options, QStringLiteral("align"), 3, 0, 8);
        const Result<int> border = intOption(options, QStringLiteral("border"), 0, 0, 4);
        const Result<int> reduce = intOption(options, QStringLiteral("reduce"), 0, 0, 2);
        // All options are checked before `common` reads them, since it takes the values without
        // asking again. The first error in this order is the one reported.
        for (const QString &error : {itemFont.error(), align.error(), border.error(), reduce.error()})
            if (!error.isEmpty())
                return fail(error);
        // Labels and data are different types with the same members for these settings, hence the
        // `auto` parameter.
        auto common = [&](auto &box) {
            place(box, v);
            box.prt = prt;
            box.Font = *itemFont;
            box.Align = *align;
            box.BorderStyle = *border;
            // The frame has no colour option of its own and follows the text.
            box.BorderColor = itemFont->Color;
            box.Reduce = *reduce;
            box.Equal = options.contains(QStringLiteral("equal"));
            box.WordWrap = options.contains(QStringLiteral("wrap"));
            box.Direct = options.contains(QStringLiteral("vertical")) ? 1 : 0;
        };
        if (kind == Kind::Label) {
            design::CLabelPrintStyle label;
            common(label);
            label.Text = textOrReference;
            page.Labels.Append(label);
            return {};
        }
        design::CDataPrintStyle data;
        common(data);
        // Bound before it is added, so an item with a bad reference never reaches the page.
        const Result<> bound = bind(data, textOrReference, options);
        if (!bound)
            return bound;
        page.Datas.Append(data);
        return {};
    }

    // Ties a data or digits item to its group and number. check() does this for itself, because
    // its rows default to 1, not 0, and it takes neither zero nor cell.
    template<typename Item>
    static Result<> bind(Item &item, const QString &referenceText, const Options &options)
    {
        const Result<std::pair<int, int>> ref = reference(referenceText);
        const Result<int> row = intOption(options, QStringLiteral("row"), 1, 0, 32767);
        const Result<int> rows = intOption(options, QStringLiteral("rows"), 0, 0, 32767);
        for (const QString &error : {ref.error(), row.error(), rows.error()})
            if (!error.isEmpty())
                return fail(error);
        item.shNo = ref->first;
        item.DtNo = ref->second;
        item.StartRow = *row;
        item.PageRows = *rows;
        item.ZeroMode = options.contains(QStringLiteral("zero"));
        item.CellPosText = options.value(QStringLiteral("cell"));
        return {};
    }

    Result<> digits(design::CDesignPage &page, const QList<double> &v, const QString &referenceText,
                    const QString &boxesText, const Options &options, int prt)
    {
        bool ok = false;
        const int boxes = boxesText.toInt(&ok);
        // At least one box, as the count divides the grid's width below.
        if (!ok || boxes < 1 || boxes > 255)
            return fail(QStringLiteral("digits needs a box count of 1 to 255"));
        const Result<design::CFont> itemFont = font(options);
        if (!itemFont)
            return fail(itemFont.error());
        design::CWakuPrintStyle grid;
        // Must come before the box width, which is worked out from the grid's edges.
        place(grid, v);
        grid.prt = prt;
        grid.Font = *itemFont;
        grid.BorderColor = itemFont->Color;
        grid.WNum = boxes;
        // box= gives the width of one box in millimetres; without it the grid is shared out
        // evenly. A grid from 0 to 20 mm is 1134 twips wide, so five boxes get 226.8, rounded to
        // 227 each.
        grid.WWidth = options.contains(QStringLiteral("box")) ? twipsOf(options[QStringLiteral("box")].toDouble())
                                                              : vb::CLng(double(grid.Width()) / boxes);
        // A box= that is no number has been read as 0 and is caught here too.
        if (grid.WWidth < 1 || grid.WWidth > grid.Width())
            return fail(QStringLiteral("a digit box wider than its grid"));
        grid.Align = options.contains(QStringLiteral("right")) ? 1 : 0;
        grid.WPrint = !options.contains(QStringLiteral("noframe"));
        const Result<> bound = bind(grid, referenceText, options);
        if (!bound)
            return bound;
        page.Wakus.Append(grid);
        return {};
    }

    Result<> check(design::CDesignPage &page, const QList<double> &v, const QString &referenceText,
                   const QString &whenHolds, const Options &options, int prt)
    {
        const Result<design::CFont> itemFont = font(options);
        const Result<int> align = intOption(options, QStringLiteral("align"), 4, 0, 8);
        const Result<std::pair<int, int>> ref = reference(referenceText);
        const Result<int> row = intOption(options, QStringLiteral("row"), 1, 0, 32767);
        const Result<int> rows = intOption(options, QStringLiteral("rows"), 1, 0, 32767);
        for (const QString &error : {itemFont.error(), align.error(), ref.error(), row.error(), rows.error()})
            if (!error.isEmpty())
                return fail(error);
        design::CChkPrintStyle item;
        place(item, v);
        item.prt = prt;
        item.Font = *itemFont;
        item.Align = *align;
        item.Equal = options.contains(QStringLiteral("equal"));
        item.shNo = ref->first;
        item.DtNo = ref->second;
        item.StartRow = *row;
        item.PageRows = *rows;
        // Text1 is the fixed value from the line; Text2 comes from else= and stays empty without
        // it.
        item.Text1 = whenHolds;
        item.Text2 = options.value(QStringLiteral("else"));
        page.Checks.Append(item);
        return {};
    }

    Result<> figure(design::CDesignPage &page, const QString &command, const QList<double> &v, const Options &options,
                    int prt, qint32 colour)
    {
        const Result<int> width = intOption(options, QStringLiteral("width"), 1, 1, 255);
        const Result<int> style = intOption(options, QStringLiteral("style"), 0, 0, 4);
        // Only rect and ellipse accept fill; for the other figures this gives the fallback, which
        // they do not use.
        const Result<int> fill = intOption(options, QStringLiteral("fill"), 1, 0, 7);
        for (const QString &error : {width.error(), style.error(), fill.error()})
            if (!error.isEmpty())
                return fail(error);
        if (command == QLatin1String("rect") || command == QLatin1String("ellipse")) {
            design::CSquarePrintStyle square;
            place(square, v);
            square.prt = prt;
            square.BorderColor = colour;
            // The casts lose nothing, as style was limited to 0..4 and width to 1..255.
            square.BorderStyle = quint8(*style);
            square.BorderWidth = quint8(*width);
            square.Shape = command == QLatin1String("ellipse") ? 1 : 0;
            square.Pattern = *fill;
            page.Squares.Append(square);
            return {};
        }
        if (command == QLatin1String("circle")) {
            const Result<double> from = number(options.value(QStringLiteral("from"), QStringLiteral("0")));
            const Result<double> to = number(options.value(QStringLiteral("to"), QStringLiteral("360")));
            if (!from || !to)
                return fail(QStringLiteral("from= and to= take degrees"));
            design::CCirPrintStyle circle;
            // Given as centre and radius. The radius is rounded once and the box built from it, so
            // the box is exactly square: "circle 10 10 4" has rd 227, Left 567 - 227 = 340 and
            // Right 340 + 454 = 794.
            circle.rd = twipsOf(v[2]);
            circle.Left = twipsOf(v[0]) - circle.rd;
            circle.Top = twipsOf(v[1]) - circle.rd;
            circle.Right = circle.Left + 2 * circle.rd;
            circle.Bottom = circle.Top + 2 * circle.rd;
            circle.prt = prt;
            circle.BorderColor = colour;
            circle.BorderStyle = quint8(*style);
            circle.BorderWidth = quint8(*width);
            // In the designer's own measure: 90 degrees become 1.57, and the default end of 360
            // becomes 6.28.
            circle.StAn = float(*from * kDesignerPi / 180);
            circle.EdAn = float(*to * kDesignerPi / 180);
            page.Cirs.Append(circle);
            return {};
        }
        design::CLinePrintStyle line;
        // Takes x1, x2 and y: "hline 10 50 20" runs from (567, 1134) to (2835, 1134).
        if (command == QLatin1String("hline")) {
            line.Pos1 = {float(twipsOf(v[0])), float(twipsOf(v[2]))};
            line.Pos2 = {float(twipsOf(v[1])), float(twipsOf(v[2]))};
        } else if (command == QLatin1String("vline")) {
            line.Pos1 = {float(twipsOf(v[0])), float(twipsOf(v[1]))};
            line.Pos2 = {float(twipsOf(v[0])), float(twipsOf(v[2]))};
        } else {
            line.Pos1 = {float(twipsOf(v[0])), float(twipsOf(v[1]))};
            line.Pos2 = {float(twipsOf(v[2])), float(twipsOf(v[3]))};
        }
        line.prt = prt;
        line.BorderColor = colour;
        line.BorderStyle = *style;
        line.BorderWidth = *width;
        page.Lines.Append(line);
        return {};
    }

    QString m_file;
    IncludeReader m_readInclude;
    // One scope for the set and repeat commands of the whole run, included files too.
    QHash<QString, double> m_numbers;
    QHash<QString, QStringList> m_names;
    Options m_defaults;
    design::CDesignSheet m_sheet;
};

// Descriptions are read as UTF-8. The file is not opened in text mode, so CRs arrive unchanged and
// splitLines() removes them.
Result<QString> readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read ") + path);
    return QString::fromUtf8(file.readAll());
}

} // namespace

// Rounds to the nearest twip, halves away from zero: 10 mm are 567 twips and 4 mm, at 226.8, are
// 227.
qint32 twipsOf(double millimetres)
{
    return qint32(std::lround(millimetres * kTwipsPerMillimetre));
}

// A fresh builder for each sheet, so no variable, list or default passes from one description to
// the next. `fileName` serves only to name the place of an error.
Result<design::CDesignSheet> parseSheet(const QString &text, const QString &fileName, const IncludeReader &readInclude)
{
    SheetBuilder builder(fileName, readInclude);
    const QList<SourceLine> lines = splitLines(text, fileName);
    const Result<> done = builder.run(lines, 0, lines.size(), 0);
    if (!done)
        return fail(done.error());
    return builder.finish();
}

Result<design::CDesignSheets> buildStyle(const QString &folder)
{
    const QDir dir(folder);
    // Sorted by name, so the order of the sheets does not depend on how the file system lists
    // them. Every *.sheet file must be a complete sheet; a file meant only for including needs
    // another ending.
    const QStringList files = dir.entryList({QStringLiteral("*.sheet")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        return fail(QStringLiteral("no sheet descriptions in ") + folder);
    // Holds `dir` by reference, which is enough as it is used only while this function runs.
    const IncludeReader readInclude = [&dir](const QString &name) -> Result<QString> {
        // A name with a separator is refused, whichever of the two it is, so a description reads
        // the same way on every platform.
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
            return fail(QStringLiteral("include names a file of the same folder: ") + name);
        return readText(dir.filePath(name));
    };
    design::CDesignSheets sheets;
    for (const QString &file : files) {
        const Result<QString> text = readText(dir.filePath(file));
        if (!text)
            return fail(text.error());
        Result<design::CDesignSheet> sheet = parseSheet(*text, file, readInclude);
        if (!sheet)
            return fail(sheet.error());
        // Copied first, because the sheet is moved in the same call that is given its name.
        const QString name = sheet->Name;
        if (!sheets.Add(std::move(*sheet), 0, name, name))
            return fail(file + QStringLiteral(": a second sheet named ") + name);
    }
    return sheets;
}

} // namespace stylegen
