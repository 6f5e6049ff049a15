#pragma once

// What every document window shares without widgets: the chain of documents that the
// previous and next buttons walk, the placing of a page inside its view port and the scroll
// offset that brings a field into view. All lengths are twips.

namespace documents {

inline constexpr int kDocumentChainLast = 10;  // documents 0-10 form the chain; 11 (roster) not

// The previous and the next document of the chain; -1 when there is none.
int previousDocument(int document);
int nextDocument(int document);

// Where a page picture stands in a port of `portExtent` (horizontally or vertically): centred
// when the port has room for it and its margins, else 120 twips from the port's edge. A port
// counts as at least 500 twips.
int pageOrigin(int portExtent, int pictureExtent);
// The scrollable extent of a page's port: the picture with its margins and shadow.
int pageScrollExtent(int pictureExtent);

// The new scroll offset that brings a field (start and size, relative to its page picture,
// whose own start in the port is `pictureStart`) into a port of `portExtent` scrolled by
// `offset`; `before` is how far in front of the field the view goes when it scrolls back
// (100 twips vertically, 1000 horizontally).
int scrollOffsetFor(int fieldStart, int fieldSize, int pictureStart, int portExtent, int offset, int before);

} // namespace documents
