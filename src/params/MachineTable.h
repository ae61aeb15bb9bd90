#pragma once

// A table of machines: one configuration file per row, built from one
// template in one run (hkftool build --table). The header row names the
// values as --set names them (parameters by their settings-file names,
// MainTitle, SubTitle, the fonts and switches), plus Picture, a bitmap per
// row (relative to the table's folder), and File, the output's name, which
// gives the configuration name as a save under that name gives it. An empty
// cell leaves the template's value.
//
// The table is what a spreadsheet saves: UTF-8 with or without a BOM, or
// GBK (code page 936) as one on a Chinese system saves it; comma or
// semicolon separated, as the header line shows; fields quoted as RFC 4180
// quotes them (a quoted field may hold separators, doubled quotes and line
// breaks).
//
// Nothing is written unless every row builds: all rows are checked and
// built in memory first, and each fault names its line and column.

#include "ImageBuild.h"
#include "image/CfgHMK725.h"
#include "image/Expected.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace hmk {

class FileHistory;

inline constexpr const char* TableFileColumn = "File";
inline constexpr const char* TablePictureColumn = "Picture";

struct MachineTable
{
    QString path; // the table file, named in every fault
    QStringList header;
    struct Row
    {
        int line = 0; // where the row begins in the file, 1 the header
        QStringList cells;
    };
    QList<Row> rows; // blank lines left out
};

// Where a table is wrong: its line (1 the header; 0 the table as a whole),
// the column's header name (empty for the row as a whole) and what is
// wrong.
struct TableFault
{
    int line = 0;
    QString column;
    QString message;
    // "machines.csv:3: PunchHeight: …"
    QString text(const QString& tablePath) const;
};

// The table read from bytes: text decoded, separator chosen, records split.
// Faults of the text itself (a quote never closed, text after a closing
// quote, a row with another number of cells than the header) are returned
// with their line; the rows that could be read are still there.
MachineTable parseMachineTable(const QByteArray& bytes, const QString& path,
                               QList<TableFault>& faults);

// The table read from its file; an error when the file cannot be read.
Expected<MachineTable> readMachineTable(const QString& path, QList<TableFault>& faults);

// What a table run does besides the rows: the template (or settings file)
// and the edits every row shares, in `base` (its output is not read), and
// where the files go.
struct TableRun
{
    BuildRequest base;
    QString outDir;
    bool overwrite = false; // an existing file is replaced (else a fault)
};

struct PlannedFile
{
    int line = 0;
    QString path;          // outDir/File
    bool replaces = false; // a file of that name is there now
    ImageBytes image{};
};

struct TablePlan
{
    QList<PlannedFile> files;
    QList<TableFault> faults;
    QStringList warnings; // "machines.csv:3: …", the build's own warnings
    bool ok() const { return faults.isEmpty(); }
};

// Checks the header and every row and builds every row's image, in
// memory: each non-empty cell is checked with the --set rules, then the
// row is built as a single build with the same --set values builds it.
// `progress` is told after each row (rows done, rows in all).
TablePlan planMachineTable(const MachineTable& table, const TableRun& run, const IniFile& settings,
                           const std::function<void(int, int)>& progress = {});

// The whole check of a run, as the window and hkftool make it before
// anything is written: the output folder, the table read from its file,
// every row planned. An output that is no folder, or a table that cannot
// be read, is the error; faults of the table's text come before those of
// its rows.
Expected<TablePlan> checkMachineTable(const QString& tablePath, const TableRun& run,
                                      const IniFile& settings,
                                      const std::function<void(int, int)>& progress = {});

// Writes a plan that has no faults: each file atomically, the content of
// one it replaces kept in `history` first (a history that cannot be
// written is a warning, as in a single build). Stops at the first file
// that cannot be written; the files before it stay written.
Expected<> writeMachineFiles(const TablePlan& plan, const QString& outDir, FileHistory& history,
                             QStringList& warnings,
                             const std::function<void(int, int)>& progress = {});

} // namespace hmk
