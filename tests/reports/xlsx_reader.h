// A workbook read back the plain way: its parts out of the zip with unzip, the sheet,
// the shared strings and the styles parsed as XML, each cell with its kind, its value
// as written, whether its font is bold and its number format.
#pragma once
#include <QString>
#include <map>

namespace statements_test {

struct SheetCell {
    QString kind;        // the cell's t attribute: "s" shared text, "b" Boolean, "" number
    QString value;       // the text (shared strings resolved) or the number as written
    bool bold = false;
    QString numberFormat;   // the format code of its style, "" for General
};

struct SheetContent {
    bool ok = false;
    QString sheetName;
    std::map<QString, SheetCell> cells;   // by reference: "A1", "B2" ...
    int rowCount = 0;                     // <row> elements
};

SheetContent readWorkbook(const QString& path);

}  // namespace statements_test
