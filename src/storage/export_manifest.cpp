/*
 * Keeps a table from entry name to stored title, syntax and NULL-body flag, and converts it to and
 * from one JSON object. The helpers jsonText and storedText mirror each other, so that NULL and
 * empty text stay distinct on the way out and back. Reading never reports an error: a file that
 * cannot be used gives an empty table.
 */
#include "storage/export_manifest.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace mp {

namespace {

const QString FormatKey = QStringLiteral("format");
// Compared exactly on reading, so changing it makes side files already written read as empty.
const QString FormatName = QStringLiteral("mintpage-export 1");
const QString EntriesKey = QStringLiteral("entries");
const QString TitleKey = QStringLiteral("title");
const QString SyntaxKey = QStringLiteral("syntax");
const QString NullBodyKey = QStringLiteral("nullBody");

QJsonValue jsonText(const QVariant &text)
{
    return text.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(text.toString());
}

// Anything but a string becomes a null QVariant, including a missing key.
QVariant storedText(const QJsonValue &value)
{
    return value.isString() ? QVariant(value.toString()) : QVariant();
}

} // namespace

const QString ExportManifest::FileName = QStringLiteral(".mintpage-nodes.json");
const QString ExportManifest::SelfEntry = QStringLiteral(".");

ExportManifest ExportManifest::readFrom(const QString &folder)
{
    ExportManifest manifest;
    QFile file(folder + QLatin1Char('/') + FileName);
    if (!file.open(QIODevice::ReadOnly))
        return manifest;
    // Malformed JSON yields an empty object here, which then fails the format test below.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    if (root.value(FormatKey).toString() != FormatName)
        return manifest;
    const QJsonObject entries = root.value(EntriesKey).toObject();
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        const QJsonObject fields = entry.value().toObject();
        manifest.add(entry.key(), {storedText(fields.value(TitleKey)), storedText(fields.value(SyntaxKey)),
                                   fields.value(NullBodyKey).toBool()});
    }
    return manifest;
}

// The pointer leads into the table, so it must not be used after the table changes or is
// destroyed.
const ExportedNode *ExportManifest::find(const QString &name) const
{
    const auto entry = m_entries.constFind(name);
    return entry == m_entries.constEnd() ? nullptr : &entry.value();
}

void ExportManifest::merge(const ExportManifest &other)
{
    for (auto entry = other.m_entries.begin(); entry != other.m_entries.end(); ++entry)
        m_entries.insert(entry.key(), entry.value());
}

void ExportManifest::keepOnly(const QSet<QString> &names)
{
    // Erasing returns the next position, so the loop advances only when it keeps an entry.
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        if (entry.key() == SelfEntry || names.contains(entry.key()))
            ++entry;
        else
            entry = m_entries.erase(entry);
    }
}

QByteArray ExportManifest::toJson() const
{
    QJsonObject entries;
    for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
        QJsonObject fields{{TitleKey, jsonText(entry->title)}, {SyntaxKey, jsonText(entry->syntax)}};
        // Written only when true; on reading, toBool gives false for a missing key.
        if (entry->nullBody)
            fields.insert(NullBodyKey, true);
        entries.insert(entry.key(), fields);
    }
    return QJsonDocument(QJsonObject{{FormatKey, FormatName}, {EntriesKey, entries}}).toJson(QJsonDocument::Compact);
}

} // namespace mp
