/*
 * Looks up a paper's name and size by its number in one fixed table. Both public functions go
 * through the same range check, so an unknown number gives an empty name or a size of 0 x 0
 * instead of an error. The size is always worked out from the shorter and the longer side, which
 * makes the order of the two in the table unimportant.
 */
#include "papersize.h"

#include <geometry.h>

#include <algorithm>

namespace print {

namespace {

struct Paper
{
    // UTF-8 bytes, turned into a QString in paperName().
    const char *name;
    qint32 width;   // twips, as listed; GetPaperSize orders the two sides itself
    qint32 height;
};

// Millimetres at 56.7 twips each, inches at 1440, rounded to whole twips. The names that
// end in "mm" keep their trailing blank.
const Paper kPapers[] = {
    {"レター、8 1/2 x 11 インチ", 12240, 15840},
    {"レター スモール、8 1/2 x 11 インチ", 12240, 15840},
    {"タブロイド、11 x 17 インチ", 15840, 24480},
    {"レジャー、17 x 11 インチ", 15840, 24480},
    {"リーガル、8 1/2 x 14 インチ", 12240, 20160},
    {"ステートメント、5 1/2 x 8 1/2 インチ", 7920, 12240},
    {"エグゼクティブ、7 1/2 x 10 1/2 インチ", 10800, 15120},
    {"A3、297 x 420 mm ", 16840, 23814},
    {"A4、210 x 297 mm ", 11907, 16840},
    {"A4 Small、210 x 297 mm ", 11907, 16840},
    {"A5、148 x 210 mm ", 8392, 11907},
    {"B4、257 x 364 mm ", 14572, 20639},
    {"B5、182 x 257 mm ", 10319, 14572},
    {"フォリオ、8 1/2 x 13 インチ", 12240, 18720},
    {"クォート、215 x 275 mm ", 12191, 15593},
    {"10 x 14 インチ", 14400, 20160},
    {"11 x 17 インチ", 15840, 24480},
    {"ノート、8 1/2 x 11 インチ", 12240, 15840},
    {"封筒 #9、3 7/8 x 8 7/8 インチ", 5580, 12780},
    {"封筒 #10、4 1/8 x 9 1/2 インチ", 5940, 13680},
    {"封筒 #11、4 1/2 x 10 3/8 インチ", 6480, 14940},
    {"封筒 #12、4 1/2 x 11 インチ", 6480, 15840},
    {"封筒 #14、5 x 11 1/2 インチ", 7200, 16560},
    {"C サイズ シート", 0, 0},
    {"D サイズ シート", 0, 0},
    {"E サイズ シート", 0, 0},
    {"封筒 DL、110 x 220 mm ", 6237, 12474},
    {"封筒 C5、162 x 229 mm ", 9185, 12984},
    {"封筒 C3、324 x 458 mm ", 18371, 25969},
    {"封筒 C4、229 x 324 mm ", 12984, 18371},
    {"封筒 C6、114 x 162 mm ", 6464, 9185},
    {"封筒 C65、114 x 229 mm ", 6464, 12984},
    {"封筒 B4、250 x 353 mm ", 14175, 20015},
    {"封筒 B5、176 x 250 mm ", 9979, 14175},
    {"封筒 B6、176 x 125 mm ", 7088, 9979},
    {"封筒、110 x 230 mm ", 6237, 13041},
    {"封筒 Monarch、3 7/8 x 7 1/2 インチ", 5580, 10800},
    {"封筒、3 5/8 x 6 1/2 インチ", 5220, 9360},
    {"U.S. スタンダード ファンフォールド、14 7/8 x 11 インチ", 15840, 21420},
    {"ドイツ スタンダード ファンフォールド、8 1/2 x 12 インチ", 12240, 17280},
    {"ドイツ リーガル ファンフォールド、8 1/2 x 13 インチ", 12240, 18720},
    {"ユーザー設定", 0, 0},
};

// The number is the position in the table counted from 1, so entry 0 is paper 1 and entry 8 is
// paper 9. Adding, removing or moving a row renumbers the papers after it.
const Paper *paperOf(int paperNo)
{
    constexpr int count = int(sizeof(kPapers) / sizeof(kPapers[0]));
    return (paperNo >= 1 && paperNo <= count) ? &kPapers[paperNo - 1] : nullptr;
}

} // namespace

QString paperName(int paperNo)
{
    const Paper *paper = paperOf(paperNo);
    return paper ? QString::fromUtf8(paper->name) : QString();
}

void GetPaperSize(design::CSize &size, qint16 paperNo, qint16 orientation)
{
    const Paper *paper = paperOf(paperNo);
    // An unknown number takes the same path as a paper listed with 0 x 0. Callers test cx > 0 to
    // learn whether a paper has a size.
    const qint32 a = paper ? paper->width : 0;
    const qint32 b = paper ? paper->height : 0;
    // Paper 9 gives 11907 x 16840 for orientation 0 and 16840 x 11907 for any other. Paper 4 is
    // named 17 x 11, yet orientation 0 still makes its 11 inch side the width.
    const qint32 shorter = std::min(a, b);
    const qint32 longer = std::max(a, b);
    if (orientation == 0) {
        size.cx = shorter;
        size.cy = longer;
    } else {
        size.cx = longer;
        size.cy = shorter;
    }
}

} // namespace print
