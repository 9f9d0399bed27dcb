#pragma once

#include <QString>
#include <stdexcept>

// An unexpected failure carrying the text that the application-wide error
// dialog shows.
class JukoraError : public std::runtime_error {
public:
    explicit JukoraError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};
