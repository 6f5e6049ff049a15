#pragma once

// The 1% rule: a row of a balance sheet's catch-all "other" line whose amount is more than a
// hundredth of total assets is shown under its own name. The rows found are written into the
// separately shown items of the base period (gtHojinSeparateItems(0), gtKojinSeparateItems(0))
// in thousand yen, and their yen amounts are added to gdblMovedItemSums, which the caller
// resets before and deducts from the "other" lines after. The breakdown rows stay as they are.
//
// Corporation sections: 0 current assets, 1 tangible fixed assets (nothing to do), 2 intangible
// fixed assets, 3 investments, 4 current liabilities, 5 fixed liabilities. Individual sections:
// 0 current assets, 1 fixed assets, 2 current liabilities, 3 fixed liabilities. Every caller
// passes `keep` 0.

#include <QtGlobal>

namespace fintrans {

// The converters' form.
void MoveOverPercentHojin(qint32 section, qint16 keep);
void MoveOverPercentKojin(qint32 section, qint16 keep);

// The statement entry window's form, with the prefecture variants (1 and 27), fixed slots for
// certain rows and the provision marks of gtZaimuFlags(0). `category` is the statement kind of
// the window: 0 corporation, 4 individual.
void MoveOverPercentHojinEx(qint32 section, qint16 keep, qint32 category);
void MoveOverPercentKojinEx(qint32 section, qint16 keep);

// True when every row that the converters' form would move has a slot of the same separately
// shown section holding its amount (or when total assets are no number).
bool IsOverPercentMovedHojin();
bool IsOverPercentMovedKojin();

} // namespace fintrans
