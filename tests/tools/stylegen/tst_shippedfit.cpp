// Every text the shipped style prints must stand whole inside its box, clear of the rules of
// its cell: every sheet is drawn with typical values and with the longest values the entry
// windows accept, and what the renderer drew is read back box by box. The ○ marks must ring
// their words.

#include "shippedvalues.h"

#include <MdlRegistory.h>
#include <bindingnames.h>
#include <date.h>
#include <frmBetu.h>
#include <linebreak.h>
#include <mdlGetData.h>
#include <pagecount.h>
#include <printsheet.h>
#include <recordreset.h>
#include <sheets.h>
#include <sinseirules.h>
#include <stylefile.h>
#include <textcheck.h>
#include <testsupport.h>

#include <QBuffer>
#include <QFile>
#include <QLineF>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTransform>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QHash>
#include <QLineEdit>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

using shippedvalues::longestApplication;
using shippedvalues::typicalApplication;
using shippedvalues::wide;

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// The resolution the print writes its PDF at: what is looked at is what the clerk gets.
constexpr int kDpi = print::kFitCheckDpi;

double mm(double millimetres)
{
    return millimetres * kDpi / 25.4;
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
    QList<print::TracedRule> rules;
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
        drawn.append({page, sheet.DPages.Item(sheet.ShType == 0 ? 1 : page), collector.items(), collector.rules()});
    }
    return drawn;
}

QString where(const design::CDesignSheet &sheet, const DrawnPage &page, const print::TracedItem &item)
{
    static const char *const kKinds[] = {"label", "data box", "digit grid", "check"};
    const QString field = item.kind == print::TracedKind::Label
                              ? QString()
                              : QStringLiteral(" %1:%2 %3").arg(item.shNo).arg(item.dtNo).arg(DataNumberName(item.shNo, item.dtNo));
    return QStringLiteral("%1 page %2 %3 %4%5 \"%6\"")
        .arg(sheet.Name)
        .arg(page.page)
        .arg(QString::fromLatin1(kKinds[int(item.kind)]))
        .arg(item.index)
        .arg(field, item.text);
}

const char *faultName(print::FitFault fault)
{
    switch (fault) {
    case print::FitFault::None: return "fits";
    case print::FitFault::Lost: return "loses characters";
    case print::FitFault::Outside: return "lies outside its box";
    case print::FitFault::Illegible: return "is too small to read";
    case print::FitFault::OnRule: return "runs under or touches a rule";
    case print::FitFault::PartedName: return "parts a name where its box holds no line more";
    }
    return "";
}

// A data reference on the sheets whose names start with `sheet`: numbers `from` to `to`.
struct BoxRef final
{
    const char *sheet;
    int shNo;
    int from;
    int to;
};

// A field that the form cannot hold at the longest value its window takes: the print's warning
// names it.
struct CannotHold final
{
    BoxRef ref;
    const char *why;
};

bool matches(const BoxRef &ref, const design::CDesignSheet &sheet, int shNo, int dtNo)
{
    return sheet.Name.startsWith(QString::fromUtf8(ref.sheet)) && ref.shNo == shNo && dtNo >= ref.from && dtNo <= ref.to;
}

// The name the print's warning gives a data box.
QString fieldOf(const design::CDesignPage &page, const print::TracedItem &item)
{
    static QHash<QPair<const design::CDesignPage *, int>, QList<print::FitListEntry>> names;
    auto found = names.find({&page, item.page});
    if (found == names.end())
        found = names.insert({&page, item.page}, print::fitListEntries(page, item.page));
    return item.index >= 1 && item.index <= found->size() ? found->at(item.index - 1).field : QString();
}

// Data boxes of the same field and size on a design page stand for each other: a list's rows,
// the cells of a spread column.
QString boxKind(int designPage, const design::CDataPrintStyle &box)
{
    QString column = box.CellPosText;
    while (!column.isEmpty() && !column.front().isLetter())
        column.remove(0, 1);
    column.truncate(std::max<qsizetype>(0, std::find_if(column.begin(), column.end(), [](QChar c) { return !c.isLetter(); }) - column.begin()));
    return QStringLiteral("%1|%2:%3|%4x%5|%6")
        .arg(designPage)
        .arg(box.shNo)
        .arg(box.DtNo)
        .arg(box.Width() / 56.7, 0, 'f', 1)
        .arg(box.Height() / 56.7, 0, 'f', 1)
        .arg(column);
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
    // the rules and not leaving a character alone on a line; a field of `cannotHold` is named
    // by the print's warning instead, and so is, with `partedNamesNamed`, a box that keeps to
    // its lines only by parting a name (the longest values run names together). Only the
    // sheets whose names start with `only`, when given. With TENDRA_FIT_PDF_DIR set the sheets
    // are kept there as <prefix>NN.pdf.
    void expectEveryTextFits(const QString &prefix, const QList<CannotHold> &cannotHold = {}, const QString &only = {},
                             bool partedNamesNamed = false)
    {
        ASSERT_GT(design::gobjDesignSheets().Count(), 0);
        const QString keep = qEnvironmentVariable("TENDRA_FIT_PDF_DIR");
        int number = 0;
        for (const design::CDesignSheet &sheet : design::gobjDesignSheets()) {
            ++number;
            if (!sheet.Name.startsWith(only))
                continue;
            const QString path = keep.isEmpty() ? QString()
                                                : QStringLiteral("%1/%2%3.pdf").arg(keep, prefix).arg(number, 2, 10, QLatin1Char('0'));
            QSet<QString> named;  // the fields the print's warning has to name
            for (const DrawnPage &page : drawSheet(sheet, path)) {
                const QList<QLineF> rules = rulesOf(*page.design);
                for (const print::TextCollector::Item &drawn : page.items) {
                    const std::string place = where(sheet, page, drawn.item).toStdString();
                    if (drawn.item.kind == print::TracedKind::DataBox) {
                        const int designPage = sheet.ShType == 0 ? 1 : drawn.item.page;
                        if (const design::CDataPrintStyle *box = page.design->Datas.Item(drawn.item.index))
                            m_filled[sheet.Name].insert(boxKind(designPage, *box));
                        const print::FitFault fault = print::judgeFit(drawn, kDpi);
                        const auto known = std::find_if(cannotHold.begin(), cannotHold.end(), [&](const CannotHold &entry) {
                            return matches(entry.ref, sheet, drawn.item.shNo, drawn.item.dtNo);
                        });
                        if (fault != print::FitFault::None && known != cannotHold.end()) {
                            m_cannotHoldSeen.insert(&*known);
                            named.insert(fieldOf(*page.design, drawn.item));
                            continue;  // the form cannot hold it: the warning names it, below
                        }
                        if (fault == print::FitFault::PartedName && partedNamesNamed) {
                            named.insert(fieldOf(*page.design, drawn.item));
                            continue;  // whole and legible: the warning names it, below
                        }
                        EXPECT_EQ(fault, print::FitFault::None) << place << " " << faultName(fault) << ":" << describe(drawn);
                        // The second line of an office's address continues the first: it does
                        // not hold the address's last character alone.
                        EXPECT_FALSE(drawn.item.shNo == 6 && drawn.item.dtNo == 7
                                     && print::comparableText(drawn.item.text).size() == 1)
                            << place << " holds one character alone";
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
            if (!named.isEmpty()) {
                QSet<QString> warned;
                for (const print::UnfitText &unfit : print::findUnfitTexts(sheet, print::GetSheetPageCount(sheet)))
                    warned.insert(unfit.field);
                for (const QString &field : std::as_const(named))
                    EXPECT_TRUE(warned.contains(field)) << sheet.Name.toStdString() << ": the warning leaves out " << field.toStdString();
            }
        }
    }

    // Every data box of every sheet printed in the runs so far, but for those in `empty`; and
    // every field of `cannotHold` was found unheld.
    void expectEveryBoxFilled(const QList<BoxRef> &empty, const QList<CannotHold> &cannotHold)
    {
        for (const design::CDesignSheet &sheet : design::gobjDesignSheets()) {
            int designPage = 0;
            for (const design::CDesignPage &page : sheet.DPages) {
                ++designPage;
                int index = 0;
                for (const design::CDataPrintStyle &box : page.Datas) {
                    ++index;
                    if (m_filled[sheet.Name].contains(boxKind(designPage, box))
                        || std::any_of(empty.begin(), empty.end(),
                                       [&](const BoxRef &ref) { return matches(ref, sheet, box.shNo, box.DtNo); }))
                        continue;
                    ADD_FAILURE() << sheet.Name.toStdString() << " page " << designPage << " data box " << index << " "
                                  << box.shNo << ":" << box.DtNo << " " << DataNumberName(box.shNo, box.DtNo).toStdString()
                                  << " " << box.CellPosText.toStdString() << " printed nothing";
                }
            }
        }
        for (const CannotHold &entry : cannotHold)
            EXPECT_TRUE(m_cannotHoldSeen.contains(&entry)) << entry.ref.sheet << " " << entry.ref.shNo << ":" << entry.ref.from
                                                              << " is held after all";
    }

private:
    AppOptions m_options = gtOptions;
    QHash<QString, QSet<QString>> m_filled;  // sheet: the kinds of data box that printed
    QSet<const CannotHold *> m_cannotHoldSeen;  // entries of the list the runs were given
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
    // What prints nothing by design: the joint-venture score columns, which the survey leaves
    // blank for the bureau to fill in.
    const QList<BoxRef> empty = {
        {"様式５", 7, 551, 579},
        {"様式５", 8, 551, 579},
    };
    // What the forms cannot hold legibly at the windows' limits: the print names it first.
    static const char *const kRemarks = "a roster's remarks: 120 characters in a cell of 13 x 11 mm";
    static const char *const kReading = "a roster's reading: 40 + 40 voiced kana print as 160 half-width characters in 40 mm";
    static const char *const kSpread = "a cell of the special-input sheet: 200 characters";
    const QList<CannotHold> cannotHold = {
        {{"職員名簿", 11, 137, 137}, kRemarks}, {{"職員名簿", 12, 137, 137}, kRemarks},
        {{"職員名簿", 13, 137, 137}, kRemarks}, {{"職員名簿", 14, 137, 137}, kRemarks},
        {{"職員名簿", 15, 137, 137}, kRemarks}, {{"職員名簿", 16, 137, 137}, kRemarks},
        {{"職員名簿", 17, 137, 137}, kRemarks}, {{"職員名簿", 18, 137, 137}, kRemarks},
        {{"職員名簿", 19, 137, 137}, kRemarks},
        {{"職員名簿", 11, 8, 8}, kReading}, {{"職員名簿", 12, 8, 8}, kReading},
        {{"職員名簿", 13, 8, 8}, kReading}, {{"職員名簿", 14, 8, 8}, kReading},
        {{"職員名簿", 15, 8, 8}, kReading}, {{"職員名簿", 16, 8, 8}, kReading},
        {{"職員名簿", 17, 8, 8}, kReading}, {{"職員名簿", 18, 8, 8}, kReading},
        {{"職員名簿", 19, 8, 8}, kReading},
        {{"様式３-５", 23, 0, 0}, kSpread},
        {{"都道府県特殊入力", 23, 0, 0}, kSpread},
    };
    ScopedApplicationState scope;
    shippedvalues::SpreadCellsScope cells;
    shippedvalues::fillSpreadCells(shippedvalues::longestSpreadText());
    scope.state() = longestApplication();
    expectEveryTextFits(QStringLiteral("longest-"), cannotHold, QString(), true);
    scope.state() = shippedvalues::longestWithJointVentureTotal();
    expectEveryTextFits(QStringLiteral("longest-jv-"), cannotHold, u("様式５"), true);
    scope.state() = shippedvalues::longestWithSpecialLicences();
    expectEveryTextFits(QStringLiteral("longest-permits-"), cannotHold, u("一般競争参加資格審査申請書（福岡県）"), true);
    expectEveryBoxFilled(empty, cannotHold);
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

    // 様式３-１'s parent company address at its full length in a box two lines high that keeps
    // its letters' size: kept in the box's two lines, the way parts from its place (its word
    // whole: never "…蛸薬師下／ル…"), and the box is named for it. A third line would have
    // fallen below the box.
    design::CDesignSheet *survey = nullptr;
    for (design::CDesignSheet &candidate : design::gobjDesignSheets())
        if (!survey && candidate.Name.startsWith(u("様式３-１")))
            survey = &candidate;
    ASSERT_NE(survey, nullptr);
    int index = 0;
    design::CDataPrintStyle *address = nullptr;
    for (design::CDataPrintStyle &candidate : survey->DPages.Item(1)->Datas) {
        ++index;
        if (candidate.shNo == 3 && candidate.DtNo == 8) {
            address = &candidate;
            break;
        }
    }
    ASSERT_NE(address, nullptr);
    const QString kyoto = u("京都府京都市中京区西洞院通蛸薬師下ル古西町４４０番地　京都ビル３階");
    scope.state().gtParentSubsidiary.Address[0] = kyoto;
    gstrCurrentSheet() = survey->Name;
    // The lines as drawn, one after the other with " / " between them.
    const auto linesOf = [&] {
        QStringList lines;
        for (const DrawnPage &page : drawSheet(*survey))
            for (const print::TextCollector::Item &drawn : page.items)
                if (drawn.item.kind == print::TracedKind::DataBox && drawn.item.page == 1 && drawn.item.index == index)
                    for (const print::TracedText &piece : drawn.pieces)
                        lines.append(piece.text);
        return lines.join(u(" / "));
    };
    const QString kept = u("京都府京都市中京区西洞院通 / 蛸薬師下ル古西町４４０番地 / 京都ビル３階");
    EXPECT_EQ(linesOf().toStdString(), kept.toStdString());  // the shipped box holds them
    EXPECT_TRUE(print::findUnfitTexts(*survey, 1).isEmpty());
    address->Reduce = 0;
    address->setHeight(qint32(std::lround(8 * 56.7)));
    EXPECT_EQ(linesOf().toStdString(), "京都府京都市中京区西洞院通蛸薬師 / 下ル古西町４４０番地　京都ビル３階");
    const QList<print::UnfitText> unheld = print::findUnfitTexts(*survey, 1);
    ASSERT_EQ(unheld.size(), 1);
    EXPECT_EQ(unheld[0].index, index);
    EXPECT_EQ(unheld[0].field, print::fitListEntries(*survey->DPages.Item(1), 1).at(index - 1).field);
    EXPECT_EQ(unheld[0].fault, print::FitFault::PartedName);
}

// Long Kyoto addresses in 様式３-１'s parent address box, filled to its lines: a town after a
// way is parted only where no layout in the lines the box holds keeps it whole, and then the
// fit check names the box; a line ends after the way's word instead ("…四条烏丸東入／長刀鉾町…",
// not "…東入長刀／鉾町…"), or the box's third line takes the town. With TENDRA_FIT_PDF_DIR set
// the sheets are kept there for looking at them.
TEST_F(ShippedFit, AKyotoTownIsPartedOnlyWhereNothingElseFits)
{
    const struct
    {
        const char *address;
        const char *town;
    } kAddresses[] = {
        {"京都府京都市下京区烏丸四条下る水銀屋町６２０番地　烏丸ビル５階", "水銀屋町"},
        {"京都府京都市下京区烏丸四条下る水銀屋町６２０番地の１　烏丸ビル５階", "水銀屋町"},
        {"京都府京都市下京区烏丸通四条下る水銀屋町６２０番地　四条烏丸ビル５階", "水銀屋町"},
        {"京都市下京区烏丸通四条下る水銀屋町６２０番地の１　京都烏丸ビルディング", "水銀屋町"},
        {"京都府京都市下京区四条烏丸東入長刀鉾町２０番地　四条ビル３階", "長刀鉾町"},
        {"京都府京都市下京区四条烏丸東入ル長刀鉾町２０番地の２　烏丸ビル", "長刀鉾町"},
        {"京都府京都市下京区四条通烏丸東入長刀鉾町２０番地　長刀鉾ビル７階", "長刀鉾町"},
        {"京都府京都市下京区四条室町東入函谷鉾町１０１番地　函谷鉾ビル", "函谷鉾町"},
        {"京都府京都市下京区四条烏丸西入函谷鉾町７９番地　京都ビル８階", "函谷鉾町"},
        {"京都府京都市下京区四条通烏丸西入函谷鉾町７９番地　京都ビル８階", "函谷鉾町"},
        {"京都府京都市下京区四条室町西入菊水鉾町５９５番地　菊水ビル２階", "菊水鉾町"},
        {"京都府京都市中京区室町錦小路下る菊水鉾町５８０番地　室町ビル", "菊水鉾町"},
        {"京都府京都市中京区烏丸蛸薬師上る七観音町６３７番地　烏丸ビル", "七観音町"},
        {"京都府京都市中京区室町三条上る役行者町３５８番地　室町ビル４階", "役行者町"},
        {"京都府京都市中京区新町錦小路上る百足屋町３８０番地　新町ビル２階", "百足屋町"},
        {"京都府京都市下京区新町四条下る四条町３５５番地　新町四条ビル", "四条町"},
        {"京都府京都市中京区烏丸錦小路上る手洗水町６５９番地　烏丸ビル", "手洗水町"},
        {"京都府京都市下京区烏丸仏光寺下る大政所町６８０番地　大政所ビル", "大政所町"},
        {"京都府京都市下京区烏丸綾小路下る二帖半敷町６４６番地　烏丸ビル", "二帖半敷町"},
        {"京都府京都市中京区河原町御池下る下丸屋町３９０番地　河原町御池ビル３階", "下丸屋町"},
        {"京都府京都市中京区寺町御池上る上本能寺前町４８８番地　寺町ビル", "上本能寺前町"},
        {"京都府京都市下京区河原町四条下る順風町３００番地　河原町ビル５階", "順風町"},
        {"京都府京都市中京区河原町三条上る恵比須町４２７番地　京都河原町ビル", "恵比須町"},
        {"京都府京都市中京区三条烏丸西入御倉町７９番地　三条烏丸ビル２階", "御倉町"},
        {"京都府京都市中京区堺町三条下る道祐町１３５番地　堺町ビル６階", "道祐町"},
        {"京都府京都市中京区東洞院六角下る御射山町２６２番地　東洞院ビル", "御射山町"},
        {"京都府京都市下京区東洞院高辻下る燈籠町５６４番地　高辻ビル４階", "燈籠町"},
        {"京都府京都市中京区高倉蛸薬師上る和久屋町３５０番地　高倉ビル", "和久屋町"},
        {"京都府京都市中京区柳馬場押小路下る等持寺町１５番地　柳馬場ビル", "等持寺町"},
        {"京都府京都市中京区富小路四条上る西大文字町６１５番地　富小路ビル", "西大文字町"},
        {"京都府京都市下京区綾小路西洞院東入新釜座町７２８番地　綾小路ビル", "新釜座町"},
        {"京都府京都市下京区仏光寺高倉東入西前町３８０番地　仏光寺ビル３階", "西前町"},
        {"京都府京都市下京区松原烏丸西入玉津島町３１２番地　松原ビル２階", "玉津島町"},
        {"京都府京都市上京区今出川烏丸西入ル玄武町６０１番地　今出川ビル", "玄武町"},
        {"京都府京都市上京区堀川丸太町下る下堀川町１５４番地　堀川ビル", "下堀川町"},
        {"京都府京都市中京区西洞院蛸薬師下ル古西町４４０番地　京都ビル３階", "古西町"},
        {"京都府京都市中京区烏丸御池下る虎屋町５６６番地の１　御池ビル", "虎屋町"},
        {"京都府京都市下京区四条東洞院東入立売西町８２番地　四条ビル７階", "立売西町"},
        {"京都府京都市下京区四条高倉西入立売西町６０番地　高倉四条ビル", "立売西町"},
        {"京都府京都市下京区室町四条下る鶏鉾町４８０番地　室町四条ビル", "鶏鉾町"},
        {"京都府京都市中京区室町錦小路上る山伏山町５５０番地　山伏山ビル", "山伏山町"},
        {"京都府京都市中京区蛸薬師烏丸西入橋弁慶町２２７番地　蛸薬師ビル", "橋弁慶町"},
    };
    // The lines of the two addresses the clerk found parted: the first with a break after its
    // way in two lines, the second in the box's three ("…水銀／屋町…" in two before).
    const struct
    {
        const char *address;
        std::string lines;
        bool named;
    } kLines[] = {
        {"京都府京都市下京区四条烏丸東入長刀鉾町２０番地　四条ビル３階",
         "京都府京都市下京区四条烏丸東入 / 長刀鉾町２０番地　四条ビル３階", false},
        {"京都府京都市下京区烏丸四条下る水銀屋町６２０番地の１　烏丸ビル５階",
         "京都府京都市下京区烏丸四条下る / 水銀屋町６２０番地の１ / 烏丸ビル５階", false},
    };
    ScopedApplicationState scope;
    scope.state() = typicalApplication();
    const design::CDesignSheet *survey = nullptr;
    for (const design::CDesignSheet &candidate : design::gobjDesignSheets())
        if (!survey && candidate.Name.startsWith(u("様式３-１")))
            survey = &candidate;
    ASSERT_NE(survey, nullptr);
    int index = 0;
    for (const design::CDataPrintStyle &candidate : survey->DPages.Item(1)->Datas) {
        ++index;
        if (candidate.shNo == 3 && candidate.DtNo == 8)
            break;
    }
    gstrCurrentSheet() = survey->Name;
    const QString keep = qEnvironmentVariable("TENDRA_FIT_PDF_DIR");
    // The box as drawn with the address, and whether the fit check names it for a parted name.
    const auto draw = [&](const QString &address, int number) {
        scope.state().gtParentSubsidiary.Address[0] = address;
        const QString path = keep.isEmpty() ? QString() : QStringLiteral("%1/kyoto%2.pdf").arg(keep).arg(number, 2, 10, QLatin1Char('0'));
        print::TextCollector::Item box;
        for (const DrawnPage &page : drawSheet(*survey, path))
            for (const print::TextCollector::Item &drawn : page.items)
                if (drawn.item.kind == print::TracedKind::DataBox && drawn.item.page == 1 && drawn.item.index == index)
                    box = drawn;
        const QList<print::UnfitText> unfit = print::findUnfitTexts(*survey, 1);
        const bool named = std::any_of(unfit.cbegin(), unfit.cend(), [&](const print::UnfitText &entry) {
            return entry.index == index && entry.fault == print::FitFault::PartedName;
        });
        return std::pair{box, named};
    };
    int number = 0;
    for (const auto &[address, townName] : kAddresses) {
        const char *const town = townName; // a lambda takes no structured binding
        const auto [box, named] = draw(u(address), number++);
        QStringList lines;
        for (const print::TracedText &piece : box.pieces)
            lines.append(piece.text);
        const std::string drawn = lines.join(u(" / ")).toStdString();
        ASSERT_GT(lines.size(), 1) << address;
        EXPECT_EQ(print::comparableText(lines.join(QString())), print::comparableText(u(address)));
        const bool whole = std::any_of(lines.cbegin(), lines.cend(), [&](const QString &line) { return line.contains(u(town)); });
        EXPECT_EQ(named, !whole) << address << ": " << drawn;
        // Where the town is parted, the line after it could not have taken its head too.
        for (qsizetype k = 0; !whole && k + 1 < lines.size(); ++k) {
            for (qsizetype head = 1; head < u(town).size(); ++head) {
                if (!lines[k].endsWith(u(town).left(head)) || !lines[k + 1].startsWith(u(town).mid(head)))
                    continue;
                const QFontMetricsF metrics(box.pieces[k + 1].font);
                EXPECT_GT(metrics.horizontalAdvance(u(town).left(head) + lines[k + 1]), box.item.box.width())
                    << address << ": " << drawn;
            }
        }
    }
    for (const auto &c : kLines) {
        const auto [box, named] = draw(u(c.address), number++);
        QStringList lines;
        for (const print::TracedText &piece : box.pieces)
            lines.append(piece.text);
        EXPECT_EQ(lines.join(u(" / ")).toStdString(), c.lines);
        EXPECT_EQ(named, c.named) << c.address;
    }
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

// What the values print as, sheet by sheet: nothing for what is not set, the era of a period,
// the applicant the change annex's window shows, notes that name the marks their rows print
// and one amount format on each form.

namespace {

// The data boxes and digit grids drawn on the pages of a sheet, with where they were drawn.
struct BoundText final
{
    print::TracedItem item;
    QString place;
    QString drawn;  // what the pieces hold, without line breaks and blanks
};

QList<BoundText> boundTexts(const design::CDesignSheet &sheet)
{
    QList<BoundText> texts;
    for (const DrawnPage &page : drawSheet(sheet)) {
        for (const print::TextCollector::Item &drawn : page.items) {
            if (drawn.item.kind != print::TracedKind::DataBox && drawn.item.kind != print::TracedKind::DigitGrid)
                continue;
            QString pieces;
            for (const print::TracedText &piece : drawn.pieces)
                pieces += piece.text;
            texts.append({drawn.item, where(sheet, page, drawn.item), print::comparableText(pieces)});
        }
    }
    return texts;
}

const design::CDesignSheet *sheetNamed(const char *start)
{
    for (const design::CDesignSheet &sheet : design::gobjDesignSheets())
        if (sheet.Name.startsWith(u(start)))
            return &sheet;
    return nullptr;
}

// Whether `era` is printed on the line of the year `year`, right before it.
bool eraPrintedBefore(const QList<BoundText> &texts, const BoundText &year, const QString &era)
{
    return std::any_of(texts.begin(), texts.end(), [&](const BoundText &t) {
        return t.item.page == year.item.page && t.drawn == era
               && std::abs(t.item.box.center().y() - year.item.box.center().y()) < mm(1)
               && t.item.box.right() <= year.item.box.left() + mm(0.5);
    });
}

} // namespace

namespace {

// The data the forms are printed with: typical values, and the longest the windows take with
// the variants that show what one application cannot show at once. `only`: the sheets whose
// names start with it.
struct DataSet final
{
    const char *name;
    ApplicationState (*state)();
    const char *only;
};
const DataSet kDataSets[] = {
    {"typical", shippedvalues::typicalApplication, ""},
    {"longest", shippedvalues::longestApplication, ""},
    {"longest-jv", shippedvalues::longestWithJointVentureTotal, "様式５"},
    {"longest-permits", shippedvalues::longestWithSpecialLicences, "一般競争参加資格審査申請書（福岡県）"},
};

// Every printed page of every sheet with each data set, handed to `visit` with the set's name.
template<typename Visit>
void forEveryPrintedPage(Visit visit)
{
    ScopedApplicationState scope;
    shippedvalues::SpreadCellsScope cells;
    for (const DataSet &set : kDataSets) {
        const bool typical = std::string_view(set.name) == "typical";
        shippedvalues::fillSpreadCells(typical ? QString() : shippedvalues::longestSpreadText());
        scope.state() = set.state();
        for (const design::CDesignSheet &sheet : design::gobjDesignSheets()) {
            if (!sheet.Name.startsWith(u(set.only)))
                continue;
            for (const DrawnPage &page : drawSheet(sheet))
                visit(set.name, sheet, page);
        }
    }
}

// The outline of each character of a drawn piece where it was drawn: narrowed text spreads
// its characters over its box with an even gap.
QList<QPainterPath> outlinesOf(const print::TracedText &piece)
{
    QList<QPainterPath> outlines;
    if (piece.rotated) {
        QPainterPath mark;
        mark.addRect(inkOf(piece));
        return {mark};
    }
    const QFontMetricsF metrics(piece.font);
    double natural = 0;
    for (const QChar c : piece.text)
        natural += metrics.horizontalAdvance(c);
    const double gap = piece.text.size() > 1
                           ? std::max(0.0, (piece.rect.width() - natural * piece.squeeze) / double(piece.text.size() - 1))
                           : 0;
    double x = piece.origin.x();
    for (const QChar c : piece.text) {
        QPainterPath glyph;
        glyph.addText(QPointF(0, 0), piece.font, QString(c));
        if (!glyph.isEmpty())
            outlines.append(QTransform::fromTranslate(x, piece.origin.y()).scale(piece.squeeze, 1).map(glyph));
        x += metrics.horizontalAdvance(c) * piece.squeeze + gap;
    }
    return outlines;
}

// A rule's stroke with the clearance a character keeps from it on every side.
QPainterPath strokeOf(const print::TracedRule &rule)
{
    QPainterPath line;
    line.moveTo(rule.line.p1());
    line.lineTo(rule.line.p2());
    QPainterPathStroker stroker;
    stroker.setWidth(rule.width + 2 * mm(print::kRuleClearanceMm));
    stroker.setCapStyle(Qt::SquareCap);
    return stroker.createStroke(line);
}

bool isWrapped(const design::CDesignPage &page, const print::TracedItem &item)
{
    auto wrapped = [](const auto *box) { return box && box->WordWrap && !box->Equal && box->Direct == 0; };
    if (item.kind == print::TracedKind::Label)
        return wrapped(page.Labels.Item(item.index));
    return item.kind == print::TracedKind::DataBox && wrapped(page.Datas.Item(item.index));
}

} // namespace

namespace {

// The fewest names a layout of a drawn box's text in no more lines than it printed parts, each
// line narrower than the box by a quarter of a character (so that a layout the print's own
// measure might find too wide does not count), lines ending where numbers allow; and the names
// the printed lines part. A name is one the line-breaking helpers know, or one of `names`
// wherever it stands in the text.
struct PartedNames final
{
    int printed = 0;
    int fewest = 0;
};

PartedNames partedNames(const print::TextCollector::Item &drawn, const QStringList &names)
{
    const QString &text = drawn.item.text;
    const QFontMetricsF metrics(drawn.pieces.front().font);
    const double fullWidth = metrics.horizontalAdvance(u("国"));
    const qsizetype longest = qsizetype(drawn.item.box.width() / fullWidth);
    const qsizetype n = text.size();
    const auto blank = [&](qsizetype i) { return print::isBlank(text.at(i)); };
    const auto breakable = [&](qsizetype at) {
        const QChar a = text.at(at - 1);
        const QChar c = text.at(at);
        return print::markBreakAllowed(text, at) && !(a.unicode() < 0x80 && c.unicode() < 0x80 && !a.isSpace() && !c.isSpace())
               && !print::breaksWord(text, at) && !print::partsWay(text, at, longest);
    };
    const auto inside = [&](qsizetype at) {
        return std::any_of(names.cbegin(), names.cend(), [&](const QString &name) {
            for (qsizetype from = text.indexOf(name); from >= 0; from = text.indexOf(name, from + 1))
                if (from < at && at < from + name.size())
                    return true;
            return false;
        });
    };
    const auto parts = [&](qsizetype at) { return at < n && (print::breakPartsName(text, at, longest) || inside(at)) ? 1 : 0; };
    PartedNames result;
    // The printed line ends: each line's characters from where the last one left off, then the
    // blanks of the break.
    qsizetype pos = 0;
    for (qsizetype k = 0; k + 1 < drawn.pieces.size(); ++k) {
        pos += drawn.pieces[k].text.size();
        result.printed += parts(pos);
        while (pos < n && blank(pos))
            ++pos;
    }
    // fewest[s][l]: the least parted from a line start s in no more than l lines.
    constexpr int kTooMany = 1 << 20;
    const qsizetype lines = drawn.pieces.size();
    QList<QList<int>> fewest(n + 1, QList<int>(lines + 1, kTooMany));
    for (qsizetype l = 0; l <= lines; ++l)
        fewest[n][l] = 0;
    for (qsizetype start = n - 1; start >= 0; --start) {
        for (qsizetype l = 1; l <= lines; ++l) {
            for (qsizetype end = start + 1; end <= n; ++end) {
                if (end < n && !breakable(end))
                    continue;
                qsizetype last = end;
                while (last > start && blank(last - 1))
                    --last;
                if (metrics.horizontalAdvance(text.mid(start, last - start)) > drawn.item.box.width() - fullWidth / 4)
                    break;
                qsizetype next = end;
                while (next < n && blank(next))
                    ++next;
                if (fewest[next][l - 1] < kTooMany)
                    fewest[start][l] = std::min(fewest[start][l], fewest[next][l - 1] + parts(end));
            }
        }
    }
    result.fewest = fewest[0][lines];
    return result;
}

} // namespace

// The clerk's sweep: 106 addresses where a line broke inside a name while a break before it
// kept to the box's lines ("…北聖町交通／局前上る…", "…第／一ビル", "みなとみら／い", "法／律事務所",
// "うるま／市", "四条／通", "５リゾートビ／ル") in 様式３-１'s parent address and 変更届's rows, and
// office names in 様式４. Every box prints its text whole; its lines part no more names than the
// fewest a layout in as many lines does, and the fit check lists the box exactly where they part
// one. With TENDRA_FIT_PDF_DIR set the sheets are kept there for looking at them.
TEST_F(ShippedFit, ALinePartsANameOnlyWhereNoOtherBreakKeepsToTheBoxsLines)
{
    QStringList addresses;
    const char *const kWards[] = {"京都府京都市中京区", "京都市中京区", "京都府京都市右京区", "京都府京都市中京区"};
    const char *const kWays[] = {"西ノ京北聖町交通局前上る北町", "西ノ京北聖町交通局前上る北町", "西ノ京北聖町交通局前上る北町",
                                 "西ノ京北聖町交通局前下る南町"};
    const char *const kNumbers[] = {"１２番地", "１２３番地の４", "５番地", "４５６番地", "７番地の１"};
    const char *const kBuildings[] = {"", "　交通ビル", "　北町ビル３階", "　西ノ京第一ビル５階", "　京都交通局前ビルディング"};
    for (int w = 0; w < 4; ++w)
        for (const char *number : kNumbers)
            for (const char *building : kBuildings)
                addresses.append(u(kWards[w]) + u(kWays[w]) + u(number) + u(building));
    addresses += {u("大阪府大阪市北区梅田一丁目３番１号　大阪駅前第一ビル１０階"),
                  u("神奈川県横浜市西区みなとみらい二丁目３番１号　ランドマークタワー"),
                  u("東京都千代田区霞が関一丁目１番１号　ＡＢＣ法律事務所"),
                  u("沖縄県うるま市みどり町一丁目１番１号　うるまビル"),
                  u("北海道旭川市四条通８丁目２番地　旭川四条ビル４階"),
                  u("沖縄県石垣市字新川１２３４５リゾートビル")};
    const QStringList names = {u("ＡＢＣ法律事務所"),       u("テンドラ建設株式会社　大阪駅前第一ビル営業所"),
                               u("テンドラ建設　みなとみらい出張所"), u("テンドラ建設　うるま市みどり町営業所"),
                               u("テンドラ建設　旭川四条通営業所"),   u("第５リゾートビル管理事務所"),
                               u("テンドラ建設　交通局前上る北町営業所"),
                               u("ＡＢＣＤＥテンドラ株式会社大阪第一ビル営業所"), u("テンドラ建設株式会社北海道旭川市四条通営業所"),
                               // Five names that take a line each whole, more than the box holds.
                               u("グリーンヒルズ・パークタワーズ・シーサイドテラス・ベイサイドコート・ガーデンプレイス")};
    // The names the clerk found parted.
    const QStringList kNames = {u("交通局前上る"), u("交通局前下る"), u("西ノ京北聖町"), u("第一ビル"), u("第５リゾートビル"),
                                u("リゾートビル"), u("みなとみらい"), u("法律事務所"), u("うるま市"), u("みどり町"), u("四条通")};
    ScopedApplicationState scope;
    scope.state() = typicalApplication();
    ApplicationState &s = scope.state();
    s.gtOffices.resize(names.size());
    s.gtOfficeList.Count = qint32(names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        s.gtOffices[i].Name = names[i];
    const QString keep = qEnvironmentVariable("TENDRA_FIT_PDF_DIR");
    int boxes = 0;
    int listed = 0;
    // Draws the sheet and checks every wrapped box that prints one of `texts`.
    const auto check = [&](const char *name, const QStringList &texts, int run) {
        const design::CDesignSheet *sheet = nullptr;
        for (const design::CDesignSheet &candidate : design::gobjDesignSheets())
            if (!sheet && candidate.Name.startsWith(u(name)))
                sheet = &candidate;
        ASSERT_NE(sheet, nullptr) << name;
        const QString path = keep.isEmpty() ? QString()
                                            : QStringLiteral("%1/names-%2-%3.pdf").arg(keep, u(name).left(4)).arg(run, 3, 10, QLatin1Char('0'));
        QSet<std::pair<int, int>> named;
        for (const print::UnfitText &unfit : print::findUnfitTexts(*sheet, print::GetSheetPageCount(*sheet)))
            if (unfit.fault == print::FitFault::PartedName)
                named.insert({unfit.page, unfit.index});
        for (const DrawnPage &page : drawSheet(*sheet, path)) {
            for (const print::TextCollector::Item &drawn : page.items) {
                if (drawn.item.kind != print::TracedKind::DataBox || !texts.contains(drawn.item.text)
                    || !isWrapped(*page.design, drawn.item))
                    continue;
                ++boxes;
                QStringList lines;
                for (const print::TracedText &piece : drawn.pieces)
                    lines.append(piece.text);
                const std::string drawnLines = QString(u(name) + u(": ") + lines.join(u(" / "))).toStdString();
                EXPECT_EQ(print::comparableText(lines.join(QString())), print::comparableText(drawn.item.text)) << drawnLines;
                const PartedNames parted = partedNames(drawn, kNames);
                EXPECT_LE(parted.printed, parted.fewest) << drawnLines;
                const bool isListed = named.contains({drawn.item.page, drawn.item.index});
                listed += isListed ? 1 : 0;
                EXPECT_EQ(isListed, parted.printed > 0) << drawnLines;
                EXPECT_EQ(isListed, drawn.partedName) << drawnLines;
            }
        }
    };
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        s.gtParentSubsidiary.Address[0] = addresses[i];
        check("様式３-１", {addresses[i]}, int(i));
    }
    // Twenty rows' before and after at a time.
    for (qsizetype from = 0; from < addresses.size(); from += 20) {
        const QStringList texts = addresses.mid(from, 20);
        for (qsizetype k = 0; k < 20; ++k) {
            ChangeRow &row = s.gtChangeNotice.Rows[std::size_t(k / 2)];
            (k % 2 == 0 ? row.Before : row.After) = texts.value(k, texts.front());
        }
        check("一般競争（指名競争）参加資格審査申請書変更届", texts, int(from));
    }
    check("様式４", names, 0);
    EXPECT_GT(boxes, 200);
    EXPECT_GT(listed, 0);  // a narrow office name that must part one
}

TEST_F(ShippedFit, NoUnsetValuePrintsAsZero)
{
    // A new file and a typical application leave numbers and dates unset; the clerk fills
    // their boxes by hand, so they print nothing rather than 0 or 00.
    ApplicationState newFile;
    ResetDocumentData(newFile, vb::DateSerial(2025, 6, 30));
    const std::pair<const char *, ApplicationState> applications[] = {{"new file", newFile},
                                                                      {"typical", typicalApplication()}};
    ScopedApplicationState scope;
    for (const auto &[name, application] : applications) {
        scope.state() = application;
        for (const design::CDesignSheet &sheet : design::gobjDesignSheets()) {
            for (const BoundText &text : boundTexts(sheet)) {
                const bool zeros = !text.drawn.isEmpty() && text.drawn.count(QLatin1Char('0')) == text.drawn.size();
                EXPECT_FALSE(zeros) << name << ": " << text.place.toStdString() << " prints \"" << text.drawn.toStdString()
                                    << "\"";
            }
        }
    }
}

TEST_F(ShippedFit, ThePeriodDatesPrintTheirEra)
{
    ScopedApplicationState scope;
    scope.state() = typicalApplication();
    // The period before the base period starts in the last month of 平成.
    std::array<EraDate, 4> &periods = scope.state().gtApplicationForm.BasePeriods;
    periods[0] = {u("平成"), 31, 4, 0};
    periods[2] = {u("令和"), 2, 3, 0};
    periods[1] = {u("令和"), 2, 4, 0};
    periods[3] = {u("令和"), 3, 3, 0};
    const design::CDesignSheet *form = sheetNamed("様式１　");
    ASSERT_NE(form, nullptr);
    const QList<BoundText> texts = boundTexts(*form);
    // The year of each period (自 and 至 of both columns) and the period it belongs to.
    const struct { int year; int period; } kYears[] = {{3, 0}, {8, 2}, {13, 1}, {18, 3}};
    for (const auto &year : kYears) {
        const auto isYear = [&](const BoundText &t) { return t.item.shNo == 1 && t.item.dtNo == year.year; };
        const auto yearText = std::find_if(texts.begin(), texts.end(), isYear);
        ASSERT_NE(yearText, texts.end()) << "1:" << year.year;
        const QString era = periods[std::size_t(year.period)].Era;
        EXPECT_TRUE(eraPrintedBefore(texts, *yearText, era))
            << yearText->place.toStdString() << " prints no era " << era.toStdString() << " before it";
    }
}

TEST_F(ShippedFit, TheCertificateDatePrintsTheEraItsYearWasEnteredIn)
{
    // 官公需適格組合証明 取得年月日 as its window takes it (year, month and day, read in today's
    // era), as an older file holds it (an era of its own) and unset: the form and its receiver
    // copies print the era before the year, and nothing at all for an unset date.
    const std::optional<vb::Era> today = vb::eraOf(vb::Today());
    ASSERT_TRUE(today);
    ApplicationForm typed = typicalApplication().gtApplicationForm;
    for (const auto &[index, text] : {std::pair{2, "6"}, {3, "10"}, {4, "1"}})
        sinsei::storeField(typed, index, u(text));
    ApplicationForm older = typicalApplication().gtApplicationForm;
    older.CoopDate = {u("平成"), 30, 4, 1};
    const struct { const char *name; ApplicationForm form; QString era; } kDates[] = {
        {"typed", typed, today->name},
        {"older file", older, u("平成")},
        {"unset", typicalApplication().gtApplicationForm, QString()},
    };
    const auto isYear = [](const BoundText &t) { return t.item.shNo == 0 && (t.item.dtNo == 3 || t.item.dtNo == 6); };
    const auto isEra = [](const BoundText &t) { return t.item.shNo == 0 && t.item.dtNo == 79; };
    ScopedApplicationState scope;
    for (const auto &c : kDates) {
        scope.state() = typicalApplication();
        scope.state().gtApplicationForm = c.form;
        for (const char *sheetName : {"様式１　", "様式１（提出先リスト）"}) {
            const design::CDesignSheet *sheet = sheetNamed(sheetName);
            ASSERT_NE(sheet, nullptr) << sheetName;
            const QList<BoundText> texts = boundTexts(*sheet);
            if (c.era.isEmpty()) {
                for (const BoundText &t : texts)
                    EXPECT_FALSE(isYear(t) || isEra(t)) << c.name << ": " << t.place.toStdString() << " prints \""
                                                        << t.drawn.toStdString() << "\"";
                continue;
            }
            const auto year = std::find_if(texts.begin(), texts.end(), isYear);
            ASSERT_NE(year, texts.end()) << c.name << ": " << sheetName << " prints no certificate year";
            EXPECT_TRUE(eraPrintedBefore(texts, *year, c.era))
                << c.name << ": " << year->place.toStdString() << " prints no era " << c.era.toStdString() << " before it";
        }
    }
}

TEST_F(ShippedFit, TheChangeAnnexPrintsTheApplicantItsWindowShows)
{
    ScopedApplicationState scope;
    scope.state() = typicalApplication();
    scope.state().gtAttachedTable.Applicant.clear();
    QString shown;
    {
        frmBetu window;  // shows the change notice's trade name for an empty applicant
        shown = window.txtName->text();
    }
    ASSERT_EQ(shown, scope.state().gtChangeNotice.CorpName);
    const design::CDesignSheet *annex = sheetNamed("変更届別表");
    ASSERT_NE(annex, nullptr);
    int names = 0;
    for (const BoundText &text : boundTexts(*annex)) {
        if (text.item.shNo != 10 || text.item.dtNo != 0)
            continue;
        ++names;
        EXPECT_EQ(text.drawn, print::comparableText(shown)) << text.place.toStdString();
    }
    EXPECT_GT(names, 0) << "the annex prints no applicant where its window shows " << shown.toStdString();
}

TEST_F(ShippedFit, TheTradeNoteNamesTheMarksItsRowsPrint)
{
    // The licences as the company information puts them (1 general, 2 special); the trades to
    // bid for as the clerk types them into the window's single-byte cells.
    ScopedApplicationState scope;
    scope.state() = typicalApplication();
    QString &licensed = scope.state().gtApplicationExtra.Texts[0];
    QString &bid = scope.state().gtApplicationExtra.Texts[1];
    for (int k = 0; k < 28; k += 3) {
        licensed = sinsei::setTradeListField(licensed, k, k % 2 == 0 ? QStringLiteral("1") : QStringLiteral("2"));
        bid = sinsei::setTradeListField(bid, k, QStringLiteral("1"));
    }
    const design::CDesignSheet *form = sheetNamed("様式１　");
    ASSERT_NE(form, nullptr);
    static const QString kMarks = u("123○◯×");
    QString printed;
    QStringList notes;
    for (const DrawnPage &page : drawSheet(*form)) {
        for (const print::TextCollector::Item &drawn : page.items) {
            if (drawn.item.kind == print::TracedKind::DigitGrid && drawn.item.shNo == 0
                && (drawn.item.dtNo == 77 || drawn.item.dtNo == 78))
                printed += drawn.item.text;
            if (drawn.item.kind == print::TracedKind::Label && drawn.item.text.contains(u("建設業の欄")))
                notes.append(drawn.item.text);
        }
    }
    ASSERT_FALSE(notes.isEmpty());
    for (const QString &note : std::as_const(notes)) {
        for (const QChar mark : note.normalized(QString::NormalizationForm_KC)) {
            if (kMarks.contains(mark)) {
                EXPECT_TRUE(printed.contains(mark)) << note.toStdString() << " names \"" << QString(mark).toStdString()
                                                    << "\", which no row prints";
            }
        }
    }
}

TEST_F(ShippedFit, EachFormPrintsItsAmountsInOneFormat)
{
    // The amounts the data boxes print (digit grids take one digit a box and group nothing).
    const struct { int shNo, from, to; } kAmounts[] = {
        {1, 101, 190}, {2, 14, 463}, {7, 580, 586}, {7, 589, 594}, {8, 580, 586}, {8, 589, 594}};
    ScopedApplicationState scope;
    scope.state() = longestApplication();
    int formsWithAmounts = 0;
    for (const design::CDesignSheet &sheet : design::gobjDesignSheets()) {
        QHash<bool, std::string> byFormat;  // grouped or not: a box that prints so
        for (const BoundText &text : boundTexts(sheet)) {
            const bool amount = text.item.kind == print::TracedKind::DataBox
                                && std::any_of(std::begin(kAmounts), std::end(kAmounts), [&](const auto &range) {
                                       return text.item.shNo == range.shNo && text.item.dtNo >= range.from
                                              && text.item.dtNo <= range.to;
                                   });
            QString digitsOnly = text.drawn;
            digitsOnly.remove(QLatin1Char(',')).remove(QLatin1Char('-'));
            if (!amount || digitsOnly.size() < 4)
                continue;  // below a thousand both formats read alike
            byFormat.insert(text.drawn.contains(QLatin1Char(',')), text.place.toStdString());
        }
        if (!byFormat.isEmpty())
            ++formsWithAmounts;
        EXPECT_LE(byFormat.size(), 1) << sheet.Name.toStdString() << ": " << byFormat.value(true) << " groups its digits, "
                                      << byFormat.value(false) << " does not";
    }
    EXPECT_GE(formsWithAmounts, 4);  // 様式１, 様式２ and both sheets of 様式５
}

// No value runs under a rule or touches one, and none runs into a caption: every character's
// outline keeps its distance from every rule's stroke and from the captions' characters.
TEST_F(ShippedFit, NoValueTouchesARuleOrACaption)
{
    const double clearance = mm(print::kRuleClearanceMm);
    forEveryPrintedPage([&](const char *set, const design::CDesignSheet &sheet, const DrawnPage &page) {
        QList<QPainterPath> strokes;
        QList<QRectF> strokeBounds;
        for (const print::TracedRule &rule : page.rules) {
            strokes.append(strokeOf(rule));
            strokeBounds.append(strokes.last().boundingRect());
        }
        QList<QRectF> captions;
        for (const print::TextCollector::Item &label : page.items)
            if (label.item.kind == print::TracedKind::Label)
                for (const print::TracedText &piece : label.pieces)
                    for (const QPainterPath &glyph : outlinesOf(piece))
                        captions.append(glyph.boundingRect().adjusted(-clearance, -clearance, clearance, clearance));
        for (const print::TextCollector::Item &value : page.items) {
            // What is cut or too small to read the fit tests above judge (and the print names).
            if (value.item.kind != print::TracedKind::DataBox || print::judgeFit(value, kDpi) != print::FitFault::None)
                continue;
            const std::string place = std::string(set) + " " + where(sheet, page, value.item).toStdString();
            for (const print::TracedText &piece : value.pieces) {
                for (const QPainterPath &glyph : outlinesOf(piece)) {
                    const QRectF bounds = glyph.boundingRect();
                    for (qsizetype r = 0; r < strokes.size(); ++r) {
                        const QLineF &rule = page.rules[r].line;
                        EXPECT_FALSE(strokeBounds[r].intersects(bounds) && strokes[r].intersects(glyph))
                            << place << describe(value) << ": \"" << piece.text.toStdString() << "\" touches the rule " << rule.x1() / mm(1)
                            << "," << rule.y1() / mm(1) << " - " << rule.x2() / mm(1) << "," << rule.y2() / mm(1) << " mm";
                    }
                    for (const QRectF &caption : std::as_const(captions))
                        EXPECT_FALSE(caption.intersects(bounds))
                            << place << ": \"" << piece.text.toStdString() << "\" runs into a caption at "
                            << caption.left() / mm(1) << "," << caption.top() / mm(1) << " mm";
                }
            }
        }
    });
}

// Wrapped texts break by the Japanese line-breaking rules, and a caption whose words are set
// apart by blanks breaks between them.
TEST_F(ShippedFit, WrappedTextsBreakByTheLineBreakingRules)
{
    const QString noStart = u("、。，,.．）)」』ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶｧｨｩｪｫｯｬｭｮー");
    const QString noEnd = u("（(「『");
    int wrapped = 0;
    const auto expectBrokenByTheRules = [&](const std::string &place, const print::TextCollector::Item &drawn) {
        const QStringList words = drawn.item.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < drawn.pieces.size(); ++i) {
            // The blanks of a break belong to neither line.
            const QString line = drawn.pieces[i].text.trimmed();
            if (line.isEmpty())
                continue;
            EXPECT_FALSE(i > 0 && noStart.contains(line.front()))
                << place << ": a line starts with \"" << line.toStdString() << "\"";
            EXPECT_FALSE(i + 1 < drawn.pieces.size() && noEnd.contains(line.back()))
                << place << ": a line ends with \"" << line.toStdString() << "\"";
            if (drawn.item.kind == print::TracedKind::Label && words.size() > 1) {
                for (const QString &part : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    EXPECT_TRUE(words.contains(part)) << place << ": \"" << part.toStdString() << "\" breaks a word";
            }
        }
    };
    forEveryPrintedPage([&](const char *set, const design::CDesignSheet &sheet, const DrawnPage &page) {
        for (const print::TextCollector::Item &drawn : page.items) {
            if (!isWrapped(*page.design, drawn.item) || drawn.pieces.size() < 2)
                continue;
            ++wrapped;
            expectBrokenByTheRules(std::string(set) + " " + where(sheet, page, drawn.item).toStdString(), drawn);
        }
    });
    EXPECT_GT(wrapped, 20);  // the captions of the tables and the long values

    // A bracket opened before blanks of either width, in either order, where the clerk found
    // one ending a line: the roster's remarks, an office's name, an officer's title. Texts of
    // every length up to a few lines bring the bracket to every place in a line.
    const QStringList brackets = {u("(　 北館)"), u("( 　北館)"), u("（　 本店）"), u("(　　 旧称)")};
    const QString before = u("工事部営業所技術管理本部長代理");
    const auto bracketed = [&](int i) -> QString {
        return before.left(i % before.size() + 1) + brackets.at(i % brackets.size());
    };
    ScopedApplicationState scope;
    scope.state() = typicalApplication();
    ApplicationState &s = scope.state();
    for (int i = 0; i < s.gtStaff.size(); ++i)
        s.gtStaff[i].Note = bracketed(i);
    for (int i = 0; i < s.gtOffices.size(); ++i)
        s.gtOffices[i].Name = bracketed(i);
    for (int i = 0; i < int(s.gtParentSubsidiary.Officers1.size()); ++i)
        s.gtParentSubsidiary.Officers1[std::size_t(i)] = bracketed(i + 5);
    // With TENDRA_FIT_PDF_DIR set the sheets are kept there for looking at them.
    const QString keep = qEnvironmentVariable("TENDRA_FIT_PDF_DIR");
    const QStringList forms = {u("職員名簿"), u("様式４"), u("様式３-１")};
    int bracketLines = 0;
    QSet<QString> kept;
    for (const design::CDesignSheet &sheet : design::gobjDesignSheets()) {
        const auto ofSheet = [&](const QString &f) { return sheet.Name.startsWith(f); };
        const auto form = std::find_if(forms.begin(), forms.end(), ofSheet);
        if (form == forms.end())
            continue;
        const bool pdf = !keep.isEmpty() && !kept.contains(*form);
        const QString path = pdf ? QStringLiteral("%1/brackets-%2.pdf").arg(keep, *form) : QString();
        kept.insert(*form);
        for (const DrawnPage &page : drawSheet(sheet, path)) {
            for (const print::TextCollector::Item &drawn : page.items) {
                const auto bracket = [&](const QString &b) { return drawn.item.text.endsWith(b); };
                if (!isWrapped(*page.design, drawn.item) || drawn.pieces.size() < 2
                    || !std::any_of(brackets.begin(), brackets.end(), bracket))
                    continue;
                ++bracketLines;
                expectBrokenByTheRules("brackets " + where(sheet, page, drawn.item).toStdString(), drawn);
            }
        }
    }
    EXPECT_GT(bracketLines, 30);  // remarks, names and titles wrapped
}

// A value laid on a rule is named by the check, in the words of the form: the caption beside
// it or over its column, and the row of a list. The boxes are put back where they ran under
// the table's border before: the certificate number at the right edge of 様式１'s table, the
// roster's No. on the left border.
TEST_F(ShippedFit, TheFitCheckNamesValuesOnRulesByTheFormsCaptions)
{
    const struct
    {
        const char *sheet;
        int shNo, dtNo, startRow;
        double left, right;  // millimetres
        const char *field;
        int row;
    } kCases[] = {
        {"様式１　　一般", 0, 9, 1, 183, 195, "証明書番号", 0},
        {"職員名簿", 11, 0, 1, 8, 17.5, "No", 1},
    };
    ScopedApplicationState scope;
    scope.state() = longestApplication();
    for (const auto &c : kCases) {
        design::CDesignSheet *sheet = nullptr;
        for (design::CDesignSheet &candidate : design::gobjDesignSheets())
            if (!sheet && candidate.Name.startsWith(u(c.sheet)))
                sheet = &candidate;
        ASSERT_NE(sheet, nullptr) << c.sheet;
        gstrCurrentSheet() = sheet->Name;
        const int pages = print::GetSheetPageCount(*sheet);
        // Values on rules: the roster's remarks and readings at these lengths are too small
        // to read besides, which the other tests take up.
        auto onRules = [&] {
            QList<print::UnfitText> found = print::findUnfitTexts(*sheet, pages, 1, 1);
            found.removeIf([](const print::UnfitText &unfit) { return unfit.fault != print::FitFault::OnRule; });
            return found;
        };
        EXPECT_TRUE(onRules().isEmpty()) << c.sheet << " as shipped";
        design::CDataPrintStyle *box = nullptr;
        for (design::CDataPrintStyle &candidate : sheet->DPages.Item(1)->Datas)
            if (candidate.shNo == c.shNo && candidate.DtNo == c.dtNo && candidate.StartRow == c.startRow)
                box = &candidate;
        ASSERT_NE(box, nullptr) << c.sheet;
        box->Left = qint32(std::lround(c.left * 56.7));
        box->Right = qint32(std::lround(c.right * 56.7));
        const QList<print::UnfitText> unfit = onRules();
        ASSERT_EQ(unfit.size(), 1) << c.sheet;
        EXPECT_EQ(unfit[0].field, u(c.field)) << c.sheet;
        EXPECT_EQ(unfit[0].row, c.row) << c.sheet;
        EXPECT_EQ(unfit[0].page, 1) << c.sheet;
    }
}

// An address printed over two lines is parted where a line may break: never inside a house
// number (in digits or in kanji with its counter), a building's Latin name, a place name, the
// place before a number or "虎ノ門", between a Kyoto way ("上る", "下ル", "東入") and the
// street before it, with a 通 or without, nor inside the way's word, before a mark that starts
// no line ("ー") or after an opening bracket, blanks between or not, a tab among them; the
// office list's two address boxes, the parent company's wrapped address (a full box of it too)
// and the change notice's wrapped rows alike.
TEST_F(ShippedFit, AnAddressIsNeverPartedInsideItsNumbers)
{
    const QStringList addresses = {
        u("大阪府大阪市北区堂島二丁目4番27号　堂島浜ビル5階"),
        u("大阪府大阪市北区中之島三丁目2番18号"),
        u("京都府京都市中京区烏丸通蛸薬師下ル手洗水町645番地"),
        u("東京都港区赤坂一丁目12番32号　Ark Mori Building"),
        u("北海道札幌市中央区北一条西二丁目１２３４番地（中央ビル）"),
        u("北海道札幌市中央区北一条西十三丁目４番地２"),
        u("神奈川県横浜市西区みなとみらい二丁目3番1号"),
        u("京都府京都市東山区大和大路通恵比須町427番地の12"),
        u("宮城県仙台市青葉区一番町四丁目721番地の1A棟"),
        u("東京都港区虎ノ門四丁目3番1号城山トラストタワー"),
        u("東京都千代田区丸の内ＡＢＣＤ( 北館)"),
        u("東京都千代田区丸の内ＡＢ建設(  北館)2番"),
        u("神奈川県相模原市南区曾根崎新地堂島１２３番地"),
        u("大阪府大阪市北区曾根崎新地堂島１２３番地"),
        u("東京都千代田区霞が関一丁目1番1号ビル"),
        u("大阪府大阪市中之島三丁目2番18号中之島ビル"),
        u("大阪府大阪市北区天神橋筋曾根崎新地１丁目２番３号"),
        u("大阪府大阪市北区梅田曾根崎新地堂島１２３番地"),
        u("大阪府大阪市中央区本町四丁目１９番２９号　中央ビルディング１２階"),
        u("東京都港区グランドセントラルタワーアネックスビルディングウエスト"),
        u("東京都千代田区丸の内ＡＢ建設(　 北館)2番"),
        u("京都府京都市中京区河原町通三条上る恵比須町４２７番地"),
        u("京都府京都市中京区烏丸通御池下る虎屋町５６６番地の１"),
        u("京都市下京区四条通烏丸東入長刀鉾町２０番地"),
        u("京都府京都市中京区寺町通二条下ル榎木町９５番地の３"),
        u("東京都千代田区丸の内ＡＢ建設(\t北館)2番"),
        u("京都市中京区河原町三条上る恵比須町４２７番地"),
        u("京都府京都市中京区烏丸三条上ル場之町５９９番地の１"),
        u("京都府京都市中京区西洞院通蛸薬師下ル古西町４４０番地　京都ビル３階"),
    };
    ScopedApplicationState scope;
    scope.state() = typicalApplication();
    ApplicationState &s = scope.state();
    s.gtOffices = QList<Office>(addresses.size());
    s.gtOfficeList.Count = qint32(addresses.size());
    for (qsizetype i = 0; i < addresses.size(); ++i)
        s.gtOffices[i].Address[0] = addresses[i];
    const auto runOf = [](QChar c) { return print::isDigitCharacter(c) || print::isLatinLetter(c); };
    // Parted where it may not: a break at a blank between words is where a line may end.
    const auto parted = [&](const QString &first, const QString &second) {
        return !first.isEmpty() && !second.isEmpty()
               && !addresses.join(QString()).contains(first.right(1) + QLatin1Char(' ') + second.left(1))
               && ((runOf(first.back()) && runOf(second.front())) || print::isDigitCharacter(first.back())
                   || print::startsNoLine(second.front()) || print::endsNoLine(first.back())
                   || !print::wordBreakAllowed(first + second, first.size()));
    };
    // With TENDRA_FIT_PDF_DIR set the sheets are kept there for looking at them.
    const QString keep = qEnvironmentVariable("TENDRA_FIT_PDF_DIR");
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        s.gtParentSubsidiary.Address[0] = addresses[i];
        s.gtChangeNotice.Rows[0].Before = addresses[i];
        s.gtChangeNotice.Rows[0].After = addresses[i];
        for (const char *name : {"様式３-１", "様式４", "一般競争（指名競争）参加資格審査申請書変更届"}) {
            const design::CDesignSheet *sheet = nullptr;
            for (const design::CDesignSheet &candidate : design::gobjDesignSheets())
                if (!sheet && candidate.Name.startsWith(u(name)))
                    sheet = &candidate;
            ASSERT_NE(sheet, nullptr) << name;
            const bool kept = !keep.isEmpty() && (i == 0 || u(name) != u("様式４"));
            const QString path = kept ? QStringLiteral("%1/address%2-%3.pdf").arg(keep).arg(i, 2, 10, QLatin1Char('0')).arg(u(name))
                                      : QString();
            for (const DrawnPage &page : drawSheet(*sheet, path)) {
                QString firstLine;
                for (const print::TextCollector::Item &drawn : page.items) {
                    if (drawn.item.kind != print::TracedKind::DataBox)
                        continue;
                    const bool parent = drawn.item.shNo == 3 && drawn.item.dtNo == 8 && drawn.item.text == addresses[i];
                    const bool change = drawn.item.shNo == 9 && (drawn.item.dtNo == 33 || drawn.item.dtNo == 43)
                                        && drawn.item.text == addresses[i];
                    if (parent || change) {
                        for (qsizetype k = 0; k + 1 < drawn.pieces.size(); ++k)
                            EXPECT_FALSE(parted(drawn.pieces[k].text, drawn.pieces[k + 1].text))
                                << name << ": " << drawn.pieces[k].text.toStdString() << " / "
                                << drawn.pieces[k + 1].text.toStdString();
                        EXPECT_EQ(print::comparableText(drawn.item.text), print::comparableText(addresses[i]));
                    }
                    if (drawn.item.shNo == 6 && drawn.item.dtNo == 6)
                        firstLine = drawn.item.text;
                    if (drawn.item.shNo == 6 && drawn.item.dtNo == 7 && drawn.item.page == 1 && !firstLine.isEmpty()) {
                        EXPECT_FALSE(parted(firstLine, drawn.item.text))
                            << name << ": " << firstLine.toStdString() << " / " << drawn.item.text.toStdString();
                        EXPECT_EQ(print::judgeFit(drawn, kDpi), print::FitFault::None) << drawn.item.text.toStdString();
                    }
                }
            }
        }
    }
}

namespace {

// Whether every bracket of the text is closed by its own kind, in order.
bool bracketsBalanced(const QString &text)
{
    static const QString kOpen = QStringLiteral("（(「『【〔［[｛{〈《");
    static const QString kClose = QStringLiteral("）)」』】〕］]｝}〉》");
    QString open;
    for (const QChar c : text) {
        if (kOpen.contains(c)) {
            open.append(c);
        } else if (const qsizetype k = kClose.indexOf(c); k >= 0) {
            if (open.isEmpty() || open.back() != kOpen.at(k))
                return false;
            open.chop(1);
        }
    }
    return open.isEmpty();
}

// Whether the text is made of pieces of the sheet's captions, in words the clerk finds on it.
bool madeOfCaptions(const QString &text, const QString &captions)
{
    for (qsizetype at = 0; at < text.size();) {
        qsizetype length = 0;
        while (at + length < text.size() && captions.contains(text.mid(at, length + 1)))
            ++length;
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

} // namespace

// The fit check names a box by the words of its own sheet, brackets whole: the captions over
// its column and beside it, its table's caption, or the line it stands in as a blank; a box
// that none of these name, by the caption over it or its line, the caption its row starts
// with, its line alone or the box over it in its column. The boxes the clerk was sent astray
// by are named by their own captions and tables.
TEST_F(ShippedFit, TheFitListNamesEveryBoxByTheWordsOfItsOwnSheet)
{
    ScopedApplicationState scope;
    scope.state() = longestApplication();
    QHash<QString, QList<QPair<QString, int>>> names;  // "sheet|page|group:number" -> names and rows
    for (const design::CDesignSheet &sheet : design::gobjDesignSheets()) {
        QString captions;
        for (const design::CDesignPage &page : sheet.DPages)
            for (const design::CLabelPrintStyle &label : page.Labels)
                captions += QString(label.Text).remove(QRegularExpression(QStringLiteral("\\s"))) + QLatin1Char('\n');
        int designPage = 0;
        for (const design::CDesignPage &page : sheet.DPages) {
            ++designPage;
            int index = 0;
            for (const design::CDataPrintStyle &box : page.Datas) {
                ++index;
                const QString name = print::boxName(page, index);
                const std::string where = QStringLiteral("%1 page %2 box %3 %4:%5 \"%6\"")
                                              .arg(sheet.Name).arg(designPage).arg(index).arg(box.shNo).arg(box.DtNo)
                                              .arg(name).toStdString();
                EXPECT_TRUE(bracketsBalanced(name)) << where;
                const bool reference = name == DataNumberName(box.shNo, box.DtNo)
                                       || (box.shNo == 23 && name.startsWith(DataGroupName(23)));
                QString words = name;
                words.remove(QChar(0xFF3F)).remove(QChar(0x25A1)).remove(QChar(0x3000));
                EXPECT_TRUE(reference || madeOfCaptions(words, captions)) << where;
                names[QStringLiteral("%1|%2|%3:%4").arg(sheet.Name.left(5)).arg(designPage).arg(box.shNo).arg(box.DtNo)]
                    .append({name, print::formPlace(page, index).row});
            }
        }
        // What the check lists at the longest values carries the same names.
        gstrCurrentSheet() = sheet.Name;
        for (const print::UnfitText &unfit : print::findUnfitTexts(sheet, print::GetSheetPageCount(sheet)))
            EXPECT_TRUE(bracketsBalanced(unfit.field) && !unfit.field.isEmpty()) << sheet.Name.toStdString();
    }
    const struct
    {
        const char *box;
        const char *name;
        int row;
    } kCases[] = {
        {"様式１　　|1|0:10", "令和□・＿年度において", 0},
        {"様式１　　|1|0:11", "令和＿・□年度において", 0},
        {"様式１（提|1|0:10", "令和□・＿年度において", 0},
        {"様式１　　|2|1:101", "基準決算以前の決算（千円）", 1},
        {"様式１　　|2|1:131", "基準決算（千円）", 1},
        {"様式１　　|2|1:161", "年間平均完成工事高（千円）", 1},
        {"様式３-１|1|3:0", "許可番号　親会社1", 0},
        {"様式３-１|1|3:18", "子会社　許可番号", 1},
        {"様式３-１|1|3:21", "役員の兼任の状況　役職名", 1},
        {"様式３-５|1|23:0", "氏名", 1},
        {"様式４　　|1|6:6", "所在地", 1},
        // The member over its column's heading; the blank of a licence's line in its table;
        // the requester's address by its own caption, not by "令和" of the date above it; a
        // cell of the special-input sheet by its column as the sheet's window heads it.
        {"様式５　　|1|7:0", "①　１級　1土木一式", 0},
        {"様式５　　|1|7:145", "⑥又は計　１級　1土木一式", 0},
        {"様式５　　|2|7:613", "①　講習受講　1土木一式", 0},
        {"様式５　　|2|8:932", "⑫又は計　基幹技能者　1土木一式", 0},
        {"一般競争参|1|21:25", "建設業の許可　（般・特－□）第＿号", 0},
        {"一般競争参|1|21:26", "建設業の許可　（般・特－＿）第□号", 0},
        {"納税証明書|1|21:20", "住所（所在地）", 0},
        {"都道府県特|1|23:0", "都道府県特殊入力　A列", 1},
        // Boxes that nothing beside or over them in their own cell names: the date's month
        // under its heading, the agent's postcode in its row, the second line of an address
        // under the first, a list's value under its caption, the name before the seal, the
        // addressee before 殿, the rows of the applicant's table by their own captions.
        {"様式１　　|1|0:7", "取得年月日　＿＿年□月＿日", 0},
        {"様式１　　|1|0:8", "取得年月日　＿＿年＿月□日", 0},
        {"様式１　　|1|0:52", "申請代理人　□－＿", 0},
        {"様式１　　|1|0:53", "申請代理人　＿－□", 0},
        {"様式１　　|1|0:19", "□殿", 0},
        {"様式１　　|1|0:23", "本社（店）住所", 0},
        {"様式１　　|1|0:25", "商号又は名称", 0},
        {"様式１　　|1|0:30", "担当者氏名", 0},
        {"様式１（提|1|0:30", "担当者氏名", 0},
        {"一般競争参|1|21:14", "□殿", 0},
        {"一般競争参|1|21:56", "所在地", 2},
        {"一般競争参|1|21:31", "代表者職氏名　□印", 0},
        {"一般競争参|1|21:71", "許可年月日　＿□年＿月＿日", 0},
        {"一般競争参|1|21:74", "許可業種（一般）", 0},
        {"一般競争参|1|21:75", "許可業種（特定）", 0},
        {"一般競争（|1|9:17", "郵便番号　＿－□", 0},
        {"一般競争（|1|9:19", "住所", 2},
        {"一般競争（|1|9:163", "変更事項に係る添付書類", 0},
        {"納税証明書|1|21:31", "代表者氏名　□印", 0},
    };
    for (const auto &c : kCases) {
        const QList<QPair<QString, int>> found = names.value(u(c.box));
        ASSERT_FALSE(found.isEmpty()) << c.box;
        EXPECT_EQ(found.front().first, u(c.name)) << c.box;
        EXPECT_EQ(found.front().second, c.row) << c.box;
    }
    // The second half of the subsidiaries is named with its table, its rows by their numbers.
    const QList<QPair<QString, int>> subsidiaries = names.value(u("様式３-１|1|3:19"));
    ASSERT_EQ(subsidiaries.size(), 20);
    EXPECT_EQ(subsidiaries[10], qMakePair(u("子会社　許可番号"), 11));
    EXPECT_EQ(subsidiaries[19], qMakePair(u("子会社　許可番号"), 20));
    // The retirees' columns keep their brackets whole.
    QStringList retirees;
    for (const auto &[name, row] : names.value(u("様式３-５|1|23:0")))
        if (!retirees.contains(name))
            retirees.append(name);
    EXPECT_TRUE(retirees.contains(u("退職時の官職名（所属部局）")));
    EXPECT_TRUE(retirees.contains(u("再就職年月日（営業担当部署に就いた年月日）")));
    EXPECT_TRUE(retirees.contains(u("営業担当部署での役職名（担当業務）")));

    // The fit list tells apart what the words leave alike by the boxes' order: 様式１'s two
    // country and ratio pairs of one line, the two cells of the representative's row.
    for (const design::CDesignSheet &sheet : design::gobjDesignSheets()) {
        if (!sheet.Name.startsWith(u("様式１")))
            continue;
        const design::CDesignPage &page = *sheet.DPages.Item(1);
        const QList<print::FitListEntry> entries = print::fitListEntries(page, 1);
        QHash<QString, QString> byBox;  // "group:number" -> entry
        for (int index = 1; index <= page.Datas.Count(); ++index)
            byBox.insert(QStringLiteral("%1:%2").arg(page.Datas.Item(index)->shNo).arg(page.Datas.Item(index)->DtNo),
                         entries[index - 1].field);
        const QString venture = u("日本国籍会社（外資比率100％未満）　");
        EXPECT_EQ(byBox.value(u("0:63")), venture + u("外資状況　国名（左から1番目）")) << sheet.Name.toStdString();
        EXPECT_EQ(byBox.value(u("0:65")), venture + u("外資状況　国名（左から2番目）")) << sheet.Name.toStdString();
        EXPECT_EQ(byBox.value(u("0:64")), venture + u("比率（左から1番目）")) << sheet.Name.toStdString();
        EXPECT_EQ(byBox.value(u("0:66")), venture + u("比率（左から2番目）")) << sheet.Name.toStdString();
        EXPECT_EQ(byBox.value(u("0:26")), u("代表者役職氏名（左から1番目）")) << sheet.Name.toStdString();
        EXPECT_EQ(byBox.value(u("0:28")), u("代表者役職氏名（左から2番目）")) << sheet.Name.toStdString();
        EXPECT_EQ(byBox.value(u("0:12")), u("□殿（上から1番目）")) << sheet.Name.toStdString();
    }
}

// Every entry the fit list can hold for the shipped style at the longest values is unique on
// its page, so that the clerk finds the one box it means: the member columns of the joint-
// venture survey, the blanks of one line of text and the cells of the special-input sheet
// are told apart. No entry names a data reference ("21:25") or a cell reference ("A2P30"), and
// no box but a cell of the special-input sheet is named by the name of its data reference
// ("月(01):適格組合証明") for want of words on its form.
TEST_F(ShippedFit, EveryFitListEntryIsUniqueOnItsPage)
{
    ScopedApplicationState scope;
    scope.state() = longestApplication();
    static const QRegularExpression kReference(QStringLiteral("\\b[A-Za-z]{1,2}[0-9]+[Pp][0-9]+\\b|^[0-9]+:[0-9]+$"));
    int entries = 0;
    for (const design::CDesignSheet &sheet : design::gobjDesignSheets()) {
        gstrCurrentSheet() = sheet.Name;
        const int pages = std::max<int>(1, print::GetSheetPageCount(sheet));
        int designPage = 0;
        for (const design::CDesignPage &page : sheet.DPages) {
            ++designPage;
            // The printed pages this design page stands on: the first and the second.
            for (const int printed : sheet.ShType == 0 ? QList<int>{1, std::min(2, pages)} : QList<int>{designPage}) {
                QHash<QString, int> seen;  // entry -> the box first named so
                const QList<print::FitListEntry> names = print::fitListEntries(page, printed);
                ASSERT_EQ(names.size(), page.Datas.Count());
                for (int index = 1; index <= page.Datas.Count(); ++index) {
                    const print::FitListEntry &entry = names[index - 1];
                    const QString text = entry.row > 0 ? QStringLiteral("%1　%2行目").arg(entry.field).arg(entry.row)
                                                       : entry.field;
                    const std::string where = QStringLiteral("%1 page %2 (printed %3) box %4 \"%5\"")
                                                  .arg(sheet.Name).arg(designPage).arg(printed).arg(index).arg(text)
                                                  .toStdString();
                    ++entries;
                    EXPECT_FALSE(kReference.match(entry.field).hasMatch()) << where << " names an internal reference";
                    const design::CDataPrintStyle &box = *page.Datas.Item(index);
                    EXPECT_FALSE(box.shNo != 23 && print::formPlace(page, index).caption.isEmpty())
                        << where << " is named by its data reference " << box.shNo << ":" << box.DtNo;
                    const auto first = seen.constFind(text);
                    EXPECT_TRUE(first == seen.cend()) << where << " names box " << (first == seen.cend() ? 0 : *first) << " too";
                    seen.insert(text, index);
                }
            }
        }
    }
    EXPECT_GT(entries, 1000);
}

