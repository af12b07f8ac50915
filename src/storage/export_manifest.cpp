#include "storage/export_manifest.h"

#include "storage/file_descriptor.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#endif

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

bool isStoredText(const QJsonValue &value)
{
    return value.isString() || value.isNull();
}

// An entry as our export writes it: a title and a syntax, each text or null,
// and perhaps the null-body mark.
bool isEntryShape(const QJsonValue &entry)
{
    if (!entry.isObject())
        return false;
    const QJsonObject fields = entry.toObject();
    const QJsonValue nullBody = fields.value(NullBodyKey);
    return isStoredText(fields.value(TitleKey)) && isStoredText(fields.value(SyntaxKey))
           && (nullBody.isUndefined() || nullBody.isBool());
}

QString notARegularFile()
{
    return QCoreApplication::translate("Storage", "不是普通文件");
}

QString tooLarge()
{
    return QCoreApplication::translate("Storage", "文件大于 16 MB");
}

// The bytes of the side file at `path`; `refused` says why one that is there
// is not read. Nothing is opened that is not a regular file, the open never
// waits for a writer (should a pipe take the name meanwhile), and no more
// than the limit and one byte is read.
QByteArray readSideFile(const QString &path, QString &refused)
{
    const qint64 limit = ExportManifest::SizeLimit;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return QByteArray(); // none there (or out of reach): as if absent
    if (!S_ISREG(info.st_mode)) {
        refused = notARegularFile();
        return QByteArray();
    }
    if (info.st_size > limit) {
        refused = tooLarge();
        return QByteArray();
    }
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd() < 0)
        return QByteArray();
    if (::fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode)) { // another entry took the name
        refused = notARegularFile();
        return QByteArray();
    }
    QByteArray bytes;
    char chunk[16384];
    while (bytes.size() <= limit) {
        const ssize_t got = ::read(file.fd(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        bytes.append(chunk, got);
    }
#else
    const QFileInfo info(path);
    if (!info.exists())
        return QByteArray();
    if (!info.isFile()) {
        refused = notARegularFile();
        return QByteArray();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = file.read(limit + 1);
#endif
    if (bytes.size() > limit) { // it grew while it was read
        refused = tooLarge();
        return QByteArray();
    }
    return bytes;
}

} // namespace

const QString ExportManifest::FileName = QStringLiteral(".mintpage-nodes.json");
const QString ExportManifest::SelfEntry = QStringLiteral(".");

ExportManifest ExportManifest::readFrom(const QString &folder)
{
    ExportManifest manifest;
    const QByteArray bytes = readSideFile(folder + QLatin1Char('/') + FileName, manifest.m_refusedBecause);
    if (bytes.isEmpty())
        return manifest;
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    if (root.value(FormatKey).toString() != FormatName)
        return manifest;
    const QJsonObject entries = root.value(EntriesKey).toObject();
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        if (!isEntryShape(entry.value()))
            continue;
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
    // The object keeps its keys sorted: taking them in that order makes every
    // insert an append instead of a move of all the later ones.
    QStringList names = m_entries.keys();
    std::sort(names.begin(), names.end());
    QJsonObject entries;
    for (const QString &name : names) {
        const ExportedNode &entry = m_entries[name];
        QJsonObject fields{{TitleKey, jsonText(entry.title)}, {SyntaxKey, jsonText(entry.syntax)}};
        if (entry.nullBody)
            fields.insert(NullBodyKey, true);
        entries.insert(name, fields);
    }
    return QJsonDocument(QJsonObject{{FormatKey, FormatName}, {EntriesKey, entries}}).toJson(QJsonDocument::Compact);
}

} // namespace mp
