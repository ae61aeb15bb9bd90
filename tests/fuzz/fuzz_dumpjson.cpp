// What hkftool dump --json makes of any image whose checksums match: the
// input's first 4096 bytes (zeros after a shorter one) with the three
// checksums made to match. Whatever the fields hold (texts that are no code
// page 936, lengths beyond their rooms, any word), the dump is one valid JSON
// object with its four members.

#include "FuzzSupport.h"

#include "image/CfgHMK725.h"
#include "params/ImageFields.h"
#include "params/ParamCatalogue.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace hmk;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ImageBytes image{};
    std::memcpy(image.data(), data, std::min(size, image.size()));
    for (const layout::Block& block : layout::Blocks) {
        const quint16 crc =
            THMK725ConfigData::CalcCRC(image.data() + block.start, block.covered(), 0xFFFF);
        image[block.crcLow()] = quint8(crc & 0xFF);
        image[block.crcHigh()] = quint8(crc >> 8);
    }
    HMK_FUZZ_CHECK(VerifyImage(image.data()));

    const QString json =
        dumpJson(imageFields(image.data()), QString::fromLatin1(describe(ImageCheck::Ok)));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        std::fprintf(stderr, "invalid JSON at %d: %s\n%s\n", error.offset,
                     qPrintable(error.errorString()), qPrintable(json));
    HMK_FUZZ_CHECK(error.error == QJsonParseError::NoError);
    HMK_FUZZ_CHECK(doc.isObject());
    const QJsonObject root = doc.object();
    HMK_FUZZ_CHECK(root.size() == 4);
    for (const char* member : {"check", "header", "bootScreen", "parameters"})
        HMK_FUZZ_CHECK(root.contains(QLatin1String(member)));
    HMK_FUZZ_CHECK(root.value(QStringLiteral("parameters")).toObject().size() == ParamCount);
    return 0;
}
