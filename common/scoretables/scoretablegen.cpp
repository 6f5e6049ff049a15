// Writes a score tables file from the text files of its eleven tables:
//   scoretablegen 2003|2006 OUTPUT X1 X2 EQUITY STAFF W YEARS SAFETY ACCOUNTANTS WELFARE Z QUALIFICATIONS

#include "scoretabletext.h"

#include <safesave.h>
#include <systemerror.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Fourteen is the program name, the method, the output path and eleven table files. Bad usage
    // exits with 2, later failures with 1.
    if (args.size() != 14 || (args.at(1) != QLatin1String("2003") && args.at(1) != QLatin1String("2006"))) {
        std::fprintf(stderr, "usage: scoretablegen 2003|2006 OUTPUT and the eleven table files in file order\n");
        return 2;
    }
    const scores::ScoreMethod method =
        args.at(1) == QLatin1String("2006") ? scores::ScoreMethod::Method2006 : scores::ScoreMethod::Method2003;
    QStringList texts;
    QStringList names;
    // The tables start at argument 3 and keep their command-line order; texts and names grow
    // together, so entry i of both belongs to the same file.
    for (int i = 3; i < args.size(); ++i) {
        QFile file(args.at(i));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(args.at(i)), qPrintable(file.errorString()));
            return 1;
        }
        texts << QString::fromUtf8(file.readAll());
        names << QFileInfo(args.at(i)).fileName();
    }
    const Result<scores::ScoreTables> tables = scores::scoreTablesFromTexts(texts, names, method);
    if (!tables) {
        std::fprintf(stderr, "%s\n", qPrintable(tables.error()));
        return 1;
    }
    const Result<QByteArray> bytes = scores::writeScoreTables(*tables, method);
    if (!bytes) {
        std::fprintf(stderr, "%s\n", qPrintable(bytes.error()));
        return 1;
    }
    // The output is touched only here, after every text was parsed and the whole file was built in
    // memory, so an error in any table leaves an existing output file as it was.
    if (const Result<void> saved = util::saveVerified(args.at(2), *bytes); !saved) {
        std::fprintf(stderr, "%s\n", qPrintable(util::FileNotSavedMessage(args.at(2), saved.error())));
        return 1;
    }
    return 0;
}
