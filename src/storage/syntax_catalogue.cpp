/*
 * Answers lookups by scanning SyntaxCatalogue from its start, so the earlier of two matching rows
 * wins; returned row pointers point into that static table and stay valid.
 */
#include "storage/syntax_catalogue.h"

#include "platform/platform.h"

#include <QVector>

namespace mp {

QStringList syntaxNames()
{
    QStringList names;
    for (const SyntaxRow &row : SyntaxCatalogue)
        names << trimmed(QString::fromLatin1(row.name));
    return names;
}

const SyntaxRow *findSyntax(const QString &name)
{
    for (const SyntaxRow &row : SyntaxCatalogue)
        if (sameName(name, QLatin1String(row.name)))
            return &row;
    return nullptr;
}

// Whole words are compared: "c" finds the C++ row, while "cp" finds none.
const SyntaxRow *findSyntaxForLanguage(const QString &language)
{
    const QString wanted = trimmed(language).toLower();
    if (wanted.isEmpty())
        return nullptr;
    for (const SyntaxRow &row : SyntaxCatalogue)
        if (QString::fromLatin1(row.languageNames).split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(wanted))
            return &row;
    return nullptr;
}

const QStringList &syntaxExtensions(const SyntaxRow &row)
{
    // Split once: an import asks for every file it reads.
    static const QVector<QStringList> split = [] {
        QVector<QStringList> lists;
        for (const SyntaxRow &each : SyntaxCatalogue)
            lists << QString::fromLatin1(each.extensions).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return lists;
    }();
    // The index is the pointer distance, so `row` must be an element of SyntaxCatalogue itself,
    // not a copy. The Pascal row is at distance 1.
    return split.at(int(&row - SyntaxCatalogue));
}

} // namespace mp
