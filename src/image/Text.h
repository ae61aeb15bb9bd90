#pragma once

// The texts the window shows are written in Chinese where they are defined
// and translated only when they are shown, so that a translator installed at
// start-up (the English interface) reaches constants made before it.

#include <QCoreApplication>
#include <QString>

namespace hmk {

// A text and the translation context it belongs to.
struct Text
{
    const char* context;
    const char* source; // the Chinese text, as the Chinese interface shows it
};

// The text in the interface's language: its translation when a translator
// for it is installed, else the source itself.
inline QString translated(Text text)
{
    return QCoreApplication::translate(text.context, text.source);
}

} // namespace hmk

// Defines a Text. lupdate reads HMK_TEXT("Context", "源文") as it reads
// QT_TRANSLATE_NOOP, so every constant made with it lands in the translation.
#define HMK_TEXT(context, source)                                                                  \
    ::hmk::Text                                                                                    \
    {                                                                                              \
        context, source                                                                            \
    }
