// One painter for every output of a report: the preview's printer, a real printer and
// a PDF file all receive the same pages, scaled from twips to the device's resolution.
// Text is laid out by Qt, so Arabic is shaped and set right to left.
#pragma once
#include "report/paginate.h"
#include <QString>

class QImage;
class QPainter;
class QPrinter;

namespace report {

// Paints one page on a painter whose device is one page of pageWidth x pageHeight twips.
void paintPage(QPainter& painter, const Document& document, const Page& page);

// Sets the printer to A4 with no margins (the pages carry their own) and prints every page.
void printDocument(QPrinter& printer, const Document& document);

// Writes the pages to a PDF file; false when the file could not be written.
bool writePdf(const Document& document, const QString& path);

// The program's icon, as the report header shows it.
const QImage& programImage();

}  // namespace report
