#pragma once

// A document as the window holds it with the factory form values, and a way
// to change one value of it by name: the fixture of the overview tests.

#include "bootscreen/BootScreenModel.h"
#include "params/DocumentCompare.h"
#include "params/ParamCatalogue.h"
#include "params/ParamValues.h"
#include "params/Preset.h"

#include <QStringList>
#include <QStringView>
#include <functional>

namespace hmk::test {

using Change = std::function<void(Document&)>;

inline ParamValue& at(Document& d, QStringView name)
{
    return d.params[paramIndex(*findParam(name))];
}

inline const ParamValue& at(const Document& d, QStringView name)
{
    return d.params[paramIndex(*findParam(name))];
}

// The index in paramGroups() of the group of this section stem ("Net").
inline int groupIndex(const QString& stem)
{
    for (int g = 0; g < ParamGroupCount; ++g) {
        if (stem == QLatin1String(paramGroups()[size_t(g)].stem))
            return g;
    }
    qFatal("no parameter group %s", qPrintable(stem));
}

// The preset groups of these stems.
inline PresetGroups groupsOf(const QStringList& stems)
{
    PresetGroups groups;
    for (const QString& stem : stems)
        groups.set(size_t(groupIndex(stem)));
    return groups;
}

inline Document freshDocument()
{
    BootScreenModel boot;
    return documentOf(formValues(), boot);
}

} // namespace hmk::test
