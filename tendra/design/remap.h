#pragma once

// Translation of the data references of older style files into the current numbering.

#include <QtGlobal>

namespace design {

// Source versions of RemapDataReference: 1 = 4.0, 2 = 5.0, 4 = 8.0, 5 = 8.1 (unchanged).
// A reference without a counterpart becomes group 23 (the prefecture special-input sheet),
// number 0; the codes no reader passes give (0, 0).
void RemapDataReference(qint32 &group, qint32 &number, int version);

// Source versions of RemapCheckReference: 1 = 4.0, 2 = 5.0, 3 = 8.0 and 8.1 (unchanged).
// A reference without a counterpart becomes (0, 0), as do the codes no reader passes.
void RemapCheckReference(qint32 &group, qint32 &number, int version);

// The single steps, exposed for the tables' own tests. `unmapped` is raised, never cleared.
qint32 ConvDataGroup80(qint32 group);
qint32 ConvDataNo80(qint32 group, qint32 number);
qint32 ConvDataGroup50(qint32 group, bool &unmapped);
qint32 ConvDataNo50(qint32 group, qint32 number, bool &unmapped);
qint32 ConvDataNo40(qint32 group, qint32 number);
qint32 ConvCheckGroup40(qint32 group);
qint32 ConvCheckGroup50(qint32 group, bool &unmapped);
qint32 ConvCheckNo50(qint32 group, qint32 number, bool &unmapped);

} // namespace design
