// Every list that a writer walks goes through the checked path: the codec's list members and
// review::storedList own a list before they touch an element, and a layout that walks a list
// itself takes it through binio::elements(). Qt's copy on write of a list that shares its
// elements does not check its allocation: a list walked any other way while the caller holds a
// copy of it ends the process when memory runs out.
//
// The walks are found in the sources: every function template over a codec (`Io &io`, the
// layouts of every file kind) is read, and each range-for and subscript in it whose list is a
// QList by its declaration (a parameter, a local, or a member of a record the sources declare)
// must take it through binio::elements(). The runtime half: each way the codec walks a list,
// with the list shared and no room for a copy, is a std::bad_alloc.

#include <addressspacecap.h>
#include <binio.h>
#include <checkedlist.h>
#include <reviewfileorder.h>
#include <testsupport.h>

#include <QDirIterator>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

namespace {

// Source text with comments, string and character literals blanked out, so that braces and
// brackets count as code only; offsets and line numbers stay as they were.
QString codeOnly(const QString &text)
{
    QString code = text;
    enum class In { Code, Line, Block, String, Char } in = In::Code;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        const QChar next = i + 1 < code.size() ? code.at(i + 1) : QChar();
        switch (in) {
        case In::Code:
            if (c == u'/' && next == u'/')
                in = In::Line;
            else if (c == u'/' && next == u'*')
                in = In::Block;
            else if (c == u'"')
                in = In::String;
            else if (c == u'\'' && !(i > 0 && code.at(i - 1).isLetterOrNumber()))
                in = In::Char;
            else
                continue;
            if (in != In::String && in != In::Char)
                code[i] = u' ';
            continue;
        case In::Line:
            if (c == u'\n')
                in = In::Code;
            else
                code[i] = u' ';
            continue;
        case In::Block:
            if (c == u'*' && next == u'/') {
                code[i] = code[i + 1] = u' ';
                ++i;
                in = In::Code;
            } else if (c != u'\n') {
                code[i] = u' ';
            }
            continue;
        case In::String:
        case In::Char:
            if (c == u'\\') {
                code[i] = u' ';
                if (i + 1 < code.size())
                    code[++i] = u' ';
            } else if (c == (in == In::String ? u'"' : u'\'')) {
                in = In::Code;
            } else {
                code[i] = u' ';
            }
            continue;
        }
    }
    return code;
}

// The offset of the bracket that closes the one at `open`, or -1.
qsizetype closing(const QString &code, qsizetype open)
{
    const QChar opening = code.at(open);
    const QChar closer = opening == u'{' ? u'}' : opening == u'(' ? u')' : u']';
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (code.at(i) == opening)
            ++depth;
        else if (code.at(i) == closer && --depth == 0)
            return i;
    }
    return -1;
}

// The comma-separated parts of a parameter list, a template's own commas left inside.
QStringList topLevelParts(const QString &list)
{
    QStringList parts(QString{});
    int depth = 0;
    for (const QChar c : list) {
        if (c == u'<' || c == u'(')
            ++depth;
        else if (c == u'>' || c == u')')
            --depth;
        if (c == u',' && depth == 0)
            parts.append(QString());
        else
            parts.last() += c;
    }
    return parts;
}

// A declared type without qualifiers, references and pointers.
QString bareType(QString type)
{
    type.remove(QRegularExpression(QStringLiteral(R"(\b(const|mutable|static|constexpr|inline|typename)\b|[&*])")));
    return type.simplified();
}

bool isList(const QString &type)
{
    return type.startsWith(QStringLiteral("QList<")) || type.startsWith(QStringLiteral("QList <"));
}

// What the sources declare: the members of every struct and class, and the aliases of types.
class Declarations final
{
public:
    void read(const QString &code)
    {
        static const QRegularExpression alias(QStringLiteral(R"(\busing\s+(\w+)\s*=\s*([^;]+);)"));
        for (auto it = alias.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            m_aliases.insert(m.captured(1), bareType(m.captured(2)));
        }
        static const QRegularExpression record(QStringLiteral(R"(\b(?:struct|class)\s+(\w+)(?:\s+final)?\s*(?::[^;{]*)?\{)"));
        for (auto it = record.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const qsizetype open = m.capturedEnd() - 1;
            const qsizetype close = closing(code, open);
            if (close < 0)
                continue;
            readMembers(m.captured(1), code.mid(open + 1, close - open - 1));
        }
    }

    // The type of `member` in `record` (a type name, perhaps a template's, or an alias of one);
    // empty where the sources declare no such member.
    QString memberType(const QString &record, const QString &member) const
    {
        const QString name = resolved(record).section(u'<', 0, 0).section(QStringLiteral("::"), -1).trimmed();
        return m_members.value(name).value(member);
    }

    // Whether some record declares a member of this name as a list.
    bool someListIsCalled(const QString &member) const { return m_listNames.contains(member); }

    // Whether `function` of `record` (any record's, for an empty one) is a member function that
    // indexes one of the record's lists for writing: called on a record the caller does not own, it
    // walks that list past the checked path as a subscript does.
    bool walksAList(const QString &record, const QString &function) const
    {
        if (record.isEmpty())
            return m_walkingFunctionNames.contains(function);
        const QString name = resolved(record).section(u'<', 0, 0).section(QStringLiteral("::"), -1).trimmed();
        return m_walkingFunctions.value(name).contains(function);
    }

    // A type, its aliases followed.
    QString resolved(QString type) const
    {
        for (int hops = 0; hops < 4 && m_aliases.contains(type); ++hops)
            type = m_aliases.value(type);
        return type;
    }

private:
    // The declarations at the top level of a record's body, and its member functions that index
    // a list of its own without being const.
    void readMembers(const QString &record, const QString &body)
    {
        QString top;
        // The head and the body of each function the record defines.
        QList<std::pair<QString, QString>> functions;
        qsizetype headStart = 0;
        qsizetype bodyStart = 0;
        int depth = 0;
        for (qsizetype i = 0; i < body.size(); ++i) {
            const QChar c = body.at(i);
            if (c == u'{' && depth++ == 0) {
                functions.append({top.mid(headStart), QString()});
                bodyStart = i + 1;
            }
            if (depth == 0)
                top += c;
            else if (c == u'\n')
                top += c;
            if (c == u'}' && --depth == 0) {
                functions.last().second = body.mid(bodyStart, i - bodyStart);
                top += u';';
            }
            if (depth == 0 && (c == u';' || c == u'}'))
                headStart = top.size();
        }
        static const QRegularExpression member(
            QStringLiteral(R"((?:^|(?<=;)|(?<=[^:]:))\s*((?:mutable\s+)?[\w:]+(?:\s*<[^;(){}]*>)?(?:\s*[*&])?)\s+(\w+)\s*(?:=[^;]*|\{[^;]*\})?;)"));
        for (auto it = member.globalMatch(top); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString type = bareType(m.captured(1));
            if (type == QStringLiteral("return") || type == QStringLiteral("using"))
                continue;
            m_members[record].insert(m.captured(2), type);
            if (isList(resolved(type)))
                m_listNames.insert(m.captured(2));
        }

        static const QRegularExpression head(
            QStringLiteral(R"(\b(\w+)\s*\([^()]*\)\s*(const\b)?\s*(?:noexcept\b)?\s*(?:override\b|final\b)?\s*$)"));
        static const QRegularExpression subscript(QStringLiteral(R"((?<![\w.>])(\w+)\s*\[(?!\[))"));
        for (const auto &[text, code] : std::as_const(functions)) {
            const QRegularExpressionMatch h = head.match(text);
            if (!h.hasMatch() || !h.captured(2).isEmpty())
                continue;
            for (auto it = subscript.globalMatch(code); it.hasNext();) {
                if (isList(resolved(m_members.value(record).value(it.next().captured(1))))) {
                    m_walkingFunctions[record].insert(h.captured(1));
                    m_walkingFunctionNames.insert(h.captured(1));
                    break;
                }
            }
        }
    }

    QHash<QString, QHash<QString, QString>> m_members;
    QHash<QString, QString> m_aliases;
    QSet<QString> m_listNames;
    QHash<QString, QSet<QString>> m_walkingFunctions;
    QSet<QString> m_walkingFunctionNames;
};

// A walk of a list that does not go through binio::elements(): where, and what it walks.
struct Walk final
{
    QString where;
    QString what;
};

// The walks of lists in the function templates over a codec in `code`, from the file `name`.
// `layouts` gets the names of the functions read.
QList<Walk> uncheckedWalks(const QString &name, const QString &code, const Declarations &declared,
                           QStringList *layouts = nullptr)
{
    QList<Walk> walks;
    static const QRegularExpression overCodec(
        QStringLiteral(R"(template\s*<[^<>]*\b(?:typename|class)\s+Io\b[^<>]*>\s*(?:inline\s+|static\s+|constexpr\s+)*[\w:<>,\s*&]*?\b(\w+)\s*\()"));
    for (auto it = overCodec.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype paramsOpen = m.capturedEnd() - 1;
        const qsizetype paramsClose = closing(code, paramsOpen);
        if (paramsClose < 0)
            continue;
        const QString params = code.mid(paramsOpen + 1, paramsClose - paramsOpen - 1);
        // Only functions that take a codec, and only their definitions.
        if (!params.contains(QRegularExpression(QStringLiteral(R"(\bIo\s*&)"))))
            continue;
        const qsizetype open = code.indexOf(u'{', paramsClose);
        const qsizetype semicolon = code.indexOf(u';', paramsClose);
        if (open < 0 || (semicolon >= 0 && semicolon < open))
            continue;
        const qsizetype close = closing(code, open);
        if (close < 0)
            continue;
        const QString body = code.mid(open, close - open + 1);
        if (layouts)
            *layouts << m.captured(1);
        // The function's template parameters stand for records this reading cannot tell.
        QSet<QString> templateParameters;
        static const QRegularExpression templateParameter(QStringLiteral(R"(\b(?:typename|class)\s+(\w+))"));
        for (auto t = templateParameter.globalMatch(m.captured(0)); t.hasNext();)
            templateParameters.insert(t.next().captured(1));

        // What the names of the function stand for: its parameters and its locals. Those it cannot
        // write to (const parameters) and the records it made itself walk nothing of the caller's.
        QHash<QString, QString> types;
        QSet<QString> unwritten;
        static const QRegularExpression parameter(QStringLiteral(R"(([\w:]+(?:\s*<[^()]*?>)?)\s*[&*]?\s*&?\s*(\w+)\s*(?:=[^,]*)?$)"));
        for (const QString &one : topLevelParts(params)) {
            const QRegularExpressionMatch p = parameter.match(one.trimmed());
            if (p.hasMatch())
                types.insert(p.captured(2), bareType(p.captured(1)));
            if (p.hasMatch() && one.contains(QRegularExpression(QStringLiteral(R"(\bconst\b[^&*]*&)"))))
                unwritten.insert(p.captured(2));
        }
        static const QRegularExpression ownRecord(QStringLiteral(R"((?:^|[;{}])\s*([\w:]+(?:\s*<[^;(){}]*?>)?)\s+(\w+)\s*(?:\{\s*\})?;)"));
        for (auto r = ownRecord.globalMatch(body); r.hasNext();) {
            const QRegularExpressionMatch d = r.next();
            if (d.captured(1) != QStringLiteral("return") && d.captured(1) != QStringLiteral("delete"))
                unwritten.insert(d.captured(2));
        }
        static const QRegularExpression reference(QStringLiteral(R"((?:^|[;{}])\s*(const\s+)?([\w:]+(?:\s*<[^;(){}]*?>)?)\s*&\s*(\w+)\s*=)"));
        for (auto r = reference.globalMatch(body); r.hasNext();) {
            const QRegularExpressionMatch d = r.next();
            if (!d.captured(1).isEmpty())
                unwritten.insert(d.captured(3));
            else if (!isList(bareType(d.captured(2))))
                types.insert(d.captured(3), bareType(d.captured(2)));
        }
        // Lists of the function's own are never shared; a reference to a list is one only where
        // it was taken through binio::elements().
        QSet<QString> ownLists;
        static const QRegularExpression local(QStringLiteral(R"(\b(QList\s*<[^;(){}]*?>)\s*(&?)\s*(\w+)\s*(=\s*([^;]*))?;)"));
        for (auto l = local.globalMatch(body); l.hasNext();) {
            const QRegularExpressionMatch d = l.next();
            if (d.captured(2).isEmpty() || d.captured(5).trimmed().startsWith(QStringLiteral("binio::elements(")))
                ownLists.insert(d.captured(3));
            else
                types.insert(d.captured(3), bareType(d.captured(1)));
        }
        // The declared type of a name or a chain of members; empty where it cannot be told.
        const auto typeOf = [&](const QStringList &chain) {
            QString type = types.value(chain.first());
            if (templateParameters.contains(type))
                type.clear();
            for (qsizetype i = 1; i < chain.size(); ++i) {
                const QString member = declared.memberType(type, chain.at(i));
                // A record this reading cannot tell (a template's parameter): a name some record
                // declares as a list counts as one.
                type = member.isEmpty() ? (declared.someListIsCalled(chain.at(i)) ? QStringLiteral("QList<>") : QString())
                                        : member;
            }
            return declared.resolved(type);
        };
        const auto chainOf = [](const QString &expression) {
            return QString(expression).replace(QStringLiteral("->"), QStringLiteral(".")).split(u'.');
        };
        const auto isListWalked = [&](const QString &expression) {
            const QStringList chain = chainOf(expression);
            if (chain.size() == 1 && ownLists.contains(chain.first()))
                return false;
            return isList(typeOf(chain));
        };
        const auto at = [&](qsizetype offset) -> QString {
            return name + u':' + QString::number(code.left(open + offset).count(u'\n') + 1);
        };

        static const QRegularExpression rangeFor(QStringLiteral(R"(\bfor\s*\()"));
        for (auto f = rangeFor.globalMatch(body); f.hasNext();) {
            const QRegularExpressionMatch loop = f.next();
            const qsizetype headOpen = loop.capturedEnd() - 1;
            const QString head = body.mid(headOpen + 1, closing(body, headOpen) - headOpen - 1);
            if (head.contains(u';'))
                continue;
            const qsizetype colon = head.indexOf(QRegularExpression(QStringLiteral("(?<!:):(?!:)")));
            if (colon < 0)
                continue;
            const QString range = head.mid(colon + 1).trimmed();
            if (range.startsWith(QStringLiteral("binio::elements(")))
                continue;
            if (range.contains(QRegularExpression(QStringLiteral(R"(^[\w.>-]+$)"))) && isListWalked(range))
                walks.append({at(loop.capturedStart()), range});
        }
        static const QRegularExpression subscript(QStringLiteral(R"(((?<![\w.>)\]])\w+(?:(?:\.|->)\w+)*)\s*\[(?!\[))"));
        for (auto s = subscript.globalMatch(body); s.hasNext();) {
            const QRegularExpressionMatch index = s.next();
            if (isListWalked(index.captured(1)))
                walks.append({at(index.capturedStart()), index.captured(1) + QStringLiteral("[]")});
        }
        // A record's own function that indexes its list for writing, called on a record of the
        // caller's: of a record this reading cannot tell, a function of that name some record has.
        static const QRegularExpression call(QStringLiteral(R"(((?<![\w.>)\]])\w+(?:(?:\.|->)\w+)*)\s*(?:\.|->)\s*(\w+)\s*\()"));
        for (auto c = call.globalMatch(body); c.hasNext();) {
            const QRegularExpressionMatch function = c.next();
            const QStringList chain = chainOf(function.captured(1));
            if (unwritten.contains(chain.first()) || !types.contains(chain.first()))
                continue;
            if (declared.walksAList(typeOf(chain), function.captured(2)))
                walks.append({at(function.capturedStart()), function.captured(1) + u'.' + function.captured(2) + QStringLiteral("()")});
        }
    }
    return walks;
}

std::string listed(const QList<Walk> &walks)
{
    std::string text;
    for (const Walk &walk : walks)
        text += QString(walk.where + QStringLiteral(": ") + walk.what).toStdString() + "\n";
    return text;
}

// The reading of the sources finds what it is meant to find: walks of a list in a layout, by a
// parameter, a member of a record, a local reference and a record it cannot tell, and none
// through binio::elements() or of the function's own lists and arrays.
TEST(LayoutWalks, TheReadingFindsTheWalksOfALayout)
{
    const QString sources = QString::fromUtf8(R"src(
        struct Roster { QList<Member> Staff; std::array<Member, 3> Heads; QList<int> Order; };
        using Rosters = Roster;
        template<typename T>
        struct Pages
        {
            QList<T> Entry;
            int count() const { return Entry.size(); }
            T &entry(int i) { return Entry[i]; }
            const T &entry(int i) const { return Entry[i]; }
        };
        using StaffPages = Pages<Member>;
        template<typename Io>
        void layout(Io &io, Rosters &r)
        {
            for (Member &m : r.Staff) io.record(m);               // a member list
            for (Member &m : binio::elements(io, r.Staff)) io.record(m);
            for (Member &m : r.Heads) io.record(m);               // an array
            io.int32(r.Order[0]);                                 // a member list
            QList<Member> own = util::sizedList<Member>(2);
            for (Member &m : own) io.record(m);
            QList<int> &order = r.Order;                          // a reference
            io.int32(order[1]);
            QList<int> &checked = binio::elements(io, r.Order);
            io.int32(checked[1]);
            const char text[] = "for (Member &m : r.Staff)";
        }
        template<typename Io, typename T>
        void entries(Io &io, QList<T> &list, Set &d)
        {
            for (T &entry : list) io.record(entry);              // a parameter
            io.record(d.Staff[2]);                                // a template's record
            io.record(binio::elements(io, list)[0]);
        }
        template<typename Io, typename List>
        void paged(Io &io, StaffPages &pages, const StaffPages &kept, List &list)
        {
            io.record(pages.entry(0));                            // a record's own walk
            io.record(std::as_const(pages).entry(1));
            io.record(kept.entry(0));
            StaffPages own;
            io.record(own.entry(0));
            io.int32(pages.count());
            io.record(list.entry(2));                             // a template's record
            Pages<Member> &alias = pages;
            io.record(alias.entry(3));                            // a reference
            const StaffPages &view = pages;
            io.record(view.entry(3));
        }
        template<typename C>
        void other(C &c, Roster &r) { for (Member &m : r.Staff) c.record(m); }
    )src");
    const QString code = codeOnly(sources);
    Declarations declared;
    declared.read(code);
    QStringList layouts;
    const QList<Walk> walks = uncheckedWalks(QStringLiteral("x.h"), code, declared, &layouts);
    EXPECT_EQ(layouts, (QStringList{QStringLiteral("layout"), QStringLiteral("entries"), QStringLiteral("paged")}));
    EXPECT_EQ(listed(walks), "x.h:16: r.Staff\n"
                             "x.h:19: r.Order[]\n"
                             "x.h:23: order[]\n"
                             "x.h:31: list\n"
                             "x.h:32: d.Staff[]\n"
                             "x.h:38: pages.entry()\n"
                             "x.h:44: list.entry()\n"
                             "x.h:46: alias.entry()\n");
}

// The layouts of every file kind, as the sources hold them.
TEST(LayoutWalks, EveryLayoutWalksItsListsThroughTheCheckedPath)
{
    const QString root = QStringLiteral(TENDRA_SOURCE_DIR);
    QHash<QString, QString> files;
    Declarations declared;
    for (const char *part : {"common", "fintrans", "vermove4", "tendra", "platform", "tools"}) {
        QDirIterator it(root + u'/' + QString::fromLatin1(part), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString code = codeOnly(QString::fromUtf8(testsupport::readFile(path)));
            files.insert(path.mid(root.size() + 1), code);
            declared.read(code);
        }
    }
    QList<Walk> walks;
    QStringList layouts;
    for (const auto &[name, code] : files.asKeyValueRange())
        walks += uncheckedWalks(name, code, declared, &layouts);
    // The writers this rule is about are among those read.
    for (const char *writer : {"storedList", "reviewFileOrder", "customerFileLayout", "fileLayout", "entries"})
        EXPECT_TRUE(layouts.contains(QString::fromLatin1(writer))) << writer;
    EXPECT_EQ(listed(walks), "") << "walks of a list that do not take it through binio::elements()";
}

// Each way the codec walks a list for writing, with the list shared with a copy and no room
// for a second one: the copy's allocation fails as a std::bad_alloc, before any element is
// written. The list is made before the cap, larger than the room under it and than the free
// memory the allocator already holds, so that only the copy can run out, and the writer hands its
// bytes to a sink that keeps none. The last row walks the list past the checked path, as the rule
// keeps every layout from doing: that copy's allocation is not checked, and the process ends.
TEST(LayoutWalks, AListTheWriterWalksWhileItIsSharedRunsOutAsABadAlloc)
{
    if (!testsupport::kAddressSpaceCanBeCapped)
        GTEST_SKIP() << "the sanitizers' shadow memory takes the address space";
    const auto element = [](auto &io, qint32 &value) { io.int32(value); };
    const struct
    {
        const char *walk;
        std::function<void(binio::Writer &, QList<qint32> &)> write;
        bool checked;
    } walks[] = {
        {"countedList", [&](binio::Writer &io, QList<qint32> &list) { io.countedList(list, element); }, true},
        {"dynamicArray with bounds",
         [&](binio::Writer &io, QList<qint32> &list) {
             QList<binio::Bounds> bounds{binio::Bounds{0, qint32(list.size())}};
             io.dynamicArray(list, bounds, element);
         },
         true},
        {"dynamicArray with a lower bound",
         [&](binio::Writer &io, QList<qint32> &list) {
             qint32 lower = 1;
             io.dynamicArray(list, lower, element);
         },
         true},
        {"storedList", [](binio::Writer &io, QList<qint32> &list) { review::storedList(io, list, list.size()); }, true},
        {"elements",
         [](binio::Writer &io, QList<qint32> &list) {
             for (qint32 &value : binio::elements(io, list))
                 io.int32(value);
         },
         true},
        {"past the checked path",
         [](binio::Writer &io, QList<qint32> &list) {
             for (qint32 &value : list)
                 io.int32(value);
         },
         false},
    };
    constexpr qint64 room = qint64(16) << 20;
    for (const auto &walk : walks) {
        QList<qint32> list = util::sizedList<qint32>(testsupport::beyondRoom(room) / qint64(sizeof(qint32)));
        const std::string said = testsupport::underAddressSpaceCap(room, [&] {
            try {
                const QList<qint32> copy = list;
                binio::Writer writer([](const char *, qsizetype) { return true; });
                walk.write(writer, list);
                return std::string("written");
            } catch (const std::bad_alloc &) {
                return std::string("bad_alloc");
            }
        });
        if (walk.checked)
            EXPECT_EQ(said, "bad_alloc") << walk.walk;
        else
            EXPECT_NE(said.find("(signal"), std::string::npos) << walk.walk << ": " << said;
    }
}

} // namespace
