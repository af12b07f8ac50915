// The English catalogue kept in the repository holds every text the code
// puts through the translation, each one translated: lupdate reads the code
// afresh into a scratch file and the two sets of texts are compared.

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// The source directory is compiled in, so the catalogue is read from the source tree wherever the
// test is run.
const QString CommittedCatalogue = QStringLiteral(MP_SOURCE_DIR "/translations/mintpage_en.ts");

// One message of the catalogue. The context is copied into each entry because the file names it
// once for a whole group of messages.
struct CatalogueEntry {
    QString context;
    QString source;
    QString translation;
    bool unfinished = false;
};

// The text of the element the reader stands on; lupdate writes a carriage
// return as <byte value="xd"/>.
QString elementText(QXmlStreamReader &xml)
{
    QString text;
    // Kept because readNext changes xml.name(); the loop needs it to recognise the matching end
    // tag and stop there.
    const QString element = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == QLatin1String("byte"))
            text += QChar(xml.attributes().value(QLatin1String("value")).toString().toUInt(nullptr, 16));
        else if (xml.isEndElement() && xml.name() == element)
            break;
    }
    return text;
}

// Returns the entries in file order. The error is written only on failure and is not cleared on
// success, so callers pass in an empty string. After a parse error the entries read so far are
// still returned.
QList<CatalogueEntry> readCatalogue(const QString &path, QString *error)
{
    QList<CatalogueEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return entries;
    }
    QXmlStreamReader xml(&file);
    QString context;
    CatalogueEntry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = elementText(xml);
        } else if (xml.name() == QLatin1String("message")) {
            // Starts from a blank entry, so no text of the previous message can be carried over.
            entry = CatalogueEntry{context, {}, {}, false};
        } else if (xml.name() == QLatin1String("source")) {
            entry.source = elementText(xml);
        } else if (xml.name() == QLatin1String("translation")) {
            // The attribute has to be read before elementText, which moves the reader on to the
            // end tag.
            entry.unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            entry.translation = elementText(xml);
            // Added here because the translation follows the source within a message; a message
            // without a translation element gives no entry.
            entries << entry;
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return entries;
}

// The context is part of the key, so the same text in two contexts counts as two texts, while
// repeats within one context fall together.
QSet<QString> keysOf(const QList<CatalogueEntry> &entries)
{
    QSet<QString> keys;
    for (const CatalogueEntry &entry : entries)
        keys.insert(entry.context + QStringLiteral(" | ") + entry.source);
    return keys;
}

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    void everyEntryIsTranslated();
    void everyTextInTheCodeIsInTheCatalogue();
};

void TestCatalogue::everyEntryIsTranslated()
{
    QString error;
    const QList<CatalogueEntry> entries = readCatalogue(CommittedCatalogue, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // An empty catalogue would pass the loop below without a single check.
    QVERIFY(!entries.isEmpty());
    // All offenders are collected first, so one run names every text that still needs work.
    QStringList untranslated;
    for (const CatalogueEntry &entry : entries)
        if (entry.unfinished || entry.translation.isEmpty())
            untranslated << entry.context + QStringLiteral(" | ") + entry.source;
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
}

void TestCatalogue::everyTextInTheCodeIsInTheCatalogue()
{
    // The path of the tool is set at build time. If it is empty or leads nowhere, the test is
    // skipped and does not fail.
    const QString lupdate = QStringLiteral(MP_LUPDATE);
    if (lupdate.isEmpty() || !QFile::exists(lupdate))
        QSKIP("lupdate is not installed (Debian package qt6-l10n-tools)");
    // lupdate writes only into this directory, which is removed with the object, so the committed
    // catalogue is never changed by the test.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString fresh = scratch.filePath(QStringLiteral("fresh.ts"));
    QProcess run;
    // The "src" argument below is relative and is looked up from here.
    run.setWorkingDirectory(QStringLiteral(MP_SOURCE_DIR));
    run.start(lupdate, {QStringLiteral("-no-obsolete"), QStringLiteral("-locations"), QStringLiteral("none"),
                        QStringLiteral("-source-language"), QStringLiteral("zh_CN"), QStringLiteral("-target-language"),
                        QStringLiteral("en"), QStringLiteral("src"), QStringLiteral("-ts"), fresh});
    // Waits up to two minutes. It is also false when the program could not be started, so the exit
    // code below belongs to a real run.
    QVERIFY(run.waitForFinished(120000));
    QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());

    QString error;
    const QSet<QString> inCode = keysOf(readCatalogue(fresh, &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QSet<QString> committed = keysOf(readCatalogue(CommittedCatalogue, &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // If nothing had been found in the code, the check for missing texts would pass without
    // meaning anything.
    QVERIFY(!inCode.isEmpty());
    QStringList missing = (inCode - committed).values();
    // A QSet has no fixed order; sorting keeps the message the same from run to run.
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in the catalogue (run the mintpage_lupdate target):\n")
                                           + missing.join(QLatin1Char('\n'))));
    // The opposite difference: texts that were removed or reworded in the code but still stand in
    // the catalogue.
    QStringList stale = (committed - inCode).values();
    stale.sort();
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("no longer in the code:\n") + stale.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
