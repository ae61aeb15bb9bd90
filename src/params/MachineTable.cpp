/*
 * Turns a table of machines into configuration files, one per row, in two stages.
 * checkMachineTable reads and decodes the file and splits it into records with parseMachineTable.
 * planMachineTable then checks the header, each row's file name and each cell, and builds every
 * row's image in memory, gathering faults and warnings by line and column. Faults are collected
 * rather than returned at the first one, so one run reports every bad line. Only a plan with no
 * faults keeps its files, and writeMachineFiles then writes them one by one, keeping each replaced
 * file's old content in the history first.
 */
#include "MachineTable.h"

#include "ConfigDocument.h"
#include "FileHistory.h"
#include "ParamCatalogue.h"
#include "SettingsLoader.h"
#include "ValueCheck.h"
#include "image/Codepage.h"
#include "image/ImageLayout.h"
#include "image/SafeFile.h"
#include "image/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <optional>

namespace hmk {

namespace {

constexpr Text StrayQuoteMessage =
    HMK_TEXT("Messages", "未加引号的字段中有引号，或右引号后还有文字（字段中的引号要写成两个，"
                         "并且字段要加引号）");
constexpr Text UnclosedQuoteMessage = HMK_TEXT("Messages", "加引号的字段没有结束的引号");
constexpr Text EmptyTableMessage = HMK_TEXT("Messages", "机器表是空的：它需要一行表头");
constexpr Text CellCountMessage =
    HMK_TEXT("Messages", "这一行有 %1 个单元格，表头有 %2 个（分隔符“%3”）");
constexpr Text CannotReadTableMessage = HMK_TEXT("Messages", "无法读取机器表“%1”：%2");
constexpr Text NotRegularTableReason = HMK_TEXT("Messages", "它不是普通文件");
constexpr Text OutDirNotFolderMessage = HMK_TEXT("Messages", "“%1”不是文件夹");
constexpr Text UnnamedColumnMessage = HMK_TEXT("Messages", "第 %1 列没有名称");
constexpr Text UnknownColumnMessage =
    HMK_TEXT("Messages", "没有这个名称的参数或开机画面设置（名称的写法与设置文件相同；"
                         "File 和 Picture 指定输出文件和它的位图）");
constexpr Text RepeatedColumnMessage = HMK_TEXT("Messages", "在表头中出现了两次");
constexpr Text NoFileColumnMessage = HMK_TEXT("Messages", "没有 File 列：它指定每一行的输出文件");
constexpr Text NoFileNameMessage = HMK_TEXT("Messages", "没有文件名");
constexpr Text NotPlainNameMessage =
    HMK_TEXT("Messages", "“%1”不是单纯的文件名：文件都写入输出文件夹，不能有自己的文件夹");
constexpr Text RepeatedFileMessage = HMK_TEXT("Messages", "“%1”已在第 %2 行出现");
constexpr Text FileExistsMessage = HMK_TEXT("Messages", "“%1”已存在；只有选择覆盖时才会替换它");
constexpr Text NoRowsMessage = HMK_TEXT("Messages", "机器表的表头下没有任何行");
constexpr Text CannotWriteIntoMessage = HMK_TEXT("Messages", "无法写入文件夹“%1”：%2");
constexpr Text OldVersionNotKeptWarning = HMK_TEXT("Messages", "“%1”的旧版本未能保留：%2");

// Valid UTF-8 is taken as UTF-8; anything else as code page 936, which is
// what a spreadsheet on a Chinese system saves as "CSV". A GBK text that
// happens to be valid UTF-8 as well is too short to matter in practice:
// two-byte GBK sequences rarely form valid UTF-8 runs over a whole file.
QString decodeTable(QByteArray bytes)
{
    // A byte order mark settles it: the rest is read as UTF-8 without testing, and the mark never
    // becomes part of the first header name.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    // One stateless call decodes the whole table, and hasError() then tells whether any byte
    // sequence was invalid; only then is code page 936 used.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return cp936::decode(bytes);
}

// The separator the header line uses: the one of comma and semicolon that
// occurs more often outside quotes; a comma when neither does (a table of
// one column).
QChar separatorOf(QStringView text)
{
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    // Only the header line is counted: the loop stops at the first line break outside quotes, and
    // separators inside a quoted header name are not counted.
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r')))
            break;
        else if (!quoted && c == QLatin1Char(','))
            ++commas;
        else if (!quoted && c == QLatin1Char(';'))
            ++semicolons;
    }
    // A tie goes to the comma: "A;B,C" has one of each and is split on commas.
    return semicolons > commas ? QLatin1Char(';') : QLatin1Char(',');
}

enum class ColumnKind
{
    File,
    Picture,
    Param,
    Switch,
    Title,
    Font,
    Unknown,
};

// Order matters: File and Picture are matched before the parameter catalogue, so those two names
// always mean the output and its bitmap; a name no lookup knows is Unknown and faults the header.
ColumnKind kindOf(const QString& name)
{
    if (name == QLatin1String(TableFileColumn))
        return ColumnKind::File;
    if (name == QLatin1String(TablePictureColumn))
        return ColumnKind::Picture;
    if (findParam(name))
        return ColumnKind::Param;
    if (name == QLatin1String(MainTitleKey) || name == QLatin1String(SubTitleKey))
        return ColumnKind::Title;
    if (name == QLatin1String(MainTitleFontKey) || name == QLatin1String(SubTitleFontKey))
        return ColumnKind::Font;
    if (screenSettingNames().contains(name))
        return ColumnKind::Switch;
    return ColumnKind::Unknown;
}

// A cell checked on its own with the --set rules; empty when it passes.
QString checkCell(const QString& name, ColumnKind kind, const QString& text)
{
    // Only the verdict is kept: the value parsed into scratch or on is discarded, because the cell
    // goes on to the build as text.
    switch (kind) {
    case ColumnKind::Param: {
        ParamValue scratch;
        return checkParamValue(*findParam(name), text, scratch);
    }
    case ColumnKind::Switch: {
        bool on = false;
        return checkSwitch(name, text, on);
    }
    case ColumnKind::Title:
        return checkTitle(name, text);
    case ColumnKind::Font:
        return checkTitleFace(name, text,
                              name == QLatin1String(MainTitleFontKey) ? layout::Logo1FontRoom
                                                                      : layout::Logo2FontRoom);
    // Unknown never reaches this point, because a header fault ends the plan before any row is
    // checked.
    case ColumnKind::File:
    case ColumnKind::Picture:
    case ColumnKind::Unknown:
        break;
    }
    return {};
}

// A file name that stays in the output folder: no folder part, not "." or
// "..". A table is often written by someone else; a name like
// "../../x.hkf" must not write outside the folder asked for.
bool isPlainFileName(const QString& name)
{
    // The colon also keeps out drive-prefixed names such as "C:x.hkf".
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char(':'));
}

} // namespace

QString TableFault::text(const QString& tablePath) const
{
    QString where = QDir::toNativeSeparators(tablePath);
    if (line > 0)
        where += QStringLiteral(":%1").arg(line);
    // The --set rules' messages name their setting first already.
    if (!column.isEmpty() && !message.startsWith(column))
        where += QStringLiteral(": ") + column;
    return where + QStringLiteral(": ") + message;
}

MachineTable parseMachineTable(const QByteArray& bytes, const QString& path,
                               QList<TableFault>& faults)
{
    MachineTable table;
    table.path = path;
    const QString text = decodeTable(bytes);
    const QChar separator = separatorOf(text);

    // RFC 4180 records; a line break is CR LF, LF or CR alone.
    QList<MachineTable::Row> records;
    MachineTable::Row record{1, {}};
    QString cell;
    int line = 1;
    bool quoted = false;
    bool wasQuoted = false; // the cell so far was a closed quote
    bool broken = false;    // the record already has a fault
    const auto endCell = [&] {
        record.cells << cell;
        cell.clear();
        wasQuoted = false;
    };
    // A record with a fault is dropped here, its fault already given; the next one starts fresh.
    const auto endRecord = [&] {
        endCell();
        if (!broken)
            records << record;
        record = {line, {}};
        broken = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool lineBreak = c == QLatin1Char('\n') || c == QLatin1Char('\r');
        // CR LF counts as one break: the LF is skipped and c stays the CR, so the code below sees
        // a single break.
        if (lineBreak && c == QLatin1Char('\r') && i + 1 < text.size() &&
            text[i + 1] == QLatin1Char('\n'))
            ++i;
        // Inside quotes a doubled quote is one literal quote and a single quote closes the field;
        // a line break in any form is kept as LF and still advances line, so later rows keep their
        // true line.
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    quoted = false;
                    wasQuoted = true;
                }
            } else {
                if (lineBreak) {
                    ++line;
                    cell += QLatin1Char('\n');
                } else {
                    cell += c;
                }
            }
            continue;
        }
        if (lineBreak) {
            ++line;
            endRecord();
        } else if (c == separator) {
            endCell();
        } else if (c == QLatin1Char('"') && cell.isEmpty() && !wasQuoted) {
            quoted = true;
        } else if (wasQuoted || c == QLatin1Char('"')) {
            // Only the first stray quote of a record is reported; the record is still read to its
            // end so parsing stays in step, then dropped.
            if (!broken)
                faults << TableFault{record.line, {}, translated(StrayQuoteMessage)};
            broken = true;
            cell += c;
        } else {
            cell += c;
        }
    }
    // The text ended inside a quote: the fault names the line where that record began, and the
    // record is dropped.
    if (quoted) {
        faults << TableFault{record.line, {}, translated(UnclosedQuoteMessage)};
        broken = true;
    }
    // A last record with no closing line break is still ended; a text that ends with a break
    // leaves nothing pending, so no empty record appears. wasQuoted keeps a final record made of
    // one empty quoted cell.
    if (!cell.isEmpty() || !record.cells.isEmpty() || wasQuoted)
        endRecord();

    // A blank line (one empty cell) is no row: spreadsheets end with one.
    records.removeIf([](const MachineTable::Row& r) {
        // Only a record of exactly one empty cell goes; a line such as ",," stays and meets the
        // cell-count check. Blank lines before the header go as well, so the first non-blank
        // record becomes the header.
        return r.cells.size() == 1 && r.cells.first().isEmpty();
    });
    if (records.isEmpty()) {
        faults << TableFault{0, {}, translated(EmptyTableMessage)};
        return table;
    }
    // Header names are trimmed; row cells are not, so a cell reaches its check and the build as
    // written.
    table.header = records.takeFirst().cells;
    for (QString& name : table.header)
        name = name.trimmed();
    for (MachineTable::Row& row : records) {
        // A row with another cell count is reported and left out, so every kept row has one cell
        // per header name, which planMachineTable relies on when it indexes cells by column.
        if (row.cells.size() != table.header.size()) {
            faults << TableFault{row.line,
                                 {},
                                 translated(CellCountMessage)
                                     .arg(row.cells.size())
                                     .arg(table.header.size())
                                     .arg(separator)};
            continue;
        }
        table.rows << row;
    }
    return table;
}

Expected<MachineTable> readMachineTable(const QString& path, QList<TableFault>& faults)
{
    const auto failure = [&](const QString& reason) {
        return Error::forFile(path, reason, translated(CannotReadTableMessage));
    };
    const QFileInfo info(path);
    // A folder or another non-regular file is refused before opening, with its own reason; a
    // missing file falls through to open(), whose error string becomes the reason.
    if (info.isDir())
        return failure(translated(IsFolderReason));
    if (info.exists() && !info.isFile())
        return failure(translated(NotRegularTableReason));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failure(file.errorString());
    return parseMachineTable(bytes, path, faults);
}

TablePlan planMachineTable(const MachineTable& table, const TableRun& run, const IniFile& settings,
                           const std::function<void(int, int)>& progress)
{
    TablePlan plan;
    QList<ColumnKind> kinds;
    int fileColumn = -1;
    int pictureColumn = -1;
    for (int c = 0; c < table.header.size(); ++c) {
        const QString& name = table.header[c];
        const ColumnKind kind = kindOf(name);
        kinds << kind;
        // Each column gets at most one fault, the first that applies of empty, unknown and
        // repeated; indexOf finds the first column of a name, so only the later copies are
        // faulted.
        if (name.isEmpty())
            plan.faults << TableFault{1, {}, translated(UnnamedColumnMessage).arg(c + 1)};
        else if (kind == ColumnKind::Unknown)
            plan.faults << TableFault{1, name, translated(UnknownColumnMessage)};
        else if (table.header.indexOf(name) != c)
            plan.faults << TableFault{1, name, translated(RepeatedColumnMessage)};
        if (kind == ColumnKind::File)
            fileColumn = c;
        if (kind == ColumnKind::Picture)
            pictureColumn = c;
    }
    if (fileColumn < 0)
        plan.faults << TableFault{1, {}, translated(NoFileColumnMessage)};
    // Any header fault ends the plan: rows are checked only against a sound header.
    if (!plan.ok())
        return plan;

    // The template is opened and checked once; when a value of it is
    // refused, each row checks it with its own edits, which may replace
    // that value.
    BuildRequest base = run.base;
    std::optional<TemplateStart> start;
    // start lives until the function returns, so base.start, copied into every row's request,
    // stays valid for each build. A template that fails to open is not made a fault here.
    if (!base.from.isEmpty() && !base.start) {
        if (Expected<TemplateStart> opened = openTemplate(base)) {
            start = std::move(*opened);
            base.start = &*start;
            plan.warnings << start->warnings;
        }
    }

    // Picture cells are resolved against the table's folder, not the working folder;
    // QDir::filePath leaves an absolute path unchanged.
    const QDir tableFolder = QFileInfo(table.path).absoluteDir();
    const QDir outDir(run.outDir);
    const bool outFolderExists = QFileInfo(run.outDir).isDir();
    // Case is ignored: files that differ only in case are one file on
    // Windows and on most memory cards, where these files go.
    QHash<QString, int> fileLines;
    int done = 0;
    for (const MachineTable::Row& row : table.rows) {
        // Comparing the fault count with this later tells whether the row added any fault; only a
        // row with none is built.
        const int faultsBefore = int(plan.faults.size());
        const auto fault = [&](const QString& column, const QString& message) {
            plan.faults << TableFault{row.line, column, message};
        };
        const QString& file = row.cells[fileColumn];
        const QString output = outDir.filePath(file);
        if (file.isEmpty()) {
            fault(TableFileColumn, translated(NoFileNameMessage));
        } else if (!isPlainFileName(file)) {
            fault(TableFileColumn, translated(NotPlainNameMessage).arg(file));
        } else if (const auto seen = fileLines.constFind(file.toCaseFolded());
                   seen != fileLines.cend()) {
            fault(TableFileColumn, translated(RepeatedFileMessage).arg(file).arg(*seen));
        } else {
            // The name is recorded before the target checks, so a later row repeating it is
            // faulted even when this row's target is refused.
            fileLines.insert(file.toCaseFolded(), row.line);
            // In an output folder still to be made every name is free;
            // Windows calls the name of a missing folder's file no path.
            if (const Expected<> target = outFolderExists ? checkWriteTarget(output) : Expected<>();
                !target)
                fault(TableFileColumn, target.error().message);
            else if (QFileInfo::exists(output) && !run.overwrite)
                fault(TableFileColumn,
                      translated(FileExistsMessage).arg(QDir::toNativeSeparators(output)));
        }

        BuildRequest request = base;
        request.output = output;
        for (int c = 0; c < row.cells.size(); ++c) {
            const QString& text = row.cells[c];
            // An empty cell adds no edit, so the template's value stays; File is never an edit,
            // and Picture only sets the bitmap.
            if (text.isEmpty() || c == fileColumn)
                continue;
            if (c == pictureColumn) {
                request.picture = tableFolder.filePath(text);
                continue;
            }
            // A refused cell is still added; its fault alone keeps the row from being built, and
            // every refused cell of the row is reported.
            if (const QString wrong = checkCell(table.header[c], kinds[c], text); !wrong.isEmpty())
                fault(table.header[c], wrong);
            request.sets.append({table.header[c], text});
        }
        if (plan.faults.size() == faultsBefore) {
            QStringList warnings;
            Expected<ImageBytes> image = buildImage(request, settings, warnings);
            for (const QString& warning : warnings)
                plan.warnings << TableFault{row.line, {}, warning}.text(table.path);
            if (image) {
                plan.files << PlannedFile{row.line, output, QFileInfo::exists(output), *image};
            } else {
                // A refused picture or output name is the error's file; a
                // refused setting is named first in the message, as the
                // column is named.
                const Error& error = image.error();
                const QString& message = error.message;
                QString column;
                if (!request.picture.isEmpty() && error.file == request.picture)
                    column = QLatin1String(TablePictureColumn);
                else if (!error.file.isEmpty() && error.file == output)
                    column = QLatin1String(TableFileColumn);
                // A name counts only when the message starts with it and the next character is no
                // letter or digit: with columns Punch and PunchHeight, "PunchHeight: …" matches
                // PunchHeight only. The first match in header order wins; with none, the fault is
                // for the whole row.
                for (const QString& name : table.header) {
                    if (column.isEmpty() && !name.isEmpty() && message.size() > name.size() &&
                        message.startsWith(name) && !message.at(name.size()).isLetterOrNumber())
                        column = name;
                }
                fault(column, message);
            }
        }
        // Progress counts every row, faulted or built.
        if (progress)
            progress(++done, int(table.rows.size()));
    }
    // A header with no rows gives neither faults nor files; this makes it a fault.
    if (plan.ok() && plan.files.isEmpty())
        plan.faults << TableFault{0, {}, translated(NoRowsMessage)};
    // A plan with any fault carries no files, so none of it can be written.
    if (!plan.ok())
        plan.files.clear();
    return plan;
}

Expected<TablePlan> checkMachineTable(const QString& tablePath, const TableRun& run,
                                      const IniFile& settings,
                                      const std::function<void(int, int)>& progress)
{
    // An existing non-folder is an error at once; a missing folder passes, since writeMachineFiles
    // makes it.
    if (const QFileInfo dir(run.outDir); dir.exists() && !dir.isDir())
        return Error{run.outDir,
                     {},
                     translated(OutDirNotFolderMessage).arg(QDir::toNativeSeparators(run.outDir))};
    QList<TableFault> faults;
    const Expected<MachineTable> table = readMachineTable(tablePath, faults);
    if (!table)
        return table.error();
    TablePlan plan = planMachineTable(*table, run, settings, progress);
    // Text faults first, then header and row faults, in the order the table is read.
    plan.faults = faults + plan.faults;
    // A fault of the text may have dropped a row the plan would build.
    if (!plan.ok())
        plan.files.clear();
    return plan;
}

Expected<> writeMachineFiles(const TablePlan& plan, const QString& outDir, FileHistory& history,
                             QStringList& warnings, const std::function<void(int, int)>& progress)
{
    // mkpath also succeeds when the folder already exists; a failure stops before any file is
    // written.
    if (!QDir().mkpath(outDir))
        return Error::forFile(outDir, translated(FolderNotMadeReason),
                              translated(CannotWriteIntoMessage));
    int done = 0;
    for (const PlannedFile& file : plan.files) {
        // Failing to keep the old content is only a warning; the file is still written.
        if (const Expected<> kept = history.keepCurrent(file.path); !kept)
            warnings << translated(OldVersionNotKeptWarning)
                            .arg(QDir::toNativeSeparators(file.path), kept.error().message);
        // The first failed write ends the run with its error; the files before it stay, and no
        // progress is reported for it.
        if (Expected<> saved = writeFileWhole(file.path, imageByteArray(file.image)); !saved)
            return saved;
        if (progress)
            progress(++done, int(plan.files.size()));
    }
    return {};
}

} // namespace hmk
