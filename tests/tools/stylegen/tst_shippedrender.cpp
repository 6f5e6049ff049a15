// The shipped style printed with a fully populated application: every sheet into a PDF, whose
// text must hold the values the sheet binds. Set TENDRA_STYLE_PDF_DIR to keep the PDFs for
// looking at them.

#include "recordfill.h"

#include <MdlRegistory.h>
#include <mdlGetData.h>
#include <spreadcells.h>
#include <printsheet.h>
#include <sheets.h>
#include <stylefile.h>
#include <testsupport.h>

#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// An application in which every record holds a value, with a few values the test looks for.
ApplicationState sampleApplication()
{
    ApplicationState s = populatedApplication(45);
    s.gtApplicationForm.CorpName[1] = u("株式会社テンドラ建設");
    s.gtApplicationForm.Address[1] = u("東京都千代田区霞が関二丁目１番３号");
    s.gtApplicationForm.Kind = {true, false, false};
    s.gtStaff[0].Names = {u("山田"), u("太郎"), u("ヤマダ"), u("タロウ")};
    for (int mark = 0; mark <= 8; ++mark)  // on every filtered list
        s.gtStaff[0].Marks[mark] = u("○");
    s.gtOffices[0].Name = u("本店営業所");
    s.gtWorksPages[0].Names[0] = u("一般土木工事");
    s.gtParentSubsidiary.Name[0] = u("テンドラ持株株式会社");
    s.gtChangeNotice.Rows[0].Item = u("代表者の変更");
    s.gtAttachedTable.Bureaus[0] = u("関東地方整備局");
    s.gtStaff[0].BirthDate = u("S45.1.2");
    s.gtStaff[15].Names = {u("鈴木"), u("花子"), u("スズキ"), u("ハナコ")};  // first row of page 2
    s.gtCompanyInfo.Names[0] = u("株式会社テンドラ建設");
    s.gtCompanyInfo.LicenceNo = {u("40"), u("15")};
    s.gtDocumentInfo.Text2 = u("株式会社テンドラ建設");
    // Three permit dates: two pages of the permit-date sheet.
    s.gtLicensedTrades = LicensedTrades{};
    s.gtLicensedTrades.Kinds[0] = 1;
    s.gtLicensedTrades.Dates[0] = u("H15.4.1");
    s.gtLicensedTrades.Kinds[1] = 2;
    s.gtLicensedTrades.Dates[1] = u("H15.4.1");
    s.gtLicensedTrades.Kinds[7] = 1;
    s.gtLicensedTrades.Dates[7] = u("H20.6.10");
    s.gtLicensedTrades.Kinds[22] = 1;
    s.gtLicensedTrades.Dates[22] = u("R2.2.3");
    for (SubmissionTarget &target : s.gtSubmissionTargets)
        target.Print = false;
    s.gtSubmissionTargets[3] = {true, u("九州地方整備局"), u("九州地方整備局長")};
    // The retirees typed into the special-input sheet, below its caption row.
    gtSpreadOptions().Rows = 100;
    gtSpreadOptions().Cols = 10;
    gstrSpreadCells().reset(10, 100);
    gstrSpreadCells().setText(0, 1, u("国交太郎"));
    gstrSpreadCells().setText(2, 0, u("工事実績"));
    return s;
}

// The words of a text without any blank, so that spread-out captions compare whole.
QString squeezed(const QString &text)
{
    QString out = text;
    out.remove(QRegularExpression(QStringLiteral("[\\s\\x{3000}]")));
    return out;
}

QString pdfText(const QString &path, int page = 0)
{
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments << path << QStringLiteral("-"));
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Prints every page of the sheet the way the print loop does, onto a PDF writer standing for
// the printer.
void printSheet(const design::CDesignSheet &sheet, const QString &path, int listPages = 1)
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QSizeF(sheet.SIZE.cx / 56.7, sheet.SIZE.cy / 56.7), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const int pages = sheet.ShType == 1 ? sheet.MaxPage : listPages;
    print::gintPageCount = qint16(pages);
    gstrCurrentSheet() = sheet.Name;
    print::PrintTarget target;
    target.isPrinter = true;
    target.orientation = sheet.Orientation == 1 ? 2 : 1;
    // The device mode holds the paper upright; landscape swaps the sides when it is used.
    target.paperWidth = qint16(std::lround(std::min(sheet.SIZE.cx, sheet.SIZE.cy) / 5.67));
    target.paperLength = qint16(std::lround(std::max(sheet.SIZE.cx, sheet.SIZE.cy) / 5.67));
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.newPage();
        print::PrintSheetPage(painter, target, sheet.Name, page, 0, 1);
    }
}

class ShippedRender : public ::testing::Test
{
protected:
    ShippedRender()
    {
        m_scope.state() = sampleApplication();
        gtOptions.PrtType = 0;
        gtOptions.PrtBack = false;
        gtOptions.PrtAutoZoom = false;
        gtOptions.PrtNashiMode = false;
        InstallDataBinding();
    }
    ~ShippedRender() override
    {
        gtOptions = m_options;
        design::gobjDesignSheets().Clear();
        gstrCurrentSheet().clear();
        print::resetPrintDataSource();
        gtSpreadOptions() = SpreadOptions{};
        gstrSpreadCells().reset(0, 0);
    }

    // The build's style as the program's style in memory.
    static bool loadShippedStyle()
    {
        const QByteArray bytes = testsupport::readFile(QStringLiteral(TENDRA_SHIPPED_STYLE_DIR "/Default.stn"));
        Result<design::CDesignSheets> read = design::readStyle(bytes, design::Style81);
        EXPECT_TRUE(read) << read.error().toStdString();
        if (read)
            design::gobjDesignSheets() = *read;
        return bool(read);
    }

private:
    ScopedApplicationState m_scope;
    AppOptions m_options = gtOptions;
};

} // namespace

TEST_F(ShippedRender, EverySheetPrintsTheValuesItBinds)
{
    ASSERT_TRUE(loadShippedStyle());

    QTemporaryDir temporary;
    const QString keep = qEnvironmentVariable("TENDRA_STYLE_PDF_DIR");
    const QString folder = keep.isEmpty() ? temporary.path() : keep;
    QDir().mkpath(folder);

    // A sample of bound values and the sheets (by a part of their name) that must print them.
    const struct
    {
        const char *sheet;
        const char *value;
    } samples[] = {
        {"様式１", "株式会社テンドラ建設"},
        {"様式１", "東京都千代田区霞が関二丁目１番３号"},
        {"工事分割内訳表", "一般土木工事"},
        {"親子会社", "テンドラ持株株式会社"},
        {"有資格技術職員", "株式会社テンドラ建設"},
        {"営業所一覧表", "本店営業所"},
        {"職員名簿", "株式会社テンドラ建設"},
        {"職員名簿", "山田太郎"},
        {"職員名簿", "45年01月02日"},
        {"申請書変更届", "代表者の変更"},
        {"変更届別表", "関東地方整備局"},
        {"国土交通省退職者", "国交太郎"},
        {"提出先リスト", "九州地方整備局長"},
        {"業態調書", "株式会社テンドラ建設"},
        {"共同企業体", "株式会社テンドラ建設"},
        {"都道府県特殊入力", "工事実績"},
        {"納税証明書", "株式会社テンドラ建設"},
        {"福岡県", "(土)"},
        {"福岡県", "15"},
    };

    int index = 0;
    for (const design::CDesignSheet &sheet : design::gobjDesignSheets()) {
        const QString path = QStringLiteral("%1/%2.pdf").arg(folder).arg(++index, 2, 10, QLatin1Char('0'));
        printSheet(sheet, path);
        const QString text = squeezed(pdfText(path));
        ASSERT_FALSE(text.isEmpty()) << "no text from " << path.toStdString() << " (" << sheet.Name.toStdString()
                                     << "); is pdftotext installed?";
        for (const auto &sample : samples) {
            if (sheet.Name.contains(u(sample.sheet))) {
                EXPECT_TRUE(text.contains(squeezed(u(sample.value))))
                    << sheet.Name.toStdString() << " lacks " << sample.value;
            }
        }
    }
}

TEST_F(ShippedRender, TheWholeRosterPagesOnFromRowToRow)
{
    ASSERT_TRUE(loadShippedStyle());
    const design::CDesignSheet *roster = design::gobjDesignSheets().Item(u("職員名簿"));
    ASSERT_NE(roster, nullptr);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("roster.pdf"));
    printSheet(*roster, path, 2);
    // The sixteenth person opens page 2 and is not on page 1; the first is on page 1 only.
    EXPECT_FALSE(squeezed(pdfText(path, 1)).contains(u("鈴木花子")));
    EXPECT_TRUE(squeezed(pdfText(path, 1)).contains(u("山田太郎")));
    EXPECT_TRUE(squeezed(pdfText(path, 2)).contains(u("鈴木花子")));
    EXPECT_FALSE(squeezed(pdfText(path, 2)).contains(u("山田太郎")));
}

namespace {

struct Word final
{
    QString text;
    double left = 0;
    double top = 0;
    double right = 0;
};

// The words of one PDF page with their boxes (points from the top left).
QList<Word> pdfWords(const QString &path, int page)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                                QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000))
        return {};
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    QList<Word> words;
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.append({m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()});
    }
    return words;
}

} // namespace

TEST_F(ShippedRender, TheApplicationFormPrintsWhatTheClerkEntered)
{
    ASSERT_TRUE(loadShippedStyle());
    ApplicationState &s = appState();
    // As the company information, the licence dialog and the completed-amounts page leave them.
    s.gtApplicationForm.Address[1] = u("東京都千代田区霞が関2-1-3　霞が関ビル5階");
    s.gtApplicationForm.OfficeTitle = u("関東地方整備局長");
    s.gtApplicationForm.WorkTypes[30 + 4] = u("建築工事");
    s.gtApplicationForm.Amounts[4] = QStringLiteral("80000");
    s.gtApplicationForm.Amounts[4 + 30] = QStringLiteral("5500");
    s.gtApplicationForm.Amounts[4 + 60] = QStringLiteral("42750");
    s.gtApplicationForm.Bureaus = {};
    s.gtApplicationForm.Bureaus[0] = u("東北");
    s.gtApplicationForm.Bureaus[1] = u("関東");
    QStringList licensed(28);
    licensed[0] = licensed[1] = licensed[7] = QStringLiteral("1");
    licensed[13] = QStringLiteral("2");
    s.gtApplicationExtra.Texts[0] = licensed.join(QLatin1Char('#'));
    s.gtApplicationExtra.Texts[1] = QString(27, QLatin1Char('#'));

    const design::CDesignSheet *sheet = nullptr;
    for (const design::CDesignSheet &candidate : design::gobjDesignSheets())
        if (candidate.Name.startsWith(u("様式１　")))
            sheet = &candidate;
    ASSERT_NE(sheet, nullptr);
    QTemporaryDir folder;
    const QString keep = qEnvironmentVariable("TENDRA_STYLE_PDF_DIR");
    const QString path = (keep.isEmpty() ? folder.path() : keep) + QStringLiteral("/form1.pdf");
    printSheet(*sheet, path);

    // Line 2 of the address prints after its ideographic space (a gap pdftotext keeps apart).
    const QList<Word> form = pdfWords(path, 1);
    const auto wordAt = [](const QList<Word> &words, const QString &text) {
        for (const Word &w : words)
            if (w.text == text)
                return std::optional<Word>(w);
        return std::optional<Word>();
    };
    const std::optional<Word> street = wordAt(form, u("東京都千代田区霞が関2-1-3"));
    const std::optional<Word> building = wordAt(form, u("霞が関ビル5階"));
    ASSERT_TRUE(street && building);
    EXPECT_NEAR(building->top, street->top, 1.0);
    EXPECT_GT(building->left, street->right);
    const std::optional<Word> addressee = wordAt(form, u("関東地方整備局長"));
    const std::optional<Word> dono = wordAt(form, u("殿"));
    ASSERT_TRUE(addressee && dono);
    EXPECT_NEAR(addressee->top, dono->top, 3.0);
    EXPECT_LT(addressee->right, dono->left);
    const QString second = squeezed(pdfText(path, 2));
    EXPECT_TRUE(second.contains(u("建築工事80,0005,50042,750"))) << second.toStdString();

    // The bureau names stand over the first two bureau columns, the marks under their trades.
    const QList<Word> amounts = pdfWords(path, 2);
    const auto find = wordAt;
    // Written downwards, one character under the other; 関東 in the column right of 東北.
    const std::optional<Word> east = find(amounts, u("東"));
    const std::optional<Word> north = find(amounts, u("北"));
    const std::optional<Word> kan = find(amounts, u("関"));
    ASSERT_TRUE(east && north && kan);
    EXPECT_NEAR(north->left, east->left, 1.0);
    EXPECT_GT(north->top, east->top);
    EXPECT_GT(kan->left, east->right - 1.0);
    const QList<Word> trades = pdfWords(path, 3);
    const auto heading = [&](const char *initial) { return find(trades, u(initial)); };
    for (const auto &[initial, mark] : {std::pair{"土", "1"}, std::pair{"建", "1"}, std::pair{"電", "1"},
                                        std::pair{"しゅ", "2"}}) {
        const std::optional<Word> over = heading(initial);
        ASSERT_TRUE(over) << initial;
        bool found = false;
        for (const Word &w : trades) {
            const double centre = (w.left + w.right) / 2;
            found = found || (w.text == u(mark) && w.top > over->top && centre > over->left - 3 && centre < over->right + 3);
        }
        EXPECT_TRUE(found) << initial << " " << mark;
    }
    const std::optional<Word> stone = heading("石");
    ASSERT_TRUE(stone);
    for (const Word &w : trades)
        EXPECT_FALSE((w.text == u("1") || w.text == u("2")) && (w.left + w.right) / 2 > stone->left
                     && (w.left + w.right) / 2 < stone->right)
            << "a mark under 石";
}

// Codes and certificate numbers are identifiers: the change notice's contractor code, its
// annex's and the application's certificate number print with their leading zeros, on the
// application and on its receiver copies alike.
TEST_F(ShippedRender, CodesPrintWithTheirLeadingZeros)
{
    ASSERT_TRUE(loadShippedStyle());
    ApplicationState &s = appState();
    s.gtChangeNotice.ContractorCode = QStringLiteral("00451230");
    s.gtAttachedTable.ContractorCodes[0] = QStringLiteral("00451231");
    s.gtApplicationForm.CoopNo = QStringLiteral("0045");
    const struct
    {
        const char *sheet;
        const char *code;
    } kCases[] = {
        {"一般競争（指名競争）参加資格審査申請書変更届", "00451230"},
        {"変更届別表", "00451231"},
        {"様式１　", "0045"},
        {"様式１（提出先リスト）", "0045"},
    };
    QTemporaryDir folder;
    for (const auto &c : kCases) {
        const design::CDesignSheet *sheet = nullptr;
        for (const design::CDesignSheet &candidate : design::gobjDesignSheets())
            if (!sheet && candidate.Name.startsWith(u(c.sheet)))
                sheet = &candidate;
        ASSERT_NE(sheet, nullptr) << c.sheet;
        const QString path = folder.filePath(QStringLiteral("codes.pdf"));
        printSheet(*sheet, path);
        const QString text = squeezed(pdfText(path, 1));
        EXPECT_TRUE(text.contains(u(c.code))) << c.sheet << ": " << text.toStdString();
    }
}
