// The worker: the child process that works on the file until it is killed. It drives
// the program's own forms headless, each box answered by the scripted host, and tells
// the loop through its pipe what it begins and what it has done. Every step is one
// user action that ends in one database transaction; new kinds of change join the
// table of steps in worker.cpp.
#pragma once
#include <QString>

namespace crashloop {

// The file the loop prepared and the key it is opened with.
struct WorkerArgs {
    QString folder;         // the program folder: the database is <folder>/tolvane.mdb
    QString password;
    unsigned seed = 0;      // which steps follow each other and with what values
    int reportFd = -1;      // the pipe to the loop
};

// Runs steps until killed; returns (exit code) only when something went wrong.
int RunWorker(int argc, char** argv, const WorkerArgs& args);

}  // namespace crashloop
