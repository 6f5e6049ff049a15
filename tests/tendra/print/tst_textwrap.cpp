#include <cstdfont.h>
#include <textwrap.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

using namespace print;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Ten pixels per Shift-JIS byte, twenty high: a full-width character is 20 x 20.
QSizeF fixedMeasure(const QString &text)
{
    return QSizeF(10.0 * GetAnsiByteLength(text), 20);
}

// Real texts of the forms: the addresses, remarks, work and office names and officer titles of
// the tests and of a company's data as its clerk enters it, and those the clerks found wrapped
// badly.
const char *const kCorpus[] = {
    // Addresses.
    "京都府京都市中京区壬生坊城交通局前上る北町１２番地",
    "京都府京都市中京区西ノ京星池交通局前上る北町１２番地",
    "京都府京都市中京区西ノ京中御門交通局前上る北町１２番地",
    "京都府京都市中京区西ノ京北聖町交通局前上る北町１２番地",
    "京都府京都市下京区四条烏丸東入長刀鉾町２０番地　四条ビル３階",
    "京都府京都市下京区烏丸四条下る水銀屋町６２０番地の１　烏丸ビル５階",
    "京都府京都市中京区河原町通御池下る下丸屋町３９０番地　河原町御池ビル３階",
    "京都府京都市中京区西洞院通蛸薬師下ル古西町４４０番地　京都ビル３階",
    "京都府京都市中京区烏丸通御池上る　京都御池中央ビルディング",
    "神奈川県横浜市西区みなとみらい二丁目３番１号　ランドマークタワー",
    "東京都千代田区丸の内一丁目２番地の４５第一ビル２１階",
    "東京都港区虎ノ門四丁目3番1号城山トラストタワー",
    "北海道札幌市中央区南三条西五丁目１０番地　すすきのセンタービル８階",
    "沖縄県うるま市みどり町一丁目１番１号　うるまビル",
    "北海道旭川市四条通８丁目２番地　旭川四条ビル４階",
    "福岡県福岡市博多区博多駅中央街８番１号　ＪＲＪＰ博多ビル",
    "横浜市中区山下町二丁目１５番地の３　青嶺山下町ビルディング８階",
    "宇都宮市馬場通り四丁目１番１号　宇都宮馬場通りビル６階",
    "大阪府大阪市北区梅田一丁目３番１号　大阪駅前第一ビル１０階",
    "赤坂一丁目12番32号　Ark Mori Building",
    // Remarks.
    "現場代理人として交通局前上る北町の現場担当",
    "本社ビルは主に烏丸通りに面した区画にある",
    "本社　つくば市竹園一丁目２番地の現場を担当",
    "※ひたちなか市の現場を担当",
    "本社　すすきの駅前営業所に常駐",
    "令和６年４月よりさいたま市の現場を担当",
    "現場の安全対策を担当",
    "育児短時間勤務（令和７年３月まで）、現場への配置は日勤の工事に限る",
    "専任技術者（土木一式・とび・土工・舗装・しゅんせつ・水道施設）",
    "監理技術者資格者証　第００３２５６７８号（有効期限：令和９年３月３１日）",
    "関連会社（青嶺メンテナンス株式会社）へ出向中、令和８年３月末帰任予定",
    // Work, office and building names.
    "電気設備工事",
    "プレストレスト・コンクリート工事",
    "横浜支店港北ニュータウン営業所",
    "テンドラ建設株式会社　大阪駅前第一ビル営業所",
    "サンシャインコーポすすきの",
    "サンシャインコーポ北十二条",
    "ＡＢＣ法律事務所",
    "第５リゾートビル管理事務所",
    // Officer titles.
    "取締役常務執行役員土木本部長兼安全品質管理室長",
    "東京支店副支店長兼工事部長（土木・舗装担当）",
    "代表取締役社長執行役員",
    "工事部営業所技術管理本部長代理(　 北館)",
};

QString withoutBlanks(const QStringList &lines)
{
    QString text = lines.join(QString());
    text.remove(QLatin1Char(' '));
    text.remove(QChar(0x3000));
    return text;
}

// What the lines the wrap chose cost, line by line from the first, and whether they keep the
// text: each fits the width and ends where a line may, and one starts where the last ended.
WrapCost costOf(const ParagraphWrap &wrap, const QList<WrapLine> &lines, const BoxLines &box, double width)
{
    WrapCost cost;
    qsizetype start = 0;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const WrapLine &line = lines.at(index);
        EXPECT_EQ(line.start, start);
        EXPECT_TRUE(wrap.mayEnd(line.end) && line.end <= wrap.longestEnd(line.start));
        EXPECT_LE(fixedMeasure(wrap.text(line)).width(), width);
        cost += wrap.lineCost(line, index, box);
        start = wrap.nextStart(line.end);
    }
    if (start < wrap.size())
        cost += wrap.droppedCost(start);
    return cost;
}

// The fewest lines the rest of a paragraph takes from each start: each line as long as it may
// be.
QList<qsizetype> fewestLines(const ParagraphWrap &wrap)
{
    QList<qsizetype> fewest(wrap.size() + 1, 0);
    for (qsizetype start = wrap.size() - 1; start >= 0; --start) {
        const qsizetype end = wrap.longestEnd(start);
        fewest[start] = end == start ? 0 : 1 + fewest.at(wrap.nextStart(end));
    }
    return fewest;
}

// Every layout of the paragraphs, depth first over the ends of their lines, that could cost
// less than `bound`: a layout is left only where what its lines so far cost, with the lines
// over the box that the rest must still take at the least, is already no less than the bound
// (every line costs nothing less than nothing, so no layout that begins so can cost less).
// Gives the cheapest found below the bound and counts the lines it weighed; a search that
// would weigh more than a bound of its own stops, and says so.
struct Search final
{
    static constexpr qint64 kMostWeighed = 5'000'000;

    QList<const ParagraphWrap *> paragraphs;
    BoxLines box;
    WrapCost bound;
    QList<QList<qsizetype>> fewest;
    std::optional<WrapCost> cheapest;
    qint64 weighed = 0;
    // With `attain`, layouts of the bound's own cost are weighed too, and `attained` says
    // whether one was found.
    bool attain = false;
    bool attained = false;

    void run()
    {
        for (const ParagraphWrap *wrap : paragraphs)
            fewest.append(fewestLines(*wrap));
        from(0, 0, 0, {});
    }

    // The fewest lines from `start` of paragraph `p` to the end of the text.
    qsizetype fewestFrom(qsizetype p, qsizetype start) const
    {
        qsizetype lines = fewest.at(p).at(std::min(start, paragraphs.at(p)->size()));
        for (qsizetype q = p + 1; q < paragraphs.size(); ++q)
            lines += fewest.at(q).at(0);
        return lines;
    }

    void from(qsizetype p, qsizetype start, qsizetype index, const WrapCost &sofar)
    {
        if (p == paragraphs.size()) {
            if (sofar < bound && (!cheapest || sofar < *cheapest))
                cheapest = sofar;
            attained = attained || sofar == bound;
            return;
        }
        const ParagraphWrap &wrap = *paragraphs.at(p);
        if (start >= wrap.size()) {
            from(p + 1, 0, index, sofar);
            return;
        }
        const qsizetype longest = wrap.longestEnd(start);
        if (longest == start) {
            from(p + 1, 0, index, sofar + wrap.droppedCost(start));
            return;
        }
        for (qsizetype end = start + 1; end <= longest && weighed <= kMostWeighed; ++end) {
            if (!wrap.mayEnd(end))
                continue;
            ++weighed;
            const WrapCost cost = sofar + wrap.lineCost({start, end}, index, box);
            const qsizetype next = wrap.nextStart(end);
            WrapCost least = cost;
            // The lines still to come stand at index + 1 on; those from the box's last on are over.
            if (box.held != kAnyLines)
                least.over += std::max<qsizetype>(0, index + 1 + fewestFrom(p, next) - std::max(box.held, index + 1));
            if (least < bound || (attain && least == bound))
                from(p, next, index + 1, cost);
        }
    }
};

// The boxes a text is tried in: none, and from none to two lines more than the fewest it
// takes, its lines clear of the rules or the last of them not.
QList<BoxLines> boxesFor(qsizetype fewest)
{
    QList<BoxLines> boxes = {BoxLines{}};
    for (qsizetype held = 0; held <= fewest + 2; ++held) {
        boxes.append({held, held});
        if (held > 0)
            boxes.append({held, held - 1});
    }
    return boxes;
}

} // namespace

// The wrap's layout is the least of all layouts in the stated order, proven against a search
// of every layout of the paragraph (every place a line may end, whatever it parts), for every
// text of the corpus at every width of 4 to 24 full-width characters and every box from none
// to one line more than the text takes, its lines clear of the rules or the last of them not:
// the search finds no layout that costs less, and where a layout fits the box the wrap's does.
TEST(WrapSearch, NoLayoutCostsLessThanTheWrapsOverTheCorpus)
{
    const TextMeasure measure = fixedMeasure;
    qint64 cases = 0;
    qint64 weighed = 0;
    for (const char *text : kCorpus) {
        const QString paragraph = u8(text);
        for (int characters = 4; characters <= 24; ++characters) {
            const double width = 20.0 * characters;
            ParagraphWrap wrap(paragraph, width, measure);
            for (const BoxLines &box : boxesFor(fewestLines(wrap).at(0))) {
                ++cases;
                wrap.solve(box, {WrapCost{}});
                const QList<WrapLine> lines = wrap.lines(0);
                const WrapCost chosen = costOf(wrap, lines, box, width);
                EXPECT_EQ(chosen, wrap.least(0)) << text << " " << characters;
                Search search{{&wrap}, box, chosen};
                search.run();
                weighed += search.weighed;
                EXPECT_FALSE(search.cheapest.has_value())
                    << text << " at " << characters << " characters in " << box.held << " lines: a layout costs less";
                ASSERT_LE(search.weighed, Search::kMostWeighed)
                    << text << " at " << characters << " characters in " << box.held << " lines: too many layouts";
                // Where the text can keep to the box, the wrap's lines do.
                if (box.held != kAnyLines && fewestLines(wrap).at(0) <= box.held)
                    EXPECT_LE(lines.size(), box.held) << text << " " << characters;
            }
        }
    }
    EXPECT_GT(cases, 10000);
    RecordProperty("layouts_weighed", std::to_string(weighed));
    std::printf("%lld boxes, %lld lines weighed\n", static_cast<long long>(cases), static_cast<long long>(weighed));
}

// A text of paragraphs is weighed whole: the lines one paragraph takes decide where the next
// starts in the box, and no layout of all of them together costs less than the wrap's.
TEST(WrapSearch, ParagraphsAreWeighedTogether)
{
    const TextMeasure measure = fixedMeasure;
    const char *const kTexts[] = {
        "現場代理人として交通局前上る北町の現場担当\r\n安全対策を担当",
        "本社　すすきの駅前営業所\r\n\r\n京都府京都市中京区西ノ京星池交通局前上る北町１２番地",
        "監理技術者資格者証\r\n第００３２５６７８号（有効期限：令和９年３月３１日）",
    };
    for (const char *text : kTexts) {
        const QStringList paragraphs = u8(text).split(QStringLiteral("\r\n"));
        for (int characters = 5; characters <= 14; ++characters) {
            const double width = 20.0 * characters;
            std::vector<ParagraphWrap> wraps;
            wraps.reserve(std::size_t(paragraphs.size()));
            qsizetype fewest = 0;
            for (const QString &paragraph : paragraphs) {
                wraps.emplace_back(paragraph, width, measure);
                fewest += fewestLines(wraps.back()).at(0);
            }
            for (const BoxLines &box : boxesFor(fewest)) {
                const WrappedText wrapped = wrapText(u8(text), width, box, measure);
                QList<const ParagraphWrap *> each;
                for (const ParagraphWrap &wrap : wraps)
                    each.append(&wrap);
                Search search{each, box, wrapped.cost};
                search.attain = true;
                search.run();
                EXPECT_FALSE(search.cheapest.has_value())
                    << text << " at " << characters << " characters in " << box.held << " lines: a layout costs less";
                ASSERT_LE(search.weighed, Search::kMostWeighed) << text;
                // The wrap's cost is that of a layout, and its lines hold the text.
                EXPECT_TRUE(search.attained) << text << " at " << characters << " characters in " << box.held;
                EXPECT_EQ(withoutBlanks(wrapped.lines), withoutBlanks(paragraphs)) << text;
                if (box.held != kAnyLines && fewest <= box.held)
                    EXPECT_LE(wrapped.lines.size(), box.held) << text << " " << characters;
            }
        }
    }
}
