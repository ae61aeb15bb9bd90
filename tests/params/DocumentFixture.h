#pragma once

// A document as the window holds it with the factory form values, and a way
// to change one value of it by name: the fixture of the overview tests.

#include "bootscreen/BootScreenModel.h"
#include "params/DocumentCompare.h"
#include "params/ParamCatalogue.h"
#include "params/ParamValues.h"

#include <QStringView>
#include <functional>

namespace hmk::test {

using Change = std::function<void(Document&)>;

inline ParamValue& at(Document& d, QStringView name)
{
    return d.params[paramIndex(*findParam(name))];
}

inline Document freshDocument()
{
    BootScreenModel boot;
    return documentOf(formValues(), boot);
}

} // namespace hmk::test
