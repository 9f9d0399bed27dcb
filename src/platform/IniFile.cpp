/*
 * Keeps a settings file in memory as a list of text lines and edits it line by line, so comments,
 * blank lines and the order of the rest survive a write. Lookups search these lines for a section
 * header, then for a key below it. A write loads the file again, changes the lines and saves them
 * all. Between DeferWrites and WriteDeferred, writes change only the memory and end in at most one
 * save.
 */
#include "platform/IniFile.h"

#include "platform/Errors.h"
#include "platform/NativeNames.h"
#include "platform/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Spaces are trimmed outside and inside the brackets, so " [ Drives ] " gives "Drives"; `name` is
// left alone when the line is no header.
bool IsSectionLine(const QString& line, QString* name = nullptr)
{
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith('[') || !t.endsWith(']'))
        return false;
    if (name)
        *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// The key of a "Key=Value" line; empty for comments and other lines.
QString LineKey(const QString& line)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('#'))
        return {};
    const int eq = t.indexOf('=');
    // A line that starts with "=" has no key either, and "a=b=c" has the key "a".
    return eq <= 0 ? QString() : t.left(eq).trimmed();
}

// Leaves `value` untouched when the text is empty, not a whole decimal number or too large for an
// int.
bool ParseInt(const QString& text, int* value)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (ok)
        *value = v;
    return ok;
}

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) { Load(); }

// A file that cannot be opened leaves no lines, so lookups then give their defaults.
void IniFile::Load()
{
    lines_.clear();
    // By the path's bytes: a settings file may have any native name.
    QFile f;
    const int fd = ::open(NativeBytes(path_).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    // The QFile takes over the descriptor only when this succeeds, so a failure has to close it
    // here.
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return;
    }
    const QByteArray data = f.readAll();
    // A UTF-8 byte order mark is skipped, or it would hide a header on the first line; Save does
    // not write it back.
    qsizetype from = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (from < data.size()) {
        qsizetype end = data.indexOf('\n', from);
        if (end < 0)
            end = data.size();
        QByteArray bytes = data.mid(from, end - from);
        // Carriage returns go, so a file with CRLF line ends is saved with LF alone.
        bytes.replace('\r', QByteArray());
        lines_.emplace_back(NativeText(bytes));
        from = end + 1;
    }
}

// Where a section name occurs twice, the first one counts; case is ignored.
int IniFile::FindSection(const QString& section) const
{
    QString name;
    for (int i = 0; i < int(lines_.size()); ++i)
        if (IsSectionLine(lines_[i], &name) && name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int IniFile::FindKey(int sectionLine, const QString& key) const
{
    for (int i = sectionLine + 1; i < int(lines_.size()) && !IsSectionLine(lines_[i]); ++i)
        if (LineKey(lines_[i]).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const int s = FindSection(section);
    const int k = s < 0 ? -1 : FindKey(s, key);
    if (k < 0)
        return defaultValue;
    const QString& line = lines_[k];
    // Splits at the first "=", so a value may hold more of them: "a=b=c" reads as "b=c".
    return line.mid(line.indexOf('=') + 1).trimmed();
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    int v = defaultValue;
    return ParseInt(ReadString(section, key, QString()), &v) ? v : defaultValue;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    // A number other than 1 is false; a missing key or text such as "yes" gives the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) == 1;
}

QStringList IniFile::ReadSection(const QString& section) const
{
    QStringList keys;
    const int s = FindSection(section);
    if (s < 0)
        return keys;
    for (int i = s + 1; i < int(lines_.size()) && !IsSectionLine(lines_[i]); ++i) {
        const QString k = LineKey(lines_[i]);
        if (!k.isEmpty())
            keys << k;
    }
    return keys;
}

void IniFile::Refresh()
{
    // While writes are deferred, the memory holds changes the file lacks, and loading would lose
    // them.
    if (!deferred_)
        Load();
}

void IniFile::Changed()
{
    if (deferred_)
        pending_ = true;
    else
        Save();
}

void IniFile::DeferWrites()
{
    // Must come before the flag is set, since Refresh does nothing afterwards.
    Refresh();
    deferred_ = true;
}

void IniFile::WriteDeferred()
{
    // Cleared before Save, which may throw, so later writes save at once again in either case.
    deferred_ = false;
    if (!pending_)
        return;
    pending_ = false;
    Save();
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    Refresh();
    const QString line = key + '=' + value;
    int s = FindSection(section);
    if (s < 0) {
        if (!lines_.empty() && !lines_.back().Text.trimmed().isEmpty())
            lines_.push_back(QString());
        lines_.push_back('[' + section + ']');
        lines_.push_back(line);
    } else if (const int k = FindKey(s, key); k >= 0) {
        lines_[k] = line;
    } else {
        // After the section's last key, before any blank lines that end it.
        int at = s + 1;
        // With the header at 4, keys at 5 and 6, a blank at 7 and the next header at 8, `at` ends
        // as 7 and the blank moves down.
        for (int i = s + 1; i < int(lines_.size()) && !IsSectionLine(lines_[i]); ++i)
            if (!lines_[i].Text.trimmed().isEmpty())
                at = i + 1;
        lines_.insert(lines_.begin() + at, line);
    }
    Changed();
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::ReplaceSection(const QString& section, const QList<std::pair<QString, QString>>& keys)
{
    Refresh();
    int s = FindSection(section);
    if (s < 0) {
        if (keys.isEmpty())
            return;
        if (!lines_.empty() && !lines_.back().Text.trimmed().isEmpty())
            lines_.push_back(QString());
        lines_.push_back('[' + section + ']');
        s = int(lines_.size()) - 1;
    }
    int end = s + 1;
    while (end < int(lines_.size()) && !IsSectionLine(lines_[end]))
        ++end;
    // Runs backwards so that erasing a line does not shift those still to be checked; comments and
    // blank lines stay.
    for (int i = end - 1; i > s; --i)
        if (!LineKey(lines_[i]).isEmpty())
            lines_.erase(lines_.begin() + i);
    // After the section's last remaining non-blank line, before the blank ones.
    int at = s + 1;
    for (int i = s + 1; i < int(lines_.size()) && !IsSectionLine(lines_[i]); ++i)
        if (!lines_[i].Text.trimmed().isEmpty())
            at = i + 1;
    // Moving `at` along keeps the keys in the order given.
    for (const auto& [key, value] : keys)
        lines_.insert(lines_.begin() + at++, key + '=' + value);
    Changed();
}

void IniFile::Save() const
{
    const QString failure = QStringLiteral("Unable to write the settings file %1").arg(ReadableText(path_));
    // A file marked read-only stays untouched, even for a user who could
    // replace it anyway.
    struct stat st {};
    const bool exists = ::stat(NativeBytes(path_).constData(), &st) == 0;
    // One write bit for anyone is enough to go on: mode 0444 is refused, 0644 is not.
    if (exists && !(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
        throw JukoraError(failure);
    // An installed program's settings folder appears with its first write.
    if (!exists)
        QDir().mkpath(QFileInfo(path_).absolutePath());
    QByteArray data;
    for (const Line& l : lines_)
        data += NativeBytes(l.Text) + "\n";
    if (const QString why = WriteFileAtomically(path_, data); !why.isEmpty())
        throw JukoraError(failure + QStringLiteral(": ") + why);
    // Gives the file the permission bits it had before the write; the mask leaves out the file
    // type and set-id bits.
    if (exists)
        ::chmod(NativeBytes(path_).constData(), st.st_mode & 0777);
}
