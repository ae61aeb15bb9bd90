// Writing a file whole on Windows: QSaveFile writes a temporary file and
// replaces the target with it (ReplaceFile keeps the target's attributes).
// Windows has no device nodes among files and no pipes in folders.

#include "SafeFile.h"

#include "SafeFilePlatform.h"

#include <QFileInfo>
#include <QSaveFile>

namespace hmk {

IoStatus writeFileWhole(const QString& path, QByteArrayView bytes)
{
    if (IoStatus checked = checkWriteTarget(path); !checked.ok())
        return checked;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return safefile::writeFailure(path, file.errorString());
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return safefile::writeFailure(path, reason);
    }
    if (!file.commit())
        return safefile::writeFailure(path, file.errorString());
    return {};
}

IoStatus checkWriteTarget(const QString& path)
{
    if (QFileInfo(path).isDir())
        return safefile::writeFailure(path, translated(IsFolderReason));
    return {};
}

} // namespace hmk
