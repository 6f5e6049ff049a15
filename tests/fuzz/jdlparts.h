#pragma once

// The XML parts of a small JDL trial-balance workbook (.xlsx): fuzz_jdlworkbook zips them, with
// one part replaced by the input, and makecorpus gives each part as a seed. Names in the
// workbook part are the two sheets the import looks for; the relationships name each sheet's
// part, one with a "../" path; the shared strings have a plain item and one of runs.

#include <array>

namespace jdlparts {

struct Part final
{
    const char *name;
    const char *xml;
};

inline const std::array<Part, 5> kParts = {{
    {"xl/workbook.xml",
     R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="BS合計残高試算表（グラフなし）" sheetId="1" r:id="rId1"/><sheet name="PL合計残高試算表（グラフなし）" sheetId="2" r:id="rId2"/></sheets>
</workbook>)"},
    {"xl/_rels/workbook.xml.rels",
     R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Target="worksheets/../worksheets/sheet2.xml"/>
</Relationships>)"},
    {"xl/sharedStrings.xml",
     R"(<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="4" uniqueCount="4">
<si><t>現金</t></si><si><r><t>普通</t></r><r><t>預金</t></r><rPh><t>フツウ</t></rPh></si><si><t>店主貸</t></si><si><t>完成工事高</t></si>
</sst>)"},
    {"xl/worksheets/sheet1.xml",
     R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="9"><c r="D9" t="s"><v>0</v></c><c r="H9"><v>120000</v></c><c r="M9" t="s"><v>1</v></c><c r="Q9"><v>-5000.5</v></c></row>
<row><c t="inlineStr"><is><t>買掛金</t></is></c><c t="str"><v>3,400</v></c><c t="b"><v>1</v></c><c t="e"><v>#N/A</v></c></row>
<row r="49"><c r="M49" t="s"><v>2</v></c></row>
</sheetData></worksheet>)"},
    {"xl/worksheets/sheet2.xml",
     R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="9"><c r="E9" t="s"><v>3</v></c><c r="I9"><v>9000000</v></c><c r="N9" t="inlineStr"><is><r><t>支払</t></r><r><t>利息</t></r></is></c><c r="R9"><v>1.25E3</v></c></row>
</sheetData></worksheet>)"},
}};

} // namespace jdlparts
