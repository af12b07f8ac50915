// Which language the interface speaks, and that the chosen catalogues are
// the ones installed.

#include "platform/interface_language.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QtTest>

using mp::InterfaceLanguage;
using mp::LanguageChoice;

// Checks how the interface language is picked, how a choice is read from text and written back,
// and what installing translators does to the running application. Data tables feed the first two
// checks; the last swaps catalogues on one InterfaceTranslators object and reads the effect
// through translate() and a message box. Declaring the metatypes lets both enums travel through
// QTest columns and QFETCH.
Q_DECLARE_METATYPE(InterfaceLanguage)
Q_DECLARE_METATYPE(LanguageChoice)

class TestInterfaceLanguage : public QObject {
    Q_OBJECT
private slots:
    void choiceDecides_data();
    void choiceDecides();
    void choiceTextRoundTrips_data();
    void choiceTextRoundTrips();
    void installsTheChosenCatalogues();
};

void TestInterfaceLanguage::choiceDecides_data()
{
    QTest::addColumn<LanguageChoice>("commandLine");
    QTest::addColumn<LanguageChoice>("stored");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<InterfaceLanguage>("language");
    // System hands the decision on: command line first, then the stored choice, then the locale.
    // With Z, E and "en_US" the command line settles it, so the result is Chinese.
    const auto S = LanguageChoice::System, Z = LanguageChoice::Chinese, E = LanguageChoice::English;
    // clang-format off
    QTest::newRow("Chinese locale") << S << S << "zh_CN" << InterfaceLanguage::Chinese;
    QTest::newRow("Taiwan locale") << S << S << "zh_TW" << InterfaceLanguage::Chinese;
    QTest::newRow("English locale") << S << S << "en_US" << InterfaceLanguage::English;
    QTest::newRow("German locale") << S << S << "de_DE" << InterfaceLanguage::English;
    // The C locale names no real language, so it lands on the English fallback just as German
    // does.
    QTest::newRow("C locale") << S << S << "C" << InterfaceLanguage::English;
    QTest::newRow("Chinese in Singapore") << S << S << "zh_SG" << InterfaceLanguage::Chinese;
    QTest::newRow("stored English over a Chinese locale") << S << E << "zh_CN" << InterfaceLanguage::English;
    QTest::newRow("stored Chinese over an English locale") << S << Z << "en_US" << InterfaceLanguage::Chinese;
    QTest::newRow("command line over the stored choice") << E << Z << "zh_CN" << InterfaceLanguage::English;
    QTest::newRow("command line Chinese") << Z << E << "en_US" << InterfaceLanguage::Chinese;
    // clang-format on
}

void TestInterfaceLanguage::choiceDecides()
{
    QFETCH(LanguageChoice, commandLine);
    QFETCH(LanguageChoice, stored);
    QFETCH(QString, locale);
    QTEST(mp::chosenInterfaceLanguage(commandLine, stored, QLocale(locale)), "language");
}

void TestInterfaceLanguage::choiceTextRoundTrips_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<LanguageChoice>("choice");
    QTest::addColumn<QString>("stored");
    // clang-format off
    QTest::newRow("zh") << "zh" << LanguageChoice::Chinese << "zh";
    // Blanks and case are ignored on reading, and the text written back is the normal form "en",
    // not the input.
    QTest::newRow("EN, blanks") << " EN " << LanguageChoice::English << "en";
    QTest::newRow("System") << "System" << LanguageChoice::System << "System";
    QTest::newRow("empty") << "" << LanguageChoice::System << "System";
    QTest::newRow("unknown") << "fr" << LanguageChoice::System << "System";
    // clang-format on
}

void TestInterfaceLanguage::choiceTextRoundTrips()
{
    QFETCH(QString, text);
    QFETCH(LanguageChoice, choice);
    QCOMPARE(mp::languageChoiceFromText(text), choice);
    QTEST(mp::languageChoiceText(choice), "stored");
}

void TestInterfaceLanguage::installsTheChosenCatalogues()
{
    // Builds a new box on each call, so the button text is looked up with the translators
    // installed at that moment.
    const auto yesText = [] {
        QMessageBox box(QMessageBox::Warning, "t", "x", QMessageBox::Yes);
        return box.button(QMessageBox::Yes)->text();
    };
    mp::InterfaceTranslators translators;
    QVERIFY(translators.Install(InterfaceLanguage::English));
    QCOMPARE(QCoreApplication::translate("TfrmMain", "文件"), QString("File"));
    QCOMPARE(yesText(), QString("&Yes"));

    // Chinese: no program catalogue (the texts are written in Chinese), Qt's own in Chinese.
    QVERIFY(translators.Install(InterfaceLanguage::Chinese));
    // translate() returns the source text when no catalogue has it; "File" here would mean the
    // English catalogue was still installed.
    QCOMPARE(QCoreApplication::translate("TfrmMain", "文件"), QString::fromUtf8("文件"));
    QVERIFY2(yesText().startsWith(QString::fromUtf8("是")), qPrintable(yesText()));

    // Going back must also take out Qt's Chinese catalogue, or the button would keep its Chinese
    // text.
    QVERIFY(translators.Install(InterfaceLanguage::English));
    QCOMPARE(yesText(), QString("&Yes"));
}

QTEST_MAIN(TestInterfaceLanguage)
#include "tst_interface_language.moc"
