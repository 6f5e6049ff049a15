#include <documentchain.h>
#include <sinseirules.h>
#include <spreadgrid.h>

#include <agentinfo.h>
#include <applicationstate.h>
#include <recordreset.h>

#include <date.h>

#include <gtest/gtest.h>

using sinsei::FieldRule;

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(SinseiRules, FieldsCheckedOnLeaveAndStored)
{
    // index, typed, shown after leaving, stored record text
    const struct { int index; const char *typed, *shown, *stored; } cases[] = {
        {0, "5", "5", "05"},           // licence code
        {1, "123", "123", "000123"},   // licence number
        {1, "", "", ""},               // cleared: empty, not "000000"
        {9, "", "", ""},               // month of the application date: stored as 0, shown empty
        {9, "0", "", ""},              // below 1
        {9, "4", "4", "4"},
        {6, "0", "", ""},              // application year below 1
        {12, "-1", "", ""},            // a pasted negative number
        {33, " 0012 ", "0012", "0012"},// IC card number: trimmed only
        {11, " 山田 殿 ", "山田 殿", "山田 殿"},  // trimmed
    };
    for (const auto &c : cases) {
        ScopedApplicationState scoped;
        ApplicationForm &form = scoped.state().gtApplicationForm;
        form.ApplyDate.Month = 7;
        const FieldRule rule = sinsei::fieldDefs()[c.index].rule;
        const QString shown = sinsei::checkOnLeave(rule, u(c.typed));
        EXPECT_EQ(shown, u(c.shown)) << c.index << " " << c.typed;
        sinsei::storeField(form, c.index, shown);
        EXPECT_EQ(sinsei::recordText(form, c.index), u(c.stored)) << c.index << " " << c.typed;
    }
    ApplicationForm form;
    form.ApplyDate.Month = 7;
    EXPECT_TRUE(sinsei::storeField(form, 9, QString()));
    EXPECT_EQ(form.ApplyDate.Month, 0);
    EXPECT_FALSE(sinsei::storeField(form, 9, QString()));  // no change, nothing to mark
    EXPECT_EQ(sinsei::checkOnLeave(FieldRule::Ratio, u("12.50")), u("12.5"));
    EXPECT_EQ(sinsei::checkOnLeave(FieldRule::Ratio, u("1.2.3")), QString());
}

TEST(SinseiRules, DatesKeepTheEraTheirYearWasReadIn)
{
    // The boxes take year, month and day; the year is checked in the date's era, else today's,
    // and the record keeps that era once a part changes.
    const std::optional<vb::Era> today = vb::eraOf(vb::Today());
    ASSERT_TRUE(today);
    const QString now = today->name;
    const auto shown = [](const EraDate &d) {
        return QStringLiteral("%1 %2.%3.%4").arg(d.Era).arg(d.Year).arg(d.Month).arg(d.Day).toStdString();
    };
    const struct {
        int index;
        EraDate held;
        const char *typed;
        EraDate stored;
        bool changed;
    } cases[] = {
        {2, {}, "6", {now, 6, 0, 0}, true},                                   // a new certificate date
        {9, {QString(), 7, 5, 1}, "6", {now, 7, 6, 1}, true},                 // a reset application date
        {4, {u("平成"), 30, 4, 0}, "1", {u("平成"), 30, 4, 1}, true},         // an older file's date
        {2, {QString(), 6, 4, 1}, "6", {QString(), 6, 4, 1}, false},          // left as it was: not changed
        {2, {u("平成"), 30, 0, 0}, "", {}, true},                             // emptied: no era left
        {3, {u("平成"), 30, 4, 0}, "", {u("平成"), 30, 0, 0}, true},
    };
    for (const auto &c : cases) {
        ApplicationForm form;
        EraDate &date = c.index <= 4 ? form.CoopDate : form.ApplyDate;
        date = c.held;
        EXPECT_EQ(sinsei::storeField(form, c.index, u(c.typed)), c.changed) << c.index << " " << c.typed;
        EXPECT_EQ(shown(date), shown(c.stored)) << c.index << " " << c.typed;
    }
}

TEST(SinseiRules, TextLimitsCutAtAWholeCharacter)
{
    // 商号フリガナ is 47 bytes: 23 full-width characters and a half one do not fit.
    const QString wide = QString(24, QChar(0x30A2));  // ア x 24 = 48 bytes
    EXPECT_EQ(widgets::limitBytes(wide, 47), QString(23, QChar(0x30A2)));
    EXPECT_EQ(widgets::limitBytes(u("ｱｲｳ"), 2), u("ｱｲ"));  // half-width kana are one byte each
    EXPECT_EQ(sinsei::fieldDefs()[16].byteLimit, 47);
    EXPECT_EQ(sinsei::readingForFurigana(u("やまだ けんせつ")), u("ﾔﾏﾀﾞ ｹﾝｾﾂ"));
}

TEST(SinseiRules, AmountTotalsAndBureauCounts)
{
    ApplicationForm form;
    form.Amounts[6] = QStringLiteral("9999999999");       // row 10 of the grid, column 0
    form.Amounts[28] = QStringLiteral("9999999999");
    form.Amounts[29] = QStringLiteral("1");               // the old total is not added
    EXPECT_EQ(sinsei::amountColumnTotal(form, 0), QStringLiteral("19999999998"));
    for (int row = 0; row < 29; ++row)
        form.Amounts[30 + row] = QStringLiteral("9999999999");
    EXPECT_EQ(sinsei::amountColumnTotal(form, 1), QStringLiteral("289999999971"));  // no overflow

    sinsei::setBureauWish(form, 5, 3, true);
    EXPECT_EQ(form.Wishes(5, 3), -1);
    EXPECT_EQ(form.RowCounts[5], 1);
    EXPECT_EQ(form.BureauCounts[3], 1);
    EXPECT_EQ(form.BureauCounts[0], 1);
    sinsei::setBureauWish(form, 7, 3, true);
    sinsei::setBureauWish(form, 7, 22, true);
    EXPECT_EQ(form.RowCounts[7], 2);
    EXPECT_EQ(form.BureauCounts[3], 2);
    EXPECT_EQ(form.BureauCounts[0], 3);
    sinsei::setBureauWish(form, 5, 3, false);
    sinsei::setBureauWish(form, 7, 3, false);
    sinsei::setBureauWish(form, 7, 22, false);
    EXPECT_EQ(form.RowCounts[5], 0);
    EXPECT_EQ(form.BureauCounts[3], 0);
    EXPECT_EQ(form.BureauCounts[0], 0);

    const struct { const char *typed, *stored; } numbers[] = {{"7", "07"}, {"123", "12"}, {"x", ""}, {"", ""}};
    for (const auto &c : numbers)
        EXPECT_EQ(sinsei::categoryNumberText(u(c.typed)), u(c.stored)) << c.typed;
}

TEST(SinseiRules, ResetOfTheMinistryNamesKeepsNumbersAndAmounts)
{
    ScopedApplicationState scoped;
    ResetDocumentData();
    ApplicationForm &form = scoped.state().gtApplicationForm;
    form.WorkTypes[30 + 25] = QStringLiteral("own");
    form.Bureaus[15] = QStringLiteral("own");
    form.Amounts[3] = QStringLiteral("100");
    sinsei::resetKojiKubunNames(form);
    EXPECT_EQ(form.WorkTypes[30 + 0], u("一般土木工事"));
    EXPECT_EQ(form.WorkTypes[30 + 20], u("受変電設備工事"));
    EXPECT_EQ(form.WorkTypes[30 + 25], QString());
    EXPECT_EQ(form.WorkTypes[30 + 28], u("その他"));
    EXPECT_EQ(form.WorkTypes[59], u("合　　　計"));
    EXPECT_EQ(form.WorkTypes[4], QStringLiteral("05"));
    EXPECT_EQ(form.Bureaus[0], u("東北"));
    EXPECT_EQ(form.Bureaus[9], u("官営"));
    EXPECT_EQ(form.Bureaus[15], QString());
    EXPECT_EQ(form.Amounts[3], QStringLiteral("100"));
    EXPECT_EQ(sinsei::categoryNameChoices().size(), 53);
}

TEST(SinseiRules, TradeLists)
{
    const QString marked = sinsei::setTradeListField(QString(), 0, QStringLiteral("1"));
    EXPECT_EQ(marked, QStringLiteral("1") + QString(27, QLatin1Char('#')));
    const QStringList fields = sinsei::tradeListFields(marked);
    ASSERT_EQ(fields.size(), 28);
    EXPECT_EQ(fields.at(0), QStringLiteral("1"));
    EXPECT_EQ(sinsei::setTradeListField(marked, 0, QString()), QString(27, QLatin1Char('#')));
    EXPECT_EQ(sinsei::tradeListFields(QStringLiteral("a#b")).mid(0, 3), (QStringList{"a", "b", ""}));
    // A typed separator would shift every later trade; it is dropped.
    EXPECT_EQ(sinsei::tradeListFields(sinsei::setTradeListField(QString(), 3, QStringLiteral("#1"))).at(3),
              QStringLiteral("1"));
    EXPECT_EQ(sinsei::setTradeListField(QString(), 28, QStringLiteral("x")), QString());
}

TEST(SinseiRules, CompanyAndAgentReferences)
{
    ScopedApplicationState scoped;
    ApplicationState &state = scoped.state();
    CompanyInfo &company = state.gtCompanyInfo;
    company.Names[0] = u("株式会社山田建設");
    company.Address = {u("東京都"), u("千代田区1-1"), u("ビル3F")};
    company.Dates[5] = u("not a date");
    state.gtApplicationForm.ApplyDate.Year = 6;
    state.gtApplicationForm.Email = QStringLiteral("old@example.jp");
    state.gtApplicationForm.OfficeTitle = u("九州地方整備局長");
    state.gtApplicationExtra.Texts[0] = u("1###########################");
    sinsei::referCompanyInfo(state);
    const ApplicationForm &form = state.gtApplicationForm;
    EXPECT_EQ(form.CorpName[1], u("（株）山田建設"));
    EXPECT_EQ(form.Address[1], u("東京都千代田区1-1　ビル3F"));  // line 2 after a blank
    EXPECT_EQ(form.Email, QString());  // every value is copied, empty ones too
    // No addressee and no licensed trade in the company information: the form keeps its own.
    EXPECT_EQ(form.OfficeTitle, u("九州地方整備局長"));
    EXPECT_EQ(state.gtApplicationExtra.Texts[0], u("1###########################"));
    EXPECT_EQ(form.ApplyDate.Year, 0);
    EXPECT_TRUE(state.gbDataChanged);

    AgentInfo agent;
    agent.PostalCode = {QStringLiteral("100"), QStringLiteral("0001")};
    agent.Address = u("大阪市");
    agent.AgentName = u("代理 太郎");
    agent.Phone = {QStringLiteral("06"), QStringLiteral("1234"), QStringLiteral("5678")};
    sinsei::referAgentInfo(state.gtApplicationForm, agent);
    EXPECT_EQ(form.AgentZip.Lower, QStringLiteral("0001"));
    EXPECT_EQ(form.AgentAddress, u("大阪市"));
    EXPECT_EQ(form.AgentName, u("代理 太郎"));
    EXPECT_EQ(form.AgentPhone.Number, QStringLiteral("5678"));
}

TEST(DocumentFrame, ChainAndPagePlacement)
{
    const struct { int document, previous, next; } chain[] = {{0, -1, 1}, {5, 4, 6}, {10, 9, -1}, {11, -1, -1}, {-1, -1, -1}};
    for (const auto &c : chain) {
        EXPECT_EQ(documents::previousDocument(c.document), c.previous) << c.document;
        EXPECT_EQ(documents::nextDocument(c.document), c.next) << c.document;
    }
    // Centred when there is room, else 120 twips from the edge; a port counts as 500 at least.
    EXPECT_EQ(documents::pageOrigin(11200, 10695), 120);  // 11235 would be needed
    EXPECT_EQ(documents::pageOrigin(15000, 10695), (15000 - 10935 - 300) / 2);
    EXPECT_EQ(documents::pageOrigin(0, 100), documents::pageOrigin(500, 100));
    EXPECT_EQ(documents::pageScrollExtent(10365), 10785);
    // A field below the view scrolls it so that 600 twips show under the field.
    EXPECT_EQ(documents::scrollOffsetFor(8000, 300, 120, 5000, 0, 100), 8000 + 300 - 5000 + 600);
    // A field above it scrolls back to 100 twips before the field.
    EXPECT_EQ(documents::scrollOffsetFor(1000, 300, 120, 5000, 4000, 100), 900);
    EXPECT_EQ(documents::scrollOffsetFor(1000, 300, 120, 5000, 0, 100), 0);
}
