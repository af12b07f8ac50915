#pragma once
// The language the interface speaks, decided in one place: the command
// line's --lang, else the stored choice, else the system locale (a zh*
// locale speaks Chinese, any other English). Chinese is the language the
// program's texts are written in, so it needs no program catalogue; Qt's
// own catalogue follows the same choice.

#include <QLocale>
#include <QString>

#include <memory>

class QTranslator;

namespace mp {

enum class InterfaceLanguage { Chinese, English };

// What the user chose; stored as "System", "zh" or "en".
enum class LanguageChoice { System, Chinese, English };

// "zh" and "en" (any letter case) name a language, anything else follows the system.
LanguageChoice languageChoiceFromText(const QString &text);
QString languageChoiceText(LanguageChoice choice);

InterfaceLanguage languageOfLocale(const QLocale &locale);

// The command line's choice overrides the stored one, which overrides the locale.
InterfaceLanguage chosenInterfaceLanguage(LanguageChoice commandLine, LanguageChoice stored,
                                          const QLocale &system = QLocale::system());

// Qt's own catalogue for a language (its standard buttons and dialogs);
// null when it is not installed or not needed (English is Qt's own).
std::unique_ptr<QTranslator> qtCatalogue(InterfaceLanguage language);

// The catalogues of one language, installed in the application for as long
// as this object lives; installing another language replaces them.
class InterfaceTranslators {
public:
    InterfaceTranslators();
    ~InterfaceTranslators();
    InterfaceTranslators(const InterfaceTranslators &) = delete;
    InterfaceTranslators &operator=(const InterfaceTranslators &) = delete;

    // False when a catalogue the language needs could not be loaded (the
    // texts then stay as they are written).
    bool Install(InterfaceLanguage language);

private:
    void Remove();

    std::unique_ptr<QTranslator> m_program;
    std::unique_ptr<QTranslator> m_qt;
};

} // namespace mp
