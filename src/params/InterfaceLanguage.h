#pragma once

// The two languages of the window. Chinese is the language the texts are
// written in; English comes from the translation embedded in the program.

namespace hmk {

enum class Language
{
    Chinese,
    English,
};

} // namespace hmk
