#pragma once
// The one kind of exception the program throws: a failure with a message
// text that the operation catching it shows to the user.

#include <QString>
#include <exception>

namespace mp {

class Failure : public std::exception {
public:
    explicit Failure(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const { return m_message; }
    // The message on a line of its own, to follow a command's own message.
    QString reasonLine() const { return QStringLiteral("\r\n") + m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace mp
