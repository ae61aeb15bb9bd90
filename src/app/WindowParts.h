#pragma once

// Small things the main window and its pages share.

#include "image/Text.h"

#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QString>

namespace hmk {

// The window's client area at its design size, which is also its smallest.
inline constexpr int ClientWidth = 895;
inline constexpr int ClientHeight = 682;

// The hint button's caption says what a click does next.
inline constexpr Text ShowHintCaption = HMK_TEXT("Window", "显示提示");
inline constexpr Text HideHintCaption = HMK_TEXT("Window", "关闭提示");

// The boot-screen page's switch that leaves the parameters out of the image.
inline constexpr Text BootScreenOnlyCaption = HMK_TEXT("Window", "只设置开机画面，不设置参数");

// Hint texts keyed by parameter name, plus "MainTitle" and "SubTitle".
using HintMap = QHash<QString, QString>;

// The control property that names a control's hint: a parameter name,
// "MainTitle" or "SubTitle".
inline constexpr const char* HintKeyProperty = "hintKey";

inline QLabel* addLabel(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

} // namespace hmk
