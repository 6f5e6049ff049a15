#pragma once

// Fills every member of a record through its own layout, each with a value of its own, so
// that a round trip shows any member that is lost, swapped or read at the wrong width.

#include <applicationstate.h>

#include <date.h>
#include <variant.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

class FillingIo
{
public:
    static constexpr bool reading = false;

    explicit FillingIo(int seed = 1) : m_counter(seed) {}

    bool ok() const { return true; }

    void byte(quint8 &value) { value = quint8(next() % 251); }
    void int16(qint16 &value) { value = qint16(next() % 30000 - 15000); }
    // Computed wide: the counter times 7919 leaves the int range in the larger records, and
    // the value wraps (modulo 2^32) instead.
    void int32(qint32 &value) { value = qint32(qint64(next()) * 7919 - 100000); }
    void single(float &value) { value = float(next()) / 4.0f; }
    void real(double &value) { value = double(next()) * 1000.125; }
    void boolean(bool &value) { value = next() % 2 == 0; }
    void date(vb::Date &value) { value = vb::Date(40000.0 + next()); }
    void raw(QByteArray &value, int size)
    {
        value.resize(size);
        for (int i = 0; i < size; ++i)
            value[i] = char(next() & 0xff);
    }
    // Texts cycle through characters that only CP932 has (㈱, ①, ～), plain kana, ASCII and
    // the empty text.
    void text(QString &value)
    {
        static const char *const kSamples[] = {"㈱テスト工業", "①番", "～", "ABC-", "", "平成18年04月01日", "ｶﾞ"};
        const int n = next();
        value = QString::fromUtf8(kSamples[n % 7]);
        if (!value.isEmpty())
            value += QString::number(n);
    }
    void variant(vb::Variant &value)
    {
        const int n = next();
        switch (n % 10) {
        case 0: value = vb::Variant(); break;
        case 1: value = vb::Variant::null(); break;
        case 2: value = vb::Variant(qint16(n)); break;
        case 3: value = vb::Variant(qint32(qint64(n) * 100003)); break;
        case 4: value = vb::Variant(float(n) / 8.0f); break;
        case 5: value = vb::Variant(double(n) / 3.0); break;
        case 6: value = vb::Variant::currency(qint64(n) * 12345); break;
        case 7: value = vb::Variant(vb::Date(43000.5 + n)); break;
        case 8: value = vb::Variant(QStringLiteral("㈱値%1").arg(n)); break;
        default: value = vb::Variant(n % 2 == 0); break;
        }
    }

    template<typename T>
    void record(T &value) { layout(*this, value); }
    template<typename T, std::size_t N>
    void fixedArray(std::array<T, N> &values)
    {
        for (T &value : values)
            field(value);
    }
    void field(quint8 &value) { byte(value); }
    void field(qint16 &value) { int16(value); }
    void field(qint32 &value) { int32(value); }
    void field(float &value) { single(value); }
    void field(double &value) { real(value); }
    void field(bool &value) { boolean(value); }
    void field(QString &value) { text(value); }
    void field(vb::Date &value) { date(value); }
    void field(vb::Variant &value) { variant(value); }
    template<typename T>
        requires std::is_class_v<T>
    void field(T &value) { record(value); }

private:
    int next() { return m_counter++; }
    int m_counter;
};

template<typename T>
T filled(int seed = 1)
{
    T value{};
    FillingIo io(seed);
    io.record(value);
    return value;
}

// An application in which every member of every record holds a value, with `staffCount`
// staff members and more offices, pages and receivers than a reset gives.
inline ApplicationState populatedApplication(int staffCount)
{
    ApplicationState s;
    FillingIo io(7);
    io.record(s.gtFileHeader);
    io.record(s.gtCompanyInfo);
    io.record(s.gtFiscalPeriods);
    io.record(s.gtRegisteredAddress);
    io.record(s.gtLicensedTrades);
    io.fixedArray(s.gstrRosterOtherNames);
    io.fixedArray(s.gstrRosterClassNames);
    s.gtStaff = QList<StaffMember>(staffCount);
    for (StaffMember &member : s.gtStaff)
        io.record(member);
    for (int i = 0; i < staffCount; ++i)
        s.gcolStaffOrder.append(i);
    io.record(s.gtApplicationForm);
    io.record(s.gtQualifiedStaffCounts);
    io.fixedArray(s.gtDesiredWorks);
    io.record(s.gtOfficeList);
    s.gtOffices = QList<Office>(23);
    for (Office &office : s.gtOffices)
        io.record(office);
    s.gtOfficeList.Count = 23;
    io.record(s.gtJointVenture);
    io.record(s.gtTradeResults);
    io.record(s.gtChangeNotice);
    s.gtWorksPages = QList<WorksBreakdownPage>(3);
    for (WorksBreakdownPage &page : s.gtWorksPages)
        io.record(page);
    s.gbytWorksPageTails = QList<QByteArray>(3);
    for (QByteArray &tail : s.gbytWorksPageTails)
        io.raw(tail, kWorksPageTailSize);
    s.gtSubmissionTargets = QList<SubmissionTarget>(31);
    for (SubmissionTarget &target : s.gtSubmissionTargets)
        io.record(target);
    io.record(s.gtDocumentInfo);
    io.record(s.gtParentSubsidiary);
    io.record(s.gtAttachedTable);
    io.fixedArray(s.glngSurveyApplicable);
    io.record(s.gtCompanyExtra);
    io.record(s.gtApplicationExtra);
    io.record(s.gtTransitionalMeasures);
    return s;
}
