// A report layout as data: the page, its sections in printing order and, in each, the
// controls with their twip rectangles, captions or bound fields, alignment, growth and
// display formats. A layout is bound to a recordset and shown as a modal print preview
// (through the UI host) from which the user prints; the same pages go to a PDF file.
// The caption codes "%i" (report title), "%p" (page number) and "%d" (today's date)
// are filled when the pages are made.
#pragma once
#include <QString>
#include <cstdint>
#include <vector>

namespace db { class Recordset; }

namespace report {

enum class SectionKind { ReportHeader, PageHeader, Detail, PageFooter, ReportFooter };
enum class ControlKind { Label, TextBox, Function, Line, Image };
enum class Align { Left, Center, Right };

// Twips, from the page's printable origin (inside the margins), y from the section top.
struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
};

struct Font {
    QString name = QStringLiteral("Traditional Arabic");
    double size = 14.25;
    bool bold = false;
};

// How a bound value (or a function's result) becomes text.
struct DataFormat {
    enum class Kind {
        Stored,     // `pattern` through Format ("" = the value as the recordset gives it)
        Date,       // `pattern` as a date pattern; Null -> nullText
        YesNo       // trueText / falseText; Null -> nullText
    };
    Kind kind = Kind::Stored;
    QString pattern;
    QString trueText, falseText;
    QString nullText;
};

struct Control {
    QString name;
    ControlKind kind = ControlKind::Label;
    Rect rect;
    QString caption;                // labels; may hold "%i", "%p", "%d"
    QString designCaption;          // the caption as the layout stores it, before translation
    QString dataField;              // text boxes and functions (the field summed)
    Align align = Align::Left;
    bool canGrow = false;           // the box grows in height to fit its text
    DataFormat format;
    Font font;
    uint32_t colour = 0;            // Windows colour value: red in the low byte
    bool rightToLeft = false;
};

struct Section {
    QString name;
    SectionKind kind = SectionKind::Detail;
    int height = 0;                 // twips; a detail row grows with its tallest box
    std::vector<Control> controls;
};

struct Margins {
    int left = 1000, right = 1000, top = 1440, bottom = 1440;
};

class Report {
public:
    Report() = default;
    Report(QString name, std::vector<Section> sections);

    const QString& name() const { return name_; }

    // What the caller sets before showing it.
    void setDataSource(db::Recordset* recordset) { dataSource_ = recordset; }
    db::Recordset* dataSource() const { return dataSource_; }
    void setCaption(const QString& caption) { caption_ = caption; }    // the preview's window title
    const QString& caption() const { return caption_; }
    void setRightToLeft(bool rtl) { rightToLeft_ = rtl; }
    bool rightToLeft() const { return rightToLeft_; }
    void setTitle(const QString& title) { title_ = title; }            // "%i"; lines split by CR LF
    const QString& title() const { return title_; }

    Margins& margins() { return margins_; }
    const Margins& margins() const { return margins_; }
    // A4 portrait, in twips.
    int pageWidth() const { return 11906; }
    int pageHeight() const { return 16838; }

    std::vector<Section>& sections() { return sections_; }
    const std::vector<Section>& sections() const { return sections_; }
    Section* section(SectionKind kind);
    // The control of this name in any section, or null.
    Control* control(const QString& name);

    // The preview, modal: the pages of the bound rows are made, and the UI host shows
    // them under the caption until the user closes it. The recordset is read, never
    // moved: its current row and its state are as they were.
    void showModal();

private:
    QString name_;
    std::vector<Section> sections_;
    Margins margins_;
    db::Recordset* dataSource_ = nullptr;
    QString caption_, title_;
    bool rightToLeft_ = false;
};

}  // namespace report
