/*
 * Turns one running amount or note number into a reference to its place in the statement records,
 * so a caller can read or assign through it. Each range begins where the one before ends, and its
 * start is subtracted to get the index; a number outside the ranges aborts the program.
 */
#include "ssstatementslots.h"

#include <cstdlib>

namespace fintrans {

vb::Variant &hojinAmount(review::HojinZaimu &zaimu, int n)
{
    if (n < 0 || n > 304)
        std::abort();   // a fixed amount number of the code, never one read from a file
    if (n <= 120)
        return zaimu.BS[n];
    if (n <= 201)
        return zaimu.PL[n - 121];
    if (n <= 242)
        return zaimu.Cost[n - 202];
    if (n <= 283)
        return zaimu.Appr[n - 243];
    return zaimu.Extra[n - 284];
}

vb::Variant &kojinAmount(review::KojinZaimu &zaimu, int n)
{
    if (n < 0 || n > 121)
        std::abort();
    return n <= 60 ? zaimu.BS[n] : zaimu.PL[n - 61];
}

QString &zaimuNote(review::ZaimuNotes &notes, int n)
{
    if (n < 0 || n > 143)
        std::abort();
    if (n < 78)
        return notes.Notes1(n % 26, n / 26);
    // Note 89 leaves 11 here: row 1 of column 1.
    if (n < 108)
        return notes.Notes2((n - 78) % 10, (n - 78) / 10);
    if (n < 120)
        return notes.Notes3((n - 108) % 4, (n - 108) / 4);
    if (n < 132)
        return notes.Notes4((n - 120) % 4, (n - 120) / 4);
    return notes.Notes5((n - 132) % 4, (n - 132) / 4);
}

} // namespace fintrans
