#pragma once

// Shared by the fuzz targets: a QGuiApplication made once (fonts and images
// need one), offscreen so that no display is needed, a file for the targets
// whose code under test reads one, and a check that ends the run with a
// message when a property of the code under test fails.

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace hmk::fuzz {

inline void startGuiApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Own arguments: QGuiApplication takes out the options it knows, which
    // must not touch the fuzzer's command line.
    static int argc = 1;
    static char name[] = "hmk_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    // Decoders complain about every damaged file; only fatal messages count.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
            std::abort();
        }
    });
}

// Writes `bytes` to the file `name` in a folder made on the first call and
// kept for the run; returns its path, or "" when it cannot be written.
inline QString writeInputFile(const QString& name, QByteArrayView bytes)
{
    static QTemporaryDir* folder = new QTemporaryDir;
    if (!folder->isValid())
        return {};
    const QString path = folder->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), bytes.size()) != bytes.size())
        return {};
    return path;
}

// A property that must hold for every input: abort, so that libFuzzer keeps
// the input as a crash.
#define HMK_FUZZ_CHECK(condition)                                                                  \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition);  \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

} // namespace hmk::fuzz
