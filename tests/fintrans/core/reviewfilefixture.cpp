/*
 * Produces a review data set with its fields filled, and small helpers for file headers and texts.
 * richDataSet() first sets the counts and list lengths, then sends a Filler through the file
 * layout as if it were a writer, so the layout itself decides which fields get a value. All values
 * come from one running counter, so every run gives the same set. The lists must have their length
 * before the walk, because Filler visits the elements it finds and adds none.
 */
#include "reviewfilefixture.h"

#include "reviewdata.h"
#include "reviewfilelayout.h"
#include "reviewreset.h"

#include <binio.h>
#include <date.h>
#include <variant.h>

#include <QSet>

using namespace fintrans;

namespace reviewfixture {

namespace {

// Walks the file layout in the writing direction and gives every field the next value of a
// counter; the counts named in `keep` stay, so that the lists keep their lengths.
class Filler final
{
public:
    static constexpr bool reading = false;

    // Holds addresses, not values, so a field is recognised only while the data set stays where it
    // is in memory.
    QSet<const void *> keep;
    int counter = 0;

    bool ok() const { return true; }
    void fail(const QString &) {}

    // The remainder keeps the value within a byte: counter 250 gives 250, counter 251 gives 0.
    void byte(quint8 &v) { set(v, quint8(next() % 251)); }
    void int16(qint16 &v) { set(v, qint16(next())); }
    void uint16(quint16 &v) { set(v, quint16(next())); }
    void int32(qint32 &v) { set(v, qint32(next() * 7)); }
    void single(float &v) { set(v, float(next()) + 0.5f); }
    void real(double &v) { set(v, next() + 0.25); }
    // Currency is scaled by 10000, so counter 3 gives 31234, which is 3.1234 with all four
    // decimals in use.
    void currency(qint64 &v) { set(v, qint64(next()) * 10000 + 1234); }
    void boolean(bool &v) { set(v, next() % 2 == 0); }
    // Dates, texts and variants are assigned directly and do not consult keep; the numbers and
    // booleans go through set().
    void date(vb::Date &v) { v = vb::Date(double(40000 + next())); }
    void decimal(vb::Decimal &) {}
    void text(QString &v)
    {
        const int n = next();
        // Every fifth text empty, the others with ㈱ and ～, which plain Shift-JIS lacks.
        v = n % 5 == 0 ? QString() : QStringLiteral("㈱テスト～%1").arg(n);
    }
    void fixedText(QString &v, int) { text(v); }
    void raw(QByteArray &, int) {}

    void variant(vb::Variant &v)
    {
        // The remainder picks one of eleven kinds, so eleven variants in a row cover all of them.
        // Counter 14 leaves 3 and gives the 32-bit number 14000.
        const int n = next();
        switch (n % 11) {
        case 0: v = vb::Variant(); break;
        case 1: v = vb::Variant::null(); break;
        case 2: v = vb::Variant(qint16(n)); break;
        case 3: v = vb::Variant(qint32(n * 1000)); break;
        case 4: v = vb::Variant(float(n) / 4); break;
        case 5: v = vb::Variant(double(n) / 8); break;
        case 6: v = vb::Variant::currency(qint64(n) * 10000 + 5); break;
        case 7: v = vb::Variant(vb::Date(double(38000 + n))); break;
        case 8: v = vb::Variant(QStringLiteral("①%1").arg(n)); break;
        case 9: v = vb::Variant(n % 2 == 0); break;
        default: v = vb::Variant(quint8(n % 200)); break;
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
    template<typename T, std::size_t N, typename F>
    void fixedArray(std::array<T, N> &values, F &&element)
    {
        for (T &value : values)
            element(*this, value);
    }
    // Goes through the elements already there; the length stays as richDataSet() set it.
    template<typename T, typename F>
    void countedList(QList<T> &values, F &&element, int = 1)
    {
        for (T &value : values)
            element(*this, value);
    }
    template<typename T, typename F>
    void dynamicArray(QList<T> &values, QList<binio::Bounds> &, F &&element, int = 1)
    {
        for (T &value : values)
            element(*this, value);
    }

    void field(quint8 &v) { byte(v); }
    void field(qint16 &v) { int16(v); }
    void field(quint16 &v) { uint16(v); }
    void field(qint32 &v) { int32(v); }
    void field(float &v) { single(v); }
    void field(double &v) { real(v); }
    void field(bool &v) { boolean(v); }
    void field(QString &v) { text(v); }
    void field(vb::Date &v) { date(v); }
    void field(vb::Variant &v) { variant(v); }
    void field(vb::Decimal &) {}
    // Catches the remaining record types. Texts, dates, variants and decimals are classes too, but
    // their plain overloads above win over a template.
    template<typename T>
        requires std::is_class_v<T>
    void field(T &value) { record(value); }

private:
    int next() { return ++counter; }

    template<typename T, typename V>
    void set(T &target, V value)
    {
        // The value was already drawn from the counter by the caller, so a kept field uses up two
        // steps: from 5, the unused value is 6 and the counter ends at 7.
        if (!keep.contains(&target))
            target = value;
        else
            ++counter;
    }
};

} // namespace

std::unique_ptr<ReviewDataSet> richDataSet()
{
    auto data = std::make_unique<ReviewDataSet>();
    ReviewDataSet &d = *data;
    d.glngReviewStaffCount = 3;
    d.gtReviewStaff = QList<ReviewStaffMember>(3);
    d.gcolStaffOrder = {2, 0, 1};
    for (int y = 0; y < kReviewYears; ++y)
        d.gtTechStaffList[y].resize(y == 1 ? 2 : 1);
    // This number is the highest index, not the length: 2 goes with the three elements 0 to 2,
    // whereas the staff count equals its list's length.
    d.gintKeisinResultCount = 2;
    d.gtKeisinResults = QList<KeisinResult>(3);
    d.gtKeisinResultsOld = QList<KeisinResultOld>(3);
    d.glngReviewStringCount = 3;
    d.gtReviewStrings = QList<ReviewString>(3);

    Filler filler;
    // Without these the walk would overwrite the counts with counter values, and they would no
    // longer fit the lists.
    filler.keep = {&d.glngReviewStaffCount, &d.gintKeisinResultCount, &d.glngReviewStringCount};
    reviewFileLayout(filler, d, true);
    // Set after the walk, so that the header has a real magic and version whatever the walk put
    // there.
    d.gtReviewFileHeader = ReviewFileHeader{QStringLiteral("KorvanKei"), 10, 1};
    return data;
}

QByteArray header(const QString &magic, int major, int minor)
{
    ReviewFileHeader head{magic, qint16(major), qint16(minor)};
    return binio::write(head);
}

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace reviewfixture
