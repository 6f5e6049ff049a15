#include "documentchain.h"

#include <algorithm>

namespace documents {

namespace {

constexpr int kMinimumPort = 500;
constexpr int kMargin = 120;       // the picture's distance from the port's edge
constexpr int kShadowRoom = 240;   // room for the shadow 180 twips behind the picture
constexpr int kCentreSlack = 300;  // a picture is centred only when this much is left over
constexpr int kScrollRoom = 420;

} // namespace

int previousDocument(int document)
{
    return document >= 1 && document <= kDocumentChainLast ? document - 1 : -1;
}

int nextDocument(int document)
{
    return document >= 0 && document < kDocumentChainLast ? document + 1 : -1;
}

int pageOrigin(int portExtent, int pictureExtent)
{
    const int port = std::max(kMinimumPort, portExtent);
    if (port > pictureExtent + kShadowRoom + kCentreSlack)
        return (port - (pictureExtent + kShadowRoom) - kCentreSlack) / 2;
    return kMargin;
}

int pageScrollExtent(int pictureExtent)
{
    return pictureExtent + kScrollRoom;
}

int scrollOffsetFor(int fieldStart, int fieldSize, int pictureStart, int portExtent, int offset, int before)
{
    int result = offset;
    if (fieldStart + pictureStart < result)
        result = fieldStart - before;
    if (fieldStart + pictureStart + fieldSize > result + portExtent - 500)
        result = fieldStart + fieldSize - portExtent + 600;
    return std::max(0, result);
}

} // namespace documents
