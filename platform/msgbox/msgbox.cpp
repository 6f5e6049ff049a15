#include "msgbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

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

int &quietDepth()
{
    static int depth = 0;
    return depth;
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

Answer defaultAnswer(int buttons)
{
    const QList<Answer> answers = buttonsOf(buttons);
    return answers.value(defaultIndex(buttons), answers.first());
}

Answer MsgBox(const QString &prompt, int buttons, const QString &title, QWidget *parent)
{
    if (isQuiet())
        return defaultAnswer(buttons);
    Script &state = script();
    if (state.active) {
        state.shown.append({prompt, buttons, title});
        return state.answers.isEmpty() ? defaultAnswer(buttons) : state.answers.takeFirst();
    }
    // Without a widget application there is nobody to answer; a box would abort the process.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return defaultAnswer(buttons);
    return showBox(prompt, buttons, title, parent);
}

void scriptAnswers(const QList<Answer> &answers)
{
    Script &state = script();
    state.active = true;
    state.answers = answers;
    state.shown.clear();
}

QList<Shown> shownMessages()
{
    return script().shown;
}

void resetScript()
{
    script() = Script();
}

} // namespace msgbox
