// The property sheet's value changes, value texts and reference captions on a sheet of their
// own: no window needed.

#include <propertychange.h>
#include <propertyrows.h>

#include <sheets.h>

#include <gtest/gtest.h>

using namespace design;
using designer::ItemRef;

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

const char *const kOutside = "シートをはみ出すコントロールが在るので変更できません。";
const char *const kBadValue = "値が不正です。";
const char *const kLacking = "この項目を持たないコントロール（データ参照元が「名簿」や「営業所一覧」でないコントロール）\n"
                             "が在るので変更できません。";
const char *const kCellName = "参照するセルの名前を正しく入力して下さい。 例 'A1'又は'A1P20'";
const char *const kWidthRange = "(1 ≦ 入力値 ≦ 20)にして下さい。";

// One selected item of each kind but the picture on page 1 of an A4 portrait sheet; the data
// box and the digit grid are in the staff roster group 11 unless a case says otherwise.
class Property : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_sheet = CDesignSheet();
        m_sheet.Name = QStringLiteral("S");
        CDesignPage &p = page();
        CLabelPrintStyle label;
        label.Left = 1000, label.Top = 1000, label.Right = 3000, label.Bottom = 1500, label.Selected = true;
        p.Labels.Append(label);
        CDataPrintStyle data;
        data.Left = 1000, data.Top = 2000, data.Right = 3000, data.Bottom = 2500, data.Selected = true, data.shNo = 11;
        p.Datas.Append(data);
        CLinePrintStyle line;
        line.Pos1 = {1000, 4000}, line.Pos2 = {5000, 4000}, line.Selected = true;
        p.Lines.Append(line);
        CWakuPrintStyle waku;
        waku.Left = 1000, waku.Top = 5000, waku.Right = 4000, waku.Bottom = 5500, waku.Selected = true, waku.shNo = 11;
        p.Wakus.Append(waku);
        CCirPrintStyle circle;
        circle.Left = 1000, circle.Top = 7000, circle.Right = 2000, circle.Bottom = 8000, circle.rd = 500;
        circle.Selected = true;
        p.Cirs.Append(circle);
    }
    CDesignPage &page(int n = 1) { return *m_sheet.DPages.Item(n); }
    propertychange::Target target(int kind)
    {
        return {&m_sheet, &page(), ItemRef{kind, 1}, kind};
    }
    QString shown(int kind, const QString &id)
    {
        return propertyrows::valueText({&m_sheet, &page(), ItemRef{kind, 1}, kind}, id);
    }

    CDesignSheet m_sheet;
};

} // namespace

// Each row: the kind whose rows are edited, the row, the typed text, then either the text the
// row shows afterwards or the refusal (message, or "#n" for error n of the error reporter).
TEST_F(Property, ChangeDataConvertsChecksAndStores)
{
    const struct
    {
        int kind;
        const char *id, *input, *shown, *refusal;
    } cases[] = {
        {0, "ID0008", "-9", "-9.000", nullptr},
        {0, "ID0009", "9", "9.000", nullptr},
        {0, "ID0008", "9.0005", nullptr, "-9～9cmの間で入力してください"},
        {0, "ID0009", "-9.1", nullptr, "-9～9cmの間で入力してください"},
        {0, "ID0011", "0", nullptr, "シートの高さと幅には0より大きい値を入力してください。"},
        {0, "ID0010", "-3", nullptr, "シートの高さと幅には0より大きい値を入力してください。"},
        {3, "ID0306", "1", "1", nullptr},
        {3, "ID0306", "20", "20", nullptr},
        {3, "ID0306", "21", nullptr, kWidthRange},
        {3, "ID0306", "0", nullptr, kWidthRange},
        {3, "ID0306", "300", nullptr, "#6"},
        {1, "ID0113", "10.555", "10.56", nullptr},
        {1, "ID0113", "0.5", "1", nullptr},
        {1, "ID0113", "500", "400", nullptr},
        {1, "ID0113", "abc", nullptr, "#13"},
        {5, "ID0501", "100", nullptr, "(1 ≦ 入力値 ≦ 99)にして下さい。"},
        {2, "ID0204", "0", nullptr, kBadValue},
        {2, "ID0204", "100", nullptr, kBadValue},
        {2, "ID0204", "x", nullptr, kBadValue},
        {2, "ID0204", "99", "99", nullptr},
        {2, "ID0205", "0", nullptr, kBadValue},
        {3, "ID0301", "0.157", nullptr, kOutside},
        {3, "ID0301", "0.159", "0.159", nullptr},
        {8, "ID0902", "90", "90.000", nullptr},
        {8, "ID0901", "0", nullptr, "0以上の数値を入力してください。"},
        {8, "ID0901", "10", nullptr, kOutside},
        {1, "ID0105", "0", nullptr, "0以上の数値を入力してください。"},
        {1, "ID0103", "19", nullptr, kOutside},
        {1, "ID0117", "4 - 青", "4 - 青", nullptr},
    };
    for (const auto &c : cases) {
        SetUp();
        QString text = u(c.input);
        const propertychange::Outcome outcome = propertychange::ChangeData(target(c.kind), u(c.id), text);
        const std::string label = std::string(c.id) + " " + c.input;
        if (c.shown) {
            EXPECT_TRUE(outcome.accepted) << label << " " << outcome.message.toStdString();
            EXPECT_EQ(shown(c.kind, u(c.id)), u(c.shown)) << label;
        } else if (c.refusal[0] == '#') {
            EXPECT_FALSE(outcome.accepted) << label;
            EXPECT_TRUE(outcome.errorReport) << label;
            EXPECT_EQ(outcome.errorNumber, std::atoi(c.refusal + 1)) << label;
        } else {
            EXPECT_FALSE(outcome.accepted) << label;
            EXPECT_FALSE(outcome.errorReport) << label;
            EXPECT_EQ(outcome.message, u(c.refusal)) << label;
        }
    }
}

TEST_F(Property, StoredValuesKeepTheirUnits)
{
    QString text = QStringLiteral("90");
    ASSERT_TRUE(propertychange::ChangeData(target(8), QStringLiteral("ID0902"), text).accepted);
    EXPECT_FLOAT_EQ(page().Cirs.Item(1).value()->StAn, 1.57f);  // 3.14-based radians
    text = QStringLiteral("0.159");
    ASSERT_TRUE(propertychange::ChangeData(target(3), QStringLiteral("ID0301"), text).accepted);
    EXPECT_FLOAT_EQ(page().Lines.Item(1)->Pos1.X, float(0.159 * 567));  // not rounded
    text = QStringLiteral("2");
    ASSERT_TRUE(propertychange::ChangeData(target(0), QStringLiteral("ID0008"), text).accepted);
    EXPECT_EQ(m_sheet.Margin.X, 1134.0f);
}

// A reference is trimmed and upper-cased; letters alone, a leading digit and a missing page
// pitch are refused; empty clears it. Only group-23 items of the selection take it.
TEST_F(Property, CellReferencesAreCheckedAndStoredInCapitals)
{
    page().Datas.Item(1)->shNo = 23;
    const struct { const char *input, *stored; } cases[] = {
        {" a1p20 ", "A1P20"}, {"AZ3", "AZ3"}, {"", ""}, {"A", nullptr}, {"1A", nullptr}, {"A1P", nullptr}, {"B3Q", nullptr}};
    for (const auto &c : cases) {
        page().Datas.Item(1)->CellPosText = QStringLiteral("Z9");
        QString text = u(c.input);
        const propertychange::Outcome outcome = propertychange::ChangeData(target(2), QStringLiteral("ID0202"), text);
        if (c.stored) {
            EXPECT_TRUE(outcome.accepted) << c.input;
            EXPECT_EQ(text, u(c.stored)) << c.input;
            EXPECT_EQ(page().Datas.Item(1)->CellPosText, u(c.stored)) << c.input;
        } else {
            EXPECT_FALSE(outcome.accepted) << c.input;
            EXPECT_EQ(outcome.message, u(kCellName)) << c.input;
            EXPECT_EQ(page().Datas.Item(1)->CellPosText, QStringLiteral("Z9")) << c.input;
        }
    }
    EXPECT_EQ(page().Wakus.Item(1)->CellPosText, QString());  // group 11, not a cell reference
}

// A data box of group 0 has no start row: the whole change is refused, the roster items keep
// theirs too.
TEST_F(Property, StartRowIsRefusedWhenASelectedItemLacksIt)
{
    CDataPrintStyle plain;
    plain.Left = 5000, plain.Top = 2000, plain.Right = 6000, plain.Bottom = 2500, plain.Selected = true;
    page().Datas.Append(plain);
    QString text = QStringLiteral("5");
    const propertychange::Outcome outcome = propertychange::ChangeData(target(2), QStringLiteral("ID0204"), text);
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(outcome.message, u(kLacking));
    EXPECT_EQ(page().Datas.Item(1)->StartRow, 0);
    EXPECT_EQ(page().Wakus.Item(1)->StartRow, 0);
    page().Datas.Item(2)->Selected = false;
    ASSERT_TRUE(propertychange::ChangeData(target(2), QStringLiteral("ID0204"), text).accepted);
    EXPECT_EQ(page().Datas.Item(1)->StartRow, 5);
    EXPECT_EQ(page().Wakus.Item(1)->StartRow, 5);
}

// Another group resets the data number of the items that change group only.
TEST_F(Property, NewDataGroupResetsTheNumberOfMovedItems)
{
    page().Datas.Item(1)->DtNo = 7;
    page().Wakus.Item(1)->shNo = 6;
    page().Wakus.Item(1)->DtNo = 4;
    QString text = QStringLiteral("6 - 営業所一覧表");
    ASSERT_TRUE(propertychange::ChangeData(target(2), QStringLiteral("ID0201"), text).accepted);
    EXPECT_EQ(page().Datas.Item(1)->shNo, 6);
    EXPECT_EQ(page().Datas.Item(1)->DtNo, 0);
    EXPECT_EQ(page().Wakus.Item(1)->DtNo, 4);
}

// Smaller paper is refused while an item of any page would end outside it (circles included);
// larger paper is never tested; 41 keeps the size as the user's paper; two-up follows the
// orientation; a user paper swaps its sides on every orientation change.
TEST_F(Property, PaperAndOrientationFitEveryPage)
{
    for (CDesignPage &p : m_sheet.DPages)
        p = CDesignPage();
    m_sheet.DPages.Add();
    CCirPrintStyle circle;
    circle.Left = 8000, circle.Top = 1000, circle.Right = 9000, circle.Bottom = 2000;
    page(2).Cirs.Append(circle);
    QString text = QStringLiteral("10 - A5");
    EXPECT_EQ(propertychange::ChangeData(target(0), QStringLiteral("ID0004"), text).message, u(kOutside));
    EXPECT_EQ(m_sheet.SizeNo, 9);
    page(2).Cirs.Clear();
    ASSERT_TRUE(propertychange::ChangeData(target(0), QStringLiteral("ID0004"), text).accepted);
    EXPECT_EQ(m_sheet.SizeNo, 11);
    EXPECT_EQ(m_sheet.SIZE, (CSize{8392, 11907}));
    text = QStringLiteral("41");
    ASSERT_TRUE(propertychange::ChangeData(target(0), QStringLiteral("ID0004"), text).accepted);
    EXPECT_EQ(m_sheet.SizeNo, 42);
    EXPECT_EQ(m_sheet.SIZE, (CSize{8392, 11907}));
    text = QStringLiteral("0");
    ASSERT_TRUE(propertychange::ChangeData(target(0), QStringLiteral("ID0005"), text).accepted);
    EXPECT_EQ(m_sheet.SIZE, (CSize{11907, 8392}));
    text = QStringLiteral("1 - 袋とじ印刷");
    ASSERT_TRUE(propertychange::ChangeData(target(0), QStringLiteral("ID0100"), text).accepted);
    EXPECT_EQ(m_sheet.PrtPosiX(), 11907);
    EXPECT_EQ(m_sheet.PrtPosiY(), 0);
}

TEST(PropertyRows, CaptionsFollowTheGroups)
{
    EXPECT_EQ(propertyrows::BuildDataNumberList(7, false).size(), 961);
    EXPECT_EQ(propertyrows::BuildDataNumberList(1, true).size(), 668);
    EXPECT_TRUE(propertyrows::BuildDataNumberList(23, false).isEmpty());
    EXPECT_EQ(propertyrows::BuildDataNumberList(11, false).size(), 170);
    const QStringList seven = propertyrows::BuildDataNumberList(7, false);
    EXPECT_EQ(seven.at(145), u("145 - 1級⑥or計:01土木一式"));
    for (const QString &entry : seven)
        EXPECT_FALSE(entry.endsWith(QStringLiteral(" - "))) << entry.toStdString();
    EXPECT_EQ(propertyrows::rowsOfKind(5).at(17).caption, u("フォントサイズﾞ"));
    EXPECT_EQ(propertyrows::ColorToIndex(0x123456), 0);
    EXPECT_EQ(propertyrows::IndexToColor(propertyrows::ColorToIndex(0xFF0000)), 0xFF0000);  // blue
}

// Every number of every group has a caption in the string table, apart from the numbers the
// user names in the options (empty until named).
TEST(PropertyRows, EveryNumberHasACaption)
{
    auto userNamed = [](int group, int n) {
        return (group == 0 && n >= 67 && n <= 76) || (group == 6 && n >= 13) || (group >= 11 && group <= 19 && n >= 149 && n <= 158);
    };
    for (int group = 0; group <= 22; ++group) {
        const QStringList list = propertyrows::BuildDataNumberList(group, false);
        EXPECT_FALSE(list.isEmpty()) << group;
        for (int n = 0; n < list.size(); ++n)
            if (!userNamed(group, n))
                EXPECT_FALSE(propertyrows::dataNumberCaption(group, n, false).isEmpty()) << group << " " << n;
    }
    for (int group = 0; group <= 16; ++group) {
        const QStringList list = propertyrows::BuildDataNumberList(group, true);
        EXPECT_FALSE(list.isEmpty()) << group;
        for (int n = 0; n < list.size(); ++n)
            EXPECT_FALSE(propertyrows::dataNumberCaption(group, n, true).isEmpty()) << "check " << group << " " << n;
    }
}
