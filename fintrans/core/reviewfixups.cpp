#include "reviewfixups.h"

#include "amounttext.h"
#include "reviewdata.h"
#include "reviewfile.h"

#include <vberror.h>

namespace fintrans {

namespace {

void setWhenEmpty(QString &text, const QString &value)
{
    if (text.isEmpty())
        text = value;
}

template<typename F>
void step(F &&body)
{
    try {
        body();
    } catch (const vb::Error &) {
    }
}

// Versions 8.0 to 8.4 kept the rows of corporation P&L breakdown line 30 two places higher:
// old rows 3-11 are rows 5-13 now, old rows 1 and 2 are rows 2 and 3, rows 1 and 4 are new.
void moveLine30Rows(ReviewDataSet &data)
{
    auto &amount = data.gtHojinPLBreakdown.Amount;
    constexpr int line = 30;
    // From the top row down, so that each source is read before it is overwritten.
    for (int row = 13; row >= 5; --row)
        amount(line, row) = amount(line, row - 2);
    amount(line, 4).clear();
    amount(line, 3) = amount(line, 2);
    amount(line, 2) = amount(line, 1);
    amount(line, 1).clear();
    auto &taxMark = data.gtHojinPLBreakdown.TaxMark;
    taxMark(line, 10) = 0;
    taxMark(line, 11) = 0;
    taxMark(line, 12) = 1;
    taxMark(line, 13) = 1;
}

// Versions 8.1 to 8.4: line 3 of the individual P&L breakdown gains a labour-outsourcing row
// whose amount the total in row 0 used to include.
void addLabourOutsourcingRow(ReviewDataSet &data)
{
    auto &breakdown = data.gtKojinPLBreakdown;
    breakdown.Name(3, 1) = QStringLiteral("労務外注費");
    const double outsourced = ParseDouble(breakdown.Amount(3, 1));
    const double total = ParseDouble(breakdown.Amount(3, 0));
    breakdown.Amount(3, 0) = AmountText(outsourced <= total ? total - outsourced : outsourced);
}

// Files before 10.0 kept the review-application switches only in the application record.
void copyApplicationSwitches(ReviewDataSet &data)
{
    for (int i = 0; i < kReviewYears; ++i) {
        SetWelfareItems(data.gtOtherReviewItems[i], data.gtKeisinApplication[i].Kind.KindSwitch,
                        data.glngReviewOptions[i + 3]);
    }
}

} // namespace

void SetWelfareItems(review::OtherReviewItems &items, const std::array<quint8, 7> &answers, qint32 disasterAgreement)
{
    const auto withThird = [](quint8 answer) { return answer == 1 ? 1 : answer == 2 ? 3 : 2; };
    const auto yesNo = [](quint8 answer) { return answer == 1 ? 1 : 2; };
    items.Field7[0] = withThird(answers[0]);
    items.Field7[1] = withThird(answers[1]);
    items.Field7[2] = yesNo(answers[3]);
    items.Field7[3] = answers[4] == 1 || answers[5] == 1 ? 1 : 2;
    items.Field7[4] = yesNo(answers[6]);
    items.Field8 = disasterAgreement == 1 ? 1 : 2;
}

void FillEmptyNoteTexts(ReviewDataSet &data)
{
    const QString omitted = QStringLiteral("記載省略");
    const QString notApplicable = QStringLiteral("該当なし");
    const QString taxExcluded = QStringLiteral("消費税抜処理");
    for (ZaimuNotes &notes : data.gtZaimuNotes) {
        setWhenEmpty(notes.Notes1(0, 0), taxExcluded);
        for (int i = 1; i <= 13; ++i)
            setWhenEmpty(notes.Notes1(i, 0), i == 10 ? omitted : notApplicable);
        setWhenEmpty(notes.Notes1(14, 0), omitted);
        for (int c = 0; c < 3; ++c)
            setWhenEmpty(notes.Notes1(15, c), QStringLiteral("0"));
        for (int i = 16; i <= 22; ++i)
            setWhenEmpty(notes.Notes1(i, 0), notApplicable);
        for (int i = 0; i <= 6; ++i)
            setWhenEmpty(notes.Notes2(i, 0), i == 5 ? omitted : notApplicable);
        setWhenEmpty(notes.Notes3(0, 0), notApplicable);
        setWhenEmpty(notes.Notes4(0, 0), taxExcluded);
        setWhenEmpty(notes.Notes5(0, 0), notApplicable);
    }
}

void ApplyReadFixups(ReviewDataSet &data, int versionCode)
{
    step([&] { FillEmptyNoteTexts(data); });
    if (versionCode >= kReviewVersion80 && versionCode <= kReviewVersion80 + 4)
        step([&] { moveLine30Rows(data); });
    if (versionCode >= kReviewVersion80 + 1 && versionCode <= kReviewVersion80 + 4)
        step([&] { addLabourOutsourcingRow(data); });
    if (versionCode >= kReviewVersion1 && versionCode <= kReviewVersion93)
        step([&] { copyApplicationSwitches(data); });
}

void ApplyReadFixups(int versionCode)
{
    ApplyReadFixups(reviewData(), versionCode);
}

} // namespace fintrans
