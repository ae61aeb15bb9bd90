#pragma once

// What every hkftool command shares: its streams and name, option parsing
// with --help and usage errors, and reading a whole image.

#include "ToolCommands.h"
#include "image/CfgHMK725.h"
#include "params/ConfigOpener.h"
#include "params/InterfaceLanguage.h"

#include <QByteArray>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

namespace hmk::tool {

struct Context
{
    QTextStream& out;
    QTextStream& err;
    QString command;

    int fail(int status, const QString& message)
    {
        err << "hkftool " << command << ": " << message << Qt::endl;
        return status;
    }
};

// The message, then how to get the command's help; returns BadUsage.
int usageError(Context& ctx, const QString& message);

// Parses a command's options. Returns an exit status when the command is
// to end here (help shown, or bad usage).
std::optional<int> parse(Context& ctx, QCommandLineParser& parser, const QStringList& args,
                         const char* usage);

// Whether loadImage warns about a file longer than an image; check reports
// it as a finding instead.
enum class LongerFile
{
    Warn,
    Quiet,
};

// A whole image from a file. A file that cannot be read or is shorter than
// an image ends the command with BadUsage in `status`; a checksum that does
// not match, and a file longer than an image, are warned about.
std::optional<ImageFileOpen> loadImage(Context& ctx, const QString& path, int& status,
                                       LongerFile longer = LongerFile::Warn);

// The warning about a file longer than an image: only its first 4096 bytes
// are read, as the window reads them, but a file that has grown is not what
// was written.
void warnLongerFile(Context& ctx, const QString& path, qint64 fileSize);

// hkftool speaks English: the core's messages, written in Chinese, are
// translated by the window's English translation, which hkftool embeds as
// well. Installed for the whole run by main(); false when it did not load.
bool installEnglishMessages();

// While it lives, what the core translates is in `language`: the report and
// the values a comparison shows, which are the window's texts. The messages
// are English again afterwards.
class CoreLanguage
{
public:
    explicit CoreLanguage(Language language);
    ~CoreLanguage();
    CoreLanguage(const CoreLanguage&) = delete;
    CoreLanguage& operator=(const CoreLanguage&) = delete;

private:
    bool removed_ = false;
};

} // namespace hmk::tool
