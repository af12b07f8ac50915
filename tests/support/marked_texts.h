#pragma once
// While alive, every Chinese text that goes through Qt's translation comes
// back marked ("EN " in front), as a catalogue of another language would
// change it: code that compares with the texts it shows must compare with the
// translated ones.

#include <QCoreApplication>
#include <QTranslator>

namespace mp::test {

class MarkingTranslator : public QTranslator {
public:
    static QString marked(const QString &source) { return QStringLiteral("EN ") + source; }

    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        const QString source = QString::fromUtf8(sourceText);
        for (const QChar c : source)
            if (c.unicode() >= 0x2E80)
                return marked(source);
        return QString();
    }
};

class MarkedTexts {
public:
    MarkedTexts() { QCoreApplication::installTranslator(&m_translator); }
    ~MarkedTexts() { QCoreApplication::removeTranslator(&m_translator); }
    MarkedTexts(const MarkedTexts &) = delete;
    MarkedTexts &operator=(const MarkedTexts &) = delete;

private:
    MarkingTranslator m_translator;
};

} // namespace mp::test
