// The helpers the importers share for the host's company data: splitting names, postal codes,
// phone numbers and addresses, and the converter's database slots.

#include <libraryhooks.h>
#include <mdlClicksDB.h>
#include <msgbox.h>

#include <databaseobject.h>
#include <sqlitefixture.h>
#include <testsupport.h>

#include <gtest/gtest.h>

#include <QStringList>

using namespace fintrans;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

TEST(ImportTextHelpers, NamesPostalCodesPhoneNumbersAndAddresses)
{
    // The first space, wide or narrow, ends the family name. A run of spaces counts as one break,
    // later spaces stay in the given name, and a leading space leaves the family name empty.
    const struct { const char *name, *family, *given; } names[] = {
        {"山田　太郎", "山田", "太郎"},       {"山田 太郎", "山田", "太郎"},   {"山田 太 郎", "山田", "太 郎"},
        {"佐藤", "佐藤", ""},                 {"　佐藤 花子 ", "", "佐藤 花子"}, {"", "", ""},
        {"山田　　太郎", "山田", "太郎"},
    };
    for (const auto &n : names) {
        // Both outputs start with a filler, so a helper that leaves one unset fails the
        // comparison.
        QString family = u8("x"), given = u8("x");
        SplitName(u8(n.name), family, given);
        EXPECT_EQ(family + u'|' + given, u8(n.family) + u'|' + u8(n.given)) << n.name;
    }
    // Wide digits and dashes are read like narrow ones. The first part is the first three
    // characters whatever they are, so "12-3456" gives "12-".
    const struct { const char *zip, *first, *second; } zips[] = {
        {"123-4567", "123", "4567"}, {"１２３－４５６７", "123", "4567"}, {"1234567", "123", "4567"},
        {"12", "12", ""},            {"12-3456", "12-", "3456"},
    };
    for (const auto &z : zips) {
        QString first = u8("x"), second = u8("x");
        SplitZipCode(u8(z.zip), first, second);
        EXPECT_EQ(first + u'|' + second, u8(z.first) + u'|' + u8(z.second)) << z.zip;
    }
    // Groups are filled from the right: a lone group is the last part, and of the four in
    // "+81-3-1234-5678" the country code drops out. Without separators the number is still
    // divided.
    const struct { const char *phone, *p1, *p2, *p3; } phones[] = {
        {"03-1234-5678", "03", "1234", "5678"},   {"0312345678", "03", "1234", "5678"},
        {"(03)1234-5678", "03", "1234", "5678"},  {"０３－１２３４－５６７８", "03", "1234", "5678"},
        {"03-123-4567", "03", "123", "4567"},     {"+81-3-1234-5678", "3", "1234", "5678"},
        {"5678", "", "", "5678"},
    };
    for (const auto &p : phones) {
        QString a = u8("x"), b = u8("x"), c = u8("x");
        SplitTelNo(u8(p.phone), a, b, c);
        EXPECT_EQ((QStringList{a, b, c}), (QStringList{u8(p.p1), u8(p.p2), u8(p.p3)})) << p.phone;
    }
    // Without a known prefecture at the start, that part is empty and the whole address stays in
    // the rest.
    const struct { const char *address, *prefecture, *rest; } addresses[] = {
        {"東京都千代田区霞が関", "東京都", "千代田区霞が関"}, {"北海道札幌市", "北海道", "札幌市"},
        {"沖縄県那覇市", "沖縄県", "那覇市"},                 {"千代田区霞が関", "", "千代田区霞が関"},
    };
    for (const auto &a : addresses) {
        QString prefecture = u8("x"), rest = u8("x");
        SplitAddress(u8(a.address), prefecture, rest);
        EXPECT_EQ(prefecture + u'|' + rest, u8(a.prefecture) + u'|' + u8(a.rest)) << a.address;
    }
}

TEST(ImportDatabaseSlots, OpenAndCloseWithoutShowingAnything)
{
    ConverterSettings &settings = converterSettings();
    // The settings are shared by the whole program, so a copy is kept and put back at the end.
    const ConverterSettings saved = settings;
    // Both slots start empty, which makes the failed open and the closes below meet a known state.
    settings.gobjClicksWorkspace = nullptr;
    settings.gobjClicksDatabase = nullptr;
    const QString folder = testsupport::freshFolder(QStringLiteral("ssledgers-db"));
    // No answers are scripted; the check near the end expects that no message was shown, even for
    // the failed opens.
    msgbox::scriptAnswers({});

    EXPECT_FALSE(OpenClicksDB(folder + QStringLiteral("/none.mdb")));
    EXPECT_FALSE(settings.gobjClicksWorkspace) << "a missing path creates no workspace";
    // Closing an empty slot reports False.
    EXPECT_FALSE(CloseClicksDB());
    EXPECT_FALSE(CloseSubDB());

    const QString path = folder + QStringLiteral("/sub.db");
    ASSERT_TRUE(testsupport::makeSqliteFile(path, {QStringLiteral("CREATE TABLE t (a LONG)")}));
    ASSERT_TRUE(OpenSubDB(path));
    EXPECT_NE(database::DatabaseObject::of(subDatabase()), nullptr);
    EXPECT_TRUE(settings.gobjClicksWorkspace);
    // A file that is no database: False, and the sub slot is emptied.
    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/text.db"), "no database"));
    EXPECT_FALSE(OpenSubDB(folder + QStringLiteral("/text.db")));
    EXPECT_EQ(subDatabase(), nullptr);
    // The failed open has already emptied the slot, so there is nothing left to close.
    EXPECT_FALSE(CloseSubDB());

    ASSERT_TRUE(OpenClicksDB(path));
    EXPECT_NE(database::DatabaseObject::of(settings.gobjClicksDatabase.data()), nullptr);
    EXPECT_TRUE(CloseClicksDB());
    EXPECT_FALSE(settings.gobjClicksDatabase);
    EXPECT_FALSE(settings.gobjClicksWorkspace) << "closing the Clicks slot lets go of the workspace";
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    msgbox::resetScript();
    settings = saved;
}

} // namespace
