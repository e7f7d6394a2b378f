// The pictures of the register's four navigation buttons: first, previous, next and
// last, drawn as arrows that point the way they move in the rows.
#pragma once
#include <QIcon>

namespace engine {

struct NavIcons {
    QIcon first, previous, next, last;
};

const NavIcons& navIcons();

}  // namespace engine
