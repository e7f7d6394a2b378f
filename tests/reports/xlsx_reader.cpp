// Reading a workbook back with unzip and an XML parser.
#include "xlsx_reader.h"
#include <QProcess>
#include <QXmlStreamReader>
#include <vector>

namespace statements_test {

namespace {
// With -p, unzip writes the named part to its standard output. A timeout, a missing program, a bad
// archive and an absent part all give empty bytes, which the callers take as "not there".
QByteArray part(const QString& zip, const QString& name) {
    QProcess p;
    p.start("unzip", {"-p", zip, name});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return p.readAllStandardOutput();
}

// Cells refer to these strings by position, so each si element adds exactly one entry, even an
// empty one. An si may hold its text in several t runs: "ab" and "cd" become the single entry
// "abcd".
std::vector<QString> sharedStrings(const QByteArray& xml) {
    std::vector<QString> out;
    QXmlStreamReader r(xml);
    QString current;
    bool inSi = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"si") {
            inSi = true;
            current.clear();
        } else if (r.isStartElement() && r.name() == u"t" && inSi) {
            current += r.readElementText();
        } else if (r.isEndElement() && r.name() == u"si") {
            out.push_back(current);
            inSi = false;
        }
    }
    return out;
}

// A cell's style number is a position in xfs. The fontId found there is a position in fontBold,
// and the numFmtId is a key of formats, a map because those ids need not run from 0 without gaps.
struct Styles {
    std::vector<bool> fontBold;
    std::map<int, QString> formats;     // numFmtId -> code
    std::vector<std::pair<int, int>> xfs;   // fontId, numFmtId
};

// The section is tracked because the same element names occur in several places. Taking in the xf
// elements of cellStyleXfs, for instance, would shift every position in xfs.
Styles styles(const QByteArray& xml) {
    Styles s;
    QXmlStreamReader r(xml);
    QString section;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto name = r.name();
            if (name == u"fonts" || name == u"cellXfs" || name == u"cellStyleXfs" || name == u"numFmts")
                section = name.toString();
            else if (name == u"font" && section == "fonts") s.fontBold.push_back(false);
            else if (name == u"b" && section == "fonts" && !s.fontBold.empty()) s.fontBold.back() = true;
            else if (name == u"numFmt" && section == "numFmts")
                s.formats[r.attributes().value("numFmtId").toInt()] = r.attributes().value("formatCode").toString();
            else if (name == u"xf" && section == "cellXfs")
                s.xfs.push_back({r.attributes().value("fontId").toInt(), r.attributes().value("numFmtId").toInt()});
        } else if (r.isEndElement()) {
            const auto name = r.name();
            if (name == u"fonts" || name == u"cellXfs" || name == u"cellStyleXfs" || name == u"numFmts") section.clear();
        }
    }
    return s;
}
}  // namespace

// Only the sheet and workbook parts are required; without them ok stays false. Without the shared
// strings a text cell reads "<bad index>", and without the styles no cell is bold or has a format.
SheetContent readWorkbook(const QString& path) {
    SheetContent out;
    const QByteArray sheet = part(path, "xl/worksheets/sheet1.xml");
    const QByteArray book = part(path, "xl/workbook.xml");
    if (sheet.isEmpty() || book.isEmpty()) return out;
    const std::vector<QString> strings = sharedStrings(part(path, "xl/sharedStrings.xml"));
    const Styles st = styles(part(path, "xl/styles.xml"));
    QXmlStreamReader b(book);
    while (!b.atEnd())
        if (b.readNext() == QXmlStreamReader::StartElement && b.name() == u"sheet")
            out.sheetName = b.attributes().value("name").toString();

    QXmlStreamReader r(sheet);
    QString ref;
    SheetCell cell;
    bool inCell = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"row") {
            ++out.rowCount;
        } else if (r.isStartElement() && r.name() == u"c") {
            inCell = true;
            ref = r.attributes().value("r").toString();
            cell = SheetCell();
            cell.kind = r.attributes().value("t").toString();
            // A cell without an s attribute gives 0 here, the first entry of xfs.
            const int style = r.attributes().value("s").toInt();
            if (style >= 0 && style < int(st.xfs.size())) {
                auto [font, fmt] = st.xfs[size_t(style)];
                cell.bold = font >= 0 && font < int(st.fontBold.size()) && st.fontBold[size_t(font)];
                // Only format codes declared in the styles part are found, so a built-in id such
                // as 0 leaves numberFormat empty.
                auto it = st.formats.find(fmt);
                if (it != st.formats.end()) cell.numberFormat = it->second;
            }
        } else if (r.isStartElement() && r.name() == u"v" && inCell) {
            cell.value = r.readElementText();
            if (cell.kind == "s") {
                // For shared text the v element holds a position: "3" stands for the fourth
                // string.
                const int index = cell.value.toInt();
                cell.value = index >= 0 && index < int(strings.size()) ? strings[size_t(index)] : QString("<bad index>");
            }
        } else if (r.isEndElement() && r.name() == u"c") {
            // Stored at the closing tag, so a cell with a style but no v element is kept too, with
            // an empty value.
            out.cells[ref] = cell;
            inCell = false;
        }
    }
    out.ok = !r.hasError();
    return out;
}

}  // namespace statements_test
