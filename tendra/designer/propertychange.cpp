/*
 * Turns the text typed or chosen in one property row into a checked write to the design model.
 * ChangeData picks sheetRow or itemRow by the target's kind, and the row number inside the id
 * selects the case. Item cases convert the text before their write loop starts, so a conversion
 * that throws vb::Error comes back as a fault outcome with the selected items still unwritten.
 * Item writes go through forEachSelected with a mask of kinds, while changes of geometry go to
 * mdlChangeRect or SetRadius together with the sheet size. Lengths are typed in centimetres and
 * held in twips, 567 to the centimetre.
 */
#include "propertychange.h"
#include "mdlChangeRect.h"
#include "propertyrows.h"

#include <conversion.h>
#include <format.h>
#include <papersize.h>
#include <sheets.h>
#include <variant.h>
#include <vberror.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace propertychange {

namespace {

const QString &outsideSheet()
{
    static const QString text = QStringLiteral("シートをはみ出すコントロールが在るので変更できません。");
    return text;
}
const QString &positiveNumber()
{
    static const QString text = QStringLiteral("0以上の数値を入力してください。");
    return text;
}
const QString &badValue()
{
    static const QString text = QStringLiteral("値が不正です。");
    return text;
}
const QString &lacksProperty()
{
    static const QString text = QStringLiteral("この項目を持たないコントロール（データ参照元が「名簿」や「営業所一覧」でないコントロール）\n"
                                               "が在るので変更できません。");
    return text;
}

// A kind number becomes one bit of a mask, so kind 2 is 1 << 2 = 4 and bit(2) | bit(5) is 36.
constexpr int bit(int kind) { return 1 << kind; }
constexpr int kTextKinds = bit(1) | bit(2) | bit(5) | bit(6);
// Bits 1 to 8 are set (2 + 4 + ... + 256 = 510 = 0x1FE). Bit 0 stays clear because kind 0 is the
// sheet, which is not in the page's lists.
constexpr int kAllKinds = 0x1FE;
// Twips kept free between a resized circle and the right edge of the sheet in SetRadius.
constexpr qint32 kMargin = 90;

// Runs f on every selected item of the page whose kind is in the mask.
template<typename F>
void forEachSelected(design::CDesignPage &page, int kinds, F &&f)
{
    // The mask is tested at run time, so f is compiled for the item type of every list, even for
    // kinds the caller leaves out. That is why callers wrap a member that some types lack in if
    // constexpr (requires ...); without the guard the build fails.
    auto each = [&](int kind, auto &list) {
        if (!(kinds & bit(kind)))
            return;
        for (auto &item : list)
            if (item.Selected)
                f(item);
    };
    each(design::KindLabel, page.Labels);
    each(design::KindData, page.Datas);
    each(design::KindLine, page.Lines);
    each(design::KindSquare, page.Squares);
    each(design::KindWaku, page.Wakus);
    each(design::KindCheck, page.Checks);
    each(design::KindPicture, page.Pics);
    each(design::KindCircle, page.Cirs);
}

// Val reads the leading number and gives 0 when there is none, so a list entry such as "12 -
// caption" yields 12 and plain words yield 0 instead of a fault.
double number(const QString &text)
{
    return vb::Val(text);
}
// Rounds to whole twips: "2" gives 1134, while "0.0005" gives 0.28 and so becomes 0.
qint32 twips(const QString &text)
{
    return vb::CLng(number(text) * 567);
}
quint8 byteOf(const QString &text)
{
    return vb::CByte(number(text));
}
// Reads a single character, so it suits rows whose codes are 0 to 9; "12 - caption" would come out
// as 1. valueText shows prt and PrtMode by absolute value, so no minus sign takes that first
// place.
qint16 firstDigit(const QString &text)
{
    return vb::CInt(vb::Variant(text.left(1)));
}
bool flag(const QString &text)
{
    return number(text) != 0;
}

Outcome accepted(int effects = NoEffect)
{
    return {true, QString(), false, 0, effects};
}
Outcome refused(const QString &message)
{
    // errorReport stays false, which sets a refusal by a row's own rule apart from the conversion
    // fault that ChangeData reports.
    return {false, message, false, 0, NoEffect};
}

// The group of the reference item, or -1 when it has none.
int sourceGroup(const Target &target)
{
    int group = -1;
    if (target.page)
        designer::visitItem(*target.page, target.source, [&](const auto &item) {
            if constexpr (requires { item.shNo; })
                group = item.shNo;
        });
    return group;
}

// Items keep their coordinates when the paper changes, so the right and bottom edges are what can
// fall outside. An item ending exactly on the edge still fits: Right 8000 passes for cx 8000 and
// fails for 7999.
bool fitsPaper(const design::CDesignSheet &sheet, const design::CSize &size)
{
    // Every page and every kind: a page not shown or a circle left outside would print cut off.
    for (const design::CDesignPage &page : sheet.DPages) {
        auto boxes = [&](const auto &list) {
            for (const auto &item : list)
                if (item.Right > size.cx || item.Bottom > size.cy)
                    return false;
            return true;
        };
        if (!boxes(page.Labels) || !boxes(page.Datas) || !boxes(page.Squares) || !boxes(page.Wakus)
            || !boxes(page.Checks) || !boxes(page.Pics) || !boxes(page.Cirs))
            return false;
        // Either end of a line may be the farther one, so the larger coordinate of the two is
        // tested in each direction.
        for (const design::CLinePrintStyle &line : page.Lines)
            if (std::max(line.Pos1.X, line.Pos2.X) > size.cx || std::max(line.Pos1.Y, line.Pos2.Y) > size.cy)
                return false;
    }
    return true;
}

bool takesSize(const design::CDesignSheet &sheet, const design::CSize &size)
{
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    // Paper that shrinks in neither direction is taken without looking at the items, so an item
    // already outside does not block enlarging the sheet. Turning a portrait sheet to landscape
    // shortens its height and therefore goes through fitsPaper.
    if (size.cx >= sheet.SIZE.cx && size.cy >= sheet.SIZE.cy)
        return true;
    return fitsPaper(sheet, size);
}

// Start row and rows per page exist only for the groups that print a list.
bool hasRowProperty(int kind, qint32 group, bool startRow)
{
    const bool list = group == 3 || group == 6 || group == 10 || (group >= 11 && group <= 19);
    switch (kind) {
    // Data items of group 21 have a start row but no rows per page, hence the extra test on
    // startRow.
    case design::KindData: return list || (startRow && group == 21);
    case design::KindWaku: return list;
    case design::KindCheck:
        // The upper limit moves with the property: check items of groups 14 and 15 have a start
        // row but no rows per page, and so does group 0. Group 5 passes for both.
        return group == 3 || (group >= 5 && group <= (startRow ? 15 : 13)) || (startRow && group == 0);
    default: return true;
    }
}

// Gives a generic lambda, which knows just the item's type, the kind that hasRowProperty switches
// on. Types other than these three give 0.
template<typename T>
constexpr int kindOf()
{
    if constexpr (std::is_same_v<T, design::CDataPrintStyle>)
        return design::KindData;
    else if constexpr (std::is_same_v<T, design::CWakuPrintStyle>)
        return design::KindWaku;
    else if constexpr (std::is_same_v<T, design::CChkPrintStyle>)
        return design::KindCheck;
    return 0;
}

// Works in two passes so that a mixed selection is changed as a whole or not at all. With one data
// item of group 3 and another of group 1 selected, the second lacks the property and neither is
// written.
Outcome changeRows(const Target &target, bool startRow, qint32 value)
{
    constexpr int kinds = bit(2) | bit(5) | bit(6);
    bool lacking = false;
    forEachSelected(*target.page, kinds, [&](auto &item) {
        using T = std::decay_t<decltype(item)>;
        if constexpr (requires { item.StartRow; })
            lacking = lacking || !hasRowProperty(kindOf<T>(), item.shNo, startRow);
    });
    if (lacking)
        return refused(lacksProperty());
    forEachSelected(*target.page, kinds, [&](auto &item) {
        if constexpr (requires { item.StartRow; })
            (startRow ? item.StartRow : item.PageRows) = value;
    });
    // Rows per page makes the window refresh its sheet menus; the start row does not.
    return accepted(startRow ? NoEffect : SheetMenus);
}

Outcome sheetRow(const Target &target, int row, QString &text)
{
    design::CDesignSheet &sheet = *target.sheet;
    switch (row) {
    case 3:
        sheet.MainShNo = vb::CLng(number(text));
        return accepted(SheetMenus);
    case 4: {
        // The list counts papers from 0 and the model from 1, so "8 - caption" becomes paper 9 and
        // the last entry, 41, becomes the user paper 42. That one keeps the sheet's present size,
        // which is why SIZE is passed along.
        const int paperNo = vb::CLng(number(text)) + 1;
        return ChangePaperSize(sheet, paperNo, sheet.SIZE) ? accepted(Resize) : refused(outsideSheet());
    }
    case 5:
        return ChangeOrientation(sheet, vb::CLng(number(text))) ? accepted(Resize) : refused(outsideSheet());
    case 6:
        sheet.ShType = vb::CLng(number(text));
        return accepted(SheetMenus | FirstPage);
    case 8: case 9: {
        const double cm = number(text);
        // The limits are tested in centimetres before conversion and include both ends, so -9 is
        // accepted and stored as -5103 twips.
        if (cm < -9 || cm > 9)
            return refused(QStringLiteral("-9～9cmの間で入力してください"));
        (row == 8 ? sheet.Margin.X : sheet.Margin.Y) = float(twips(text));
        return accepted();
    }
    case 10: case 11: {
        const qint32 value = twips(text);
        // Tested after rounding to twips, so text without a number and sizes too small to make one
        // twip are both refused.
        if (value <= 0)
            return refused(QStringLiteral("シートの高さと幅には0より大きい値を入力してください。"));
        design::CSize size = sheet.SIZE;
        (row == 10 ? size.cy : size.cx) = value;
        // Typing a height or width makes the sheet a user paper (42), whatever paper it had
        // before. The other dimension is carried over from the current size.
        return ChangePaperSize(sheet, 42, size) ? accepted(Resize) : refused(outsideSheet());
    }
    case 100:
        sheet.PrtMode = firstDigit(text);
        // Choosing mode 1 presets the offset of the second sheet from the current size and
        // orientation. Rows 801 and 802 can overwrite it afterwards, and other modes leave the
        // stored offset alone.
        if (sheet.PrtMode == 1) {
            // Two-up printing: the second sheet goes beside a portrait sheet, below a landscape one.
            sheet.setPrtPosiX(sheet.Orientation == 0 ? sheet.SIZE.cx : 0);
            sheet.setPrtPosiY(sheet.Orientation == 0 ? 0 : sheet.SIZE.cy);
        }
        return accepted();
    case 801: case 802: {
        const double cm = number(text);
        if (cm < -9 || cm > 50)
            return refused(QStringLiteral("-9～50cmの間で入力してください"));
        row == 801 ? sheet.setPrtPosiX(twips(text)) : sheet.setPrtPosiY(twips(text));
        return accepted();
    }
    default:
        // Rows without a case, such as the page count in row 7, are accepted with nothing written.
        return accepted();
    }
}

Outcome itemRow(const Target &target, int row, QString &text)
{
    design::CDesignPage &page = *target.page;
    const design::CSize size = target.sheet->SIZE;
    // Applies one write to the selected items of the given kinds. The outcome is accepted even
    // when no selected item matches the mask.
    auto set = [&](int kinds, auto &&write) {
        forEachSelected(page, kinds, write);
        return accepted();
    };
    switch (row) {
    case 101: {
        const qint16 value = firstDigit(text);
        return set(kAllKinds, [&](auto &item) { item.prt = value; });
    }
    case 102:
        return set(bit(1), [&](auto &item) {
            if constexpr (requires { item.Text; })
                item.Text = text;
        });
    case 103: case 104: {
        const mdlChangeRect::BoxEdge edge = row == 103 ? mdlChangeRect::BoxEdge::Left : mdlChangeRect::BoxEdge::Top;
        // A false answer from changeBoxes is reported as an item leaving the sheet. Success asks
        // for the grips to be placed again because the boxes have moved.
        return mdlChangeRect::changeBoxes(page, size, edge, twips(text)) ? accepted(Grips) : refused(outsideSheet());
    }
    case 105: case 106: {
        const qint32 value = twips(text);
        // Text without a number also converts to 0, so it is refused here before any box is
        // touched.
        if (value == 0)
            return refused(positiveNumber());
        const auto edge = row == 105 ? mdlChangeRect::BoxEdge::Width : mdlChangeRect::BoxEdge::Height;
        return mdlChangeRect::changeBoxes(page, size, edge, value) ? accepted(Grips) : refused(outsideSheet());
    }
    case 107: {
        const bool value = flag(text);
        return set(bit(1) | bit(2) | bit(6), [&](auto &item) {
            if constexpr (requires { item.Equal; })
                item.Equal = value;
        });
    }
    case 108: case 503: {
        const quint8 value = byteOf(text);
        // Rows 108 and 503 write the same field, and the mask decides which kinds take it. A mixed
        // selection therefore changes just the items the row belongs to.
        return set(row == 108 ? bit(1) | bit(2) | bit(6) : bit(5), [&](auto &item) {
            if constexpr (requires { item.Align; })
                item.Align = value;
        });
    }
    case 109: case 305: case 307: {
        const quint8 value = byteOf(text);
        // Three rows share the field BorderStyle, each with its own kinds; the display side gives
        // rows 109 and 307 one set of captions and row 305 another.
        const int kinds = row == 109 ? bit(1) | bit(2) : row == 305 ? bit(3) | bit(4) | bit(8) : bit(7);
        return set(kinds, [&](auto &item) {
            if constexpr (requires { item.BorderStyle; })
                item.BorderStyle = value;
        });
    }
    case 110: {
        const bool value = flag(text);
        return set(bit(1) | bit(2), [&](auto &item) {
            if constexpr (requires { item.WordWrap; })
                item.WordWrap = value;
        });
    }
    case 112:
        return set(kTextKinds, [&](auto &item) {
            if constexpr (requires { item.Font; })
                item.Font.Name = text;
        });
    case 113: {
        // Two decimals as the Single shows them, then held within 1 ... 400 points.
        const float typed = vb::CSng(vb::Variant(text));
        // Rounding comes before the limits: "10.456" becomes 10.46, while "0.004" first becomes
        // 0.00 and is then raised to 1. The value "500" ends at 400.
        const float value = std::clamp(float(number(vb::Format(vb::Variant(typed), "0.00"))), 1.0f, 400.0f);
        return set(kTextKinds, [&](auto &item) {
            if constexpr (requires { item.Font; })
                item.Font.SIZE = value;
        });
    }
    case 114: case 115: case 116: {
        const bool value = flag(text);
        return set(kTextKinds, [&](auto &item) {
            if constexpr (requires { item.Font; })
                (row == 114 ? item.Font.Bold : row == 115 ? item.Font.Italic : item.Font.Underline) = value;
        });
    }
    case 117: {
        // The list holds colour numbers 0 to 7, but the item stores the colour itself. A number
        // outside the list turns into black.
        const qint32 colour = propertyrows::IndexToColor(vb::CLng(number(text)));
        return set(kTextKinds, [&](auto &item) {
            if constexpr (requires { item.Font; })
                item.Font.Color = colour;
        });
    }
    case 118: {
        const qint32 colour = propertyrows::IndexToColor(vb::CLng(number(text)));
        return set(kAllKinds, [&](auto &item) { item.BorderColor = colour; });
    }
    case 120: case 121: {
        const quint8 value = byteOf(text);
        return set(bit(1) | bit(2), [&](auto &item) {
            if constexpr (requires { item.Direct; })
                (row == 120 ? item.Direct : item.Reduce) = value;
        });
    }
    case 201: case 601: {
        const quint8 group = byteOf(text);
        forEachSelected(page, row == 201 ? bit(2) | bit(5) : bit(6), [&](auto &item) {
            if constexpr (requires { item.shNo; }) {
                // A data number has a meaning within its group alone, so a new group resets it to
                // 0. Choosing the group an item already has keeps its number.
                if (item.shNo != group) {
                    item.shNo = group;
                    item.DtNo = 0;
                }
            }
        });
        return accepted(row == 201 ? SheetMenus : NoEffect);
    }
    case 202: case 602: {
        // The choices offered came from the reference item's group. Selected items of another
        // group are skipped below, because the same number would stand for a different entry
        // there.
        const int group = sourceGroup(target);
        // Group 23 holds the name of a cell as text instead of a number from a list.
        if (row == 202 && group == 23) {
            const QString reference = text.trimmed().toUpper();
            if (!IsCellReference(reference))
                return refused(QStringLiteral("参照するセルの名前を正しく入力して下さい。 例 'A1'又は'A1P20'"));
            // Hands the stored form back to the caller, so " a1p20 " typed in the row can be shown
            // as "A1P20".
            text = reference;
            forEachSelected(page, bit(2) | bit(5), [&](auto &item) {
                if constexpr (requires { item.CellPosText; })
                    if (item.shNo == 23)
                        item.CellPosText = reference;
            });
            // The reference item is written directly as well, so it takes the new cell even when
            // its selection flag is not set.
            designer::visitItem(page, target.source, [&](auto &item) {
                if constexpr (requires { item.CellPosText; })
                    item.CellPosText = reference;
            });
            return accepted(SheetMenus);
        }
        const qint32 value = vb::CLng(number(text));
        forEachSelected(page, row == 202 ? bit(2) | bit(5) : bit(6), [&](auto &item) {
            if constexpr (requires { item.shNo; })
                if (item.shNo == group)
                    item.DtNo = value;
        });
        return accepted();
    }
    case 204: case 205: {
        // Val alone would turn unreadable text into 0, so the whole text must be numeric first.
        if (!vb::IsNumeric(text))
            return refused(badValue());
        // Half values round to the even neighbour in the default rounding mode: 2.5 gives 2, and
        // 0.5 gives 0, which the range test then refuses. The start row must lie in 1 to 99; rows
        // per page must be at least 1 and have no upper limit here.
        const double value = std::nearbyint(vb::Val(text));
        if (row == 204 ? (value < 1 || value > 99) : value <= 0)
            return refused(badValue());
        return changeRows(target, row == 204, vb::CLng(value));
    }
    case 207: {
        const bool value = vb::CBool(vb::Variant(text.left(1)));
        return set(bit(2) | bit(5), [&](auto &item) {
            if constexpr (requires { item.ZeroMode; })
                item.ZeroMode = value;
        });
    }
    case 301: case 302: case 303: case 304: {
        using mdlChangeRect::LineCoordinate;
        const LineCoordinate coordinate = row == 301 ? LineCoordinate::X1 : row == 302 ? LineCoordinate::Y1
                                          : row == 303 ? LineCoordinate::X2 : LineCoordinate::Y2;
        // Line coordinates stay fractional here, unlike box edges: 0.1 cm is passed on as 56.7 and
        // not as 57 twips.
        const float value = float(number(text) * 567);
        return mdlChangeRect::changeLines(page, size, coordinate, value) ? accepted(Grips) : refused(outsideSheet());
    }
    case 306: {
        const quint8 value = byteOf(text);
        if (value < 1 || value > 20)
            return refused(QStringLiteral("(1 ≦ 入力値 ≦ 20)にして下さい。"));
        return set(bit(3) | bit(4) | bit(8), [&](auto &item) {
            if constexpr (requires { item.BorderWidth; })
                item.BorderWidth = value;
        });
    }
    case 308: {
        const qint32 value = vb::CLng(number(text));
        return set(bit(4), [&](auto &item) {
            if constexpr (requires { item.Pattern; })
                item.Pattern = value;
        });
    }
    case 401: {
        const qint16 value = firstDigit(text);
        return set(bit(4), [&](auto &item) {
            if constexpr (requires { item.Shape; })
                item.Shape = value;
        });
    }
    case 501: {
        // Converts the whole text instead of its leading number, so words are not quietly read as
        // 0.
        const quint8 value = vb::CByte(vb::Variant(text));
        if (value < 1 || value > 99)
            return refused(QStringLiteral("(1 ≦ 入力値 ≦ 99)にして下さい。"));
        return set(bit(5), [&](auto &item) {
            if constexpr (requires { item.WNum; })
                item.WNum = value;
        });
    }
    case 502: {
        const float value = float(number(text) * 567);
        bool tooWide = value <= 0;
        // The width is held against each selected item of kind 5 before any is written. With 2 cm
        // typed (1134 twips), one selected frame 1000 twips wide makes the change fail for all of
        // them.
        forEachSelected(page, bit(5), [&](auto &item) { tooWide = tooWide || value > item.Width(); });
        if (tooWide)
            return refused(badValue());
        const qint32 whole = vb::CLng(double(value));
        return set(bit(5), [&](auto &item) {
            if constexpr (requires { item.WWidth; })
                item.WWidth = whole;
        });
    }
    case 504: {
        const bool value = flag(text);
        return set(bit(5), [&](auto &item) {
            if constexpr (requires { item.WPrint; })
                item.WPrint = value;
        });
    }
    case 603: case 604:
        return set(bit(6), [&](auto &item) {
            if constexpr (requires { item.Text1; })
                (row == 603 ? item.Text1 : item.Text2) = text;
        });
    case 702: {
        const qint16 value = firstDigit(text);
        return set(bit(7), [&](auto &item) {
            if constexpr (requires { item.PicZoom; })
                item.PicZoom = value;
        });
    }
    case 901: {
        const qint32 radius = twips(text);
        if (number(text) <= 0)
            return refused(positiveNumber());
        return SetRadius(*target.sheet, page, radius) ? accepted(Grips) : refused(outsideSheet());
    }
    case 902: case 903: {
        // Existing style files hold angles made with 3.14, so 3.14 it stays in both directions.
        const float radians = float(number(text) * 3.14 / 180);
        // 90 degrees is stored as 1.57, and valueText turns that back into 90.000. Using a more
        // exact pi on one side alone would make the shown angle drift from the typed one.
        return set(bit(8), [&](auto &item) {
            if constexpr (requires { item.StAn; })
                (row == 902 ? item.StAn : item.EdAn) = radians;
        });
    }
    default:
        return accepted();
    }
}

} // namespace

Outcome ChangeData(const Target &target, const QString &rowId, QString &text)
{
    // The sheet is needed for items too, since its size limits their geometry. A target without
    // the model it needs counts as accepted with nothing to do.
    if (!target.sheet || (target.kind != design::KindSheet && !target.page))
        return accepted();
    // Drops the two-character prefix, so "ID0103" gives 103. An id without a number there gives 0,
    // which ends in the default case.
    const int row = rowId.mid(2).toInt();
    try {
        return target.kind == design::KindSheet ? sheetRow(target, row, text) : itemRow(target, row, text);
    } catch (const vb::Error &error) {
        // Number and description are kept from the error, and errorReport sends them to the error
        // reporter instead of the ordinary warning.
        return {false, error.description, true, error.number, NoEffect};
    }
}

// Accepts one or two capital letters, a numeric row and an optional "P" with a numeric pitch:
// "A1", "AB12" and "A1P20" pass, while "A", "12" and "ABC1" fail. Lower-case column letters fail,
// so the caller converts to capitals first.
bool IsCellReference(const QString &text)
{
    if (text.isEmpty())
        return true;
    auto letter = [](QChar c) { return c >= u'A' && c <= u'Z'; };
    if (!letter(text.at(0)))
        return false;
    QString rest = text.mid(1);
    if (rest.isEmpty())
        return false;
    // A second letter belongs to the column even when it is P, so "AP5" is column AP, row 5, and
    // not a pitch.
    if (letter(rest.at(0)))
        rest = text.mid(2);
    if (vb::IsNumeric(rest))
        return true;
    const qsizetype p = rest.indexOf(u'P', 0, Qt::CaseInsensitive);
    // Both sides of the P must be numeric; an empty side, as in "A1P", fails.
    return p >= 0 && vb::IsNumeric(rest.left(p)) && vb::IsNumeric(rest.mid(p + 1));
}

// For papers other than 42 the size is looked up for the sheet's present orientation and newSize
// serves just as the starting value.
bool ChangePaperSize(design::CDesignSheet &sheet, int paperNo, const design::CSize &newSize)
{
    design::CSize size = newSize;
    if (paperNo != 42)
        print::GetPaperSize(size, qint16(paperNo), qint16(sheet.Orientation));
    // The test runs on the local copy, so number and size are changed together or not at all.
    if (!takesSize(sheet, size))
        return false;
    sheet.SizeNo = paperNo;
    sheet.SIZE = size;
    return true;
}

bool ChangeOrientation(design::CDesignSheet &sheet, int orientation)
{
    // A user paper has no size to look up, so turning it swaps width and height: 5670 by 8505
    // becomes 8505 by 5670. Other papers get their size from the lookup for the new orientation.
    design::CSize size{sheet.SIZE.cy, sheet.SIZE.cx};
    if (sheet.SizeNo != 42)
        print::GetPaperSize(size, qint16(sheet.SizeNo), qint16(orientation));
    if (!takesSize(sheet, size))
        return false;
    sheet.Orientation = orientation;
    sheet.SIZE = size;
    return true;
}

// The top left corner of each circle stays where it is and the circle grows to the right and
// downwards. With Left 1000 and radius 567 the right edge lands at 2134, so the sheet must be at
// least 2224 twips wide.
bool SetRadius(design::CDesignSheet &sheet, design::CDesignPage &page, qint32 radius)
{
    // Computed in 64 bits because doubling a large radius could overflow a qint32 before the limit
    // is tested.
    const qint64 diameter = 2 * qint64(radius);
    // All selected circles are tested before the first is changed, so one that would not fit
    // leaves the others as they were.
    for (const design::CCirPrintStyle &circle : page.Cirs)
        if (circle.Selected && circle.Left + diameter > sheet.SIZE.cx - kMargin)
            return false;
    for (design::CCirPrintStyle &circle : page.Cirs) {
        if (!circle.Selected)
            continue;
        circle.rd = radius;
        circle.Right = circle.Left + qint32(diameter);
        circle.Bottom = circle.Top + qint32(diameter);
    }
    return true;
}

} // namespace propertychange
