#include "msgbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QHash>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTranslator>

#include <mutex>
#include <optional>

namespace msgbox {

namespace {

struct Script final
{
    bool active = false;
    QList<Answer> answers;
    QList<Shown> shown;
};

Script &script()
{
    static Script instance;
    return instance;
}

// The script is the process's: the host's test thread scripts it while the two converter
// libraries, each under a lock of its own, answer boxes from other threads.
std::mutex &scriptMutex()
{
    static std::mutex mutex;
    return mutex;
}

bool scriptActive()
{
    const std::lock_guard lock(scriptMutex());
    return script().active;
}

// The next scripted answer, with the call noted; nothing when no script is active.
std::optional<Answer> scriptedAnswer(const QString &prompt, int buttons, const QString &title)
{
    const std::lock_guard lock(scriptMutex());
    Script &state = script();
    if (!state.active)
        return std::nullopt;
    state.shown.append({prompt, buttons, title});
    return state.answers.isEmpty() ? defaultAnswer(buttons) : state.answers.takeFirst();
}

// Per thread: a library call that runs quiet in one thread of a host must not silence the
// boxes of another thread, nor race with its count.
int &quietDepth()
{
    thread_local int depth = 0;
    return depth;
}

// A box is a widget: it can only be made in the thread of the widget application.
bool inWidgetThread()
{
    return qobject_cast<const QApplication *>(QCoreApplication::instance()) && inGuiThread();
}

QList<Answer> buttonsOf(int buttons)
{
    switch (buttons & 0x0F) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    default:
        // Unknown button codes show OK alone rather than a box without a way out.
        return {vbOK};
    }
}

int defaultIndex(int buttons)
{
    switch (buttons & 0xF00) {
    case vbDefaultButton2:
        return 1;
    case vbDefaultButton3:
        return 2;
    default:
        return 0;
    }
}

QMessageBox::StandardButton standardButton(Answer answer)
{
    switch (answer) {
    case vbOK:
        return QMessageBox::Ok;
    case vbCancel:
        return QMessageBox::Cancel;
    case vbAbort:
        return QMessageBox::Abort;
    case vbRetry:
        return QMessageBox::Retry;
    case vbIgnore:
        return QMessageBox::Ignore;
    case vbYes:
        return QMessageBox::Yes;
    case vbNo:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon iconOf(int buttons)
{
    switch (buttons & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Qt would let Escape or the close button answer No (Yes/No) or Abort (Abort/Retry/Ignore);
// those boxes must be answered by a button, as an unsaved-data question answered No by a
// stray Escape loses the user's work.
class NoEscape final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

Answer showBox(const QString &prompt, int buttons, const QString &title, QWidget *parent)
{
    installJapaneseTranslations();
    const QList<Answer> answers = buttonsOf(buttons);
    QMessageBox box(iconOf(buttons), title.isEmpty() ? QCoreApplication::applicationName() : title, prompt,
                    QMessageBox::NoButton, parent ? parent : QApplication::activeWindow());
    // Texts from the data may contain '<'; they are never markup.
    box.setTextFormat(Qt::PlainText);
    QList<QAbstractButton *> made;
    for (Answer answer : answers)
        made.append(box.addButton(standardButton(answer)));
    box.setDefaultButton(qobject_cast<QPushButton *>(made.value(defaultIndex(buttons), made.first())));
    const qsizetype cancel = answers.indexOf(vbCancel);
    if (cancel >= 0)
        box.setEscapeButton(made.at(cancel));
    else if (made.size() == 1)
        box.setEscapeButton(made.first());
    NoEscape noEscape;
    if (cancel < 0 && made.size() > 1)
        box.installEventFilter(&noEscape);
    box.exec();
    const qsizetype pressed = made.indexOf(box.clickedButton());
    if (pressed >= 0)
        return answers.at(pressed);
    return cancel >= 0 ? vbCancel : answers.first();
}

// Texts of Qt's print dialogs that the Japanese catalogue of Qt 6.4 lacks; without them the
// print dialog shows "Pages", "Double Sided Printing" and the like in English.
class PrintDialogTexts final : public QTranslator
{
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        static const QHash<QByteArray, QString> texts = [] {
            const struct { const char *source, *text; } kTexts[] = {
                {"Pages", "ページ指定"},
                {"Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a "
                 "hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
                 "印刷するページを「,」で区切って指定します。範囲は「-」でつなぎます。"
                 "例: 3,5-7,9 で 3、5、6、7、9 ページを印刷します。"},
                {"Double Sided Printing", "両面印刷"},
                {"Off", "しない"},
                {"Long side binding", "長辺綴じ"},
                {"Short side binding", "短辺綴じ"},
                {"Advanced", "詳細設定"},
                {"There are conflicts in some options. Please fix them.",
                 "一部の設定が両立しません。設定を直してください。"},
                {"Page Setup Conflicts", "ページ設定の競合"},
                {"Advanced Option Conflicts", "詳細設定の競合"},
                {"Duplex Settings Conflicts", "両面印刷の設定の競合"},
                {"There are conflicts in page setup options. Do you want to fix them?",
                 "ページ設定に両立しない設定があります。直しますか?"},
                {"There are conflicts in some advanced options. Do you want to fix them?",
                 "詳細設定に両立しない設定があります。直しますか?"},
                {"There are conflicts in duplex settings. Do you want to fix them?",
                 "両面印刷の設定に両立しない設定があります。直しますか?"},
                {"Invalid Pages Definition", "ページ指定の誤り"},
                {"%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define "
                 "ranges and make sure ranges do not intersect with each other.",
                 "%1 はページ指定の書き方に合っていません。ページと範囲は「,」で区切り、範囲は「-」でつなぎ、"
                 "範囲が重ならないようにしてください。"},
            };
            QHash<QByteArray, QString> table;
            for (const auto &t : kTexts)
                table.insert(QByteArray(t.source), QString::fromUtf8(t.text));
            return table;
        }();
        const QByteArray owner(context);
        if (!(owner.startsWith("QPrint") || owner.startsWith("QUnixPrint") || owner.startsWith("QPageSetup")
              || owner.startsWith("QCups")))
            return QString();
        return texts.value(QByteArray(sourceText));
    }
};

} // namespace

bool installJapaneseTranslations()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    // The flag lives on the application object, so that a new application in the same
    // process (tests) gets its own translator.
    const char *const kInstalled = "tendraJapaneseTranslations";
    const QVariant installed = app->property(kInstalled);
    if (installed.isValid())
        return installed.toBool();
    auto *translator = new QTranslator(app);
    bool loaded = false;
    for (const QString &folder : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                  QStringLiteral("/usr/share/qt6/translations")}) {
        if (translator->load(QStringLiteral("qtbase_ja"), folder)) {
            loaded = true;
            break;
        }
    }
    if (loaded)
        loaded = QCoreApplication::installTranslator(translator);
    if (!loaded)
        delete translator;
    else
        QCoreApplication::installTranslator(new PrintDialogTexts(app));  // asked before the catalogue
    app->setProperty(kInstalled, loaded);
    return loaded;
}

QuietScope::QuietScope()
{
    ++quietDepth();
}

QuietScope::~QuietScope()
{
    --quietDepth();
}

bool isQuiet()
{
    return quietDepth() > 0;
}

bool inGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return qobject_cast<const QGuiApplication *>(app) && QThread::currentThread() == app->thread();
}

bool mayShowWindow()
{
    return !isQuiet() && inWidgetThread();
}

bool waitsForUser()
{
    return mayShowWindow() && !scriptActive();
}

Answer defaultAnswer(int buttons)
{
    const QList<Answer> answers = buttonsOf(buttons);
    return answers.value(defaultIndex(buttons), answers.first());
}

Answer MsgBox(const QString &prompt, int buttons, const QString &title, QWidget *parent)
{
    if (isQuiet())
        return defaultAnswer(buttons);
    if (const std::optional<Answer> scripted = scriptedAnswer(prompt, buttons, title))
        return *scripted;
    // Without a widget application there is nobody to answer; a box would abort the process.
    // Outside its thread no widget can be made: a host's worker thread is answered as a quiet
    // caller is.
    if (!inWidgetThread())
        return defaultAnswer(buttons);
    return showBox(prompt, buttons, title, parent);
}

void scriptAnswers(const QList<Answer> &answers)
{
    const std::lock_guard lock(scriptMutex());
    Script &state = script();
    state.active = true;
    state.answers = answers;
    state.shown.clear();
}

QList<Shown> shownMessages()
{
    const std::lock_guard lock(scriptMutex());
    return script().shown;
}

void resetScript()
{
    const std::lock_guard lock(scriptMutex());
    script() = Script();
}

} // namespace msgbox
