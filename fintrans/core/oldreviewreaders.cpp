#include "oldreviewreaders.h"

#include "MdlErrTrap.h"

namespace fintrans {

namespace {

// The layouts of versions 7.0 to 9.3 are not read yet; such a file is refused with the
// message for a version this library cannot read, and nothing is changed.
bool refuse()
{
    libraryMessage(QStringLiteral("このファイルは、ファイルバージョンが不明なため読み込めません。"), msgbox::vbExclamation);
    return false;
}

} // namespace

bool ReadReviewFile7(const QString &, int) { return refuse(); }
bool ReadReviewFile8(const QString &, int) { return refuse(); }
bool ReadReviewFile85(const QString &, int) { return refuse(); }
bool ReadReviewFile9(const QString &, int) { return refuse(); }

} // namespace fintrans
