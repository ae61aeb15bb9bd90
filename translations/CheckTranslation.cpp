// Fails the build when the translation is not finished: reads the .ts file
// that lupdate has just brought up to date with the sources (a copy, the
// committed file stays untouched) and lists every text without a finished
// translation, and every translated text the sources no longer have.

#include "ConsoleOutput.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

namespace {

// One message element of the .ts file, together with the name of the context it sits in.
struct Message
{
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty
};

// Makes a single pass over the XML. context keeps the last <name> text read, and each <message>
// start resets message with that context. The message is appended at its end tag, so an element it
// lacks stays empty. A message with no translation element therefore has an empty type and
// translation, which main counts as unfinished.
QList<Message> readMessages(QXmlStreamReader& xml)
{
    QList<Message> messages;
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto name = xml.name();
        if (xml.isEndElement() && name == QLatin1String("message")) {
            messages.append(message);
        } else if (!xml.isStartElement()) {
            continue;
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            message = Message{context, {}, {}, {}};
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            // Without IncludeChildElements, a child element inside translation would raise a
            // reader error, and the file would fail as malformed.
            message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    return messages;
}

void print(const QString& text)
{
    hmk::console::write(stderr, text);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const hmk::console::Utf8Streams utf8;
    const QStringList args = QCoreApplication::arguments();
    // Exit code 2 covers misuse and a file that cannot be read or parsed. Code 1 means there are
    // texts to fix, and 0 means all are finished.
    if (args.size() != 2) {
        print(QStringLiteral("usage: CheckTranslation FILE.ts\n"));
        return 2;
    }
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly)) {
        print(QStringLiteral("%1: %2\n").arg(args[1], file.errorString()));
        return 2;
    }
    QXmlStreamReader xml(&file);
    const QList<Message> messages = readMessages(xml);
    // A parse error ends the check with 2, even when some messages were read before it.
    if (xml.hasError()) {
        print(QStringLiteral("%1: %2\n").arg(args[1], xml.errorString()));
        return 2;
    }

    QStringList unfinished, gone;
    for (const Message& m : messages) {
        QString source = m.source;
        // Keeps each text on one line of the list, so "a" followed by a newline and "b" prints as
        // a\nb.
        source.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        const QString line = QStringLiteral("  [%1] %2").arg(m.context, source);
        // vanished and obsolete are tested first, so such a message is listed as gone even when
        // its translation is empty. Any other message is listed as lacking if its type is
        // unfinished or its translation is blank.
        if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete"))
            gone.append(line);
        else if (m.type == QLatin1String("unfinished") || m.translation.trimmed().isEmpty())
            unfinished.append(line);
    }
    if (unfinished.isEmpty() && gone.isEmpty())
        return 0;
    if (!unfinished.isEmpty())
        print(QStringLiteral("The English translation lacks %1 text(s):\n%2\n")
                  .arg(unfinished.size())
                  .arg(unfinished.join(QLatin1Char('\n'))));
    if (!gone.isEmpty())
        print(QStringLiteral(
                  "The English translation holds %1 text(s) the sources no longer have:\n%2\n")
                  .arg(gone.size())
                  .arg(gone.join(QLatin1Char('\n'))));
    // Printed after either list, or after both.
    print(QStringLiteral(
        "Run `cmake --build <build> --target update_translations`, then translate the new texts in "
        "translations/hmk725config_en.ts.\n"));
    return 1;
}
