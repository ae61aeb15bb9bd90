/*
 * Gives access to the catalogue's constant tables and translates their texts in the "Catalogue"
 * context.
 */
#include "ParamCatalogue.h"

#include "CatalogueTable.h"

#include <QCoreApplication>

namespace hmk {

using catalogue_table::Catalogue;
using catalogue_table::Groups;

namespace {

QString catalogueText(const char* source)
{
    return QCoreApplication::translate("Catalogue", source);
}

} // namespace

QString ParamGroup::boxText() const
{
    return catalogueText(box);
}

QString ParamEntry::labelText(LabelForm form) const
{
    // The Source form is the label untranslated, read as UTF-8.
    if (form == LabelForm::Source)
        return QString::fromUtf8(label);
    QString text = catalogueText(label);
    // A table column lines its rows up itself.
    if (form == LabelForm::Column)
        text.remove(QStringLiteral("  "));
    return text;
}

QString ParamEntry::choiceText(int index) const
{
    // The index is not checked against the choices.
    return catalogueText(choices[index]);
}

const std::array<ParamGroup, ParamGroupCount>& paramGroups()
{
    return Groups;
}

const std::array<ParamEntry, ParamCount>& catalogue()
{
    return Catalogue;
}

const ParamEntry* findParam(QStringView name)
{
    for (const ParamEntry& e : Catalogue) {
        // A linear search by exact, case-sensitive name; nullptr when no entry has it.
        if (name == QLatin1String(e.name))
            return &e;
    }
    return nullptr;
}

int paramIndex(const ParamEntry& entry)
{
    // The entry's offset in Catalogue, so it must be a reference into that array, as catalogue()
    // and findParam hand out; markOf uses the same index into both documents' params.
    return static_cast<int>(&entry - Catalogue.data());
}

} // namespace hmk
