/*
 * Turns a language choice into translators installed in the application. Text is read as a choice,
 * chosenInterfaceLanguage settles the choices and the locale into one language, and Install loads
 * that language's catalogues. InterfaceTranslators owns the catalogues while the application only
 * holds pointers to them, so Remove takes each one out of the application before destroying it.
 */
#include "platform/interface_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace mp {

namespace {

// Where the build embeds the program's catalogues.
const QString ProgramCatalogueFolder = QStringLiteral(":/i18n");

std::unique_ptr<QTranslator> loaded(const QString &file, const QString &folder)
{
    auto catalogue = std::make_unique<QTranslator>();
    if (!catalogue->load(file, folder))
        return nullptr;
    return catalogue;
}

} // namespace

LanguageChoice languageChoiceFromText(const QString &text)
{
    const QString name = text.trimmed().toLower();
    if (name == QLatin1String("zh"))
        return LanguageChoice::Chinese;
    if (name == QLatin1String("en"))
        return LanguageChoice::English;
    return LanguageChoice::System;
}

QString languageChoiceText(LanguageChoice choice)
{
    switch (choice) {
    case LanguageChoice::Chinese:
        return QStringLiteral("zh");
    case LanguageChoice::English:
        return QStringLiteral("en");
    case LanguageChoice::System:
        break;
    }
    return QStringLiteral("System");
}

InterfaceLanguage languageOfLocale(const QLocale &locale)
{
    // The languages the user reads (LANGUAGE, LC_MESSAGES, ... for the
    // system locale), not the one numbers are written in.
    const QStringList languages = locale.uiLanguages();
    // Only the first language counts: a list of "en-US", "zh-CN" gives English. The locale's name
    // stands in when the list is empty.
    const QString first = languages.isEmpty() ? locale.name() : languages.first();
    return first.startsWith(QLatin1String("zh"), Qt::CaseInsensitive) ? InterfaceLanguage::Chinese
                                                                      : InterfaceLanguage::English;
}

InterfaceLanguage chosenInterfaceLanguage(LanguageChoice commandLine, LanguageChoice stored, const QLocale &system)
{
    // System on the command line means no override, so it cannot undo a stored choice: System with
    // a stored English gives English.
    const LanguageChoice choice = commandLine != LanguageChoice::System ? commandLine : stored;
    switch (choice) {
    case LanguageChoice::Chinese:
        return InterfaceLanguage::Chinese;
    case LanguageChoice::English:
        return InterfaceLanguage::English;
    case LanguageChoice::System:
        break;
    }
    return languageOfLocale(system);
}

std::unique_ptr<QTranslator> qtCatalogue(InterfaceLanguage language)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Qt's texts are English already; its English catalogue only adds plural forms.
    return loaded(language == InterfaceLanguage::Chinese ? QStringLiteral("qtbase_zh_CN") : QStringLiteral("qtbase_en"),
                  folder);
}

InterfaceTranslators::InterfaceTranslators() = default;

InterfaceTranslators::~InterfaceTranslators()
{
    Remove();
}

void InterfaceTranslators::Remove()
{
    // The loop runs over the addresses of the members so that reset() empties the members
    // themselves; a repeated call finds null and does nothing.
    for (auto *catalogue : {&m_program, &m_qt}) {
        if (*catalogue)
            QCoreApplication::removeTranslator(catalogue->get());
        catalogue->reset();
    }
}

bool InterfaceTranslators::Install(InterfaceLanguage language)
{
    Remove();
    m_qt = qtCatalogue(language);
    if (language == InterfaceLanguage::English) {
        m_program = loaded(QStringLiteral("mintpage_en"), ProgramCatalogueFolder);
        // The Qt catalogue is already loaded but not yet installed here; dropping it too leaves no
        // half-translated interface.
        if (!m_program) {
            Remove();
            return false;
        }
    }
    // Qt asks the translator installed last first, so the order makes its own catalogue come
    // before the program's.
    for (auto *catalogue : {m_program.get(), m_qt.get()}) {
        if (catalogue)
            QCoreApplication::installTranslator(catalogue);
    }
    // English works without Qt's catalogue, Chinese does not.
    return language == InterfaceLanguage::English || m_qt != nullptr;
}

} // namespace mp
