// The values of hkftool build --set for arbitrary text: each input line is
// NAME=VALUE, its name taken from the names --set knows when the line's
// first byte picks one (so that most lines reach a value check), else the
// text before "=". Built from the shipped settings file, an image that
// builds without a warning must leave nothing for hkftool check to find:
// whatever the build takes silently, the controller and the window take.

#include "FuzzSupport.h"

#include "image/CfgHMK725.h"
#include "params/ImageBuild.h"
#include "params/ImageFindings.h"
#include "params/IniFile.h"
#include "params/ParamCatalogue.h"

#include <cstdio>

using namespace hmk;

namespace {

const QStringList& names()
{
    static const QStringList list = [] {
        QStringList all = screenSettingNames();
        for (const ParamEntry& entry : catalogue())
            all << entry.nameText();
        return all;
    }();
    return list;
}

const IniFile& shippedSettings()
{
    static const IniFile ini = [] {
        const IniFileLoad load = IniFile::load(QStringLiteral(HMK_SHIPPED_SETTINGS));
        HMK_FUZZ_CHECK(loadedFile(load) != nullptr);
        return *loadedFile(load);
    }();
    return ini;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startGuiApplication();
    (void)shippedSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BuildRequest request;
    request.output = QStringLiteral("fuzz.hkf");
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QByteArray& line : input.split('\n')) {
        if (line.isEmpty() || request.sets.size() >= 16)
            continue;
        const quint8 pick = quint8(line[0]);
        const QString rest = QString::fromUtf8(line.mid(1));
        if (pick < names().size()) {
            request.sets.append({names()[pick], rest});
        } else {
            const qsizetype eq = rest.indexOf(QLatin1Char('='));
            if (eq <= 0)
                continue;
            request.sets.append({rest.left(eq), rest.mid(eq + 1)});
        }
    }

    QStringList warnings;
    const Expected<ImageBytes> built = buildImage(request, shippedSettings(), warnings);
    if (!built)
        return 0;
    HMK_FUZZ_CHECK(VerifyImage(built->data()));
    if (!warnings.isEmpty())
        return 0;
    const QList<ImageFinding> findings = imageFindings(built->data());
    for (const ImageFinding& f : findings)
        std::fprintf(stderr, "built silently, but check finds %s: %s: %s\n", qPrintable(f.name),
                     qPrintable(f.value), qPrintable(f.problem));
    HMK_FUZZ_CHECK(findings.isEmpty());
    return 0;
}
