#pragma once

// The readable descriptions the shipped style is made from, one text file per sheet, and the
// step that turns them into sheet designs. The format is line based; positions and sizes are
// millimetres (56.7 twips each, the factor the designer uses), font sizes points.
//
//   # a comment line
//   sheet <name, the rest of the line as it stands>
//   paper A4|A3|B4|B5 [landscape]
//   pages <n>                      several page designs (ShType 1, MaxPage n)
//   list <MainShNo>                one design for every page, counted by that list (ShType 0)
//   page                           starts the next design page
//   set <name> <expression>        a number for later {expressions}
//   names <name> <text> <text> ... a list of texts, taken as {name[index]}
//   default <option> ...           options every later item of a kind that knows them takes
//   repeat <name> <from> <to> ... end   the lines between, once for every whole number
//   include <file>                 the lines of another file of the same folder
//
//   label  x y w h <text> [options]
//   data   x y w h <group>:<number> [options]
//   digits x y w h <group>:<number> <boxes> [options]
//   check  x y w h <group>:<number> <text when it holds> [<text when not>] [options]
//   line   x1 y1 x2 y2 [width= style=]
//   hline  x1 x2 y [width= style=]      vline x y1 y2 [width= style=]
//   rect   x y w h [width= style= fill=]  ellipse x y w h [width= style= fill=]
//   circle cx cy r [from=<degrees> to=<degrees> width= style=]
//
// {expression} anywhere in a line is replaced by its value first: numbers, names of `set` and
// `repeat`, + - * / (\ whole-number division, % remainder), parentheses, name[index].
// A token in double quotes may hold blanks. Options are key=value or a bare flag:
// size= font=明朝|ゴシック|Pゴシック bold align=0..8 equal wrap vertical border=0..4
// reduce=0..2 zero row= rows= cell= color=RRGGBB prt= width=<eighths of a mm> style=0..4
// fill=0..7 box=<box width in mm> right noframe.

#include <sheets.h>

#include <result.h>

#include <QString>

#include <functional>

namespace stylegen {

// Text of another file of the descriptions' folder, for `include`.
using IncludeReader = std::function<Result<QString>(const QString &fileName)>;

// One sheet design from its description; failures name the file and line.
Result<design::CDesignSheet> parseSheet(const QString &text, const QString &fileName,
                                        const IncludeReader &readInclude = {});

// Every "*.sheet" file of the folder, in the order of their file names.
Result<design::CDesignSheets> buildStyle(const QString &folder);

// Millimetres to whole twips.
qint32 twipsOf(double millimetres);

} // namespace stylegen
