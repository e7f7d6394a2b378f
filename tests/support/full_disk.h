// A disk that fills up, for the tests of what a failed write leaves behind: while a
// FullDisk lives, every database file is written through a layer over the real file
// system that refuses any write past a budget of bytes with SQLite's "database or disk is
// full", as a real full disk does. Other files (workbooks, settings) are not affected.
#pragma once
#include <cstdint>

namespace test_support {

class FullDisk {
public:
    FullDisk();              // installs the layer as the default; writes are unlimited at first
    ~FullDisk();             // puts the real file system back as the default
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // From now on, this many more bytes may be written; then every write fails.
    void allow(int64_t bytes);
    void unlimited();
    // How many writes were refused since the layer was installed.
    int refusals() const;
};

}  // namespace test_support
