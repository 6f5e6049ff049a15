// The installed desktop entry's command, as the launchers read it: the desktop-entry rules
// (the desktops' file managers, gio) and xdg-open of xdg-utils 1.1.3 on a desktop it does not
// know (plain X). The entry is written by the install's own script for each prefix, the
// program at its place is a stand-in that writes down how it was started, and the command
// each launcher makes of the entry must start it with the file.

#include <testsupport.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <optional>

namespace {

std::string shown(const QStringList &words)
{
    return words.join(QStringLiteral(" | ")).toStdString();
}

// The value of a key of the [Desktop Entry] group, as written in the file.
QString entryValue(const QString &entry, const QString &key)
{
    bool inGroup = false;
    for (const QString &line : QString::fromUtf8(testsupport::readFile(entry)).split(u'\n')) {
        if (line.startsWith(u'['))
            inGroup = line == QStringLiteral("[Desktop Entry]");
        else if (inGroup && line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    }
    return {};
}

// A string value with its escapes read: \s \n \t \r \\. Any other backslash stays for the
// command line's quoting.
QString unescapeString(const QString &value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\' && i + 1 < value.size()) {
            const QChar next = value[i + 1];
            const QString escapes = QStringLiteral("sntr\\");
            if (const qsizetype which = escapes.indexOf(next); which >= 0) {
                text += QStringLiteral(" \n\t\r\\")[which];
                ++i;
                continue;
            }
        }
        text += value[i];
    }
    return text;
}

// The command of an entry's Exec value by the desktop-entry rules: the string's escapes, then
// the arguments (blank-separated; one that holds a reserved character must be quoted whole,
// and inside the quotes only " ` $ \ take a backslash), then the field codes of each argument
// (%f the file, %% a %). None when the value breaks a rule.
std::optional<QStringList> commandByTheRules(const QString &exec, const QString &file)
{
    const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    const QString text = unescapeString(exec);
    QStringList words;
    QList<bool> quoted;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == u' ') {
            ++i;
            continue;
        }
        QString word;
        if (text[i] == u'"') {
            for (++i; i < text.size() && text[i] != u'"'; ++i) {
                if (text[i] == u'\\') {
                    if (i + 1 >= text.size() || !QStringLiteral("\"`$\\").contains(text[i + 1]))
                        return std::nullopt;
                    ++i;
                } else if (text[i] == u'`' || text[i] == u'$') {
                    return std::nullopt;  // not escaped inside the quotes
                }
                word += text[i];
            }
            if (i >= text.size())
                return std::nullopt;  // the quote is never closed
            ++i;
            if (i < text.size() && text[i] != u' ')
                return std::nullopt;  // quoted in part only
            quoted << true;
        } else {
            for (; i < text.size() && text[i] != u' '; ++i) {
                if (reserved.contains(text[i]))
                    return std::nullopt;
                word += text[i];
            }
            quoted << false;
        }
        words << word;
    }
    QStringList command;
    for (qsizetype w = 0; w < words.size(); ++w) {
        const QString &word = words[w];
        if (QStringList{QStringLiteral("%f"), QStringLiteral("%F"), QStringLiteral("%u"), QStringLiteral("%U")}
                .contains(word)) {
            if (quoted[w])
                return std::nullopt;
            command << file;
            continue;
        }
        QString expanded;
        for (qsizetype c = 0; c < word.size(); ++c) {
            if (word[c] != u'%') {
                expanded += word[c];
                continue;
            }
            if (c + 1 >= word.size() || word[c + 1] != u'%')
                return std::nullopt;  // a field code this entry has no business with
            expanded += u'%';
            ++c;
        }
        command << expanded;
    }
    if (command.isEmpty())
        return std::nullopt;
    return command;
}

class DesktopEntry : public ::testing::Test
{
protected:
    struct Written
    {
        QString entry;
        QString program;
        QString installSaid;
    };

    // The entry as the install writes it for `prefix`, and a stand-in for the program there
    // that writes down its own path and arguments.
    static Written writeFor(const QString &prefix)
    {
        Written written;
        written.program = prefix + QStringLiteral("/bin/Tendra");
        written.entry = prefix + QStringLiteral("/share/applications/tendra.desktop");
        EXPECT_TRUE(QDir().mkpath(prefix + QStringLiteral("/bin")));
        EXPECT_TRUE(testsupport::writeFile(written.program, "#!/bin/sh\n"
                                                            "for word in \"$0\" \"$@\"; do\n"
                                                            "    printf '%s\\n' \"$word\"\n"
                                                            "done > \"$TENDRA_ENTRY_LOG\"\n"));
        QFile::setPermissions(written.program, QFile::permissions(written.program) | QFileDevice::ExeOwner);
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(TENDRA_CMAKE),
                      {QStringLiteral("-DCMAKE_INSTALL_PREFIX=") + prefix,
                       QStringLiteral("-DTENDRA_DESKTOP_TEMPLATE=" TENDRA_SOURCE_DIR "/resources/desktop/tendra.desktop.in"),
                       QStringLiteral("-DTENDRA_DESKTOP_ENTRY=") + written.entry,
                       QStringLiteral("-P"), QStringLiteral(TENDRA_SOURCE_DIR "/cmake/desktopentry.cmake")});
        EXPECT_TRUE(install.waitForFinished(60000));
        EXPECT_EQ(install.exitCode(), 0);
        written.installSaid = QString::fromUtf8(install.readAll());
        return written;
    }

    // Runs a launcher with the log of the stand-in; what the stand-in wrote down (its path and
    // arguments), empty when nothing started it.
    static QStringList run(const QString &program, const QStringList &arguments, const QProcessEnvironment &base =
                                                                                      QProcessEnvironment::systemEnvironment())
    {
        const QString log = testsupport::homeFolder() + QStringLiteral("/entry.log");
        QFile::remove(log);
        QProcess process;
        QProcessEnvironment environment = base;
        environment.insert(QStringLiteral("TENDRA_ENTRY_LOG"), log);
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
        QStringList lines = QString::fromUtf8(testsupport::readFile(log)).split(u'\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // xdg-open of this machine on a desktop it does not know, asked to open a link of a scheme
    // the entry is made the user's choice for: it starts the entry's command with the link.
    static QStringList runXdgOpen(const QString &xdgOpen, const QString &entry, const QString &link)
    {
        const QString home = testsupport::freshFolder(QStringLiteral("xdg-home"));
        EXPECT_TRUE(QDir().mkpath(home + QStringLiteral("/data/applications")));
        EXPECT_TRUE(QFile::copy(entry, home + QStringLiteral("/data/applications/tendra.desktop")));
        EXPECT_TRUE(testsupport::writeFile(home + QStringLiteral("/config/mimeapps.list"),
                                           "[Default Applications]\nx-scheme-handler/tendra-check=tendra.desktop\n"));
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), QProcessEnvironment::systemEnvironment().value(QStringLiteral("PATH")));
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), home + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), home + QStringLiteral("/data"));
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
        return run(xdgOpen, {link}, environment);
    }
};

} // namespace

// A prefix whose path needs no quoting stands as it is in the command, and both launchers start
// the program with the file; a blank, a % or a reserved character is written as the rules ask,
// and the launchers that keep the rules start it. xdg-open 1.1.3 cannot start a program from
// such a path by any command line the rules allow: the install says so, for exactly those.
TEST_F(DesktopEntry, CommandStartsTheProgramWithTheFile)
{
    const struct
    {
        const char *what;
        const char *folder;  // the prefix, in a folder of the test
        bool xdgOpenStarts;
    } cases[] = {
        {"a plain path", "opt/tendra", true},
        {"Japanese folder names", "ホーム/山田/.local", true},
        {"a bracket, which the rules leave alone", "opt/tendra[2]", true},
        {"a blank", "pre fix", false},
        {"a percent sign", "50%off/tendra", false},
        {"a percent sign and a blank", "50% off", false},
        {"quote, backtick and dollar", "a\"b`c$d", false},
        {"a tilde, a hash and parentheses", "~x/#1 (copy)", false},
    };
    const QString documents = testsupport::freshFolder(QStringLiteral("申請 書類"));
    const QString file = documents + QStringLiteral("/京都 建設.tns");
    ASSERT_TRUE(testsupport::writeFile(file, "data"));
    const QString emulation = QStringLiteral(TENDRA_SOURCE_DIR "/tests/install/xdgopen-1.1.3.sh");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString prefix = testsupport::freshFolder(QStringLiteral("prefixes")) + u'/' + QString::fromUtf8(c.folder);
        const Written written = writeFor(prefix);
        const QString exec = entryValue(written.entry, QStringLiteral("Exec"));
        EXPECT_EQ(unescapeString(entryValue(written.entry, QStringLiteral("TryExec"))).toStdString(),
                  written.program.toStdString());

        const std::optional<QStringList> command = commandByTheRules(exec, file);
        ASSERT_TRUE(command.has_value()) << exec.toStdString();
        const QStringList started{written.program, file};
        EXPECT_EQ(shown(*command), shown(started)) << exec.toStdString();
        EXPECT_EQ(shown(run(command->first(), command->mid(1))), shown(started));

        const QStringList byXdgOpen = run(QStringLiteral("/bin/sh"), {emulation, written.entry, file});
        if (c.xdgOpenStarts) {
            EXPECT_EQ(shown(byXdgOpen), shown(started)) << exec.toStdString();
            EXPECT_FALSE(written.installSaid.contains(QStringLiteral("xdg-open"))) << written.installSaid.toStdString();
        } else {
            EXPECT_TRUE(byXdgOpen.isEmpty()) << exec.toStdString() << " started " << shown(byXdgOpen);
            EXPECT_TRUE(written.installSaid.contains(QStringLiteral("xdg-open of xdg-utils 1.1.3 and earlier cannot")))
                << written.installSaid.toStdString();
        }
    }
}

// The same with the xdg-open the machine has (xdg-utils of the setup), where it is there: the
// steps above are the ones it takes.
TEST_F(DesktopEntry, XdgOpenOfTheMachineStartsTheProgram)
{
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) {
        GTEST_SKIP() << "xdg-open (xdg-utils) is not installed (scripts/setup installs it)";
    }
    const QString link = QStringLiteral("tendra-check:/申請 書類/京都 建設.tns");
    for (const char *folder : {"opt/tendra", "ホーム/山田/.local"}) {
        const Written written = writeFor(testsupport::freshFolder(QStringLiteral("prefixes")) + u'/' + QString::fromUtf8(folder));
        EXPECT_EQ(shown(runXdgOpen(xdgOpen, written.entry, link)), shown({written.program, link})) << folder;
    }
    const Written blank = writeFor(testsupport::freshFolder(QStringLiteral("prefixes")) + QStringLiteral("/pre fix"));
    QProcess version;
    version.start(xdgOpen, {QStringLiteral("--version")});
    version.waitForFinished(60000);
    if (version.readAll().contains("1.1.3")) {
        EXPECT_TRUE(runXdgOpen(xdgOpen, blank.entry, link).isEmpty());
    }
}
