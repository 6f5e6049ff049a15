#include <applicationstate.h>
#include <frmMeiboSennin.h>
#include <senninlogic.h>
#include <staffconversion.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

TEST(SenninLogic, CodeItemsAndTypedCodes)
{
    const QStringList items = sennin::codeListItems({111, 0, 212, 999, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(items, QStringList({QStringLiteral(" 11 : 一級建設機械施工技士"),
                                  QStringLiteral(" 12 : 二級建設機械施工技士（第１種～第６種）"), QStringLiteral(" 99 : ")}));
    EXPECT_TRUE(sennin::codeListItems({}).isEmpty());
    const struct
    {
        const char *typed, *kept;
    } cases[] = {{" 11 : 一級", "11"}, {"5", "05"}, {"07", "07"}, {"", ""}, {"123", "23"}};
    for (const auto &c : cases)
        EXPECT_EQ(sennin::normalisedClassCode(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept)) << c.typed;
    std::array<QString, 8> fields{QStringLiteral("11")};
    EXPECT_EQ(sennin::slotForClassCode(fields, QStringLiteral("12")), 1);
    EXPECT_EQ(sennin::slotForClassCode(fields, QStringLiteral("11")), -1);
    fields.fill(QStringLiteral("01"));
    EXPECT_EQ(sennin::slotForClassCode(fields, QStringLiteral("12")), -1);
    EXPECT_EQ(sennin::classCodeOf(5), QStringLiteral("05"));
}

namespace {

class SenninDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_scoped.state().gtStaff.resize(2);
        m_scoped.state().gtStaff[1].SenninQuals[0] = 20;
        ResetStaffOrder(m_scoped.state());
    }
    ScopedApplicationState m_scoped;
};

} // namespace

TEST_F(SenninDialog, OkWithoutChangesStoresNothing)
{
    frmMeiboSennin dialog(1, QStringLiteral("1"), QStringLiteral("佐藤一郎"), QString(), {212}, nullptr);
    EXPECT_EQ(dialog.cboShikaku[0]->currentText(), QStringLiteral("20"));
    EXPECT_FALSE(dialog.Edit());
    dialog.cmdOK_Click();
    EXPECT_FALSE(m_scoped.state().gbDataChanged);
}

TEST_F(SenninDialog, EditsAreStoredOnOkOnly)
{
    {
        frmMeiboSennin dialog(1, QString(), QString(), QString(), {212}, nullptr);
        dialog.sprSin->item(1, 3)->setText(QStringLiteral("5"));  // trade 3
        dialog.vfaShikakuCode_DblClick(0);                        // code 212 -> "12"
        dialog.vfaShikakuCode_DblClick(0);                        // already there
        EXPECT_EQ(dialog.cboShikaku[1]->currentText(), QStringLiteral("12"));
        EXPECT_TRUE(dialog.cboShikaku[2]->currentText().isEmpty());
        dialog.cmdCancel_Click();
        EXPECT_FALSE(dialog.Edit());
        EXPECT_EQ(m_scoped.state().gtStaff[1].SenninTrades[2], 0);
    }
    frmMeiboSennin dialog(1, QString(), QString(), QString(), {212}, nullptr);
    dialog.sprSin->item(1, 3)->setText(QStringLiteral("5"));
    dialog.cboShikaku[2]->setEditText(QStringLiteral("7"));
    Q_EMIT dialog.cboShikaku[2]->lineEdit()->editingFinished();
    EXPECT_EQ(dialog.cboShikaku[2]->currentText(), QStringLiteral("07"));
    dialog.cmdOK_Click();
    EXPECT_TRUE(dialog.Edit());
    const StaffMember &member = m_scoped.state().gtStaff[1];
    EXPECT_EQ(member.SenninTrades[2], 5);
    EXPECT_EQ(member.SenninQuals[0], 20);
    EXPECT_EQ(member.SenninQuals[2], 7);
    EXPECT_TRUE(m_scoped.state().gbDataChanged);
    EXPECT_TRUE(HasSenninInfo(member));
}

TEST_F(SenninDialog, PlaceholderWithoutQualifications)
{
    frmMeiboSennin dialog(0, QString(), QString(), QString(), {}, nullptr);
    EXPECT_EQ(dialog.cboShikaku[0]->count(), 0);
    EXPECT_EQ(dialog.vfaShikakuCode->item(0, 2)->text(),
              QStringLiteral("（［職員名簿］の｢有資格区分コード｣に登録した資格が表示されます）"));
}
