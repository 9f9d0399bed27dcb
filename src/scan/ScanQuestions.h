#pragma once

#include "scan/Naming.h"

#include <QChar>
#include <QStringList>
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
    // Tells of the native folders a scan that succeeded passed over because
    // they could not be read; false leaves it to a warning through the Ui.
    virtual bool TellUnreadableFolders(const QStringList& /*folders*/) { return false; }
};
