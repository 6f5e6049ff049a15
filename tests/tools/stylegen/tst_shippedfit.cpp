// Every text the shipped style prints must stand whole inside its box, clear of the rules of
// its cell: every sheet is drawn with typical values and with the longest values the entry
// windows accept, and what the renderer drew is read back box by box. The ○ marks must ring
// their words.

#include "recordfill.h"

#include <MdlRegistory.h>
#include <mdlGetData.h>
#include <pagecount.h>
#include <printsheet.h>
#include <sheets.h>
#include <stylefile.h>
#include <textcheck.h>
#include <testsupport.h>

#include <QBuffer>
#include <QFile>
#include <QLineF>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

constexpr int kDpi = 600;

double mm(double millimetres)
{
    return millimetres * kDpi / 25.4;
}

// n full-width characters of ordinary words.
QString wide(int n)
{
    static const QString kWords = u("東京都千代田区霞が関二丁目株式会社建設工業大阪市北区梅田三丁目関東地方整備局");
    QString out;
    for (int i = 0; i < n; ++i)
        out += kWords.at(i % kWords.size());
    return out;
}

QString digits(int n)
{
    QString out;
    for (int i = 0; i < n; ++i)
        out += QChar(u'0' + (9 - i % 10));
    return out;
}

// Typical values: an application as a clerk fills it in; what is left empty prints nothing.
ApplicationState typicalApplication()
{
    ApplicationState s;
    ApplicationForm &form = s.gtApplicationForm;
    form.Kind = {true, false, false};
    form.Office = u("関東地方整備局長");
    form.Address = {u("ﾄｳｷｮｳﾄﾁﾖﾀﾞｸ"), u("東京都千代田区霞が関二丁目１番３号")};
    form.CorpName = {u("ｶﾌﾞｼｷｶﾞｲｼｬﾃﾝﾄﾞﾗｹﾝｾﾂ"), u("株式会社テンドラ建設")};
    form.RepTitle = u("代表取締役");
    form.RepName = {u("ﾔﾏﾀﾞ ﾀﾛｳ"), u("山田　太郎")};
    form.ClerkName = {u("ｽｽﾞｷ ﾊﾅｺ"), u("鈴木　花子")};
    form.Email = u("info@tendra.example.jp");
    form.TotalStaff = u("45");
    form.BusinessYears = u("52");
    s.gtStaff.resize(45);
    for (int i = 0; i < s.gtStaff.size(); ++i) {
        StaffMember &member = s.gtStaff[i];
        member.Names = {u("山田"), u("太郎"), u("ヤマダ"), u("タロウ")};
        member.BirthDate = u("S45/01/02");
        for (int mark = 0; mark <= 8; ++mark)
            member.Marks[mark] = u("○");
    }
    ResetStaffOrder(s);
    s.gtOffices.resize(20);
    s.gtOfficeList.Count = 20;
    for (Office &office : s.gtOffices) {
        office.Name = u("大阪支店");
        office.CityCode = u("27127");
        office.Zip = {u("530"), u("0001")};
        office.Address = {u("大阪府大阪市北区梅田三丁目１番１号"), u("")};
        office.PhoneFax = {u("06-6345-6789"), u("06-6345-6790")};
        office.RepName = u("鈴木　一郎");
    }
    ChangeNotice &notice = s.gtChangeNotice;
    notice.Addressee = u("関東地方整備局長");
    notice.Bureau = u("関東地方整備局");
    notice.WorkKind = u("一般土木");
    notice.CorpName = u("株式会社テンドラ建設");
    notice.RepName = u("山田　太郎");
    notice.Address = {u("東京都千代田区霞が関二丁目１番３号"), u("")};
    notice.Rows[0] = {u("代表者"), u("山田太郎"), u("鈴木一郎"), u("R5/04/01"), {}};
    notice.Rows[1] = {u("住所"), u("東京都千代田区霞が関二丁目１番３号"), u("東京都港区芝公園四丁目２番８号"),
                      u("R5/04/01"), {}};
    notice.Attachment = u("登記事項証明書、印鑑証明書");
    s.gtAttachedTable.Applicant = u("株式会社テンドラ建設");
    s.gtAttachedTable.Bureaus[0] = u("関東地方整備局");
    s.gtAttachedTable.WorkKinds[0] = u("一般土木");
    s.gtAttachedTable.CertDates[0] = u("R5/04/01");
    s.gtSubmissionTargets.resize(14);
    for (int i = 0; i < 13; ++i)
        s.gtSubmissionTargets[i] = {true, u("九州地方整備局"), u("九州地方整備局長")};
    return s;
}

// The longest values the entry windows take in their text fields (their limits in CP932
// bytes, two to a full-width character).
ApplicationState longestApplication()
{
    ApplicationState s = typicalApplication();
    ApplicationForm &form = s.gtApplicationForm;
    form.Office = wide(50);           // 提出先, 100 bytes
    form.Address[1] = wide(60);       // 120 bytes
    form.CorpName[1] = wide(50);      // 100 bytes
    form.RepName[1] = wide(20);       // 40 bytes
    form.ClerkName[1] = wide(20);
    form.Email = QString(35, QLatin1Char('m'));
    form.CardNo = digits(16);
    form.CoopNo = digits(10);
    form.TotalStaff = digits(6);
    form.BusinessYears = digits(3);

    ChangeNotice &notice = s.gtChangeNotice;
    notice.Addressee = wide(22);      // 44 bytes
    notice.Bureau = wide(14);         // 28 bytes
    notice.WorkKind = wide(14);
    notice.ContractorCode = digits(15);
    notice.Address = {wide(27), wide(27)};  // 54 bytes each
    notice.CorpName = wide(20);       // 40 bytes
    notice.RepTitle = wide(10);       // 20 bytes
    notice.RepName = wide(10);
    for (ChangeRow &row : notice.Rows) {
        row.Item = wide(60);          // 120 bytes a cell
        row.Before = wide(60);
        row.After = wide(60);
        row.Date = u("R30/12/31");
    }
    notice.Attachment = wide(100);    // 200 bytes

    AttachedTable &table = s.gtAttachedTable;
    table.Applicant = wide(35);       // 70 bytes
    for (int r = 0; r < 10; ++r) {
        table.Bureaus[r] = wide(35);
        table.WorkKinds[r] = wide(35);
        table.CertDates[r] = u("R30/12/31");
        table.ContractorCodes[r] = digits(11);
    }

    for (Office &office : s.gtOffices) {
        office.Name = wide(30);       // 60 bytes
        office.Address = {wide(32), wide(32)};  // 64 bytes each
        office.RepName = wide(12);    // 24 bytes
        office.PhoneFax = {digits(14), digits(14)};
    }
    return s;
}

// A ruled line of a page in device pixels.
QList<QLineF> rulesOf(const design::CDesignPage &page)
{
    const double scale = double(kDpi) / 1440;
    QList<QLineF> rules;
    for (const design::CLinePrintStyle &line : page.Lines)
        rules.append(QLineF(line.Pos1.X * scale, line.Pos1.Y * scale, line.Pos2.X * scale, line.Pos2.Y * scale));
    for (const design::CSquarePrintStyle &square : page.Squares) {
        if (square.Shape != 0)
            continue;
        const QRectF r(QPointF(square.Left * scale, square.Top * scale), QPointF(square.Right * scale, square.Bottom * scale));
        rules.append({QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                      QLineF(r.bottomRight(), r.bottomLeft()), QLineF(r.bottomLeft(), r.topLeft())});
    }
    return rules;
}

// The ink of a drawn piece: the outline of its glyphs where they were drawn.
QRectF inkOf(const print::TracedText &piece)
{
    QPainterPath path;
    path.addText(QPointF(0, 0), piece.font, piece.rotated ? u("ー") : piece.text);
    QRectF ink = path.boundingRect();
    if (piece.rotated)
        return QRectF(piece.origin.x() - ink.height() / 2, piece.origin.y() - ink.width() / 2, ink.height(), ink.width());
    return QRectF(piece.origin.x() + ink.left() * piece.squeeze, piece.origin.y() + ink.top(), ink.width() * piece.squeeze,
                  ink.height());
}

// Whether a rule passes through the inside of a rectangle (touching its edge is not crossing).
bool crosses(const QLineF &rule, const QRectF &ink)
{
    const QRectF inside = ink.adjusted(1, 1, -1, -1);
    if (inside.isEmpty())
        return false;
    if (inside.contains(rule.p1()) || inside.contains(rule.p2()))
        return true;
    const QLineF edges[] = {QLineF(inside.topLeft(), inside.topRight()), QLineF(inside.topRight(), inside.bottomRight()),
                            QLineF(inside.bottomRight(), inside.bottomLeft()), QLineF(inside.bottomLeft(), inside.topLeft())};
    for (const QLineF &edge : edges)
        if (rule.intersects(edge) == QLineF::BoundedIntersection)
            return true;
    return false;
}

// The pieces of an item, for failure messages: text, millimetres, em in points, narrowing.
std::string describe(const print::TextCollector::Item &drawn)
{
    QString out = QStringLiteral(" box %1,%2 %3x%4").arg(drawn.item.box.left() / mm(1), 0, 'f', 1)
                      .arg(drawn.item.box.top() / mm(1), 0, 'f', 1).arg(drawn.item.box.width() / mm(1), 0, 'f', 1)
                      .arg(drawn.item.box.height() / mm(1), 0, 'f', 1);
    for (const print::TracedText &piece : drawn.pieces)
        out += QStringLiteral(" [%1 at %2,%3 %4x%5 em %6pt x%7]")
                   .arg(piece.text)
                   .arg(piece.rect.left() / mm(1), 0, 'f', 1)
                   .arg(piece.rect.top() / mm(1), 0, 'f', 1)
                   .arg(piece.rect.width() / mm(1), 0, 'f', 1)
                   .arg(piece.rect.height() / mm(1), 0, 'f', 1)
                   .arg(piece.font.pixelSize() * 72.0 / kDpi, 0, 'f', 1)
                   .arg(piece.squeeze, 0, 'f', 2);
    return out.toStdString();
}

struct DrawnPage final
{
    int page = 0;
    const design::CDesignPage *design = nullptr;
    QList<print::TextCollector::Item> items;
};

// Draws every page of the sheet as the print does and keeps what was drawn on each; the PDF
// goes to `pdfPath` when one is given, for looking at it.
QList<DrawnPage> drawSheet(const design::CDesignSheet &sheet, const QString &pdfPath = QString())
{
    QBuffer buffer;
    QFile file(pdfPath);
    QIODevice &sink = pdfPath.isEmpty() ? static_cast<QIODevice &>(buffer) : file;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    writer.setResolution(kDpi);
    writer.setPageSize(QPageSize(QSizeF(sheet.SIZE.cx / 56.7, sheet.SIZE.cy / 56.7), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    print::PrintTarget target;
    target.isPrinter = true;
    target.orientation = sheet.Orientation == 1 ? 2 : 1;
    target.paperWidth = qint16(std::lround(std::min(sheet.SIZE.cx, sheet.SIZE.cy) / 5.67));
    target.paperLength = qint16(std::lround(std::max(sheet.SIZE.cx, sheet.SIZE.cy) / 5.67));
    gstrCurrentSheet() = sheet.Name;
    const int pages = std::max<int>(1, print::GetSheetPageCount(sheet));
    print::gintPageCount = qint16(pages);
    QPainter painter(&writer);
    QList<DrawnPage> drawn;
    for (int page = 1; page <= pages; page += sheet.PrtMode == 1 ? 2 : 1) {
        if (page > 1)
            writer.newPage();
        print::TextCollector collector;
        {
            print::TextTraceScope scope(collector);
            print::renderSheet(painter, target, sheet, page, print::RenderMode::Print, 1);
        }
        drawn.append({page, sheet.DPages.Item(sheet.ShType == 0 ? 1 : page), collector.items()});
    }
    return drawn;
}

QString where(const design::CDesignSheet &sheet, const DrawnPage &page, const print::TracedItem &item)
{
    static const char *const kKinds[] = {"label", "data box", "digit grid", "check"};
    return QStringLiteral("%1 page %2 %3 %4 \"%5\"")
        .arg(sheet.Name)
        .arg(page.page)
        .arg(QString::fromLatin1(kKinds[int(item.kind)]))
        .arg(item.index)
        .arg(item.text);
}

class ShippedFit : public ::testing::Test
{
protected:
    ShippedFit()
    {
        gtOptions.PrtType = 0;
        gtOptions.PrtBack = false;
        gtOptions.PrtAutoZoom = false;
        gtOptions.PrtNashiMode = false;
        InstallDataBinding();
        const QByteArray bytes = testsupport::readFile(QStringLiteral(TENDRA_SHIPPED_STYLE_DIR "/Default.stn"));
        Result<design::CDesignSheets> read = design::readStyle(bytes, design::Style81);
        EXPECT_TRUE(read) << read.error().toStdString();
        if (read)
            design::gobjDesignSheets() = *read;
    }
    ~ShippedFit() override
    {
        gtOptions = m_options;
        design::gobjDesignSheets().Clear();
        gstrCurrentSheet().clear();
        print::resetPrintDataSource();
    }

    // Every value whole in its box, legible, and clear of the rules; every caption clear of
    // the rules and not leaving a character alone on a line. With TENDRA_FIT_PDF_DIR set the
    // sheets are kept there as <prefix>NN.pdf.
    void expectEveryTextFits(const QString &prefix)
    {
        ASSERT_GT(design::gobjDesignSheets().Count(), 0);
        const QString keep = qEnvironmentVariable("TENDRA_FIT_PDF_DIR");
        int number = 0;
        for (const design::CDesignSheet &sheet : design::gobjDesignSheets()) {
            ++number;
            const QString path = keep.isEmpty() ? QString()
                                                : QStringLiteral("%1/%2%3.pdf").arg(keep, prefix).arg(number, 2, 10, QLatin1Char('0'));
            for (const DrawnPage &page : drawSheet(sheet, path)) {
                const QList<QLineF> rules = rulesOf(*page.design);
                for (const print::TextCollector::Item &drawn : page.items) {
                    const std::string place = where(sheet, page, drawn.item).toStdString();
                    if (drawn.item.kind == print::TracedKind::DataBox) {
                        EXPECT_EQ(print::judgeFit(drawn, kDpi), print::FitFault::None) << place << describe(drawn);
                    }
                    if (drawn.item.kind == print::TracedKind::Label) {
                        // A caption broken over lines breaks between words: no line holds one
                        // character of a longer caption.
                        const bool vertical = drawn.pieces.size() == print::comparableText(drawn.item.text).size();
                        for (const print::TracedText &piece : drawn.pieces) {
                            EXPECT_FALSE(!vertical && drawn.pieces.size() > 1 && print::comparableText(piece.text).size() == 1)
                                << place << " leaves \"" << piece.text.toStdString() << "\" alone";
                        }
                    }
                    if (drawn.item.kind != print::TracedKind::DataBox && drawn.item.kind != print::TracedKind::Label)
                        continue;
                    for (const print::TracedText &piece : drawn.pieces) {
                        if (print::comparableText(piece.text).isEmpty())
                            continue;
                        const QRectF ink = inkOf(piece);
                        for (const QLineF &rule : rules) {
                            EXPECT_FALSE(crosses(rule, ink))
                                << place << ": \"" << piece.text.toStdString() << "\" crosses the rule "
                                << rule.x1() / mm(1) << "," << rule.y1() / mm(1) << " - " << rule.x2() / mm(1) << ","
                                << rule.y2() / mm(1) << " mm";
                        }
                    }
                }
            }
        }
    }

private:
    AppOptions m_options = gtOptions;
};

} // namespace

TEST_F(ShippedFit, TypicalValuesStandWholeInTheirBoxes)
{
    ScopedApplicationState scope;
    scope.state() = typicalApplication();
    expectEveryTextFits(QStringLiteral("typical-"));
}

TEST_F(ShippedFit, TheLongestValuesTheWindowsTakeStandWholeInTheirBoxes)
{
    ScopedApplicationState scope;
    scope.state() = longestApplication();
    expectEveryTextFits(QStringLiteral("longest-"));
}

TEST_F(ShippedFit, TheFitCheckNamesTheFieldsThatDoNotFit)
{
    // The change notice's attachment box holds three lines of the longest text the window
    // takes; a text many times as long cannot be held legibly and is named.
    ScopedApplicationState scope;
    scope.state() = longestApplication();
    const design::CDesignSheet *notice = design::gobjDesignSheets().Item(u("一般競争（指名競争）参加資格審査申請書変更届"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(print::findUnfitTexts(*notice, 1).isEmpty());
    scope.state().gtChangeNotice.Attachment = wide(2000);
    const QList<print::UnfitText> unfit = print::findUnfitTexts(*notice, 1);
    ASSERT_EQ(unfit.size(), 1);
    EXPECT_EQ(unfit[0].fault, print::FitFault::Illegible);
    EXPECT_EQ(unfit[0].page, 1);
    EXPECT_FALSE(unfit[0].field.isEmpty());
}

TEST_F(ShippedFit, EveryMarkRingsItsWordInsideItsCell)
{
    ScopedApplicationState scope;
    scope.state() = typicalApplication();
    // Every mark drawn: each check item shows its first text.
    print::setPrintDataSource(
        [](qint32 shType, qint32 kind, qint32 shNo, qint32 dtNo, const QString &cell, qint32 startRow, qint32 pageRows,
           bool zeroMode, qint32 page, qint32 mainShNo) {
            return mdlGetData::GetPrintData(shType, kind, shNo, dtNo, cell, startRow, pageRows, zeroMode, page, mainShNo);
        },
        [](qint32, qint32, qint32, qint32, qint32, qint32) { return std::optional<qint32>(255); });
    int rings = 0;
    const double margin = mm(0.3);
    for (const design::CDesignSheet &sheet : design::gobjDesignSheets()) {
        for (const DrawnPage &page : drawSheet(sheet)) {
            const QList<QLineF> rules = rulesOf(*page.design);
            for (const print::TextCollector::Item &mark : page.items) {
                if (mark.item.kind != print::TracedKind::Check || mark.pieces.size() != 1
                    || (mark.item.text != u("○") && mark.item.text != u("◯")))
                    continue;
                const QRectF ring = inkOf(mark.pieces.first());
                const std::string place = where(sheet, page, mark.item).toStdString();
                // The word is the caption that lies in the mark's box.
                QRectF word;
                for (const print::TextCollector::Item &label : page.items) {
                    if (label.item.kind != print::TracedKind::Label || !mark.item.box.contains(label.item.box.center()))
                        continue;
                    for (const print::TracedText &piece : label.pieces)
                        word |= inkOf(piece);
                }
                if (word.isNull())
                    continue;  // a mark of its own in a cell
                ++rings;
                // The ring's bounds hold the word's with a margin, and its stroke (a tenth of
                // its radius, less the margin) passes outside the word's corners.
                const QRectF spaced = word.adjusted(-margin, -margin, margin, margin);
                const double reach = ring.width() / 2 * 0.9;
                const QPointF centre = ring.center();
                bool cornersInside = true;
                for (const QPointF &corner : {spaced.topLeft(), spaced.topRight(), spaced.bottomLeft(), spaced.bottomRight()})
                    cornersInside = cornersInside && QLineF(centre, corner).length() <= reach;
                EXPECT_TRUE(ring.contains(spaced) && cornersInside)
                    << place << ": ring " << ring.width() / mm(1) << "x" << ring.height() / mm(1) << " mm, word "
                    << word.width() / mm(1) << "x" << word.height() / mm(1) << " mm, centres "
                    << ring.center().x() / mm(1) << "," << ring.center().y() / mm(1) << " and "
                    << word.center().x() / mm(1) << "," << word.center().y() / mm(1);
                EXPECT_TRUE(mark.item.box.contains(ring)) << place << " leaves its cell";
                // Clear of the rules by a fifth of a millimetre.
                const QRectF clearance = ring.adjusted(-mm(0.2), -mm(0.2), mm(0.2), mm(0.2));
                for (const QLineF &rule : rules)
                    EXPECT_FALSE(crosses(rule, clearance)) << place << " touches a rule";
            }
        }
    }
    // 新規, 更新, 無記入 on 様式１ and its receiver copies, 無し and 有り on 経過措置, and more.
    EXPECT_GE(rings, 8);
}
