#pragma once

// Images and boot-screen states that several tests compare: an image with
// something in every block, the first byte where two images differ, and
// what a refused picture import must leave as it was.

#include "bootscreen/BootScreenModel.h"
#include "image/CfgHMK725.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace hmk {

// An image as a save leaves it: header, network fields, a few parameters, a
// title text and a picture band, closed by its checksums.
inline THMK725ConfigData builtImage()
{
    THMK725ConfigData config;
    config.ExportHeadFile(QStringLiteral("C:\\cfg\\machine1.hkf"), false, false);
    config.ExportNet("10.1.1.188", "255.255.255.0", "10.1.1.1");
    config.setPunchHeight(3500);
    config.setFollowLevel(7);
    config.setLogo1Len(3);
    config.ExportLogoDesc("ABC", layout::Logo1Desc, 3);
    config.setLogoUsePic(1);
    const QByteArray band(layout::BandSize, '\x5A');
    config.ExportLogoPic(band, layout::bandOffset(1), int(band.size()));
    config.ExportCRC();
    return config;
}

// Empty when the two are equal byte for byte; otherwise the first offset
// where they differ, with both bytes, or the two sizes.
inline QString firstDifference(const QByteArray& actual, const QByteArray& expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1, expected %2").arg(actual.size()).arg(expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        if (actual[i] != expected[i])
            return QStringLiteral("first difference at 0x%1: %2, expected %3")
                .arg(i, 3, 16, QLatin1Char('0'))
                .arg(quint8(actual[i]), 2, 16, QLatin1Char('0'))
                .arg(quint8(expected[i]), 2, 16, QLatin1Char('0'));
    }
    return {};
}

// What a refused or cancelled picture import must leave as it was.
struct PictureState
{
    QString fileName;
    QImage holder;
    QImage preview;
    QByteArray bytes;

    explicit PictureState(const BootScreenModel& model)
        : fileName(model.picFileName()), holder(model.imgScreen()), preview(model.imgLcd()),
          bytes(model.pictureBytes())
    {}
    bool operator==(const PictureState&) const = default;
};

} // namespace hmk
