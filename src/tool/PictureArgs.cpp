/*
 * Reads the picture import options from a parsed command line into PictureOptions and returns an
 * empty string, or a message for the first wrong option. It resets the options first. It then
 * refuses any option given without a picture, and --threshold together with --dither. Only after
 * those checks does it set the ink rule, threshold, invert and fit.
 */
#include "PictureArgs.h"

namespace hmk::tool {

QString PictureArgs::read(const QCommandLineParser& parser, bool hasPicture,
                          PictureOptions& options) const
{
    // Reset so that no value from an earlier call survives an early return or an option left out.
    options = {};
    const bool any = parser.isSet(threshold) || parser.isSet(invert) || parser.isSet(fit) ||
                     parser.isSet(dither);
    if (any && !hasPicture)
        return QStringLiteral("--threshold, --dither, --invert and --fit apply to a picture; give "
                              "it with --picture IMAGE");
    if (parser.isSet(threshold) && parser.isSet(dither))
        return QStringLiteral("--threshold and --dither are two ways of deciding the ink; give "
                              "one of them");
    if (parser.isSet(threshold)) {
        bool numeric = false;
        // Text such as "abc" fails toInt, and numbers outside MinThreshold..MaxThreshold are
        // refused with the same message.
        const int n = parser.value(threshold).toInt(&numeric);
        if (!numeric || n < PictureOptions::MinThreshold || n > PictureOptions::MaxThreshold)
            return QStringLiteral("--threshold takes a whole number from %1 to %2, not \"%3\"")
                .arg(PictureOptions::MinThreshold)
                .arg(PictureOptions::MaxThreshold)
                .arg(parser.value(threshold));
        options.ink = PictureOptions::InkRule::Threshold;
        options.threshold = n;
    }
    if (parser.isSet(dither)) {
        const QString rule = parser.value(dither);
        // Only the exact, case-sensitive names fs and bayer are accepted.
        if (rule == QLatin1String("fs"))
            options.ink = PictureOptions::InkRule::FloydSteinberg;
        else if (rule == QLatin1String("bayer"))
            options.ink = PictureOptions::InkRule::Bayer4;
        else
            return QStringLiteral("--dither takes fs (Floyd-Steinberg) or bayer (ordered, 4 x 4), "
                                  "not \"%1\"")
                .arg(rule);
    }
    // These two are plain switches, so their presence alone sets them.
    options.invert = parser.isSet(invert);
    options.fit = parser.isSet(fit);
    return {};
}

} // namespace hmk::tool
