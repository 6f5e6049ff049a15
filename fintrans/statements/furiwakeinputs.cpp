/*
 * Divides imported amounts between construction and side business, or assigns them to a line, and
 * checks the answers before a dialog may hide. The loaded amount has to be set first, because it
 * fills the labels and is the upper limit the entries are tested against. Typing changes only
 * field texts and labels; in KengyoFuriwakeInput a typed figure is stored when its field is
 * validated or left, so those handlers must run before cmdOK_Click. Amounts are kept as text and
 * compared as exact decimals, with doubles used only for the remainder label.
 */
#include "furiwakeinputs.h"

#include <MdlErrTrap.h>
#include <amounttext.h>

#include <conversion.h>
#include <decimal.h>
#include <format.h>
#include <variant.h>

#include <optional>

namespace fintrans {

namespace {

const QString kAmountTitle = QStringLiteral("金額が正しくありません");

// Exact decimal value of an amount text; nullopt when it is no number.
std::optional<vb::Decimal> exact(const QString &text)
{
    // The numeric test comes first, so empty or unreadable text ends as nullopt and is not handed
    // to the parser.
    if (!vb::IsNumeric(text))
        return std::nullopt;
    return vb::Decimal::parse(text.trimmed());
}

// Empty or unreadable text counts as 0 here, which lets sums and labels go without a check of
// their own. Code that must tell 0 from no number calls exact() instead.
vb::Decimal valueOf(const QString &text)
{
    const std::optional<vb::Decimal> v = exact(text);
    return v ? *v : vb::Decimal();
}

QString formatted(const vb::Decimal &value, const char *pattern)
{
    return vb::Format(vb::Variant(value), pattern);
}

void warn(const char *text, const QString &title)
{
    libraryMessage(QString::fromUtf8(text), msgbox::vbExclamation, title);
}

// A refusal of what is typed: said where the window says it, else as a message box.
void refuse(const std::function<void(const QString &)> &say, const char *text, const QString &title)
{
    if (say)
        say(QString::fromUtf8(text));
    else
        warn(text, title);
}

bool validRow(long n)
{
    // Only rows 0 to 5 have a field and labels. The stored amounts run on to index 10, so a higher
    // index must be stopped before it reaches the six-element arrays.
    return n >= 0 && n <= 5;
}

} // namespace

// Index 6 holds the retained earnings and 0 to 5 the rows with a field; 7 to 10 are stored without
// any display.
void KengyoFuriwakeInput::setLoadKin(long n, const QString &sKin)
{
    if (n < 0 || n > 10)
        return;
    mstrLoadKin[std::size_t(n)] = sKin;
    // The full amount starts out as side business, so a row that gets no entry returns all of it
    // from KengyoKin.
    mstrKengyoKin[std::size_t(n)] = sKin;
    if (n == 6) {
        if (valueOf(sKin) > vb::Decimal(0)) {
            lblJyoyo = remainderLabel(ParseDouble(sKin));
        } else {
            // Zero or a loss leaves nothing to divide between the two reserves. Clearing the flag
            // also stops txtJyoyoKin_DblClick from filling them.
            lblJyoyo = QStringLiteral("取込み金額 ： 0円");
            reservesEnabled = false;
        }
    } else if (validRow(n)) {
        lblKin[std::size_t(n)] = lblKengyo[std::size_t(n)] = formatted(valueOf(sKin), "#,##0") + QStringLiteral("円");
        if (valueOf(sKin).isZero())
            txtKinEnabled[std::size_t(n)] = false;
    }
}

QString KengyoFuriwakeInput::remainderLabel(double remainder) const
{
    return QStringLiteral("取込み金額 ： ") + formatted(valueOf(mstrLoadKin[6]), "#,##0") + QStringLiteral("円      残り ")
           + vb::Format(vb::Variant(remainder), "#,##0") + QStringLiteral("円を振分けて下さい。");
}

// Settles a row from outside: its labels go blank and its field is disabled, so a double-click no
// longer fills it.
void KengyoFuriwakeInput::setKojiKin(long n, const QString &sKin)
{
    if (!validRow(n))
        return;
    mstrKojiKin[std::size_t(n)] = sKin;
    lblKin[std::size_t(n)].clear();
    lblKengyo[std::size_t(n)].clear();
    txtKinEnabled[std::size_t(n)] = false;
}

QString KengyoFuriwakeInput::KojiKin(long n) const
{
    // Indexes 6 to 10 are accepted but give empty text, because both writers of mstrKojiKin stop
    // at row 5.
    return n >= 0 && n <= 10 ? mstrKojiKin[std::size_t(n)] : QString();
}

QString KengyoFuriwakeInput::KengyoKin(long n) const
{
    return n >= 0 && n <= 10 ? mstrKengyoKin[std::size_t(n)] : QString();
}

// A refused entry still stays in txtKin, while the side-business label keeps its last figure. With
// 1,000,000 loaded, typing 300,000 shows 700,000 円.
void KengyoFuriwakeInput::txtKin_Change(int n, const QString &text)
{
    if (!validRow(n))
        return;
    txtKin[std::size_t(n)] = text;
    const QString entry = text.trimmed();
    if (entry.isEmpty()) {
        lblKengyo[std::size_t(n)] = QStringLiteral("0円");
        return;
    }
    const std::optional<vb::Decimal> value = exact(entry);
    const vb::Decimal loaded = valueOf(mstrLoadKin[std::size_t(n)]);
    if (!value)
        refuse(sayRefusal, "正しい金額を入力して下さい。　", kAmountTitle);
    else if (*value < vb::Decimal(0))
        refuse(sayRefusal, "マイナスの金額は入力できません。　", kAmountTitle);
    else if (*value > loaded)
        refuse(sayRefusal, "振分け元の金額を超えています。　", kAmountTitle);
    else
        lblKengyo[std::size_t(n)] = formatted(loaded - *value, "#,##0") + QStringLiteral(" 円");
}

// Tests without storing or showing anything, so it can be asked at any time. An entry equal to the
// loaded amount is taken.
QString KengyoFuriwakeInput::txtKin_Refusal(int n, const QString &text) const
{
    const QString entry = text.trimmed();
    if (!validRow(n) || entry.isEmpty())
        return QString();
    const std::optional<vb::Decimal> value = exact(entry);
    if (!value)
        return QStringLiteral("入力金額が不正です。　");
    if (*value > valueOf(mstrLoadKin[std::size_t(n)]))
        return QStringLiteral("入力金額が大きすぎます。　");
    if (*value < vb::Decimal(0))
        return QStringLiteral("マイナスの金額は入力出来ません。　");
    return QString();
}

bool KengyoFuriwakeInput::txtKin_Validate(int n)
{
    if (!validRow(n))
        return true;
    const QString entry = txtKin[std::size_t(n)].trimmed();
    if (entry.isEmpty())
        return true;
    if (const QString refusal = txtKin_Refusal(n, entry); !refusal.isEmpty()) {
        libraryMessage(refusal, msgbox::vbExclamation, QStringLiteral("エラー"));
        return false;
    }
    // Both parts are stored together so that they add up to the loaded amount: with 500000 loaded,
    // an entry of 120000 leaves 380000 as side business. The field is then rewritten with "#,###",
    // which turns 0 into empty text.
    const vb::Decimal value = valueOf(entry);
    mstrKojiKin[std::size_t(n)] = entry;
    txtKin[std::size_t(n)] = formatted(value, "#,###");
    mstrKengyoKin[std::size_t(n)] = (valueOf(mstrLoadKin[std::size_t(n)]) - value).toString();
    return true;
}

// Gives the whole row to construction, but only in the field and label; the stored parts follow
// when txtKin_Validate runs.
void KengyoFuriwakeInput::txtKin_DblClick(int n)
{
    if (!validRow(n) || !txtKinEnabled[std::size_t(n)])
        return;
    txtKin[std::size_t(n)] = formatted(valueOf(mstrLoadKin[std::size_t(n)]), "#,##0");
    lblKengyo[std::size_t(n)] = QStringLiteral("0円");
}

void KengyoFuriwakeInput::txtJyoyoKin_Change(int k, const QString &text)
{
    if (k < 0 || k > 1)
        return;
    txtJyoyoKin[std::size_t(k)] = text;
    const QString entry = text.trimmed();
    if (entry.isEmpty())
        return;
    const std::optional<vb::Decimal> value = exact(entry);
    if (!value) {
        refuse(sayRefusal, "正しい金額を入力して下さい。　", kAmountTitle);
        return;
    }
    if (*value < vb::Decimal(0)) {
        refuse(sayRefusal, "マイナスの金額は入力できません。　", kAmountTitle);
        return;
    }
    // The limit is what the other reserve leaves over, taken from its stored amount and not from
    // its field. With 1,000,000 retained and 400,000 stored for the other, 600,000 is open, and
    // typing 250,000 shows 350,000 remaining.
    const vb::Decimal other = valueOf(k == 0 ? mstrTumitateKin : mstrJyunbiKin);
    const vb::Decimal open = valueOf(mstrLoadKin[6]) - other;
    if (*value > open)
        refuse(sayRefusal, "振分け元の金額を超えています。　", kAmountTitle);
    else
        lblJyoyo = remainderLabel((open - *value).toDouble());
}

void KengyoFuriwakeInput::txtJyoyoKin_LostFocus(int k)
{
    if (k < 0 || k > 1)
        return;
    QString &field = txtJyoyoKin[std::size_t(k)];
    if (const std::optional<vb::Decimal> value = exact(field))
        field = formatted(*value, "#,##0");
    // Both amounts are stored whichever field was left. Text that is no number is kept as typed
    // and counts as 0 in later sums.
    mstrJyunbiKin = txtJyoyoKin[0].trimmed();
    mstrTumitateKin = txtJyoyoKin[1].trimmed();
}

// Puts all that the other reserve leaves into this one and stores it at once, unlike
// txtKin_DblClick, which waits for validation.
void KengyoFuriwakeInput::txtJyoyoKin_DblClick(int k)
{
    if (k < 0 || k > 1 || !reservesEnabled)
        return;
    const vb::Decimal rest = valueOf(mstrLoadKin[6]) - valueOf(k == 0 ? mstrTumitateKin : mstrJyunbiKin);
    txtJyoyoKin[std::size_t(k)] = formatted(rest, "#,##0");
    (k == 0 ? mstrJyunbiKin : mstrTumitateKin) = txtJyoyoKin[std::size_t(k)];
}

bool KengyoFuriwakeInput::cmdOK_Click()
{
    const vb::Decimal total = valueOf(mstrLoadKin[6]);
    if (!total.isZero()) {
        // The two stored reserves must use up the retained earnings exactly: of 1,000,000, 400,000
        // and 600,000 pass, 400,000 and 500,000 do not. A total of zero skips this check and the
        // name checks.
        if (total != valueOf(mstrJyunbiKin) + valueOf(mstrTumitateKin)) {
            warn("準備金と積立金への振分け金額が正しくありません。　", QStringLiteral("修正して下さい"));
            return false;
        }
        // An account name is demanded only for a reserve that receives an amount.
        if (!valueOf(txtJyoyoKin[0]).isZero() && txtKName[0].trimmed().isEmpty()) {
            warn("準備金の科目名を入力して下さい。　", QStringLiteral("準備金"));
            return false;
        }
        if (!valueOf(txtJyoyoKin[1]).isZero() && txtKName[1].trimmed().isEmpty()) {
            warn("積立金の科目名を入力して下さい。　", QStringLiteral("積立金"));
            return false;
        }
    }
    return true;
}

// Until a construction part is entered, all sales are shown as side business.
void UriageFuriwakeInput::setUriageKin(const QString &sales)
{
    mstrUriageKin = sales;
    lblUriage = QStringLiteral("読込まれた売上高 ：  ") + formatted(valueOf(sales), "#,##0") + QStringLiteral(" 円");
    lblKengyo = QStringLiteral("兼業に係る金額 ：  ") + formatted(valueOf(sales), "#,##0") + QStringLiteral(" 円");
}

// Shared by typing and OK, so both apply the same limits, 0 and the full sales included.
bool UriageFuriwakeInput::checkEntry(const QString &entry)
{
    const std::optional<vb::Decimal> value = exact(entry);
    if (!value) {
        refuse(sayRefusal, "正しい金額を入力して下さい。　", kAmountTitle);
        return false;
    }
    if (*value < vb::Decimal(0)) {
        refuse(sayRefusal, "マイナスの金額は入力できません。　", kAmountTitle);
        return false;
    }
    if (*value > valueOf(mstrUriageKin)) {
        refuse(sayRefusal, "売上高の金額を超えています。　", kAmountTitle);
        return false;
    }
    return true;
}

void UriageFuriwakeInput::txtKoji_Change(const QString &text)
{
    txtKoji = text;
    const QString entry = text.trimmed();
    if (entry.isEmpty()) {
        lblKengyo = QStringLiteral("兼業に係る金額 ：  0 円");
        return;
    }
    if (checkEntry(entry)) {
        lblKengyo = QStringLiteral("兼業に係る金額 ：  ") + formatted(valueOf(mstrUriageKin) - valueOf(entry), "#,##0")
                    + QStringLiteral(" 円");
    }
}

void UriageFuriwakeInput::txtKoji_LostFocus()
{
    // A typed 0 becomes empty text under "#,###"; cmdOK_Click accepts that as well.
    if (const std::optional<vb::Decimal> value = exact(txtKoji))
        txtKoji = formatted(*value, "#,###");
}

void UriageFuriwakeInput::cmdAll_Click()
{
    txtKoji = formatted(valueOf(mstrUriageKin), "#,###");
    lblKengyo = QStringLiteral("兼業に係る金額 ：  0 円");
}

bool UriageFuriwakeInput::cmdOK_Click()
{
    const QString entry = txtKoji.trimmed();
    // An empty field is a valid answer, and KojiKin then returns empty text, not "0".
    return entry.isEmpty() || checkEntry(entry);
}

// Destination() returns a position in this list, so reordering the entries changes what a given
// number means.
const QStringList &KurinobeFuriwakeInput::destinations()
{
    static const QStringList items = {
        QStringLiteral("創立費"),   QStringLiteral("開業費"),   QStringLiteral("新株発行費"),
        QStringLiteral("社債発行費"), QStringLiteral("社債発行差金"), QStringLiteral("開発費"),
        QStringLiteral("無形固定資産のその他"), QStringLiteral("投資その他資産のその他"),
    };
    return items;
}

void KurinobeFuriwakeInput::setFuriwakeKin(const QString &amount)
{
    lblFuriwake = QStringLiteral("読込まれた金額 ：  ") + formatted(valueOf(amount), "#,###") + QStringLiteral(" 円");
}

bool KurinobeFuriwakeInput::cmdOK_Click()
{
    // Guards against a list without a selection, such as an index of -1.
    if (lstDest < 0 || lstDest >= destinations().size()) {
        warn("リストより振分け先を選択して下さい。　　", QStringLiteral("振分け先指定"));
        return false;
    }
    return true;
}

} // namespace fintrans
