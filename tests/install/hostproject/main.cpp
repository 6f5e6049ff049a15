// A host of the converter library: registers the installed library, creates
// "fintrans.FileControl" by its ProgID, opens a Clicks company database with the database layer
// and converts it into a review data file, which it then reads back through the library.
//
//     tendrahost <clicks.mdb> <work folder>
//
// Exits 0 when every step worked, else prints the step and the library's messages.

#include <databaseobject.h>
#include <fintransfilecontrol.h>
#include <jetdatabase.h>
#include <msgbox.h>
#include <objectfactory.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

int failed(const char *step, const QStringList &messages = {})
{
    std::fprintf(stderr, "tendrahost: %s\n", step);
    for (const QString &message : messages)
        std::fprintf(stderr, "  %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3)
        return failed("usage: tendrahost <clicks.mdb> <work folder>");
    const QString source = QFile::decodeName(argv[1]);
    const QDir work(QFile::decodeName(argv[2]));

    // As an installer does: the library registers itself where it lies.
    QString error;
    const QString library = QStringLiteral(TENDRA_LIBRARY_DIR "/libfintrans.so");
    if (com::registerServer(library, &error) != com::kOk)
        return failed("the library does not register", {error});
    auto control = com::CreateObject<com::FintransFileControl>(QStringLiteral("fintrans.FileControl"), &error);
    if (!control)
        return failed("no fintrans.FileControl", {error});
    control->setQuiet(true);
    const msgbox::QuietScope quiet;

    // A host may give the Jet reader more time for its databases.
    util::ReaderLimits limits = database::jetReaderLimits();
    limits.time = std::chrono::minutes(5);
    database::setJetReaderLimits(limits);

    // The customer file: a new review file taken over into it.
    const QString blank = work.filePath(QStringLiteral("blank.tdt"));
    const QString customer = work.filePath(QStringLiteral("customer.dat"));
    if (!control->CreateNewFile(blank) || !control->DataImportFromFileToCustomer(blank, customer))
        return failed("no customer file", control->messages());

    const database::Workspace *engine = database::defaultWorkspace();
    if (!engine)
        return failed("no database engine");
    Result<database::Database> opened = engine->OpenDatabase(source);
    if (!opened)
        return failed("the database does not open", {opened.error()});
    database::WorkspaceObject workspace(engine);
    database::DatabaseObject company(std::move(*opened));
    QObject *ws = &workspace;
    QObject *db = &company;

    const QString review = work.filePath(QStringLiteral("review.tdt"));
    if (!control->ConverClicksToKorvan(review, customer, ws, db, 7, QString(), QString(), QString()))
        return failed("the conversion failed", control->messages());
    if (!QFileInfo(review).isFile() || QFileInfo(review).size() == 0)
        return failed("no review file");
    const qint32 version = control->GetFileVersion(review);
    if (version == 0)
        return failed("the review file is no review data file");
    if (!control->LoadFile(review))
        return failed("the review file does not read back", control->messages());
    std::printf("tendrahost: %s version code %d\n", qPrintable(review), version);
    return 0;
}
