#pragma once

#include <QString>

struct OutputEnvironment;

// Whether the disc of that name can be read now. A local drive always can; a
// CD only when the disc in the CD drive has the stored identity and its files
// can be reached (the desktop has mounted it where the drive map says). Until
// then the user is asked to insert it, again and again; Cancel gives false.
// A failure to read the identity throws JukoraError.
bool EnsureDiscPresent(OutputEnvironment& env, const QString& discName);
