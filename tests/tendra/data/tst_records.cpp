/*
 * Checks the shapes and defaults of the application's data: how much each listed record puts into
 * the data file, how the staff roster is reordered, and what a fresh document holds. The size
 * checks run the layout functions against a counter instead of a file. The reset checks use local
 * states and pass the date in, so they don't depend on the clock. The last test goes through
 * appState() and covers the program state with a scoped one.
 */
#include "recordfill.h"

#include <applicationstate.h>
#include <recordreset.h>

#include <date.h>

#include <gtest/gtest.h>

namespace {

// Counts what a layout puts into the file: texts and the plain bytes of fixed-size fields.
// The file format's section table gives both per record.
struct CountingIo
{
    static constexpr bool reading = false;
    int texts = 0;
    int plain = 0;

    void byte(quint8 &) { plain += 1; }
    void int16(qint16 &) { plain += 2; }
    void int32(qint32 &) { plain += 4; }
    void single(float &) { plain += 4; }
    void real(double &) { plain += 8; }
    // Two bytes per flag whatever sizeof(bool) is, so an array of three flags counts as 6.
    void boolean(bool &) { plain += 2; }
    void date(vb::Date &) { plain += 8; }
    void variant(vb::Variant &) {}  // counted apart, as the table does
    // Counts the string, not its length, so the totals don't depend on what a record holds.
    void text(QString &) { ++texts; }
    void raw(QByteArray &, int size) { plain += size; }
    template<typename T> void record(T &value) { layout(*this, value); }
    // Elements go through the field overloads because an array may hold numbers, texts or whole
    // records: three qint16 values add 6 to plain, three strings add 3 to texts.
    template<typename T, std::size_t N> void fixedArray(std::array<T, N> &values)
    {
        for (T &value : values)
            field(value);
    }
    void field(quint8 &v) { byte(v); }
    void field(qint16 &v) { int16(v); }
    void field(qint32 &v) { int32(v); }
    void field(float &v) { single(v); }
    void field(double &v) { real(v); }
    void field(bool &v) { boolean(v); }
    void field(QString &v) { text(v); }
    void field(vb::Variant &v) { variant(v); }
    // QString and vb::Variant are classes too, but on an equal match a plain overload wins over a
    // template, so they never land here. An arithmetic type without its own overload fails to
    // compile instead of being miscounted.
    template<typename T> requires std::is_class_v<T> void field(T &value) { record(value); }
};

// Returns the texts first and the plain bytes second: a record of two texts, one qint32 and one
// bool would give (2, 6).
template<typename T>
std::pair<int, int> countOf()
{
    CountingIo io;
    T value{};
    io.record(value);
    return {io.texts, io.plain};
}

TEST(ApplicationRecords, LayoutsMatchTheSectionTableOfTheDataFile)
{
    using Counts = std::pair<int, int>;
    // Adding, dropping or resizing a field shifts its record's pair; one more bool adds 2 to the
    // second number. Variant fields leave no trace here.
    EXPECT_EQ(countOf<FileHeader>(), Counts(1, 18));
    EXPECT_EQ(countOf<RosterCategoryNames>(), Counts(17, 0));
    EXPECT_EQ(countOf<StaffMember>(), Counts(57, 128));
    EXPECT_EQ(countOf<ApplicationForm>(), Counts(252, 1474));
    EXPECT_EQ(countOf<QualifiedStaffCounts>(), Counts(119, 886));
    EXPECT_EQ(countOf<DesiredWork>(), Counts(40, 0));
    EXPECT_EQ(countOf<OfficeList>(), Counts(25, 2));
    EXPECT_EQ(countOf<Office>(), Counts(69, 44));
    EXPECT_EQ(countOf<JointVenture>(), Counts(2206, 8));
    EXPECT_EQ(countOf<TradeResults>(), Counts(321, 464));
    EXPECT_EQ(countOf<ChangeNotice>(), Counts(76, 30));
    EXPECT_EQ(countOf<WorksBreakdownPage>(), Counts(14, 3480));
    EXPECT_EQ(countOf<SubmissionTarget>(), Counts(2, 2));
    EXPECT_EQ(countOf<DocumentInfo>(), Counts(10, 26));
    EXPECT_EQ(countOf<ParentSubsidiaryReport>(), Counts(134, 12));
    EXPECT_EQ(countOf<AttachedTable>(), Counts(41, 0));
    EXPECT_EQ(countOf<CompanyExtra>(), Counts(21, 84));
    EXPECT_EQ(countOf<ApplicationExtra>(), Counts(51, 204));
    EXPECT_EQ(countOf<TransitionalMeasures>(), Counts(0, 444));
}

TEST(ApplicationRecords, TwoDimensionalArraysRunFirstIndexFastest)
{
    Array2<int, 3, 2> cells;
    cells(1, 0) = 10;
    cells(0, 1) = 20;
    cells(2, 1) = 30;
    // The offset is first + 3 * second, so (1, 0) lands at 1, (0, 1) at 3 and (2, 1) at 5. Cells
    // not assigned must read as 0.
    EXPECT_EQ(cells.cells, (std::array<int, 6>{0, 10, 0, 20, 0, 30}));
}

TEST(StaffOrder, ApplyingTheDisplayOrderRearrangesTheRosterAndResetsTheOrder)
{
    ApplicationState s;
    s.gtStaff = QList<StaffMember>(4);
    for (int i = 0; i < 4; ++i)
        s.gtStaff[i].No = QString::number(i);
    s.gcolStaffOrder = {2, 0, 9, 1};  // 9 is out of range: that row keeps what it held
    // Row i takes the old row that gcolStaffOrder[i] names, so the source must be the roster as it
    // was before the call: row 3 gets "1" although row 1 now holds "0". Old row 3 drops out
    // because no entry names it.
    ApplyStaffOrder(s);
    QStringList numbers;
    for (const StaffMember &member : std::as_const(s.gtStaff))
        numbers << member.No;
    EXPECT_EQ(numbers, (QStringList{"2", "0", "2", "1"}));
    EXPECT_EQ(s.gcolStaffOrder, (QList<int>{0, 1, 2, 3}));
}

vb::Date date(int y, int m, int d)
{
    return vb::DateSerial(y, m, d);
}

EraDate era(const char *name, int year, int month, int day = 0)
{
    return EraDate{QString::fromUtf8(name), qint16(year), quint8(month), quint8(day)};
}

TEST(RecordReset, GivesTheDefaultsOfANewApplication)
{
    ApplicationState s = populatedApplication(3);
    // These four values are markers that the reset must leave alone, while names at lower indexes
    // of the same arrays get defaults.
    s.gbDataChanged = true;
    s.gstrDataFilePath = QStringLiteral("/x/a.tns");
    s.gstrRosterOtherNames[10] = QStringLiteral("kept");
    s.gstrRosterClassNames[5] = QStringLiteral("kept too");
    ResetDocumentData(s, date(2026, 12, 14));

    const ApplicationForm &form = s.gtApplicationForm;
    EXPECT_EQ(form.Kind, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(form.ApplyDate, era("", 8, 12, 14));
    // Two-digit numbers fill the first 30 slots, counting from 1, so index 29 reads "30"; slot 59
    // carries the label of the total.
    EXPECT_EQ(form.WorkTypes[0], "01");
    EXPECT_EQ(form.WorkTypes[29], "30");
    EXPECT_EQ(form.WorkTypes[30], "");
    EXPECT_EQ(form.WorkTypes[59], QStringLiteral("合　　　計"));
    EXPECT_EQ(form.OtherNames[0], QStringLiteral("その他1"));
    EXPECT_EQ(form.OtherNames[9], QStringLiteral("その他10"));
    EXPECT_EQ(form.OtherNames[10], "");
    EXPECT_EQ(form.CorpName[1], "");

    EXPECT_EQ(s.glngStaffCount(), 50);
    EXPECT_EQ(s.gtStaff[49], StaffMember{});
    EXPECT_EQ(s.gcolStaffOrder.size(), 50);
    EXPECT_EQ(s.gcolStaffOrder.last(), 49);
    EXPECT_EQ(s.gstrRosterOtherNames[0], QStringLiteral("その他1"));
    EXPECT_EQ(s.gstrRosterOtherNames[8], QStringLiteral("その他9"));
    // Nine numbered names come first, then this fixed heading; the reset stops here, which is why
    // index 10 keeps its marker.
    EXPECT_EQ(s.gstrRosterOtherNames[9], QStringLiteral("経験年数"));
    EXPECT_EQ(s.gstrRosterOtherNames[10], "kept");
    EXPECT_EQ(s.gstrRosterClassNames[2], QStringLiteral("分類3"));
    EXPECT_EQ(s.gstrRosterClassNames[3], QStringLiteral("事務"));
    EXPECT_EQ(s.gstrRosterClassNames[5], "kept too");

    EXPECT_EQ(s.gtOfficeList.Count, 20);
    EXPECT_EQ(s.gtOffices.size(), 20);
    EXPECT_EQ(s.gtOffices[0], Office{});
    EXPECT_EQ(s.gtOfficeList.OtherNames[2], QStringLiteral("その他3"));

    ASSERT_EQ(s.glngSubmissionTargetCount(), 30);
    const char *const pairs[][2] = {{"省", "大臣"}, {"庁", "長官"}, {"県", "知事"},
                                    {"地方局", "局長"}, {"地方整備局", "地方局長"}, {"地方整備局", "整備局長"},
                                    {"市", "市長"}, {"町", "町長"}, {"村", "村長"}};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(s.gtSubmissionTargets[i].Organisation, QString::fromUtf8(pairs[i][0])) << i;
        EXPECT_EQ(s.gtSubmissionTargets[i].Title, QString::fromUtf8(pairs[i][1])) << i;
        EXPECT_FALSE(s.gtSubmissionTargets[i].Print);
    }
    EXPECT_EQ(s.gtSubmissionTargets[9], SubmissionTarget{});

    EXPECT_EQ(s.glngWorksPageCount(), 1);
    EXPECT_EQ(s.gtWorksPages[0], WorksBreakdownPage{});
    // The tails run parallel to the works pages: one page, one block of 120 zero bytes.
    EXPECT_EQ(s.gbytWorksPageTails, QList<QByteArray>{QByteArray(120, '\0')});

    EXPECT_EQ(s.gtParentSubsidiary.Applicable, 1);
    EXPECT_EQ(s.gtParentSubsidiary.Name[0], "");
    for (const auto &row : s.gtQualifiedStaffCounts.GroupB)
        EXPECT_TRUE(row.Checked);
    EXPECT_TRUE(s.gtQualifiedStaffCounts.GroupI[12].Checked);
    EXPECT_TRUE(s.gtQualifiedStaffCounts.GroupD[13].Checked);
    EXPECT_FALSE(s.gtQualifiedStaffCounts.GroupA[0].Checked);
    EXPECT_FALSE(s.gtQualifiedStaffCounts.GroupG[0].Checked);
    EXPECT_EQ(s.gtQualifiedStaffCounts.GroupB[0].Count, 0.0f);

    EXPECT_EQ(s.gtJointVenture.Rows(0, 0).Col6[0], "1");
    EXPECT_EQ(s.gtJointVenture.Rows(1, 0).Col6[0], "");
    EXPECT_EQ(s.gtJointVenture.Rows(0, 0).Grade1[0], "");

    for (const auto &row : s.gtTradeResults.Rows)
        EXPECT_EQ(row.InUse, -1);
    EXPECT_EQ(s.gtTradeResults.Welfare, (std::array<qint16, 7>{1, 1, 0, 1, 1, 1, 1}));
    EXPECT_EQ(s.gtTradeResults.ScoreY, 0);

    EXPECT_EQ(s.gtChangeNotice.NoticeDate, era("", 8, 12, 14));
    EXPECT_EQ(s.gtChangeNotice.OtherNames, (std::array<QString, 2>{QStringLiteral("その他1"), QStringLiteral("その他2")}));
    EXPECT_EQ(s.gtChangeNotice.Changed, (std::array<bool, 11>{}));
    EXPECT_EQ(s.gtDocumentInfo.Date1, era("", 8, 12, 14));
    EXPECT_EQ(s.gtDocumentInfo.Number1, 1);
    EXPECT_EQ(s.gtDocumentInfo.Flags, (std::array<bool, 5>{false, false, true, false, false}));

    EXPECT_EQ(s.gtAttachedTable, AttachedTable{});
    EXPECT_EQ(s.gtCompanyInfo, CompanyInfo{});
    EXPECT_EQ(s.gtFiscalPeriods, FiscalPeriods{});
    EXPECT_EQ(s.gtRegisteredAddress, RegisteredAddress{});
    EXPECT_EQ(s.gtLicensedTrades, LicensedTrades{});
    EXPECT_EQ(s.gtCompanyExtra, CompanyExtra{});
    EXPECT_EQ(s.gtApplicationExtra, ApplicationExtra{});
    EXPECT_EQ(s.gtTransitionalMeasures, TransitionalMeasures{});
    EXPECT_EQ(s.gtDesiredWorks[9], DesiredWork{});
    EXPECT_EQ(s.glngSurveyApplicable, (std::array<qint32, 11>{}));

    // What the callers own stays as it was.
    EXPECT_TRUE(s.gbDataChanged);
    EXPECT_EQ(s.gstrDataFilePath, "/x/a.tns");
}

TEST(RecordReset, BasePeriodsAreNamedInTheEraOfTheirMonth)
{
    const struct
    {
        vb::Date today;
        // Two starts, then two ends: for 2026 they are April 2024, April 2025, March 2025 and
        // March 2026. They follow from the calendar year of today, so January 2021 already gives
        // an end in March 2021.
        std::array<EraDate, 4> periods;
        // Counted in the era of the day itself: 30 April 2019 is the last day of 平成 31, and 1 May
        // 2019 falls in year 1.
        EraDate applyDate;
    } cases[] = {
        {date(2026, 12, 14), {era("令和", 6, 4), era("令和", 7, 4), era("令和", 7, 3), era("令和", 8, 3)}, era("", 8, 12, 14)},
        // The first year of 令和: the periods still lie in 平成, and their years are right.
        {date(2019, 5, 1), {era("平成", 29, 4), era("平成", 30, 4), era("平成", 30, 3), era("平成", 31, 3)}, era("", 1, 5, 1)},
        {date(2019, 4, 30), {era("平成", 29, 4), era("平成", 30, 4), era("平成", 30, 3), era("平成", 31, 3)}, era("", 31, 4, 30)},
        {date(2021, 1, 10), {era("平成", 31, 4), era("令和", 2, 4), era("令和", 2, 3), era("令和", 3, 3)}, era("", 3, 1, 10)},
    };
    for (const auto &c : cases) {
        ApplicationState s;
        ResetDocumentData(s, c.today);
        EXPECT_EQ(s.gtApplicationForm.BasePeriods, c.periods) << c.today.serial();
        EXPECT_EQ(s.gtApplicationForm.ApplyDate, c.applyDate) << c.today.serial();
    }
}

TEST(RecordReset, TwoResetsLeaveTheStateOfOne)
{
    ApplicationState once = populatedApplication(5);
    ResetDocumentData(once, date(2026, 12, 14));
    ApplicationState twice = once;
    // A reset that appended to its lists instead of replacing them would show here, for example as
    // 60 submission targets instead of 30.
    ResetDocumentData(twice, date(2026, 12, 14));
    EXPECT_TRUE(once == twice);
}

TEST(ApplicationState, ScopedStateReplacesTheProgramStateAndPutsItBack)
{
    ApplicationState &program = appState();
    program.gstrDataFilePath = QStringLiteral("program");
    {
        // Until the closing brace appState() returns the scoped object; the reference taken above
        // still points to the program state.
        ScopedApplicationState scoped;
        EXPECT_EQ(&appState(), &scoped.state());
        EXPECT_EQ(appState().gstrDataFilePath, "");
        // Without arguments the reset works on what appState() returns, so the 50 rows go to the
        // scoped state and the program's count is still 0 afterwards.
        ResetDocumentData();
        EXPECT_EQ(appState().glngStaffCount(), 50);
    }
    EXPECT_EQ(&appState(), &program);
    EXPECT_EQ(appState().gstrDataFilePath, "program");
    EXPECT_EQ(appState().glngStaffCount(), 0);
}

} // namespace
