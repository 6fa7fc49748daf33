// Directories that refuse writes the way a real one does, for as long as the object lives, as
// root and as any other user alike: read-only (mode 0500, and for root the capabilities that
// pass over modes are set aside) or full (a small file system of the test's own, mounted over
// the directory in a mount namespace of this process and filled to the last byte).
#pragma once

#include <string>

namespace failing {

class ReadOnlyDirectory {
public:
    explicit ReadOnlyDirectory(std::string path);
    ~ReadOnlyDirectory();
    ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
    ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;

    // Writable again, as a user who mended it would leave it.
    void Mend();

private:
    std::string m_path;
    bool m_read_only = false;
};

class FullDirectory {
public:
    // Mounts an empty file system over path: what the directory held is out of sight until
    // the object ends, so make it before writing the test's files.
    explicit FullDirectory(std::string path);
    ~FullDirectory();
    FullDirectory(const FullDirectory&) = delete;
    FullDirectory& operator=(const FullDirectory&) = delete;

    // False, with the reason, where this system lets no process mount one.
    bool Mounted(std::string& reason) const;
    // Takes every free byte, once the test's files are written.
    void Fill();
    // Frees the space again.
    void Mend();

private:
    std::string m_path;
    std::string m_failure;
};

}  // namespace failing
