// Writes the Clicks company database that the installed host converts: company 7, a
// corporation, with its application and one engineer. Usage: installfixture <file.mdb>

#include "jetbuilder.h"

#include <QFile>
#include <QString>

#include <cstdio>

namespace {

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Each row lists its values in the order of its table's columns, numbers as qint64 whatever the
// column type. All three tables carry company code 7, which the host passes to
// ConverClicksToKorvan, so the two must change together.
QList<jettest::Table> clicksCompany()
{
    using namespace jettest;
    Table company{u("T_会社情報"), {{u("会社コード"), Long}, {u("法人個人区別"), Byte}, {u("商号又は名称"), Text}},
                  {{qint64(7), qint64(1), u("山田建設")}}};
    Table application{u("T_経営事項審査申請書"), {{u("会社コード"), Long}, {u("営業年数"), Integer}},
                      {{qint64(7), qint64(30)}}};
    // 100 is the employee's own code; the 7 after it ties the row to the company.
    Table staff{u("T_職員マスタ"),
                {{u("コード"), Long}, {u("所属会社コード"), Long}, {u("技術職員フラグ"), Integer}, {u("印刷順"), Long},
                 {u("専任技術者フラグ"), Integer}, {u("フリガナ"), Text}, {u("氏名"), Text}},
                {{qint64(100), qint64(7), qint64(1), qint64(1), qint64(0), u("ヤマダ タロウ"), u("山田 太郎")}}};
    return {company, application, staff};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: installfixture <file.mdb>\n");
        return 2;
    }
    const QByteArray bytes = jettest::jetDatabase(clicksCompany());
    QFile file(QFile::decodeName(argv[1]));
    // Empty bytes are checked first, so that case neither creates nor truncates the target; a
    // short write also ends in exit code 1.
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "installfixture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
