#pragma once

// Puts the window into one of its two languages for as long as it lives:
// the translation of our own texts (English) and Qt's own for its dialogs
// and standard buttons (Chinese; Qt itself is written in English).

#include "params/InterfaceLanguage.h"

#include <QTranslator>

namespace hmk {

class InterfaceTranslation
{
public:
    explicit InterfaceTranslation(Language language);
    ~InterfaceTranslation();
    InterfaceTranslation(const InterfaceTranslation&) = delete;
    InterfaceTranslation& operator=(const InterfaceTranslation&) = delete;

    // False when the English translation embedded in the program did not
    // load: the window then stays Chinese.
    bool loaded() const { return FLoaded; }

private:
    QTranslator FOurs;
    QTranslator FQt;
    bool FLoaded = true;
};

} // namespace hmk
