// The check of the whole database file once the program is running. The start reads
// only the tables it needs, so a damaged page elsewhere would go unnoticed while the
// program writes on around it. The engine's quick check reads every page on a thread
// and a read-only connection of its own, after the main window is up, so the start is
// not slowed (a save made while it runs waits for its end: about 0.4 s for a million
// rows). When it finds damage, the user is told with the damaged-file message and
// nothing more is written to the file (reading goes on, so the data can still be looked
// at and exported).
//
// The finding outlives the run: the file is marked damaged in the installation's
// settings folder (damaged/, one mark per database file, named by a hash of its path
// and holding the path). A later start checks a marked file whole before anything writes
// to it, its login included: still damaged, or not checkable, it is written no more in
// that run either and the user is told again; found sound (the backup copy put in its
// place, say), its mark goes and the run is an ordinary one.
#pragma once

namespace engine {

// At the start, before the first write: the check of a file marked damaged by an earlier
// run, as said above.
void RecheckFileFoundDamaged();

// Starts the check of DbFilePath with DbPassword, stopping one still under way. A file
// whose writes are already refused in this run needs none.
void StartDamageCheck();

// Ends a check under way (it gives no finding) and waits for its thread, which may
// take as long as the rest of the engine's pass over the pages (about 0.4 s for a
// million rows). True when one was stopped before it had finished. Compaction, which
// needs the file to itself, and the program's end call it.
bool StopDamageCheck();

// Whether a check is under way: its finding, if any, is told once the message loop
// runs again after it ends.
bool DamageCheckRunning();

}  // namespace engine
