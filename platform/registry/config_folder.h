// Where the installation keeps what does not belong in the database: the folder of
// the program's own inside the user's configuration folder ($XDG_CONFIG_HOME, else
// ~/.config). It is looked up on every call, so a test that points XDG_CONFIG_HOME
// elsewhere is followed at once.
#pragma once
#include <QString>

namespace registry {

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
QString configHome();
// configHome()/tolvane: the marker store and the settings file live here.
QString programConfigFolder();
// Creates the program's folder (and any missing parents), readable by its owner
// only since it holds the database password. False when it cannot be made.
bool ensureProgramConfigFolder();

}  // namespace registry
