#pragma once

// The containers of a style: the sheet collection, the sheet designs with their paper
// settings, and the design pages holding the eight item collections. Plain values: copying a
// collection copies every sheet, page and item.

#include "geometry.h"
#include "items.h"
#include "keyedlist.h"

#include <QString>

namespace design {

struct CDesignPage final
{
    CLabelPrintStyles Labels;
    CDataPrintStyles Datas;
    CLinePrintStyles Lines;
    CSquarePrintStyles Squares;
    CWakuPrintStyles Wakus;
    CChkPrintStyles Checks;
    CPicPrintStyles Pics;
    CCirPrintStyles Cirs;

    // Kept by the style files and carried over by a page copy; the model never changes them.
    qint32 lblNum = 0;
    qint32 DtNum = 0;
    qint32 LinNum = 0;
    qint32 SquNum = 0;
    qint32 WakuNum = 0;
    qint32 ChkNum = 0;
    qint32 PicNum = 0;

    QString PicFilePath;       // background picture; the picture itself is never stored
    float PicFileZoom = 100;   // percent
    qint32 PicFileOffX = 0;
    qint32 PicFileOffY = 0;

    bool operator==(const CDesignPage &) const = default;
};

class CDesignPages final
{
public:
    CDesignPage *Add(int position = 0, const QString &key = QString()) { return m_pages.insert(CDesignPage{}, position, key); }
    void Append(CDesignPage page) { m_pages.insert(std::move(page)); }  // unkeyed, cannot fail
    CDesignPage *Item(int position) { return m_pages.item(position); }
    CDesignPage *Item(const QString &key) { return m_pages.item(key); }
    const CDesignPage *Item(int position) const { return m_pages.item(position); }
    const CDesignPage *Item(const QString &key) const { return m_pages.item(key); }
    qint32 Count() const { return m_pages.count(); }
    void Remove(int position) { m_pages.remove(position); }
    void Remove(const QString &key) { m_pages.remove(key); }
    void Clear() { m_pages.clear(); }

    auto begin() { return m_pages.begin(); }
    auto end() { return m_pages.end(); }
    auto begin() const { return m_pages.begin(); }
    auto end() const { return m_pages.end(); }

    bool operator==(const CDesignPages &) const = default;

private:
    KeyedList<CDesignPage> m_pages;
};

// Paper 9 (A4) in portrait, the size every new sheet starts with.
inline constexpr qint32 kA4WidthTwips = 11907;
inline constexpr qint32 kA4HeightTwips = 16840;

class CDesignSheet final
{
public:
    CDesignSheet();  // A4 portrait, several-pages type, one empty page

    QString Name;
    qint32 SizeNo = 9;
    qint32 Orientation = 0;
    CSize SIZE{kA4WidthTwips, kA4HeightTwips};
    qint32 ShType = 1;
    qint32 MainShNo = 0;
    qint32 MaxPage = 1;
    CPoint Margin;
    CDesignPages DPages;
    qint32 PrtMode = 0;

    // Held as Single so that the designer may store centimetres times 567 as they come; the
    // getters round to whole twips, halves to the even neighbour. A Long near 2^31 becomes
    // 2^31 as a Single: the getters clamp to the Long range (NaN gives 0) and never throw, so
    // a sheet that was read can always be written and printed.
    qint32 PrtPosiX() const;
    qint32 PrtPosiY() const;
    void setPrtPosiX(double value) { m_prtPosiX = float(value); }
    void setPrtPosiY(double value) { m_prtPosiY = float(value); }

    bool operator==(const CDesignSheet &) const = default;

private:
    float m_prtPosiX = 0;
    float m_prtPosiY = 0;
};

class CDesignSheets final
{
public:
    // "シート" + the smallest n from 1 whose name no sheet has (letter case ignored).
    QString CreateName() const;

    // Without a sheet a new one is made, named `name` or CreateName(); a given sheet takes
    // `name` when it is not empty. Inserted before `position` when 0 < position <= Count(),
    // else appended; keyed by `key` when not empty. A key already in use leaves the sheet out
    // of the collection: nullptr.
    CDesignSheet *Add(std::optional<CDesignSheet> sheet = std::nullopt, int position = 0,
                      const QString &key = QString(), const QString &name = QString());

    CDesignSheet *Item(int position) { return m_sheets.item(position); }
    CDesignSheet *Item(const QString &name) { return m_sheets.item(name); }
    const CDesignSheet *Item(int position) const { return m_sheets.item(position); }
    const CDesignSheet *Item(const QString &name) const { return m_sheets.item(name); }
    qint32 Count() const { return m_sheets.count(); }
    void Remove(int position) { m_sheets.remove(position); }
    void Remove(const QString &name) { m_sheets.remove(name); }
    void Clear() { m_sheets.clear(); }

    auto begin() { return m_sheets.begin(); }
    auto end() { return m_sheets.end(); }
    auto begin() const { return m_sheets.begin(); }
    auto end() const { return m_sheets.end(); }

    bool operator==(const CDesignSheets &) const = default;

private:
    KeyedList<CDesignSheet> m_sheets;
};

// The captions of the MainShNo values 0 to 13, the lists that give a one-page sheet its
// page count.
QStringList mainShNoCaptions();

// The one program-wide collection of the style in memory, empty on first use.
CDesignSheets &gobjDesignSheets();

// The five sheet names of the built-in style, in order.
QStringList defaultSheetNames();

// Empties gobjDesignSheets() and adds the five empty sheets of the built-in style.
void CreateDefaultStyle();

} // namespace design

// The name of the current sheet, which print, preview and the designer act on.
QString &gstrCurrentSheet();
