#pragma once
// The answers a benchmark's scan gives: drive X and the default naming;
// nothing waits for a person (NullUi).
#include "NullUi.h"
#include "scan/ScanQuestions.h"

class FixedQuestions : public ScanQuestions {
public:
    NamingOptions Options;  // the default naming unless a benchmark says
    std::optional<QChar> ChooseLocalDrive(QChar) override { return QChar(u'X'); }
    std::optional<NamingOptions> AskNamingOptions() override { return Options; }
};
