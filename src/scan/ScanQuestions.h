#pragma once

#include "scan/Naming.h"

#include <QChar>
#include <optional>

// What a scan asks a person besides messages and the disc name: the window
// answers with its dialogs, the companion command from its arguments.
class ScanQuestions {
public:
    virtual ~ScanQuestions() = default;
    // The fixed or network drive to scan; nullopt when the choice is cancelled.
    virtual std::optional<QChar> ChooseLocalDrive(QChar proposed) = 0;
    // The naming settings for this scan; nullopt when cancelled.
    virtual std::optional<NamingOptions> AskNamingOptions() = 0;
};
