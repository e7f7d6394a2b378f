// The program's icon: the application's and the main window's, and the picture of the
// About box. The build draws it at several sizes (program_icon_drawing.cpp) and the
// shell library carries them as resources, so that each place takes the size drawn for it.
#pragma once
#include <QIcon>

namespace shell {

QIcon ProgramIcon();

}  // namespace shell
