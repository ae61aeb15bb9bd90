#pragma once

// The recovery copy of a window's unsaved edits. While a window holds edits
// it has not saved, it keeps them in a file of its own in the user data
// folder, so that a crash, a kill or a close loses nothing: the next start-up
// offers to restore them. The file holds the image the window would save
// now (which also carries what earlier saves of the run left in the image
// object, and so what the next save keeps) and what the image does not hold:
// the document as the window shows it (an address the save would refuse,
// titles a picture save leaves out, the boot-screen-only switch), the file
// the window last opened or saved and its caption. Restored, the next save
// writes the same bytes the lost window would have written.

#include "DocumentCompare.h"
#include "image/CfgHMK725.h"
#include "image/Expected.h"

#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <memory>

namespace hmk {

class FileHistory;

struct Recovery
{
    QString fileName; // the .hkf last opened or saved; empty before any
    QString caption;  // the window's caption, without the modified mark
    QDateTime written;
    Document document;
};

// The file's content and back. Reading refuses, naming `path`, anything
// that is not a whole recovery of this program: another format, a missing
// or mistyped member, an image of another size.
QByteArray recoveryBytes(const Recovery& recovery);
Expected<Recovery> parseRecovery(QByteArrayView bytes, const QString& path);
Expected<Recovery> readRecovery(const QString& path);

// The folder of the recovery files in the user data folder, and the one
// where offered recoveries the user did not take are kept.
QString recoveryFolder();
QString recoveredFolder(const QString& folder);

// One window's recovery file, "PID-N.hkr" in `folder`: the process id and a
// counter keep the files of several windows apart. A lock file beside it,
// held while the window lives, tells a running window's file from one that
// a closed or killed window left behind.
class RecoveryFile
{
public:
    explicit RecoveryFile(const QString& folder);
    ~RecoveryFile();
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;

    QString path() const { return FPath; }
    // Written atomically: the file holds the old or the new recovery whole.
    Expected<> write(const Recovery& recovery);
    // The document is saved (or the same as saved): no recovery is needed.
    void remove();
    bool exists() const;

private:
    QString FFolder;
    QString FPath;
    std::unique_ptr<QLockFile> FLock;
};

// A recovery that a window closed or killed with unsaved edits left, claimed
// for this start-up: no other start-up offers it while this object holds it.
class LeftRecovery
{
public:
    // The newest readable recovery in `folder` whose window no longer runs;
    // nothing when there is none. One that cannot be read is moved to the
    // recovered folder, so that it is neither offered nor lost.
    static std::unique_ptr<LeftRecovery> claim(const QString& folder);
    ~LeftRecovery();

    const Recovery& recovery() const { return FRecovery; }
    QString path() const { return FPath; }
    // Restored into a window, which keeps its own recovery from now on.
    void taken();
    // Not taken: kept in the recovered folder instead of being offered again
    // and, when it belongs to a file, as a version of that file in `history`
    // (the image its save would have written), where the file's history
    // lists it. An address a save would refuse leaves only the former.
    Expected<> keep(FileHistory* history = nullptr);

private:
    LeftRecovery() = default;
    QString FFolder;
    QString FPath;
    Recovery FRecovery;
    std::unique_ptr<QLockFile> FLock;
};

} // namespace hmk
