#pragma once

// What every hkftool command shares: its streams and name, usage errors,
// reading a whole image and a settings file, and the language of the core's
// texts.

#include "ToolCommands.h"
#include "params/ConfigOpener.h"
#include "params/ImageBuild.h"
#include "params/IniFile.h"
#include "params/InterfaceLanguage.h"

#include <QCommandLineParser>
#include <QString>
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
    void warn(const QString& message) { fail(Success, QStringLiteral("warning: ") + message); }
};

// The message, then how to get the command's help; returns BadUsage.
int usageError(Context& ctx, const QString& message);

// What loadImage warns about: check reports a longer file as a finding, and
// report refuses a damaged image instead.
enum LoadWarnings
{
    WarnLonger = 1,
    WarnChecksum = 2,
    WarnAll = WarnLonger | WarnChecksum,
};

// A whole image from a file. A file that cannot be read or is shorter than
// an image ends the command with BadUsage in `status`; a checksum that does
// not match, and a file longer than an image, are warned about.
std::optional<ImageFileOpen> loadImage(Context& ctx, const QString& path, int& status,
                                       int warnings = WarnAll);

// The warning about a file longer than an image: only its first 4096 bytes
// are read, as the window reads them, but a file that has grown is not what
// was written.
void warnLongerFile(Context& ctx, const QString& path, qint64 fileSize);

// A settings file the command cannot do without; nothing, with the reason
// said, when it does not load.
std::optional<IniFile> requireSettings(Context& ctx, const QString& path);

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
    bool FRemoved = false;
};

// The commands, each given its parsed command line (options as the command
// table declares them).
int verify(Context& ctx, const QCommandLineParser& args);
int dump(Context& ctx, const QCommandLineParser& args);
int render(Context& ctx, const QCommandLineParser& args);
int build(Context& ctx, const QCommandLineParser& args);
int diff(Context& ctx, const QCommandLineParser& args);
int check(Context& ctx, const QCommandLineParser& args);
int report(Context& ctx, const QCommandLineParser& args);
int history(Context& ctx, const QCommandLineParser& args);

// build --table: one file per row of the table, `base` holding what every
// row shares (the template or settings file, --set, --picture and its
// options), `settings` the settings file when there is no template.
int buildTable(Context& ctx, const QCommandLineParser& args, const BuildRequest& base,
               const IniFile& settings);

} // namespace hmk::tool
