#pragma once

// The core's messages in English, as hkftool prints them: the window's
// English translation, installed for the rest of the test's run. Only in
// tests registered with ENGLISH (tests/CMakeLists.txt).

#include <QCoreApplication>
#include <QTranslator>

inline bool installEnglishMessages()
{
    static QTranslator english;
    return english.load(QStringLiteral(HMK_ENGLISH_QM)) &&
           QCoreApplication::installTranslator(&english);
}
