// Company-information propagation into the application form and the change notice.

#include <basKihonReferring.h>
#include <openingfills.h>
#include <frmCompareKihon.h>
#include <frmKihonReferSelect.h>

#include <applicationstate.h>
#include <msgbox.h>

#include <date.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

struct Differences final
{
    QString items, kihon, paper;
};

Differences compare(const ApplicationState &state, int document)
{
    Differences d;
    const bool same = CompareKihonWithPaper(state, document, d.items, d.kihon, d.paper);
    EXPECT_EQ(same, d.items.isEmpty());
    return d;
}

} // namespace

TEST(KihonReferring, AbbreviatesCompanyTypes)
{
    const struct
    {
        const char *name, *copied, *compared;
    } cases[] = {
        {"株式会社山田建設", "（株）山田建設", "（株）山田建設"},
        {"山田協同組合", "山田（同）", ""},
        {"山田共同組合", "山田共同組合", "山田（同）"},
        // Two words: the copy abbreviates both, the comparison only the later one in the table.
        {"有限会社株式会社", "（有）（株）", "（有）株式会社"},
        {"山田建設", "山田建設", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(AbbreviateCompanyTypes(u(c.name)), u(c.copied)) << c.name;
        EXPECT_EQ(ComparisonAbbreviation(u(c.name)), u(c.compared)) << c.name;
    }
}

TEST(KihonReferring, ComparesWithTheApplicationForm)
{
    ScopedApplicationState scope;
    ApplicationState &s = scope.state();
    CompanyInfo &c = s.gtCompanyInfo;
    ApplicationForm &f = s.gtApplicationForm;

    // Nothing in the company information: nothing to compare.
    f.CorpName[1] = u("何か");
    EXPECT_TRUE(compare(s, 0).items.isEmpty());

    c.Names[0] = u("株式会社山田建設");
    f.CorpName[1] = u("（株）山田建設");
    c.Zip = {u("100"), QString()};   // incomplete: not compared
    f.Zip = {u("999"), u("9999")};
    c.Phone = {u("03"), u("1111"), u("2222")};
    f.HeadPhone = {u("03"), u("1111"), u("2223")};
    c.Address = {u("東京都"), u("千代田区"), u("一丁目")};
    f.Address[1] = u("東京都千代田区　一丁目");
    c.RepTitle[0] = u("代表取締役");
    f.RepTitle = u("代表取締役社長");
    c.Dates[5] = u("令和02年05月01日");
    f.ApplyDate = {u("令和"), 2, 5, 1};
    Differences d = compare(s, 0);
    EXPECT_EQ(d.items, u("役職\t電話番号\t"));

    // A date the reset filled with today's numbers names no era; its year is in today's era.
    const std::optional<vb::Era> today = vb::eraOf(vb::Today());
    ASSERT_TRUE(today.has_value());
    f.ApplyDate = {QString(), qint16(vb::Year(vb::Today()) - today->baseYear), 5, 1};
    c.Dates[5] = QStringLiteral("%1%2年05月01日").arg(today->name).arg(f.ApplyDate.Year, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(compare(s, 0).items, u("役職\t電話番号\t"));
    c.Dates[5] = u("令和02年05月01日");
    f.ApplyDate = {u("令和"), 2, 5, 1};
    EXPECT_EQ(d.kihon, u("代表取締役\t03-1111-2222\t"));
    EXPECT_EQ(d.paper, u("代表取締役社長\t03-1111-2223\t"));

    // An incomplete form date is reported as not entered; another date as its two-digit text.
    f.ApplyDate = {u("平成"), 0, 5, 1};
    EXPECT_EQ(compare(s, 0).paper, u("（未入力）\t代表取締役社長\t03-1111-2223\t"));
    f.ApplyDate = {u("平成"), 31, 4, 1};
    EXPECT_EQ(compare(s, 0).paper, u("平成31年04月01日\t代表取締役社長\t03-1111-2223\t"));

    // The addressee and the licensed trades of the licence dialog are compared as well; the
    // address takes line 2 of the company information.
    c.Addressee = u("関東地方整備局長");
    f.OfficeTitle = u("九州地方整備局長");
    s.gtLicensedTrades.Kinds[0] = 1;   // 土 一般
    s.gtLicensedTrades.Kinds[13] = 2;  // しゅ 特定
    f.Address[1] = u("東京都千代田区");
    d = compare(s, 0);
    EXPECT_EQ(d.items, u("申請日\t提出先\t住所\t役職\t電話番号\t許可を受けている建設業\t"));
    EXPECT_EQ(d.kihon, u("令和02年05月01日\t関東地方整備局長\t東京都千代田区　一丁目\t代表取締役\t03-1111-2222\t土(1)、しゅ(2)\t"));
    EXPECT_EQ(d.paper, u("平成31年04月01日\t九州地方整備局長\t東京都千代田区\t代表取締役社長\t03-1111-2223\t（未入力）\t"));
    s.gtApplicationExtra.Texts[0] = u("1#############2");  // the same marks, fewer fields
    f.OfficeTitle = c.Addressee;
    EXPECT_EQ(compare(s, 0).items, u("申請日\t住所\t役職\t電話番号\t"));

    // The application-form name 山田（同） is no match for 山田協同組合.
    ScopedApplicationState second;
    second.state().gtCompanyInfo.Names[0] = u("山田協同組合");
    second.state().gtApplicationForm.CorpName[1] = u("山田（同）");
    EXPECT_EQ(compare(second.state(), 0).items, u("商号又は名称\t"));
    // A name without a listed word against an empty form name is no difference.
    second.state().gtCompanyInfo.Names[0] = u("山田建設");
    second.state().gtApplicationForm.CorpName[1].clear();
    EXPECT_TRUE(compare(second.state(), 0).items.isEmpty());
    // Other documents compare nothing.
    EXPECT_TRUE(compare(s, 3).items.isEmpty());
}

// 提出先 is compared like with like: the company's addressee with or without the name of the
// bureau chief or governor is the same addressee, whatever blanks stand between them; the copy
// leaves such a 提出先 in its own wording and writes the addressee with the name otherwise.
TEST(KihonReferring, AddresseeIsComparedLikeWithLike)
{
    const struct
    {
        const char *addressee, *headName, *form;
        bool differs;
        const char *copied;
    } cases[] = {
        {"東京都知事", "", "東京都知事　武蔵野　花子", false, "東京都知事　武蔵野　花子"},
        {"東京都知事", "武蔵野　花子", "東京都知事　武蔵野　花子", false, "東京都知事　武蔵野　花子"},
        {"東京都知事", "武蔵野　花子", "東京都知事", false, "東京都知事"},
        {"東京都知事", "武蔵野 花子", "東京都知事 武蔵野花子 ", false, "東京都知事 武蔵野花子 "},
        {"東京都知事", "武蔵野　花子", "東京都知事　新宿　一郎", true, "東京都知事　武蔵野　花子"},
        {"東京都知事", "", "神奈川県知事", true, "東京都知事"},
        {"東京都知事", "", "東京都知事室", true, "東京都知事"},
        {"東京都知事", "武蔵野　花子", "", true, "東京都知事　武蔵野　花子"},
        {"", "武蔵野　花子", "自分で入力", false, "自分で入力"},
    };
    for (const auto &c : cases) {
        ScopedApplicationState scope;
        ApplicationState &s = scope.state();
        s.gtCompanyInfo.Addressee = u(c.addressee);
        s.gtCompanyInfo.HeadName = u(c.headName);
        s.gtApplicationForm.OfficeTitle = u(c.form);
        const Differences d = compare(s, 0);
        EXPECT_EQ(d.items, c.differs ? u("提出先\t") : QString()) << c.form;
        if (c.differs) {
            EXPECT_EQ(d.kihon, KihonAddresseeText(s.gtCompanyInfo) + u"\t") << c.form;
        }
        ApplyKihonToSinsei(s, false);
        EXPECT_EQ(s.gtApplicationForm.OfficeTitle, u(c.copied)) << c.form;
        EXPECT_TRUE(compare(s, 0).items.isEmpty()) << c.form;
    }
}

TEST(KihonReferring, ComparesWithTheChangeNotice)
{
    ScopedApplicationState scope;
    ApplicationState &s = scope.state();
    s.gtCompanyInfo.Zip = {u("100"), u("0001")};
    s.gtCompanyInfo.Address = {u("東京都"), u("千代田区"), u("一丁目")};
    s.gtCompanyInfo.RepName[0] = u("山田太郎");
    s.gtChangeNotice.Zip = {u("100"), u("0001")};
    s.gtChangeNotice.Address = {u("東京都千代田区"), u("二丁目")};
    s.gtChangeNotice.RepName = u("山田花子");
    const Differences d = compare(s, 8);
    EXPECT_EQ(d.items, u("住所\t代表者氏名\t"));
    EXPECT_EQ(d.kihon, u("一丁目\t山田太郎\t"));
    EXPECT_EQ(d.paper, u("二丁目\t山田花子\t"));
}

TEST(KihonReferring, CopiesOnlyWhatTheCompanyInformationHolds)
{
    ScopedApplicationState scope;
    ApplicationState &s = scope.state();
    CompanyInfo &c = s.gtCompanyInfo;
    c.Names[0] = u("株式会社山田建設");
    c.Zip = {u("100"), QString()};
    c.Address = {u("東京都"), u("千代田区"), u("一丁目")};
    c.Dates[5] = u("令和02年05月01日");
    c.Fax = {u("03"), QString(), QString()};
    ApplicationForm &f = s.gtApplicationForm;
    f.Email = u("残る@example.jp");
    f.RepTitle = u("残る");
    f.ApplyDate = {u("平成"), 30, 1, 1};
    c.Addressee = u("東京都知事");
    s.gtLicensedTrades.Kinds[0] = 1;
    s.gtLicensedTrades.Kinds[1] = 1;
    s.gtLicensedTrades.Kinds[7] = 2;
    ApplyKihonToSinsei(s, false);
    EXPECT_EQ(f.OfficeTitle, u("東京都知事"));
    EXPECT_EQ(s.gtApplicationExtra.Texts[0], u("1#1######2####################"));
    EXPECT_EQ(f.CorpName[1], u("（株）山田建設"));
    EXPECT_EQ(f.Zip, (PostalCode{u("100"), QString()}));
    EXPECT_EQ(f.Address[1], u("東京都千代田区　一丁目"));
    EXPECT_EQ(f.Email, u("残る@example.jp"));
    EXPECT_EQ(f.RepTitle, u("残る"));
    EXPECT_EQ(f.HeadFax, (PhoneNumber{u("03"), QString(), QString()}));
    // The era comes with the year: 令和2 is not 平成2.
    EXPECT_EQ(f.ApplyDate, (EraDate{u("令和"), 2, 5, 1}));
    EXPECT_TRUE(s.gbDataChanged);
    Differences d = compare(s, 0);
    EXPECT_TRUE(d.items.isEmpty()) << d.items.toStdString();

    ApplyKihonToHenkou(s, false);
    EXPECT_EQ(s.gtChangeNotice.Address, (std::array<QString, 2>{u("東京都千代田区"), u("一丁目")}));
    EXPECT_EQ(s.gtChangeNotice.CorpName, u("（株）山田建設"));
    EXPECT_TRUE(compare(s, 8).items.isEmpty());

    // With force every value is copied, the empty ones included.
    ApplyKihonToHenkou(s, true);
    EXPECT_EQ(s.gtChangeNotice.RepName, QString());
}

TEST(KihonReferring, FirstActivationCopiesOrAsks)
{
    ScopedApplicationState scope;
    ApplicationState &s = scope.state();
    s.gtCompanyInfo.RepName[0] = u("山田太郎");
    SetCompareKihon(true);
    msgbox::scriptAnswers({});
    // An untouched change notice takes the company information without a question.
    EXPECT_TRUE(ReferKihonOnFirstActivation(8, nullptr));
    EXPECT_EQ(s.gtChangeNotice.RepName, u("山田太郎"));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());

    // A filled one that differs asks; No leaves it.
    s.gtChangeNotice.RepName = u("山田花子");
    msgbox::scriptAnswers({msgbox::vbNo});
    EXPECT_FALSE(ReferKihonOnFirstActivation(8, nullptr));
    EXPECT_EQ(s.gtChangeNotice.RepName, u("山田花子"));
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].title, u("入力内容更新"));

    // With the switch off nothing is compared.
    SetCompareKihon(false);
    msgbox::scriptAnswers({});
    EXPECT_FALSE(ReferKihonOnFirstActivation(8, nullptr));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    SetCompareKihon(true);
    msgbox::resetScript();
}

// What the windows fill in without a question as they open, shared with the print layer: only
// into an untouched document, the data changed only when a document did.
TEST(KihonReferring, UntouchedDocumentsAreFilledWithoutAQuestion)
{
    ScopedApplicationState scope;
    ApplicationState &s = scope.state();
    msgbox::scriptAnswers({});
    // An empty company information copies nothing and leaves nothing to save.
    EXPECT_FALSE(FillUnopenedDocuments(s));
    EXPECT_FALSE(s.gbDataChanged);

    s.gtCompanyInfo.Names[0] = u("株式会社山田建設");
    s.gtCompanyInfo.RepName[0] = u("山田太郎");
    s.gtLicensedTrades.Kinds[1] = 1;
    s.gtChangeNotice.RepTitle = u("社長");  // the notice holds a value of its own
    EXPECT_TRUE(FillUnopenedDocuments(s));
    EXPECT_TRUE(s.gbDataChanged);
    EXPECT_EQ(s.gtApplicationForm.CorpName[1], u("（株）山田建設"));
    EXPECT_EQ(s.gtApplicationForm.RepName[1], u("山田太郎"));
    EXPECT_EQ(s.gtApplicationExtra.Texts[0], u("#1##########################"));
    EXPECT_TRUE(s.gtChangeNotice.CorpName.isEmpty());
    EXPECT_TRUE(s.gtChangeNotice.RepName.isEmpty());
    EXPECT_TRUE(s.gtAttachedTable.Applicant.isEmpty());  // the notice names nobody

    // The attached table's empty applicant takes the notice's trade name, once the notice was
    // filled in the same round; a name of its own stays.
    ApplicationState fresh;
    fresh.gtCompanyInfo.Names[0] = u("株式会社山田建設");
    EXPECT_TRUE(FillUnopenedDocuments(fresh));
    EXPECT_EQ(fresh.gtAttachedTable.Applicant, u("（株）山田建設"));
    fresh.gtAttachedTable.Applicant = u("山田");
    fresh.gbDataChanged = false;
    EXPECT_FALSE(FillUnopenedDocuments(fresh));
    EXPECT_EQ(fresh.gtAttachedTable.Applicant, u("山田"));
    EXPECT_FALSE(fresh.gbDataChanged);

    // Once filled, a later change of the company information is not taken without the question.
    s.gbDataChanged = false;
    s.gtCompanyInfo.RepName[0] = u("山田花子");
    EXPECT_FALSE(FillUntouchedPaper(s, kKihonSinseiDocument));
    EXPECT_EQ(s.gtApplicationForm.RepName[1], u("山田太郎"));
    EXPECT_FALSE(s.gbDataChanged);
    // A licensed trade alone makes the form one that holds values.
    ApplicationState traded;
    traded.gtApplicationExtra.Texts[0] = u("#1##########################");
    traded.gtCompanyInfo.RepName[0] = u("山田花子");
    EXPECT_FALSE(FillUntouchedPaper(traded, kKihonSinseiDocument));
    EXPECT_TRUE(traded.gtApplicationForm.RepName[1].isEmpty());
    // Documents without such a copy are left alone.
    EXPECT_FALSE(FillUntouchedPaper(s, 3));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    msgbox::resetScript();
}

// The fill of an untouched form writes only into the fields that hold nothing: whatever the
// clerk put into the form beside the fields that decide it is untouched stays, while the empty
// fields around it take the company information. The date a new form starts with (today's
// numbers, no era) is the form's own and gives way to the company's application date.
TEST(KihonReferring, TheFillOfAnUntouchedFormKeepsWhatItHolds)
{
    const auto held = [](EraDate date) {
        ApplicationState s;
        s.gtApplicationForm.ApplyDate = date;
        return s;
    };
    const EraDate typed{u("令和"), 5, 3, 3};
    const EraDate newForm{QString(), 7, 6, 1};  // as a reset leaves it
    const EraDate yearOnly{u("令和"), 5, 0, 0};
    const EraDate companyDate{u("令和"), 6, 4, 1};
    struct Case
    {
        const char *what;
        ApplicationState state;
        EraDate date;  // the application date after the fill
    };
    ApplicationState agent;
    agent.gtApplicationForm.AgentName = u("代理行政書士事務所");
    agent.gtApplicationForm.AgentZip = PostalCode{u("060"), u("0001")};
    agent.gtApplicationForm.Extension = u("123");
    agent.gtApplicationForm.Address[0] = u("サッポロシ");
    agent.gtApplicationForm.ApplyDate = typed;
    const Case cases[] = {
        {"a typed date", held(typed), typed},
        {"a date with its year typed only", held(yearOnly), yearOnly},
        {"a new form's date", held(newForm), companyDate},
        {"an emptied date", held(EraDate{}), companyDate},
        {"agent, extension, reading and a typed date", agent, typed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ApplicationState s = c.state;
        s.gtCompanyInfo.Names[0] = u("株式会社山田建設");
        s.gtCompanyInfo.RepName[0] = u("山田太郎");
        s.gtCompanyInfo.Dates[5] = u("令和6年4月1日");
        ASSERT_FALSE(PaperHasKihonValues(s, kKihonSinseiDocument));
        const ApplicationForm before = s.gtApplicationForm;
        EXPECT_TRUE(FillUntouchedPaper(s, kKihonSinseiDocument));
        const ApplicationForm &f = s.gtApplicationForm;
        EXPECT_EQ(f.CorpName[1], u("（株）山田建設"));
        EXPECT_EQ(f.RepName[1], u("山田太郎"));
        EXPECT_EQ(f.ApplyDate.Era, c.date.Era);
        EXPECT_EQ(f.ApplyDate.Year, c.date.Year);
        EXPECT_EQ(f.ApplyDate.Month, c.date.Month);
        EXPECT_EQ(f.ApplyDate.Day, c.date.Day);
        EXPECT_EQ(f.AgentName, before.AgentName);
        EXPECT_TRUE(f.AgentZip == before.AgentZip);
        EXPECT_EQ(f.Extension, before.Extension);
        EXPECT_EQ(f.Address[0], before.Address[0]);
    }
    // The clerk's own copy (基本情報参照 and the agreed comparison) still takes every given
    // company value, the date among them.
    ApplicationState s = held(typed);
    s.gtCompanyInfo.Dates[5] = u("令和6年4月1日");
    ApplyKihonToSinsei(s, false);
    EXPECT_EQ(s.gtApplicationForm.ApplyDate.Year, 6);
}

// A document whose window is open is the window's: the windows made its opening fills, and it is
// read as it stands, emptied by the clerk or not. Once its windows are gone it is filled as its
// next opening would fill it. The attached table takes the notice's trade name as the notice is
// shown, filled or not.
TEST(KihonReferring, DocumentsWithAnOpenWindowAreNotFilled)
{
    ApplicationState s;
    s.gtCompanyInfo.Names[0] = u("株式会社山田建設");
    NoteDocumentWindowOpened(kKihonSinseiDocument);
    NoteDocumentWindowOpened(kKihonHenkouDocument);
    NoteDocumentWindowOpened(kKihonHenkouDocument);
    NoteDocumentWindowClosed(kKihonHenkouDocument);  // another window of the notice lives
    EXPECT_FALSE(FillUnopenedDocuments(s));
    EXPECT_TRUE(s.gtApplicationForm.CorpName[1].isEmpty());
    EXPECT_TRUE(s.gtChangeNotice.CorpName.isEmpty());
    EXPECT_TRUE(s.gtAttachedTable.Applicant.isEmpty());
    EXPECT_TRUE(ShownNoticeTradeName(s).isEmpty());

    NoteDocumentWindowClosed(kKihonHenkouDocument);
    EXPECT_EQ(ShownNoticeTradeName(s), u("（株）山田建設"));
    // The table's window open: the notice is filled, the table is the window's.
    ApplicationState table = s;
    NoteDocumentWindowOpened(kAttachedTableDocument);
    EXPECT_TRUE(FillUnopenedDocuments(table));
    EXPECT_EQ(table.gtChangeNotice.CorpName, u("（株）山田建設"));
    EXPECT_TRUE(table.gtAttachedTable.Applicant.isEmpty());
    NoteDocumentWindowClosed(kAttachedTableDocument);
    // The table's window takes the name the notice would show, its own notice still untouched.
    EXPECT_TRUE(FillAttachedTableApplicant(s));
    EXPECT_EQ(s.gtAttachedTable.Applicant, u("（株）山田建設"));
    EXPECT_TRUE(s.gtChangeNotice.CorpName.isEmpty());

    NoteDocumentWindowClosed(kKihonSinseiDocument);
    EXPECT_FALSE(DocumentWindowOpened(kKihonSinseiDocument));
    EXPECT_TRUE(FillUnopenedDocuments(s));
    EXPECT_EQ(s.gtApplicationForm.CorpName[1], u("（株）山田建設"));
}

TEST(KihonReferring, ComparisonWindowShowsTheListsAndStoresTheSwitch)
{
    SetCompareKihon(true);
    {
        frmCompareKihon window;
        window.setPaperName(u("一般競争(指名競争)参加資格審査申請書変更届"));
        window.setLists(u("住所\t役職"), u("一丁目\t社長"), u("二丁目\t"));
        EXPECT_EQ(window.lblMsg[0]->text(),
                  u("基本情報の内容と一般競争(指名競争)参加資格審査申請書変更届の入力内容に以下のような違いが見つかりました。"));
        ASSERT_EQ(window.vfaData->rowCount(), 2);
        EXPECT_EQ(window.vfaData->item(1, 0)->text(), u("役職"));
        EXPECT_EQ(window.vfaData->item(1, 1)->text(), u("社長"));
        EXPECT_EQ(window.vfaData->item(0, 2)->text(), u("二丁目"));
        EXPECT_EQ(window.vfaData->horizontalHeaderItem(2)->text(), u("一般競争(指名競争)参加資格審査申請書変更届のデータ"));
        EXPECT_TRUE(window.chkOption->isChecked());
        window.chkOption->setChecked(false);
        window.cmdSansyo->click();
        EXPECT_FALSE(window.bCancel());
    }
    EXPECT_FALSE(IsCompareKihonOn());
    {
        frmCompareKihon window;
        EXPECT_EQ(window.lblMsg[1]->text(), u("基本情報の内容を書類のデータに反映させてもよろしいですか？"));
        EXPECT_FALSE(window.chkOption->isChecked());
        window.chkOption->setChecked(true);
        window.cmdCancel->click();
        EXPECT_TRUE(window.bCancel());
    }
    EXPECT_TRUE(IsCompareKihonOn());
}

TEST(KihonReferring, ComparisonWindowShowsEveryHeaderWhole)
{
    frmCompareKihon window;
    window.setPaperName(u("一般競争(指名競争)参加資格審査申請書変更届"));
    window.setLists(u("住所\t提出先"), u("神奈川県横浜市中区山下町51番地1号　横浜シーサイドビルディング東館12階\t東京都知事"),
                    u("東京都\t（未入力）"));
    window.show();
    QApplication::processEvents();
    const QHeaderView *header = window.vfaData->horizontalHeader();
    for (int column = 0; column < 3; ++column) {
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << column;
        for (int row = 0; row < window.vfaData->rowCount(); ++row) {
            const QTableWidgetItem *item = window.vfaData->item(row, column);
            const QFont font = item->font();
            EXPECT_GT(window.vfaData->columnWidth(column), QFontMetrics(font).horizontalAdvance(item->text()))
                << row << " " << column;
        }
    }
}

TEST(KihonReferring, EraFiscalYear)
{
    EXPECT_EQ(GetEraFiscalYear(vb::DateSerial(2020, 3, 31).serial()), 1);
    EXPECT_EQ(GetEraFiscalYear(vb::DateSerial(2020, 4, 1).serial()), 2);
    EXPECT_EQ(GetEraFiscalYear(vb::DateSerial(2018, 1, 15).serial()), 29);
}

TEST(KihonReferring, DocumentChoiceWindow)
{
    SetCompareKihon(true);
    msgbox::scriptAnswers({});
    frmKihonReferSelect window;
    EXPECT_FALSE(window.chkReferSyorui[0]->isEnabled());
    window.ReferSelect(1);
    window.ReferSelect(2);
    EXPECT_TRUE(window.IsReferSelect(1));
    EXPECT_FALSE(window.IsReferSelect(2));
    // Select-all and clear-all touch only the enabled boxes.
    window.cmdAllSel->click();
    EXPECT_FALSE(window.IsReferSelect(0));
    window.cmdAllClear->click();
    EXPECT_FALSE(window.IsReferSelect(1));
    // OK without a box keeps the window and says why.
    window.cmdOK->click();
    EXPECT_TRUE(window.Canceled());
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].title, u("書類の選択"));
    window.cmdAllSel->click();
    window.chkHiding->setChecked(true);
    window.cmdOK->click();
    EXPECT_FALSE(window.Canceled());
    EXPECT_FALSE(IsCompareKihonOn());
    SetCompareKihon(true);
    msgbox::resetScript();
}
