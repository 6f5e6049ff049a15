/*
 * Compares the company's basic information with the values two documents hold, and copies it into
 * them. Comparisons collect their differences through Lists; copies go through KihonCopier, whose
 * mode decides which fields may be written. On first activation a document holding none of these
 * values is filled without a question, while any other goes through compare, ask, show and copy;
 * ReferKihonToPapers offers both documents at once. Each document's fields are listed separately
 * in its comparison, its copy and its emptiness test, so a new field has to be considered in all
 * three.
 */
#include "basKihonReferring.h"

#include "frmCompareKihon.h"
#include "frmKihonReferSelect.h"

#include <apptitle.h>
#include <applicationstate.h>
#include <mdlRegControl.h>
#include <msgbox.h>

#include <date.h>
#include <eradates.h>

#include <QStringList>

#include <algorithm>

namespace {

// One row of the abbreviation table; the two flags say whether AbbreviateCompanyTypes,
// ComparisonAbbreviation or both use it.
struct CompanyType final
{
    const char16_t *word;
    const char16_t *abbreviation;
    bool inCopies;
    bool inComparisons;
};

// The comparisons look for "共同組合" where the copies abbreviate "協同組合"; a name with
// 協同組合 therefore always shows as a difference once copied.
constexpr CompanyType kCompanyTypes[] = {
    {u"株式会社", u"（株）", true, true}, {u"有限会社", u"（有）", true, true},
    {u"合資会社", u"（資）", true, true}, {u"合名会社", u"（名）", true, true},
    {u"協同組合", u"（同）", true, false}, {u"共同組合", u"（同）", false, true},
    {u"協業組合", u"（業）", true, true}, {u"企業組合", u"（企）", true, true},
};

// Replaces the first occurrence and leaves later ones as they are; a text without the word comes
// back unchanged.
QString replaceFirst(const QString &text, const QString &word, const QString &replacement)
{
    const qsizetype at = text.indexOf(word);
    if (at < 0)
        return text;
    QString result = text;
    return result.replace(at, word.size(), replacement);
}

// Half- and full-width blanks, which clerks put between a title and a name as they like.
QString withoutBlanks(const QString &text)
{
    QString result;
    for (const QChar c : text)
        if (!c.isSpace())
            result += c;
    return result;
}

QString zipText(const PostalCode &zip)
{
    return zip.Upper + QLatin1Char('-') + zip.Lower;
}

QString phoneText(const PhoneNumber &phone)
{
    return phone.Area + QLatin1Char('-') + phone.Exchange + QLatin1Char('-') + phone.Number;
}

// The comparison asks for all three parts of the company's number, while a copy is content with
// phoneAny. A number with one part missing is therefore never reported as a difference but can
// still be copied.
bool phoneComplete(const PhoneNumber &phone)
{
    return !phone.Area.isEmpty() && !phone.Exchange.isEmpty() && !phone.Number.isEmpty();
}

bool phoneAny(const PhoneNumber &phone)
{
    return !phone.Area.isEmpty() || !phone.Exchange.isEmpty() || !phone.Number.isEmpty();
}

// Collects differences as three parallel texts in the caller's strings, which must outlive it.
// Every add appends one field and a tab to each, so the n-th fields belong together, and a tab is
// left at the end for the caller to chop. The strings are appended to, not cleared first.
class Lists final
{
public:
    Lists(QString &items, QString &kihon, QString &paper)
        : m_items(items), m_kihon(kihon), m_paper(paper)
    {
    }
    void add(const QString &item, const QString &kihon, const QString &paper)
    {
        const QChar tab(u'\t');
        m_items += item + tab;
        m_kihon += kihon + tab;
        m_paper += paper + tab;
        m_found = true;
    }
    // A text item: compared only when the company value is there.
    void text(const char16_t *item, const QString &kihon, const QString &paper)
    {
        if (!kihon.isEmpty() && kihon != paper)
            add(QString::fromUtf16(item), kihon, paper);
    }
    void zip(const PostalCode &kihon, const PostalCode &paper)
    {
        // A company postal code with one half missing is not compared at all.
        if (!kihon.Upper.isEmpty() && !kihon.Lower.isEmpty() && !(kihon == paper))
            add(QStringLiteral("郵便番号"), zipText(kihon), zipText(paper));
    }
    void phone(const char16_t *item, const PhoneNumber &kihon, const PhoneNumber &paper)
    {
        if (phoneComplete(kihon) && !(kihon == paper))
            add(QString::fromUtf16(item), phoneText(kihon), phoneText(paper));
    }
    void corpName(const QString &kihon, const QString &paper)
    {
        // The document may hold the full name or its abbreviated form: for 株式会社甲 both that and
        // （株）甲 count as equal, since the copies write the short form.
        if (!kihon.isEmpty() && paper != kihon && paper != ComparisonAbbreviation(kihon))
            add(QStringLiteral("商号又は名称"), kihon, paper);
    }
    bool found() const { return m_found; }

private:
    QString &m_items;
    QString &m_kihon;
    QString &m_paper;
    bool m_found = false;
};

// Initials of the 28 trades in the order of the licence numbering.
const char16_t *const kTradeInitials[28] = {u"土", u"建", u"大", u"左", u"と", u"石", u"屋", u"電", u"管", u"タ",
                                            u"鋼", u"筋", u"舗", u"しゅ", u"板", u"ガ", u"塗", u"防", u"内", u"機",
                                            u"絶", u"通", u"園", u"井", u"具", u"水", u"消", u"清"};

QStringList tradeFields(const QString &list)
{
    // Pads or cuts to exactly 28 fields, so that lists differing only in trailing empty fields
    // compare equal and callers can index by trade. "1##2" becomes "1", "", "2" and 25 empty
    // fields.
    QStringList fields = list.isEmpty() ? QStringList() : list.split(QLatin1Char('#'));
    while (fields.size() < 28)
        fields << QString();
    return fields.mid(0, 28);
}

// A trade list as the comparison window shows it: the marked trades with their marks.
QString tradeListText(const QString &list)
{
    QStringList marked;
    const QStringList fields = tradeFields(list);
    // The field's position names the trade: "1##2" reads 土(1)、大(2), the empty second field being
    // left out.
    for (int k = 0; k < 28; ++k) {
        if (!fields.at(k).trimmed().isEmpty())
            marked << QString::fromUtf16(kTradeInitials[k]) + QLatin1Char('(') + fields.at(k).trimmed() + QLatin1Char(')');
    }
    return marked.isEmpty() ? QStringLiteral("（未入力）") : marked.join(QStringLiteral("、"));
}

std::optional<vb::Date> dateOf(const QString &text)
{
    return vb::parseDateText(text);
}

// The form's application date as a date text, in the era the window reads its year in: a reset
// stores today's numbers without an era name, and reading those as 平成 would make today's date
// differ from the company's at every opening.
QString applyDateText(const EraDate &date, bool twoDigits)
{
    // With an era name of 令和 and the numbers 5, 4, 1 this gives 令和5年4月1日, or 令和05年04月01日 with two
    // digits. The comparison parses the first form and shows the second.
    const QString era = eraNameOf(date);
    const auto part = [twoDigits](int value) {
        return twoDigits ? QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')) : QString::number(value);
    };
    return era + part(date.Year) + QStringLiteral("年") + part(date.Month) + QStringLiteral("月") + part(date.Day)
           + QStringLiteral("日");
}

} // namespace

// The first two address parts run together and the third follows after a full-width blank, which
// is left out when either side is empty. Comparison and copy both use this line, so a copied
// address compares equal afterwards.
QString KihonAddressLine(const CompanyInfo &company)
{
    const QString line = company.Address[0] + company.Address[1];
    if (company.Address[2].isEmpty())
        return line;
    return line.isEmpty() ? company.Address[2] : line + QChar(0x3000) + company.Address[2];
}

QString KihonAddresseeText(const CompanyInfo &company)
{
    if (company.HeadName.trimmed().isEmpty())
        return company.Addressee;
    return company.Addressee + QChar(0x3000) + company.HeadName.trimmed();
}

// Whether a 提出先 already names the company's addressee, blanks ignored. The title alone is enough;
// with a head name on record, the title followed by that name matches too. Both callers make sure
// the company has an addressee first, as an empty title would match an empty field.
bool NamesKihonAddressee(const CompanyInfo &company, const QString &addressee)
{
    const QString title = withoutBlanks(company.Addressee);
    const QString held = withoutBlanks(addressee);
    if (held == title)
        return true;
    if (!company.HeadName.trimmed().isEmpty())
        return held == title + withoutBlanks(company.HeadName);
    const QString text = addressee.trimmed();
    const auto blank = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
    return blank != text.cend() && withoutBlanks(text.left(blank - text.cbegin())) == title;
}

// Writes the trades in the document's own format, 28 fields joined by #, with kinds 1 and 2 as
// marks and any other kind as an empty field. Without a single mark the result is an empty text,
// not a row of separators, because the callers take an empty text as nothing to compare or copy.
QString LicensedTradeList(const LicensedTrades &trades)
{
    QStringList fields;
    bool any = false;
    for (int k = 0; k < 28; ++k) {
        const qint32 kind = trades.Kinds[std::size_t(k)];
        fields << (kind == 1 || kind == 2 ? QString::number(kind) : QString());
        any = any || kind == 1 || kind == 2;
    }
    return any ? fields.join(QLatin1Char('#')) : QString();
}

bool IsCompareKihonOn()
{
    // Exactly "1" counts as on; any other text read here is off.
    return ReadRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("CompareKihon"), QStringLiteral("1"))
           == QStringLiteral("1");
}

void SetCompareKihon(bool on)
{
    WriteRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("CompareKihon"),
                   on ? QStringLiteral("1") : QStringLiteral("0"));
}

// Works on the running result, so a name with two different company types has both shortened, each
// at its first occurrence. 株式会社甲 becomes （株）甲.
QString AbbreviateCompanyTypes(const QString &name)
{
    QString result = name;
    for (const CompanyType &type : kCompanyTypes)
        if (type.inCopies)
            result = replaceFirst(result, QString::fromUtf16(type.word), QString::fromUtf16(type.abbreviation));
    return result;
}

// Unlike the copy's version, each match starts again from the given name, so one type word is
// replaced, that of the last matching row. A name without any of the words gives an empty text,
// not the name itself.
QString ComparisonAbbreviation(const QString &name)
{
    QString result;
    for (const CompanyType &type : kCompanyTypes)
        if (type.inComparisons && name.contains(QString::fromUtf16(type.word)))
            result = replaceFirst(name, QString::fromUtf16(type.word), QString::fromUtf16(type.abbreviation));
    return result;
}

// Returns true when nothing differs, and otherwise appends each difference to the three texts.
// Items are skipped where the company value is empty, so an unfilled basic information raises no
// differences. Neither side is changed.
bool CompareKihonWithSinsei(const ApplicationState &state, QString &sItem, QString &sKihon, QString &sPaper)
{
    const CompanyInfo &c = state.gtCompanyInfo;
    const ApplicationForm &f = state.gtApplicationForm;
    Lists lists(sItem, sKihon, sPaper);
    lists.text(u"大臣・知事コード", c.LicenceNo[0], f.LicenceNo[0]);
    lists.text(u"許可番号", c.LicenceNumber, f.LicenceNo[1]);
    if (!c.Dates[5].isEmpty()) {
        const EraDate &date = f.ApplyDate;
        // A form date with any part at zero counts as not entered, and is reported as such without
        // trying to parse it.
        if (date.Year > 0 && date.Month != 0 && date.Day != 0) {
            const auto kihon = dateOf(c.Dates[5]);
            const auto paper = dateOf(applyDateText(date, false));
            // The parsed dates are compared, not their texts, so two spellings of one day are
            // equal. If either side cannot be parsed, that counts as a difference.
            if (!kihon || !paper || !(*kihon == *paper))
                lists.add(QStringLiteral("申請日"), c.Dates[5], applyDateText(date, true));
        } else {
            lists.add(QStringLiteral("申請日"), c.Dates[5], QStringLiteral("（未入力）"));
        }
    }
    if (!c.Addressee.isEmpty() && !NamesKihonAddressee(c, f.OfficeTitle))
        lists.add(QStringLiteral("提出先"), KihonAddresseeText(c), f.OfficeTitle);
    lists.zip(c.Zip, f.Zip);
    lists.text(u"住所", KihonAddressLine(c), f.Address[1]);
    lists.corpName(c.Names[0], f.CorpName[1]);
    lists.text(u"商号又は名称フリガナ", c.Kana[0], f.CorpName[0]);
    lists.text(u"代表者名", c.RepName[0], f.RepName[1]);
    lists.text(u"代表者名フリガナ", c.RepKana[0], f.RepName[0]);
    lists.text(u"役職", c.RepTitle[0], f.RepTitle);
    lists.text(u"担当者名", c.ClerkName, f.ClerkName[1]);
    lists.text(u"担当者フリガナ", c.ClerkKana, f.ClerkName[0]);
    lists.phone(u"電話番号", c.Phone, f.HeadPhone);
    lists.phone(u"担当者電話番号", c.ClerkPhone, f.ClerkPhone);
    lists.phone(u"FAX番号", c.Fax, f.HeadFax);
    lists.text(u"メールアドレス", c.Email, f.Email);
    const QString trades = LicensedTradeList(state.gtLicensedTrades);
    const QString &paperTrades = state.gtApplicationExtra.Texts[0];
    // Both lists are brought to 28 fields before comparing, so a shorter list on the form is no
    // difference in itself.
    if (!trades.isEmpty() && tradeFields(trades) != tradeFields(paperTrades))
        lists.add(QStringLiteral("許可を受けている建設業"), tradeListText(trades), tradeListText(paperTrades));
    return !lists.found();
}

// The notice keeps the address in two fields where the application form has one line, so the parts
// are compared separately, and both may appear under 住所. As above, true means no difference.
bool CompareKihonWithHenkou(const ApplicationState &state, QString &sItem, QString &sKihon, QString &sPaper)
{
    const CompanyInfo &c = state.gtCompanyInfo;
    const ChangeNotice &n = state.gtChangeNotice;
    Lists lists(sItem, sKihon, sPaper);
    lists.zip(c.Zip, n.Zip);
    lists.text(u"住所", c.Address[0] + c.Address[1], n.Address[0]);
    lists.text(u"住所", c.Address[2], n.Address[1]);
    lists.corpName(c.Names[0], n.CorpName);
    lists.text(u"役職", c.RepTitle[0], n.RepTitle);
    lists.text(u"代表者氏名", c.RepName[0], n.RepName);
    return !lists.found();
}

bool CompareKihonWithPaper(const ApplicationState &state, int document, QString &sItem, QString &sKihon,
                           QString &sPaper)
{
    if (document == kKihonSinseiDocument)
        return CompareKihonWithSinsei(state, sItem, sKihon, sPaper);
    if (document == kKihonHenkouDocument)
        return CompareKihonWithHenkou(state, sItem, sKihon, sPaper);
    // An unknown document counts as equal, which makes RunKihonComparisonFlow stop before it asks
    // or copies anything.
    return true;
}

namespace {

// Which fields of a document a copy of the company information writes.
enum class KihonCopy {
    GivenValues,  // every field whose company value is given (the clerk asked for the copy)
    AllValues,    // every field, an empty company value emptying it
    EmptyFields,  // only the fields that hold nothing, from the company values given
};

// Applies one copy mode to every kind of field, so the copy functions can list their fields once
// for all modes. Postal codes and phone numbers are judged and written whole: with EmptyFields a
// target holding a single part is left alone, never completed from the company's value.
class KihonCopier final
{
public:
    explicit KihonCopier(KihonCopy mode)
        : m_mode(mode)
    {
    }
    // `given`: the company has a value; `empty`: the document's field holds none.
    bool takes(bool given, bool empty) const
    {
        switch (m_mode) {
        case KihonCopy::AllValues: return true;
        case KihonCopy::GivenValues: return given;
        case KihonCopy::EmptyFields: return given && empty;
        }
        // Reached only by a value outside the enumeration, for which nothing is copied.
        return false;
    }
    void text(QString &target, const QString &value) const
    {
        if (takes(!value.isEmpty(), target.isEmpty()))
            target = value;
    }
    void zip(PostalCode &target, const PostalCode &value) const
    {
        const auto any = [](const PostalCode &zip) { return !zip.Upper.isEmpty() || !zip.Lower.isEmpty(); };
        if (takes(any(value), !any(target)))
            target = value;
    }
    void phone(PhoneNumber &target, const PhoneNumber &value) const
    {
        if (takes(phoneAny(value), !phoneAny(target)))
            target = value;
    }
    bool onlyEmpty() const { return m_mode == KihonCopy::EmptyFields; }

private:
    KihonCopy m_mode;
};

// A date the clerk typed or a copy wrote names its era; a new form's date (today's numbers,
// put there by the reset) names none, and an emptied one holds no part.
bool applyDateHeld(const EraDate &date)
{
    return !date.Era.isEmpty() && (date.Year != 0 || date.Month != 0 || date.Day != 0);
}

// Writes the company information into the application form and the trade list, field by field as
// the copier allows. The addressee, the trades and the date have conditions of their own and are
// never emptied, not even with AllValues. Setting gbDataChanged is left to the callers.
void copyKihonToSinsei(ApplicationState &state, const KihonCopier &copy)
{
    const CompanyInfo &c = state.gtCompanyInfo;
    ApplicationForm &f = state.gtApplicationForm;
    copy.text(f.LicenceNo[0], c.LicenceNo[0]);
    copy.text(f.LicenceNo[1], c.LicenceNumber);
    // The addressee and the licensed trades chosen in the licence dialog; never emptied, as
    // the form may name an addressee of its own (a submission target), and a 提出先 that
    // already names the addressee keeps its own wording.
    const bool addresseeTaken = copy.onlyEmpty() ? f.OfficeTitle.isEmpty() : !NamesKihonAddressee(c, f.OfficeTitle);
    if (!c.Addressee.isEmpty() && addresseeTaken)
        f.OfficeTitle = KihonAddresseeText(c);
    QString &paperTrades = state.gtApplicationExtra.Texts[0];
    // With EmptyFields the form's list must hold no mark; joining its fields drops the separators,
    // so a list of nothing but # and blanks still counts as empty.
    if (const QString trades = LicensedTradeList(state.gtLicensedTrades);
        !trades.isEmpty() && (!copy.onlyEmpty() || tradeFields(paperTrades).join(QString()).trimmed().isEmpty()))
        paperTrades = trades;
    // The date is taken with its era: an era year without its era would name another year.
    if (const auto date = dateOf(c.Dates[5]); date && (!copy.onlyEmpty() || !applyDateHeld(f.ApplyDate))) {
        // The stored year counts within the era: 2023 with a baseYear of 2018 becomes 5. When no
        // era is found all four parts stay as they were, so the date is never half replaced.
        if (const auto era = vb::eraOf(*date)) {
            f.ApplyDate.Era = era->name;
            f.ApplyDate.Year = qint16(vb::Year(*date) - era->baseYear);
            f.ApplyDate.Month = quint8(vb::Month(*date));
            f.ApplyDate.Day = quint8(vb::Day(*date));
        }
    }
    copy.zip(f.Zip, c.Zip);
    copy.text(f.Address[1], KihonAddressLine(c));
    copy.text(f.CorpName[0], c.Kana[0]);
    // Stored abbreviated, which is why corpName accepts the short form as equal to the company's
    // full name.
    copy.text(f.CorpName[1], AbbreviateCompanyTypes(c.Names[0]));
    copy.text(f.RepTitle, c.RepTitle[0]);
    copy.text(f.RepName[0], c.RepKana[0]);
    copy.text(f.RepName[1], c.RepName[0]);
    copy.text(f.ClerkName[0], c.ClerkKana);
    copy.text(f.ClerkName[1], c.ClerkName);
    copy.phone(f.ClerkPhone, c.ClerkPhone);
    copy.phone(f.HeadPhone, c.Phone);
    copy.phone(f.HeadFax, c.Fax);
    copy.text(f.Email, c.Email);
}

void copyKihonToHenkou(const CompanyInfo &c, ChangeNotice &n, const KihonCopier &copy)
{
    copy.zip(n.Zip, c.Zip);
    copy.text(n.Address[0], c.Address[0] + c.Address[1]);
    copy.text(n.Address[1], c.Address[2]);
    copy.text(n.CorpName, AbbreviateCompanyTypes(c.Names[0]));
    copy.text(n.RepTitle, c.RepTitle[0]);
    copy.text(n.RepName, c.RepName[0]);
}

// Tests exactly the fields copyKihonToHenkou writes. The two have to stay in step, or a notice
// with a value in a field left out here would be taken for untouched.
bool noticeHasKihonValues(const ChangeNotice &n)
{
    for (const QString *text : {&n.Zip.Upper, &n.Zip.Lower, &n.Address[0], &n.Address[1], &n.CorpName, &n.RepTitle,
                                &n.RepName})
        if (!text->isEmpty())
            return true;
    return false;
}

// The two modes of a copy that may overwrite filled fields; EmptyFields is chosen directly by the
// functions that fill untouched documents.
KihonCopier forced(bool force)
{
    return KihonCopier(force ? KihonCopy::AllValues : KihonCopy::GivenValues);
}

} // namespace

// With `force` an empty company value also empties its text, postal code or phone field; without
// it such fields keep what they hold. The state is marked as changed even if every value was
// already the same.
void ApplyKihonToSinsei(ApplicationState &state, bool force)
{
    copyKihonToSinsei(state, forced(force));
    state.gbDataChanged = true;
}

void ApplyKihonToHenkou(ApplicationState &state, bool force)
{
    copyKihonToHenkou(state.gtCompanyInfo, state.gtChangeNotice, forced(force));
    state.gbDataChanged = true;
}

// Whether the document holds any value a copy would write. The application date is left out on
// purpose of the test: a new form already carries today's numbers from the reset, and counting
// them would make every new form look filled in.
bool PaperHasKihonValues(const ApplicationState &state, int document)
{
    const auto any = [](std::initializer_list<QString> texts) {
        for (const QString &text : texts)
            if (!text.isEmpty())
                return true;
        return false;
    };
    if (document == kKihonSinseiDocument) {
        const ApplicationForm &f = state.gtApplicationForm;
        const QString marks = tradeFields(state.gtApplicationExtra.Texts[0]).join(QString()).trimmed();
        return any({f.LicenceNo[0], f.LicenceNo[1], f.OfficeTitle, f.Zip.Upper, f.Zip.Lower, f.Address[1],
                    f.CorpName[0], f.CorpName[1], f.RepTitle, f.RepName[0], f.RepName[1], f.ClerkName[0],
                    f.ClerkName[1], f.Email, marks})
               || phoneAny(f.ClerkPhone) || phoneAny(f.HeadPhone) || phoneAny(f.HeadFax);
    }
    if (document == kKihonHenkouDocument)
        return noticeHasKihonValues(state.gtChangeNotice);
    return false;
}

// Returns true only when the company values were copied. No difference, an answer other than Yes,
// or a cancelled window each return false with the document unchanged.
bool RunKihonComparisonFlow(int document, QWidget *owner)
{
    ApplicationState &state = appState();
    QString items, kihon, paper;
    if (CompareKihonWithPaper(state, document, items, kihon, paper))
        return false;
    const QString question = QStringLiteral("基本情報の入力内容をこの書類に反映させますか？") + QStringLiteral("\r\n\r\n")
                             + QStringLiteral("（※入力内容の比較結果を表示して更新内容を確認できます。）　　");
    if (msgbox::MsgBox(question, msgbox::vbYesNo + msgbox::vbInformation, QStringLiteral("入力内容更新"), owner)
        != msgbox::vbYes)
        return false;
    // Drops the tab that Lists leaves after the last field, which would otherwise read as one
    // more, empty entry. At least one difference was added to get here, so each text does end in a
    // tab.
    items.chop(1);
    kihon.chop(1);
    paper.chop(1);
    frmCompareKihon window(owner);
    window.setPaperName(document == kKihonSinseiDocument
                            ? QStringLiteral("一般競争(指名競争)参加資格審査申請書")
                            : QStringLiteral("一般競争(指名競争)参加資格審査申請書変更届"));
    window.setLists(items, kihon, paper);
    window.exec();
    if (window.bCancel())
        return false;
    // Copies without force, so company fields left empty do not wipe the document's values. Other
    // document numbers have already returned at the comparison, which leaves the notice for the
    // else branch.
    if (document == kKihonSinseiDocument)
        ApplyKihonToSinsei(state, false);
    else
        ApplyKihonToHenkou(state, false);
    return true;
}

// Fills a document that holds none of the company's values, and returns whether anything was
// written. A single value already there stops the whole fill, so a document the clerk has begun is
// not mixed with company data.
bool FillUntouchedPaper(ApplicationState &state, int document)
{
    if (document != kKihonSinseiDocument && document != kKihonHenkouDocument)
        return false;
    if (PaperHasKihonValues(state, document))
        return false;
    const KihonCopier copy(KihonCopy::EmptyFields);
    bool changed = false;
    if (document == kKihonSinseiDocument) {
        // Copies taken before the fill, since the copier does not report what it wrote; comparing
        // them afterwards tells whether there is something to save.
        const ApplicationForm form = state.gtApplicationForm;
        const QString trades = state.gtApplicationExtra.Texts[0];
        copyKihonToSinsei(state, copy);
        changed = !(form == state.gtApplicationForm) || trades != state.gtApplicationExtra.Texts[0];
    } else {
        changed = FillUntouchedNotice(state.gtCompanyInfo, state.gtChangeNotice);
    }
    // An empty company information copies nothing, and nothing is to be saved for it.
    state.gbDataChanged = state.gbDataChanged || changed;
    return changed;
}

// Works on a notice alone, without the application state, and so cannot set gbDataChanged: a
// caller has to act on the returned value. It makes its own check for values, so a filled notice
// is returned untouched with false.
bool FillUntouchedNotice(const CompanyInfo &company, ChangeNotice &notice)
{
    if (noticeHasKihonValues(notice))
        return false;
    const ChangeNotice before = notice;
    copyKihonToHenkou(company, notice, KihonCopier(KihonCopy::EmptyFields));
    return !(before == notice);
}

bool ReferKihonOnFirstActivation(int document, QWidget *owner)
{
    if (document != kKihonSinseiDocument && document != kKihonHenkouDocument)
        return false;
    ApplicationState &state = appState();
    // An untouched document is filled whether or not the comparison option is on; the option
    // governs just the comparison with a document that already holds values.
    if (!PaperHasKihonValues(state, document))
        return FillUntouchedPaper(state, document);
    if (!IsCompareKihonOn())
        return false;
    return RunKihonComparisonFlow(document, owner);
}

void ReferKihonToPapers(QWidget *owner)
{
    if (!IsCompareKihonOn())
        return;
    ApplicationState &state = appState();
    frmKihonReferSelect window(owner);
    // These texts are filled by both comparisons but not shown here; only the two results count,
    // and they mark the documents in the selection window before it opens.
    QString items, kihon, paper;
    const bool sinseiDiffers = !CompareKihonWithSinsei(state, items, kihon, paper);
    if (sinseiDiffers)
        window.ReferSelect(0);
    const bool henkouDiffers = !CompareKihonWithHenkou(state, items, kihon, paper);
    if (henkouDiffers)
        window.ReferSelect(1);
    if (!sinseiDiffers && !henkouDiffers)
        return;
    if (msgbox::MsgBox(QStringLiteral("基本情報の入力内容を各書類に反映させますか？　"),
                       msgbox::vbYesNo + msgbox::vbInformation, QStringLiteral("入力内容更新"), owner)
        != msgbox::vbYes)
        return;
    window.exec();
    if (window.Canceled())
        return;
    // What the clerk left selected decides, not which documents differed, so a document marked
    // above can still be left out.
    if (window.IsReferSelect(0))
        ApplyKihonToSinsei(state, false);
    if (window.IsReferSelect(1))
        ApplyKihonToHenkou(state, false);
}

qint32 GetEraFiscalYear(double date)
{
    const vb::Date value(date);
    const auto era = vb::eraOf(value);
    qint32 year = era ? vb::Year(value) - era->baseYear : 0;
    // January to March belong to the fiscal year begun the April before. With a baseYear of 2018,
    // March 2024 gives 6 - 1 = 5 and April 2024 gives 6. A date without an era counts from 0.
    if (vb::Month(value) <= 3)
        --year;
    return year;
}
