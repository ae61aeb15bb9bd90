#pragma once

// A parameter's value and its stored 32-bit field: the one rule that turns
// the one into the other and back, for every kind of catalogue entry. The
// save builder, the file opener, hkftool's dump and its JSON templates all
// go through it.
//
// readField gives what the field holds, nothing taken away: a decimal field
// in thousandths as stored (not yet rounded to the decimals it shows), a
// choice as the stored index (possibly beyond the last choice or negative).
// Putting that into a control (putNumber, limitChoiceIndex) is the window's
// rule and comes after. writeField stores a value as a save does; for any
// 32-bit word w, writeField(readField(w)) stores w again.

#include "ParamValues.h"

#include <QByteArray>
#include <QString>

namespace hmk {

class THMK725ConfigData;

// The value the field of `entry` holds in a 4096-byte image.
ParamValue readField(const quint8* image, const ParamEntry& entry);

// The 32-bit word a value is stored as. A number beyond what its field can
// hold is held at the nearest end; an address is the text the save check
// took (a dotted quad, one dot at the end allowed).
quint32 fieldWord(const ParamEntry& entry, const ParamValue& value);

// Stores the value in its field of the image object, or of 4096 image bytes.
void writeField(THMK725ConfigData& config, const ParamEntry& entry, const ParamValue& value);
void writeField(QByteArray& image, const ParamEntry& entry, const ParamValue& value);

// What the field of a numeric entry (in thousandths) or a choice entry (the
// index) can hold at all, whatever its limits: a template or an image may
// carry any of these values, and a save writes them back unchanged.
struct StoredRange
{
    qint64 lowest;
    qint64 highest;
};
StoredRange storedRange(const ParamEntry& entry);

// The save's check of an address field's text (CheckNetAddress): parts up to
// 255 for the subnet mask, up to 254 for an address.
bool addressAccepted(const ParamEntry& entry, const QString& text);

// The text of an address field's four bytes at `offset`: most significant
// byte first, decimal, no leading zeros.
QString AddressText(const quint8* image, int offset);

} // namespace hmk
