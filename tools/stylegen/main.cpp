// stylegen <descriptions folder> <style file>...
// Builds the shipped style from its sheet descriptions and writes it, as version 8.1, to every
// style file named. The bytes depend on nothing but the descriptions, so two runs agree.

#include "stylesource.h"

#include <stylefile.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments().mid(1);
    if (args.size() < 2) {
        std::fputs("usage: stylegen <descriptions folder> <style file>...\n", stderr);
        return 2;
    }
    const Result<design::CDesignSheets> sheets = stylegen::buildStyle(args[0]);
    if (!sheets) {
        std::fprintf(stderr, "stylegen: %s\n", qPrintable(sheets.error()));
        return 1;
    }
    const Result<QByteArray> bytes = design::writeStyle(*sheets);
    if (!bytes) {
        std::fprintf(stderr, "stylegen: %s\n", qPrintable(bytes.error()));
        return 1;
    }
    for (const QString &target : args.mid(1)) {
        QDir().mkpath(QFileInfo(target).absolutePath());
        const Result<> saved = design::saveFileVerified(target, *bytes);
        if (!saved) {
            std::fprintf(stderr, "stylegen: %s\n", qPrintable(saved.error()));
            return 1;
        }
    }
    return 0;
}
