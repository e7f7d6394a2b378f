// The status bar and the navigation steps; see record_navigation.h. With no rows
// neither step beeps.
#include "common/record_navigation.h"
#include "data/recordset.h"
#include "forms/commandbutton.h"
#include "forms/label.h"
#include "forms/picturebox.h"
#include "forms/uihost.h"
#include "common/nav_icons.h"
#include <QString>

namespace engine {

void DesignStatusBar(forms::PictureBox& bar, forms::CommandButton& first, forms::CommandButton& previous,
                     forms::Label& status, forms::CommandButton& next, forms::CommandButton& last, int width)
{
    bar.setAlign(2);
    bar.setHeight(300);
    bar.setBorderStyle(0);
    const NavIcons& icons = navIcons();
    first.move(0, 0, 345, 300);
    previous.move(345, 0, 345, 300);
    // The label takes the space the buttons leave: at width 6000 it runs from 690 to 5190, and the
    // next button starts at 5200. A width of 1500 or less leaves it no room.
    status.move(690, 0, width - 1500, 300);
    next.move(width - 800, 0, 345, 300);
    last.move(width - 460, 0, 345, 300);
    // Each pair holds addresses, so the loop changes the caller's own buttons.
    for (auto [button, icon] : {std::pair{&first, &icons.first}, std::pair{&previous, &icons.previous},
                                std::pair{&next, &icons.next}, std::pair{&last, &icons.last}}) {
        button->setStyle(1);
        button->setPicture(*icon);
        button->setTabStop(false);
    }
    status.setCaption(QString());
}

void StepNext(db::Recordset& rs)
{
    if (!rs.eof())
        rs.moveNext();
    // Tested after the move, which may itself have run off the end: from row 3 of 3 it reaches
    // eof, and moveLast brings back row 3 as the current row.
    if (rs.eof() && rs.recordCount() > 0) {
        forms::Beep();
        rs.moveLast();
    }
}

void StepPrevious(db::Recordset& rs)
{
    if (!rs.bof())
        rs.movePrevious();
    // From the first row the move reaches bof, where no row is current, so moveFirst restores one.
    if (rs.bof() && rs.recordCount() > 0) {
        forms::Beep();
        rs.moveFirst();
    }
}

}  // namespace engine
