// Reading back the PDF files that previews are written to: their text (pdftotext) and
// a picture of a page (pdftoppm), so a test can check what would be printed and a
// person can look at it.
#pragma once
#include <QString>

namespace test_support {

// The text of every page in reading layout; empty when the tool failed.
QString pdfText(const QString& pdfPath);
// Page `page` (from 1) as a PNG at pngPath; false when the tool failed.
bool pdfPagePicture(const QString& pdfPath, const QString& pngPath, int page = 1);

}  // namespace test_support
