#pragma once

// The service report: one A4 PDF that an engineer hands the customer with a
// machine. It says which configuration was set (name, file, date, the three
// block checksums), shows the boot screen as the controller shows it, drawn
// from the stored pixels in the LCD colours, with its title texts and faces,
// and lists every parameter by group with its value, unit and factory value,
// the changed ones marked. Its text is real text in an embedded CJK face, so
// it can be searched and copied.

#include "image/CfgHMK725.h"
#include "params/ParamValues.h"

#include "image/Text.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace hmk {

struct ServiceReport
{
    QString fileName;   // the .hkf the configuration was opened from or saved to; empty: none
    QDateTime date;     // when the report is made
    QByteArray image;   // the whole image: its header, boot screen, checksums
    ParamValues values; // the parameters as the fields hold them
    ParamValues factory;
    // The values differ from those of the file: the report says so, and its
    // checksums are those of the image the values make, not the file's.
    bool unsaved = false;
};

// The report of an image read from a file: its parameters as opening it puts
// them into the fields.
ServiceReport reportOfImage(const QByteArray& image, const QString& fileName,
                            const ParamValues& factory, const QDateTime& date);

// The report's texts, also for tests and the window.
inline constexpr Text ReportTitle = HMK_TEXT("Report", "HMK725 配置报告");
inline constexpr Text ReportChangedMark = HMK_TEXT("Report", "已修改");
inline constexpr Text ReportUnsavedNote = HMK_TEXT("Report", "含未保存的修改");
inline constexpr Text ReportPageText = HMK_TEXT("Report", "第 %1 / %2 页");
inline constexpr Text ReportNoParamsNote =
    HMK_TEXT("Report", "此配置只设置开机画面，不设置参数：控制器保留其现有参数。");

// The report as the bytes of an A4 PDF, in the language of the interface;
// empty when `report` holds no whole image.
QByteArray serviceReportPdf(const ServiceReport& report);

// Writes the report as an A4 PDF as writeFileWhole writes (SafeFile.h):
// `pdfPath` is replaced atomically, so that on any failure an existing file
// keeps its content and nothing half-written is left behind; a device is
// written in place, never replaced; a folder or a pipe is refused.
Expected<> writeServiceReport(const ServiceReport& report, const QString& pdfPath);

} // namespace hmk
