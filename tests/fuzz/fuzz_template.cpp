// The JSON template of hkftool build --from for arbitrary bytes: its text
// (byte-order marks, UTF-16), the strict JSON reader and, for a template that
// reads, the build. Whatever builds must come back unchanged: built, dumped
// with dump --json and built again from that dump, it gives the same bytes.

#include "FuzzSupport.h"

#include "image/CfgHMK725.h"
#include "params/ImageBuild.h"
#include "params/ImageFields.h"
#include "params/ImageTemplate.h"

#include <QJsonDocument>
#include <cstdio>
#include <optional>

using namespace hmk;

namespace {

// The image a template builds, or nothing when the build refuses it.
std::optional<QByteArray> build(const QByteArray& image)
{
    BuildRequest request;
    request.output = QStringLiteral("fuzz.hkf");
    request.from = image;
    QStringList warnings;
    const Expected<ImageBytes> built = buildImage(request, IniFile(), warnings);
    if (!built)
        return std::nullopt;
    const QByteArray bytes(reinterpret_cast<const char*>(built->data()), qsizetype(built->size()));
    HMK_FUZZ_CHECK(bytes.size() == layout::ImageSize);
    HMK_FUZZ_CHECK(VerifyImage(built->data()));
    return bytes;
}

QByteArray dump(const QByteArray& image)
{
    const auto* data = reinterpret_cast<const quint8*>(image.constData());
    return dumpJson(imageFields(data), QString::fromLatin1(describe(ImageCheck::Ok))).toUtf8();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)looksLikeTemplate(bytes.left(layout::ImageSize), qint64(size));
    const TemplateText text = templateText(bytes);
    if (!text.error.isEmpty())
        return 0;
    QString error;
    const QByteArray image = imageFromDumpJson(text.json, error);
    HMK_FUZZ_CHECK(image.isEmpty() != error.isEmpty());
    if (image.isEmpty())
        return 0;
    HMK_FUZZ_CHECK(image.size() == layout::ImageSize);

    const std::optional<QByteArray> first = build(image);
    if (!first)
        return 0;
    const QByteArray json = dump(*first);
    HMK_FUZZ_CHECK(!QJsonDocument::fromJson(json).isNull());
    const QByteArray again = imageFromDumpJson(json, error);
    if (again.isEmpty()) {
        std::fprintf(stderr, "the dump of a build does not read: %s\n", qPrintable(error));
        HMK_FUZZ_CHECK(false);
    }
    const std::optional<QByteArray> second = build(again);
    HMK_FUZZ_CHECK(second.has_value());
    HMK_FUZZ_CHECK(*second == *first);
    return 0;
}
