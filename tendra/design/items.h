#pragma once

// The eight item kinds a design page carries and their collections. Items are plain values:
// nothing here draws or checks a range (a line's Long getters clamp to the Long range); the
// collections of pictures and circles hand their errors back to the caller as a failed Result.

#include "geometry.h"
#include "keyedlist.h"

#include <conversion.h>
#include <result.h>

#include <QByteArray>
#include <QString>

#include <cmath>
#include <optional>

namespace design {

// Kind numbers used program-wide; 0 stands for the sheet itself.
enum ItemKind : int { KindSheet = 0, KindLabel = 1, KindData = 2, KindLine = 3, KindSquare = 4,
                      KindWaku = 5, KindCheck = 6, KindPicture = 7, KindCircle = 8 };

// The box every kind but the line has. `Derived` lets Move reach a kind's own setWidth
// (the digit-box grid narrows its box width with it).
template<typename Derived>
struct ItemBox
{
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Right = 0;
    qint32 Bottom = 0;

    qint32 Width() const { return Right - Left; }
    qint32 Height() const { return Bottom - Top; }
    void setWidth(qint32 value) { Right = Left + value; }
    void setHeight(qint32 value) { Bottom = Top + value; }

    // A width or height of 0 or less leaves Right or Bottom as they are.
    void Move(qint32 left, std::optional<qint32> top = std::nullopt, qint32 width = 0, qint32 height = 0)
    {
        Left = left;
        if (top)
            Top = *top;
        if (width > 0)
            static_cast<Derived *>(this)->setWidth(width);
        if (height > 0)
            setHeight(height);
    }

    bool operator==(const ItemBox &) const = default;
};

struct CLabelPrintStyle final : ItemBox<CLabelPrintStyle>
{
    qint32 prt = -1;
    bool Selected = false;
    qint32 BorderColor = 0;
    qint32 BorderStyle = 0;
    CFont Font;
    QString Text = QStringLiteral("ﾗﾍﾞﾙ0");  // half-width katakana and the digit zero
    qint32 Align = 0;
    bool Equal = false;
    bool WordWrap = false;
    qint32 RowHeight = 0;
    qint32 Direct = 0;
    qint32 Reduce = 0;
    bool operator==(const CLabelPrintStyle &) const = default;
};

struct CDataPrintStyle final : ItemBox<CDataPrintStyle>
{
    qint32 prt = -1;
    bool Selected = false;
    qint32 BorderColor = 0;
    qint32 BorderStyle = 0;
    CFont Font;
    QString Text;
    qint32 Align = 0;
    bool Equal = false;
    bool WordWrap = false;
    qint32 RowHeight = 0;
    qint32 Direct = 0;
    qint32 Reduce = 0;
    qint32 shNo = 0;
    qint32 DtNo = 0;
    qint32 StartRow = 0;
    qint32 PageRows = 0;
    QString CellPosText;
    bool ZeroMode = false;
    bool operator==(const CDataPrintStyle &) const = default;
};

struct CLinePrintStyle final
{
    qint32 prt = -1;
    bool Selected = false;
    qint32 BorderColor = 0;
    qint32 BorderStyle = 0;
    qint32 BorderWidth = 1;
    CPoint Pos1{0, 0};
    CPoint Pos2{1000, 0};

    qint32 x1() const { return wholeTwips(Pos1.X); }
    qint32 Y1() const { return wholeTwips(Pos1.Y); }
    qint32 x2() const { return wholeTwips(Pos2.X); }
    qint32 y2() const { return wholeTwips(Pos2.Y); }
    void setx1(qint32 value) { Pos1.X = float(value); }
    void setY1(qint32 value) { Pos1.Y = float(value); }
    void setx2(qint32 value) { Pos2.X = float(value); }
    void sety2(qint32 value) { Pos2.Y = float(value); }

    // The box around the two ends, one twip larger on the upper left; read only. Ends beyond
    // the Long range are clamped to it, as every position read from a file is.
    qint32 Left() const { return wholeTwips(std::min(Pos1.X, Pos2.X) - 1.0); }
    qint32 Top() const { return wholeTwips(std::min(Pos1.Y, Pos2.Y) - 1.0); }
    qint32 Width() const { return wholeTwips(std::abs(double(x2()) - x1()) + 1); }
    qint32 Height() const { return wholeTwips(std::abs(double(y2()) - Y1()) + 1); }

    void Move(qint32 x1, std::optional<float> y1 = std::nullopt, std::optional<float> x2 = std::nullopt,
              std::optional<float> y2 = std::nullopt)
    {
        Pos1.X = float(x1);
        if (y1)
            Pos1.Y = *y1;
        if (x2)
            Pos2.X = *x2;
        if (y2)
            Pos2.Y = *y2;
    }

    bool operator==(const CLinePrintStyle &) const = default;
};

struct CSquarePrintStyle final : ItemBox<CSquarePrintStyle>
{
    qint32 prt = -1;
    bool Selected = false;
    qint32 BorderColor = 0;
    quint8 BorderStyle = 0;
    quint8 BorderWidth = 1;
    qint16 Shape = 0;
    qint32 Pattern = 1;
    bool operator==(const CSquarePrintStyle &) const = default;
};

struct CWakuPrintStyle final : ItemBox<CWakuPrintStyle>
{
    qint32 prt = -1;
    bool Selected = false;
    qint32 BorderColor = 0;
    CFont Font;
    QString Text;
    qint32 Align = 0;
    qint32 shNo = 0;
    qint32 DtNo = 0;
    qint32 StartRow = 0;
    qint32 PageRows = 0;
    QString CellPosText;
    bool ZeroMode = false;
    qint32 WNum = 1;
    qint32 WWidth = 300;
    bool WPrint = true;

    // One box is never wider than the whole grid.
    void setWidth(qint32 value)
    {
        ItemBox::setWidth(value);
        if (value < WWidth)
            WWidth = value;
    }

    bool operator==(const CWakuPrintStyle &) const = default;
};

struct CChkPrintStyle final : ItemBox<CChkPrintStyle>
{
    qint32 prt = -1;
    bool Selected = false;
    qint32 BorderColor = 0;
    qint32 BorderStyle = 0;
    CFont Font;
    QString Text1;
    QString Text2;
    qint32 Align = 0;
    bool Equal = false;
    bool WordWrap = false;
    qint32 RowHeight = 0;
    qint32 shNo = 0;
    qint32 DtNo = 0;
    qint32 StartRow = 0;
    qint32 PageRows = 1;
    qint16 bDt = 0;
    bool operator==(const CChkPrintStyle &) const = default;
};

struct CPicPrintStyle final : ItemBox<CPicPrintStyle>
{
    qint32 prt = 0;
    bool Selected = false;
    qint32 BorderColor = 0;
    qint32 BorderStyle = 0;
    // The picture as the bytes the style file frames (an image file's bytes for pictures made
    // here, the forms engine's property-bag bytes for pictures of older files); none when the
    // item has no picture.
    std::optional<QByteArray> pic;
    qint32 PicZoom = 0;
    bool operator==(const CPicPrintStyle &) const = default;
};

struct CCirPrintStyle final : ItemBox<CCirPrintStyle>
{
    qint32 prt = -1;
    bool Selected = false;
    qint32 BorderColor = 0;
    quint8 BorderStyle = 0;
    quint8 BorderWidth = 1;
    qint32 rd = 0;
    float StAn = 0;  // radians
    float EdAn = 0;
    bool operator==(const CCirPrintStyle &) const = default;
};

// A collection that ignores its errors: a missing item is nullptr, a duplicate key leaves the
// new item out (nullptr), removing a missing item does nothing.
template<typename T>
class PrintStyles final
{
public:
    T *Add(int position = 0, const QString &key = QString()) { return m_items.insert(T{}, position, key); }
    void Append(T item) { m_items.insert(std::move(item)); }  // unkeyed, cannot fail
    T *Item(int position) { return m_items.item(position); }
    T *Item(const QString &key) { return m_items.item(key); }
    const T *Item(int position) const { return m_items.item(position); }
    const T *Item(const QString &key) const { return m_items.item(key); }
    qint32 Count() const { return m_items.count(); }
    void Remove(int position) { m_items.remove(position); }
    void Remove(const QString &key) { m_items.remove(key); }
    void Clear() { m_items.clear(); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    bool operator==(const PrintStyles &) const = default;

private:
    KeyedList<T> m_items;
};

// The texts of the two collection faults the caller sees.
QString collectionMissingItemMessage();
QString collectionDuplicateKeyMessage();

// A collection that hands its errors to the caller (pictures and circles).
template<typename T>
class StrictPrintStyles final
{
public:
    Result<T *> Add(int position = 0, const QString &key = QString())
    {
        if (T *added = m_items.insert(T{}, position, key))
            return added;
        return fail(collectionDuplicateKeyMessage());
    }
    void Append(T item) { m_items.insert(std::move(item)); }  // unkeyed, cannot fail
    Result<T *> Item(int position) { return found(m_items.item(position)); }
    Result<T *> Item(const QString &key) { return found(m_items.item(key)); }
    Result<const T *> Item(int position) const { return found(m_items.item(position)); }
    Result<const T *> Item(const QString &key) const { return found(m_items.item(key)); }
    qint32 Count() const { return m_items.count(); }
    Result<> Remove(int position) { return removed(m_items.remove(position)); }
    Result<> Remove(const QString &key) { return removed(m_items.remove(key)); }
    void Clear() { m_items.clear(); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    bool operator==(const StrictPrintStyles &) const = default;

private:
    template<typename P>
    static Result<P *> found(P *item)
    {
        if (item)
            return item;
        return fail(collectionMissingItemMessage());
    }
    static Result<> removed(bool done) { return done ? Result<>() : Result<>(fail(collectionMissingItemMessage())); }

    KeyedList<T> m_items;
};

using CLabelPrintStyles = PrintStyles<CLabelPrintStyle>;
using CDataPrintStyles = PrintStyles<CDataPrintStyle>;
using CLinePrintStyles = PrintStyles<CLinePrintStyle>;
using CSquarePrintStyles = PrintStyles<CSquarePrintStyle>;
using CWakuPrintStyles = PrintStyles<CWakuPrintStyle>;
using CChkPrintStyles = PrintStyles<CChkPrintStyle>;
using CPicPrintStyles = StrictPrintStyles<CPicPrintStyle>;
using CCirPrintStyles = StrictPrintStyles<CCirPrintStyle>;

} // namespace design
